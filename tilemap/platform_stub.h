// Stand-ins for the parts of the platform that the map needs and that have not
// landed yet: a perspective camera with its view volume, a material, a mesh
// renderer and a box collider reduced to what the map uses, the screen size and the
// location service. Each is replaced by the platform's own type
// when it lands (the names follow what the platform layer plans to provide).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"

namespace Tilvar::stub {

struct Plane {
  plat::Vector3 normal;  // points into the volume
  float distance = 0;    // dot(normal, p) + distance >= 0 inside
};

struct Bounds {
  plat::Vector3 center;
  plat::Vector3 extents;  // half sizes; zero thickness is allowed
};

// Axis-aligned box against the six planes of a view volume (a box touching a
// plane counts as inside, so zero-thickness boxes work).
bool testPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b);

// A perspective camera: the view volume of its transform.
class Camera : public plat::Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.01f;
  float farClipPlane = 2000;
  float aspect = 720.0f / 1280.0f;  // width / height
  bool isMain = false;              // the scene's main camera

  // The six planes (left, right, bottom, top, near, far) of the view volume.
  std::array<Plane, 6> frustumPlanes() const;
  // The first live main camera, or nullptr.
  static Camera* main();
  std::shared_ptr<plat::Component> clone() const override;
};

// A material: a named shader, a main texture and a render queue.
class Material : public plat::Object {
 public:
  Material() = default;
  Material(const Material& o) : plat::Object(o.name()), shader(o.shader), mainTexture(o.mainTexture),
                                renderQueue(o.renderQueue) {}
  std::string shader = "Standard";
  plat::Handle<plat::Texture2D> mainTexture;
  int renderQueue = 2000;
  // Material resources by name ("Map" is the tiles' shared material).
  static plat::Handle<Material> resource(const std::string& name);
};

// A renderer of the object's mesh with its material. The mesh itself is the
// tile quad (the only mesh the map makes).
class MeshRenderer : public plat::Component {
 public:
  plat::Handle<Material> sharedMaterial;
  // The renderer's own copy of its material, made on first use.
  plat::Handle<Material> material();
  bool ownsMaterial = false;
  std::shared_ptr<plat::Component> clone() const override;
};

// A box collider; its world bounds follow the transform, also while disabled.
class BoxCollider : public plat::Component {
 public:
  plat::Vector3 size{1, 1, 1};
  Bounds bounds() const;
  std::shared_ptr<plat::Component> clone() const override;
};

// Screen size in pixels.
inline int screenWidth = 720;
inline int screenHeight = 1280;

// The location service.
enum class LocationStatus { Stopped, Initializing, Running, Failed };
struct LocationService {
  LocationStatus status = LocationStatus::Stopped;
  float latitude = 0, longitude = 0;  // the last fix
  float desiredAccuracy = 0, updateDistance = 0;
  void start(float accuracy, float distance) {
    desiredAccuracy = accuracy;
    updateDistance = distance;
    status = LocationStatus::Running;
  }
  void stop() { status = LocationStatus::Stopped; }
};
inline LocationService location;

// The event the GUI pass is handling.
enum class EventType { MouseDown, MouseUp, MouseMove, MouseDrag, Repaint, Layout, Other };
inline EventType currentEvent = EventType::Repaint;

}  // namespace Tilvar::stub
