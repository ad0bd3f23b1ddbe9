// What the map input needs of the physics scene: a ray from the map's camera
// through a screen point, cast against the colliders of some layers, and switching
// an object's collider on and off for the moment of a tap test.
#pragma once

#include <optional>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace Tilvar {
class Map;
class Marker;
}

namespace Tilvar::Input {

// One hit of a pick ray: the collider's object and the point on it.
struct PickHit {
  plat::Handle<plat::SceneObject> object;
  plat::Vector3 point;
  float distance = 0;
};

// The nearest enabled collider on a layer of `layerMask` that the ray from the map's
// camera through `screenPoint` (pixels from the bottom-left) meets within
// `maxDistance`; none without a camera.
std::optional<PickHit> castFromCamera(const Map& map, plat::Vector2 screenPoint, int layerMask, float maxDistance);
// The height of the map's camera above the map plane (0 without a camera).
float cameraHeight(const Map& map);
// Switches the collider of `o`, if it has one.
void setColliderEnabled(plat::SceneObject& o, bool enabled);
// Gives a highlighted marker its normal material back (the one kept while it is
// highlighted), if there is one.
void restoreNormalMaterial(Marker& m);

}  // namespace Tilvar::Input
