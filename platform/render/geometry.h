// Rays, planes and axis-aligned boxes shared by the cameras, the draw pass and the
// ray-casts.
#pragma once

#include <array>

#include "platform/engine/math.h"

namespace plat {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0; the normal is unit length and
// points to the side the plane keeps (the inside of a view volume).
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  Plane(Vector3 n, float d) : normal(n), distance(d) {}
  // The plane through `point` with the given (unit) normal.
  static Plane fromPointNormal(Vector3 point, Vector3 n) {
    Vector3 u = n.normalized();
    return {u, -Vector3::dot(u, point)};
  }
  float getDistanceToPoint(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
  bool getSide(Vector3 p) const { return getDistanceToPoint(p) > 0; }
  // Where the ray meets the plane, as a distance along the ray; false when parallel
  // or behind the origin.
  bool raycast(const Ray& ray, float& enter) const;
};

// An axis-aligned box by centre and half sizes. Zero half sizes are allowed (a flat
// tile has no thickness).
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  static Bounds fromMinMax(Vector3 mn, Vector3 mx) {
    Bounds b;
    b.center = (mn + mx) * 0.5f;
    b.extents = (mx - mn) * 0.5f;
    return b;
  }
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void encapsulate(Vector3 p);
  void encapsulate(const Bounds& b);
  bool contains(Vector3 p) const;
  // Boxes that touch count as intersecting.
  bool intersects(const Bounds& o) const;
  bool intersectRay(const Ray& ray, float& distance) const;
  // The box around this box after the transform (all eight corners).
  Bounds transformed(const Matrix4x4& m) const;
  bool operator==(const Bounds&) const = default;
};

// The six planes of a view volume in the order left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

// True when the box lies at least partly inside all six planes. A box touching a
// plane counts as inside, so boxes without thickness work.
bool testPlanesAABB(const FrustumPlanes& planes, const Bounds& box);

}  // namespace plat
