/*
 * Solves the ray and moving-ball tests in double and rounds to float only when handing results
 * out. The ball and edge equations take the direction as unit length; another length would give
 * wrong distances. sweepSphereTriangle() combines a face test with sphere() for the corners and
 * cylinder() for the edges, narrowing the range after each touch found. Distances, points and
 * weights are written only on a hit.
 */
#include "platform/physics/intersect.h"

#include <algorithm>
#include <cmath>

namespace plat::physics {

namespace {

// Casts from far away against small shapes (a ribbon thousandths of a unit wide
// seen from 100 units up) need more than single precision: the tests work in double.
struct V {
  double x = 0, y = 0, z = 0;
  V() = default;
  V(double a, double b, double c) : x(a), y(b), z(c) {}
  V(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  V operator+(V o) const { return {x + o.x, y + o.y, z + o.z}; }
  V operator-(V o) const { return {x - o.x, y - o.y, z - o.z}; }
  V operator*(double s) const { return {x * s, y * s, z * s}; }
  Vector3 f() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector stays zero. For a triangle without area this makes the normal zero, and the sweep
// then skips its face test.
V unit(V a) {
  double m = std::sqrt(dot(a, a));
  return m > 0 ? a * (1.0 / m) : V{};
}

// Solves p - a = v * (b - a) + w * (c - a) through dot products; the part of p off the plane drops
// out. With a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p = (0.5, 1, 0) the weights are (0.25,
// 0.25, 0.5). A negative weight means that p is outside the triangle. Without area, all the weight
// goes to a.
V weightsOf(V p, V a, V b, V c) {
  const V v0 = b - a, v1 = c - a, v2 = p - a;
  const double d00 = dot(v0, v0), d01 = dot(v0, v1), d11 = dot(v1, v1);
  const double d20 = dot(v2, v0), d21 = dot(v2, v1);
  const double den = d00 * d11 - d01 * d01;
  if (den == 0) return {1, 0, 0};
  const double v = (d11 * d20 - d01 * d21) / den;
  const double w = (d00 * d21 - d01 * d20) / den;
  return {1 - v - w, v, w};
}

bool sphere(V o, V d, V c, double r, double maxT, double& t) {
  const V m = o - c;
  const double b = dot(m, d);
  const double cc = dot(m, m) - r * r;
  if (cc <= 0 || b > 0) return false;  // starts inside or touching, or moves away
  const double disc = b * b - cc;
  if (disc < 0) return false;
  // The smaller root is the entry point. The negated test that follows also rejects NaN.
  const double tt = -b - std::sqrt(disc);
  if (!(tt >= 0 && tt <= maxT)) return false;
  t = tt;
  return true;
}

// A ray against the round side of a capsule between p and q (radius r).
bool cylinder(V o, V d, V p, V q, double r, double maxT, double& t) {
  // The quadratic for the distance to the axis is multiplied through by mm, the squared segment
  // length, which avoids normalising the axis.
  const V m = q - p, w = o - p;
  const double mm = dot(m, m);
  if (mm == 0) return false;
  const double md = dot(m, d), mw = dot(m, w);
  const double a = mm - md * md;  // |d| = 1
  if (a <= 1e-15 * mm) return false;  // along the axis: the end balls decide
  const double b = mm * dot(w, d) - mw * md;
  const double c = mm * dot(w, w) - mw * mw - r * r * mm;
  // Beyond the ends of the segment, a start inside the infinite cylinder can still lead to a
  // touch, but an end ball is met first, and the sweep tests those separately.
  if (c <= 0) return false;  // starts inside the infinite cylinder
  const double disc = b * b - a * c;
  if (disc < 0) return false;
  const double tt = (-b - std::sqrt(disc)) / a;
  if (!(tt >= 0 && tt <= maxT)) return false;
  // Position of the touch along the segment, 0 at p and 1 at q. Outside that range the round side
  // does not exist.
  const double s = (mw + tt * md) / mm;
  if (s < 0 || s > 1) return false;
  t = tt;
  return true;
}

V closestOnSegment(V x, V p, V q) {
  const V m = q - p;
  const double mm = dot(m, m);
  if (mm == 0) return p;
  return p + m * std::clamp(dot(x - p, m) / mm, 0.0, 1.0);
}

}  // namespace

// The Möller-Trumbore test: u and v are the weights of b and c, found without computing the plane
// first. The sign of det is not checked, so both sides can be hit; zero means that the ray is
// parallel to the plane or the triangle has no area.
bool rayTriangle(Vector3 of, Vector3 df, Vector3 af, Vector3 bf, Vector3 cf, float maxT, float& t,
                 Vector3& weights) {
  const V o = of, d = df, a = af, b = bf, c = cf;
  const V e1 = b - a, e2 = c - a;
  const V p = cross(d, e2);
  const double det = dot(e1, p);
  if (det == 0 || !std::isfinite(det)) return false;
  const double inv = 1.0 / det;
  const V s = o - a;
  const double u = dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  const V q = cross(s, e1);
  const double v = dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const double tt = dot(e2, q) * inv;
  if (!(tt >= 0 && tt <= maxT)) return false;
  t = static_cast<float>(tt);
  weights = V{1 - u - v, u, v}.f();
  return true;
}

bool raySphere(Vector3 o, Vector3 d, Vector3 c, float r, float maxT, float& t) {
  double tt;
  if (!sphere(o, d, c, r, maxT, tt)) return false;
  t = static_cast<float>(tt);
  return true;
}

Vector3 barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c) { return weightsOf(p, a, b, c).f(); }

bool sweepSphereTriangle(Vector3 of, Vector3 df, float rf, Vector3 af, Vector3 bf, Vector3 cf, float maxT,
                         float& t, Vector3& point) {
  const V o = of, d = df, a = af, b = bf, c = cf;
  const double r = rf;
  bool found = false;
  double best = maxT;
  V bestPoint;
  // The face: the ball's centre comes within r of the plane over the triangle.
  const V n = unit(cross(b - a, c - a));
  const double dist0 = dot(o - a, n);
  const double dn = dot(d, n);
  // The ball can newly reach the plane only if it starts farther than r from it. Otherwise only
  // edges and corners are tried.
  if (std::fabs(dist0) > r && dn != 0) {
    const double side = dist0 > 0 ? 1.0 : -1.0;
    // Time at which the centre is r from the plane on its starting side: height 5, r = 1 and dn =
    // -1 give 4. Moving away gives a negative time, which is refused.
    const double tt = (dist0 - side * r) / -dn;
    if (tt >= 0 && tt <= best) {
      const V touch = (o + d * tt) - n * (side * r);
      const V w = weightsOf(touch, a, b, c);
      if (w.x >= 0 && w.y >= 0 && w.z >= 0) {
        found = true;
        best = tt;
        bestPoint = touch;
      }
    }
  }
  // The edges and the corners.
  const V corner[3] = {a, b, c};
  // Each round takes one edge and its first corner, so three rounds cover all the edges and
  // corners once.
  for (int i = 0; i < 3; ++i) {
    const V p = corner[i], q = corner[(i + 1) % 3];
    double tt;
    if (cylinder(o, d, p, q, r, best, tt)) {
      found = true;
      best = tt;
      bestPoint = closestOnSegment(o + d * tt, p, q);
    }
    if (sphere(o, d, p, r, best, tt)) {
      found = true;
      best = tt;
      bestPoint = p;
    }
  }
  if (!found) return false;
  t = static_cast<float>(best);
  point = bestPoint.f();
  return true;
}

}  // namespace plat::physics
