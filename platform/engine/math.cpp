/*
 * Turns angles and directions into quaternions and back, builds and inverts transform matrices,
 * and eases scalar values over time. The matrix entries in eulerAngles, lookRotation and trs
 * follow one (row, column) layout acting on column vectors, so a sign changed in one must change
 * in the others. A zero quaternion, a zero forward direction and a singular matrix yield identity.
 * Nothing is kept between calls; smoothDamp's velocity lives with the caller.
 */
#include "platform/engine/math.h"

#include <algorithm>

namespace plat {

// Uses half the angle because rotating a vector applies the quaternion twice, once on each side:
// 90 degrees about up gives about (0, 0.707, 0, 0.707).
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 a = axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  Quaternion qx = angleAxis(xDeg, Vector3::right());
  Quaternion qy = angleAxis(yDeg, Vector3::up());
  Quaternion qz = angleAxis(zDeg, Vector3::forward());
  return (qy * qx * qz).normalized();
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

// Holds only for a unit quaternion; any other length distorts the result, as nothing is normalized
// here.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(u x v) + 2(u x (u x v)), u = (x, y, z)
  Vector3 u{x, y, z};
  Vector3 t = Vector3::cross(u, v) * 2.0f;
  return v + t * w + Vector3::cross(u, t);
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0 to keep
  // the range half-open.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of euler(): rotation matrix R = Ry * Rx * Rz.
  Quaternion q = normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Matrix entries used (row, col).
  float m12 = 2 * (yz - wx);
  // Entry m12 is -sin(x). Rounding can push it just past 1, where asin would return NaN.
  float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // Both atan2 pairs below carry a factor cos(x), which vanishes near x = 90 or -90; the limit
  // switches about a quarter of a degree before that.
  if (std::fabs(sinX) < 0.99999f) {
    float m02 = 2 * (xz + wy);
    float m22 = 1 - 2 * (xx + yy);
    float m10 = 2 * (xy + wz);
    float m11 = 1 - 2 * (xx + zz);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put the whole remaining turn into y.
    float m00 = 1 - 2 * (yy + zz);
    float m20 = 2 * (xz - wy);
    // At x = 90 only y - z can be recovered, so euler(90, 30, 10) reads back as about (90, 20, 0),
    // the same rotation.
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::cross(up, f).normalized();
  if (r.sqrMagnitude() < 1e-12f) {
    // forward parallel to up: pick any perpendicular right axis.
    r = Vector3::cross(Vector3::forward(), f).normalized();
    // Reached when up and forward both lie along z, so that neither cross product gives an axis.
    if (r.sqrMagnitude() < 1e-12f) r = Vector3::right();
  }
  Vector3 u = Vector3::cross(f, r);
  // Rotation matrix columns: r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for a component that is large enough, which keeps the divisor s at
  // about 2 or more. Looking along -z has trace -1 and goes to the m11 branch: s = 4 and q = (0,
  // 1, 0, 0), a half turn about y.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Scales first, then rotates, then moves. Each rotation column is multiplied by its own axis
// scale; q must be a unit quaternion, since it is not normalized here.
Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = 2 * (xy + wz) * s.x;
  r.at(2, 0) = 2 * (xz - wy) * s.x;
  r.at(0, 1) = 2 * (xy - wz) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = 2 * (yz + wx) * s.y;
  r.at(0, 2) = 2 * (xz + wy) * s.z;
  r.at(1, 2) = 2 * (yz - wx) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  r.at(3, 0) = r.at(3, 1) = r.at(3, 2) = 0;
  r.at(3, 3) = 1;
  return r;
}

Matrix4x4 Matrix4x4::translate(Vector3 t) { return trs(t, Quaternion::identity(), Vector3::one()); }

// The product applies b first, then this matrix, so a parent's matrix goes on the left of its
// child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * b.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
  Vector4 v = multiply({p.x, p.y, p.z, 1});
  // A point with w = 0 has no finite image and comes out as the origin.
  float w = v.w != 0 ? 1.0f / v.w : 0.0f;
  return {v.x * w, v.y * w, v.z * w};
}

Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, so directions turn and scale but do not move.
Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Vector4 Matrix4x4::multiply(Vector4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan elimination in double for stability.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = at(r, c);
      a[r][c + 4] = (r == c) ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    // No usable pivot means the matrix is singular, for example trs with a zero scale on one axis;
    // the caller gets identity and no other sign of it.
    if (std::fabs(a[piv][c]) < 1e-30) return Matrix4x4{};
    if (piv != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
    double d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        // Copied first, because the loop overwrites a[r][c] when k reaches c. Clearing rows above
        // the pivot as well as below leaves the inverse in the right half without back
        // substitution.
        double f = a[r][c];
        if (f != 0)
          for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
      }
  }
  Matrix4x4 inv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) inv.at(r, c) = static_cast<float>(a[r][c + 4]);
  return inv;
}

namespace mathf {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x). From 0 towards 10 at rest, with smoothTime 1 and deltaTime 0.5, x is 1,
  // e about 0.368, the result about 2.63 and the new velocity about 7.37.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = clamp(change, -maxChange, maxChange);
  // Moves the goal to match the clamped distance, which limits the speed; the real goal stays in
  // original for the overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the real goal; it then stops there with zero velocity, so
  // it does not swing back.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = deltaTime > 0 ? (out - original) / deltaTime : 0;
  }
  return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  // The result is not wrapped: from 350 towards 10 the goal becomes 370.
  return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// The result lies in (-180, 180]: 350 to 10 gives 20, 10 to 350 gives -20, and opposite angles
// give +180.
float deltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace mathf
}  // namespace plat
