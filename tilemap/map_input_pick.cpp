// Picking on the map's stand-in camera and box colliders (tilemap/platform_stub.h):
// the ray through a screen point and the nearest flat or solid box it meets.
#include "tilemap/map_input_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/world.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"
#include "tilemap/platform_stub.h"

namespace Tilvar::Input {

namespace {

using plat::Vector3;

struct Ray {
  Vector3 origin, direction;
};

// The ray of a perspective camera through a screen point.
Ray screenPointToRay(const stub::Camera& cam, plat::Vector2 p) {
  const plat::Transform& t = cam.transform();
  const float ty = std::tan(cam.fieldOfView * 0.5f * plat::kDeg2Rad);
  const float tx = ty * cam.aspect;
  const float nx = p.x / static_cast<float>(stub::screenWidth) * 2 - 1;
  const float ny = p.y / static_cast<float>(stub::screenHeight) * 2 - 1;
  const Vector3 d = t.forward() + t.right() * (nx * tx) + t.up() * (ny * ty);
  return {t.position(), d.normalized()};
}

// Where the ray enters the box (slab test); a box of zero thickness is a rectangle.
bool hitBox(const Ray& r, const stub::Bounds& b, float maxDistance, float& distance) {
  float lo = 0, hi = maxDistance;
  for (int a = 0; a < 3; ++a) {
    const float o = r.origin[a], d = r.direction[a];
    const float min = b.center[a] - b.extents[a], max = b.center[a] + b.extents[a];
    if (std::fabs(d) < 1e-12f) {
      if (o < min || o > max) return false;
      continue;
    }
    float n = (min - o) / d, f = (max - o) / d;
    if (n > f) std::swap(n, f);
    lo = std::max(lo, n);
    hi = std::min(hi, f);
    if (lo > hi) return false;
  }
  distance = lo;
  return true;
}

}  // namespace

std::optional<PickHit> castFromCamera(const Map& map, plat::Vector2 screenPoint, int layerMask, float maxDistance) {
  const stub::Camera* cam = map.cam.get();
  if (!cam) return std::nullopt;
  const Ray ray = screenPointToRay(*cam, screenPoint);
  std::optional<PickHit> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (stub::BoxCollider* c : plat::World::current().findComponents<stub::BoxCollider>()) {
    if (!c->enabled() || (layerMask & (1 << c->sceneObject().layer())) == 0) continue;
    float d = 0;
    if (!hitBox(ray, c->bounds(), maxDistance, d) || d >= bestDistance) continue;
    bestDistance = d;
    best = PickHit{c->sceneObject().handle(), ray.origin + ray.direction * d, d};
  }
  return best;
}

float cameraHeight(const Map& map) { return map.cam ? map.cam->transform().position().y : 0; }

void setColliderEnabled(plat::SceneObject& o, bool enabled) {
  if (auto* c = o.getComponent<stub::BoxCollider>()) c->setEnabled(enabled);
}

// The stand-in renderer has no highlight material to restore.
void restoreNormalMaterial(Marker&) {}

}  // namespace Tilvar::Input
