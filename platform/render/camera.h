// Cameras.
//
// A camera looks along its object's forward axis (+z of its rotation) with +x to the
// right of the picture and +y up. Perspective cameras have a vertical field of view;
// orthographic ones a half height (orthographicSize). The clip planes either follow
// the camera's height above the map plane y = 0 (the default: near = nearPerHeight *
// height, far = farPerHeight * height, so one camera suits heights from 0.1 to 1000
// units and more) or are fixed with setClipPlanes.
//
// Screen positions are pixels with the origin at the bottom-left of the screen; the
// viewport `rect` is a fraction of the screen (0..1, from the bottom-left).
//
// Cameras draw in order of `depth` (lower first), each clearing its viewport to the
// background colour unless told not to, and draw the renderers on the layers of their
// culling mask.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/render/geometry.h"
#include "platform/render/layers.h"

namespace plat {

enum class CameraClear { SolidColor, Nothing };

// What the draw pass needs of a camera for one frame.
struct CameraView {
  Matrix4x4 worldToCamera;  // camera space: x right, y up, z forward
  Vector3 position;
  Vector3 forward;
  bool orthographic = false;
  float scaleX = 1, scaleY = 1;  // camera-space x, y (divided by z when perspective) to -1..1
  float nearClip = 0.3f, farClip = 1000;
  Rect pixelRect;  // bottom-left origin
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;
  Color backgroundColor = Color::rgba8(49, 77, 121);
  CameraClear clearFlags = CameraClear::SolidColor;
  LayerMask cullingMask = kAllLayers;
  Rect rect{0, 0, 1, 1};
  float depth = 0;
  bool isMain = false;
  // Width / height of the picture; 0 takes it from the viewport.
  float aspectOverride = 0;

  bool clipFollowsHeight = true;
  float nearPerHeight = 0.01f;
  float farPerHeight = 10.0f;
  // Fixed clip planes (stops following the height).
  void setClipPlanes(float nearPlane, float farPlane);
  float nearClipPlane() const;
  float farClipPlane() const;

  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  // x, y in screen pixels, z the distance in front of the camera along its axis.
  Vector3 worldToScreenPoint(Vector3 p) const;
  // The point at distance z in front of the camera under the screen point (x, y).
  Vector3 screenToWorldPoint(Vector3 p) const;
  // The ray from the camera through a screen point (pixels from the bottom-left),
  // starting on the near plane.
  Ray screenPointToRay(Vector3 p) const;
  Ray screenPointToRay(Vector2 p) const { return screenPointToRay(Vector3{p.x, p.y, 0}); }
  // Viewport coordinates: 0..1 across the camera's viewport.
  Vector3 worldToViewportPoint(Vector3 p) const;
  Ray viewportPointToRay(Vector3 p) const;

  // The six planes of the view volume in world space (left, right, bottom, top, near,
  // far), normals pointing inside.
  FrustumPlanes frustumPlanes() const;
  CameraView view() const;

  // The main camera: the first enabled, active camera marked isMain, else the first
  // enabled, active camera; nullptr when there is none.
  static Camera* main();
  // Enabled, active cameras by depth, then creation order.
  static std::vector<Camera*> allCameras();

  void onEnable() override;
  void onDisable() override;
  ~Camera() override;
  std::shared_ptr<Component> clone() const override;

 private:
  float nearClip_ = 0.3f;
  float farClip_ = 1000.0f;
  int listIndex_ = -1;
};

}  // namespace plat
