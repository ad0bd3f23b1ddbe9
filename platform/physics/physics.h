// Ray-casts and sphere-casts against the colliders of the scene.
//
// Each cast tests every enabled collider on an active object whose layer is in the
// mask, as the scene is at the moment of the call, and returns the nearest hit.
#pragma once

#include <cmath>
#include <optional>

#include "platform/physics/collider.h"
#include "platform/render/layers.h"

namespace plat::physics {

// The nearest hit of the ray within maxDistance.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = INFINITY,
                                  LayerMask layerMask = kAllLayers);
// The nearest hit of a ball of `radius` moved from `origin` along `direction` for up
// to maxDistance; the hit's distance is how far the ball's centre travelled.
std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction,
                                     float maxDistance = INFINITY, LayerMask layerMask = kAllLayers);

}  // namespace plat::physics
