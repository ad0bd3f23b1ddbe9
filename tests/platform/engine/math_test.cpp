// ctest-label: engine
#include "platform/engine/math.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {
void expectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// A pitch of 90 degrees tips the view downward: forward becomes down and up becomes forward, while
// right is the turning axis and stays put.
TEST(Math, LookingDownPutsNorthAtTheTop) {
  Quaternion q = Quaternion::euler(90, 0, 0);
  expectNear(q * Vector3::forward(), Vector3::down());
  expectNear(q * Vector3::up(), Vector3::forward());
  expectNear(q * Vector3::right(), Vector3::right());
}

TEST(Math, EulerRoundTrips) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {10, 20, 30}, {350, 45, 10}, {90, 30, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::euler(e);
    // Axes are compared instead of angles, since several angle triples can describe one rotation:
    // 350 may come back as -10, and at a pitch of 90 yaw and roll merge.
    Quaternion back = Quaternion::euler(q.eulerAngles());
    for (Vector3 v : {Vector3::forward(), Vector3::up(), Vector3::right()})
      expectNear(q * v, back * v, 1e-4f);
  }
  expectNear(Quaternion::euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Math, MatrixInverseAndTrs) {
  Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(10, 70, -20), {2, 2, 2});
  Vector3 p{0.5f, -4, 7};
  expectNear(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 1e-4f);
  // The origin is untouched by rotation and scale, so it shows the translation alone.
  expectNear(m.multiplyPoint3x4({0, 0, 0}), {1, 2, 3});
}

TEST(Math, RectIsHalfOpen) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.contains({0, 0}));
  EXPECT_TRUE(r.contains({9.99f, 9.99f}));
  // x = 10 lies on the far edge and is outside, though y = 5 is well within.
  EXPECT_FALSE(r.contains({10, 5}));
}
