// The intersection tests the colliders are built from.
#pragma once

#include "platform/engine/math.h"

namespace plat::physics {

// Where a ray (origin o, unit direction d) first meets a triangle, from either side:
// distance t in [0, maxT] and the weights (wa, wb, wc) of the corners at that point.
bool rayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float maxT, float& t,
                 Vector3& weights);

// Where a ball of radius r moved from o along unit d first touches a triangle: the
// distance its centre travelled (in [0, maxT]) and the touching point.
bool sweepSphereTriangle(Vector3 o, Vector3 d, float r, Vector3 a, Vector3 b, Vector3 c, float maxT,
                         float& t, Vector3& point);

// Where a ray first enters a ball (centre c, radius r); a ray starting inside misses.
bool raySphere(Vector3 o, Vector3 d, Vector3 c, float r, float maxT, float& t);

// The weights of a triangle's corners at a point of its plane.
Vector3 barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c);

}  // namespace plat::physics
