/*
 * Ray, plane and box arithmetic. Boxes are held as centre and half sizes, so the methods that
 * compare or grow them first turn them into corners, and growing converts back through fromMinMax.
 * The transform and the plane test work from the centre and half sizes directly. No state is kept
 * between calls.
 */
#include "platform/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

bool Plane::raycast(const Ray& ray, float& enter) const {
  float vdot = Vector3::dot(ray.direction, normal);
  float ndot = -Vector3::dot(ray.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-12f) {
    enter = 0;
    return false;
  }
  // Solves dot(normal, origin + t * direction) + distance = 0 for t. With normal (0, 1, 0),
  // distance 0 and a ray going straight down from y = 5, this is -5 / -1 = 5.
  enter = ndot / vdot;
  // A plane behind the origin leaves its negative distance in `enter`, and an origin on the plane
  // gives 0; both return false.
  return enter > 0;
}

// Grows from the current box, so a default Bounds keeps the origin inside.
void Bounds::encapsulate(Vector3 p) {
  Vector3 mn = min(), mx = max();
  mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
  mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  *this = fromMinMax(mn, mx);
}

void Bounds::encapsulate(const Bounds& b) {
  encapsulate(b.min());
  encapsulate(b.max());
}

bool Bounds::contains(Vector3 p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

bool Bounds::intersectRay(const Ray& ray, float& distance) const {
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  Vector3 mn = min(), mx = max();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    // A ray parallel to these two faces never crosses them, so the origin must already lie between
    // them; dividing by d could give infinities or NaN.
    if (std::fabs(d) < 1e-12f) {
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box where its three per-axis intervals overlap: the latest entry must
    // not come after the earliest exit.
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmax < 0) return false;
  // An origin inside the box has a negative entry, reported as distance 0.
  distance = std::max(tmin, 0.0f);
  return true;
}

Bounds Bounds::transformed(const Matrix4x4& m) const {
  // Centre moves with the matrix; half sizes grow by the absolute matrix entries.
  Bounds r;
  r.center = m.multiplyPoint3x4(center);
  for (int row = 0; row < 3; ++row) {
    r.extents[row] = std::fabs(m.at(row, 0)) * extents.x + std::fabs(m.at(row, 1)) * extents.y +
                     std::fabs(m.at(row, 2)) * extents.z;
  }
  return r;
}

bool testPlanesAABB(const FrustumPlanes& planes, const Bounds& box) {
  for (const Plane& p : planes) {
    // The box corner farthest along the plane's normal.
    Vector3 v = {box.center.x + (p.normal.x >= 0 ? box.extents.x : -box.extents.x),
                 box.center.y + (p.normal.y >= 0 ? box.extents.y : -box.extents.y),
                 box.center.z + (p.normal.z >= 0 ? box.extents.z : -box.extents.z)};
    // A small tolerance relative to the box keeps boxes lying exactly on a plane.
    float slack = 1e-6f * (1.0f + std::fabs(p.distance));
    // If even this corner is behind the plane, the whole box is. The slack depends on the plane's
    // distance: about 1e-4 at distance 99.
    if (p.getDistanceToPoint(v) < -slack) return false;
  }
  return true;
}

}  // namespace plat
