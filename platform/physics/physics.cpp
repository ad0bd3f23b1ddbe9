/*
 * Finds the nearest hit among the active colliders on the masked layers. Both public casts turn
 * away unusable input first, then give nearest() a callback that runs the matching test on one
 * collider.
 */
#include "platform/physics/physics.h"

namespace plat::physics {

namespace {

template <class Cast>
std::optional<RaycastHit> nearest(float maxDistance, LayerMask mask, Cast cast) {
  std::optional<RaycastHit> best;
  float limit = maxDistance;
  // Casting may not change the set of colliders, but walk by index all the same.
  const auto& all = Collider::activeColliders();
  for (size_t i = 0; i < all.size(); ++i) {
    Collider* c = all[i];
    if (c->isDestroyed() || !layers::inMask(mask, c->sceneObject().layer())) continue;
    RaycastHit h;
    // Each hit shortens the range for the colliders after it. On equal distances the first one
    // found stays, and since the list has no particular order, callers cannot rely on which that
    // is.
    if (cast(*c, limit, h) && (!best || h.distance < best->distance)) {
      limit = h.distance;
      best = h;
    }
  }
  return best;
}

bool usable(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, LayerMask layerMask) {
  // Written as !(maxDistance >= 0) so that NaN is refused along with negative values; an infinite
  // range is accepted.
  if (!usable(ray.origin) || !usable(ray.direction) || ray.direction.sqrMagnitude() == 0 || !(maxDistance >= 0))
    return std::nullopt;
  return nearest(maxDistance, layerMask, [&ray](const Collider& c, float limit, RaycastHit& h) {
    return c.raycast(ray, limit, h);
  });
}

std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                     LayerMask layerMask) {
  // A radius of zero or less is let through, because the colliders treat it as a plain ray.
  if (!usable(origin) || !usable(direction) || direction.sqrMagnitude() == 0 || !(maxDistance >= 0) ||
      !std::isfinite(radius))
    return std::nullopt;
  const Ray ray(origin, direction);
  return nearest(maxDistance, layerMask, [&ray, radius](const Collider& c, float limit, RaycastHit& h) {
    return c.sphereCast(ray, radius, limit, h);
  });
}

}  // namespace plat::physics
