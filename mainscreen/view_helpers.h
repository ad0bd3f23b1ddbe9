// Scene components that keep objects in view: a billboard that faces the camera
// while the view is tilted or settling, the corner picture kept above the bottom
// bars (the map attribution), and the follower of the device attitude. Which scene
// objects carry them comes with the scene.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/screen_picture.h"

// Faces the main camera: forward against the camera's forward direction, up along
// the camera's down direction. Turns only while the view is tilted (ma::perspON) or
// still settling (ma::tranquilCounter2 not 0).
class Billboard : public plat::Component {
 public:
  plat::Transform* myTransform = nullptr;
  plat::Transform* ct = nullptr;  // the main camera's transform
  plat::Vector3 Axis{0, 0, -1};

  void start() override;
  void update() override;
};

// Places the screen picture `guit` in the bottom-right corner: its texture's half
// size scaled down by the screen proportion, above the options bar, the walking-route
// list and the weather bar when they are shown, left of the route panel.
class pixel_inset : public plat::Component {
 public:
  plat::Handle<plat::ScreenPicture> guit;
  float gw = 0, gh = 0;  // half the texture's width and height, whole pixels
  float f2 = 0.7f;       // 0.8 on screens at most 480 px wide
  float SpFact = 1;

  void start() override;
  void update() override;
};

// Turns the object with the device attitude: at creation it is put under two new
// objects "camParent" and "camGrandParent" at its position; without a gyroscope it
// stays still.
class gyroscopeB : public plat::Component {
 public:
  static inline bool hasGyro = false;
  plat::Quaternion quatMult{0, 0, 1, 0};
  plat::Quaternion quatMap{};
  plat::SceneObject* camParent = nullptr;
  plat::SceneObject* camGrandparent = nullptr;
  plat::Transform* currentParent = nullptr;

  void awake() override;
  void start() override;
  void update() override;
};
