// ctest-label: gui render
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "test_scene.h"

using namespace plat;
using namespace testscene;

namespace {

class Cameras : public SceneTest {};

Vector3 hitGround(const Ray& r) {
  float t = -r.origin.y / r.direction.y;
  return r.getPoint(t);
}

TEST_F(Cameras, ScreenPointsAndRaysAgree) {
  Camera* cam = topCamera(10);
  // The centre of the screen looks straight down.
  Ray centre = cam->screenPointToRay(Vector2{50, 100});
  EXPECT_NEAR(centre.direction.y, -1, 1e-5);
  // Pixels from the bottom-left: up the screen is north (+z), right is east (+x).
  Vector3 top = hitGround(cam->screenPointToRay(Vector2{50, 190}));
  Vector3 right = hitGround(cam->screenPointToRay(Vector2{90, 100}));
  EXPECT_GT(top.z, 1);
  EXPECT_NEAR(top.x, 0, 1e-4);
  EXPECT_GT(right.x, 1);
  EXPECT_NEAR(right.z, 0, 1e-4);
  // Back to the screen: the same pixels, at the camera's height as depth.
  for (Vector2 px : {Vector2{50, 190}, Vector2{90, 100}, Vector2{3, 7}}) {
    Vector3 g = hitGround(cam->screenPointToRay(px));
    Vector3 s = cam->worldToScreenPoint(g);
    EXPECT_NEAR(s.x, px.x, 1e-3);
    EXPECT_NEAR(s.y, px.y, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-3);
    Vector3 w = cam->screenToWorldPoint({px.x, px.y, 10});
    EXPECT_NEAR(w.x, g.x, 1e-3);
    EXPECT_NEAR(w.z, g.z, 1e-3);
  }
  // The vertical field of view spans the screen height: the top edge is 30 degrees off.
  Vector3 edge = hitGround(cam->screenPointToRay(Vector2{50, 200}));
  EXPECT_NEAR(edge.z, 10 * std::tan(30 * kDeg2Rad), 1e-3);
}

TEST_F(Cameras, ViewportAndOrthographic) {
  Camera* cam = topCamera(10);
  cam->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
  EXPECT_EQ(cam->pixelRect(), Rect(50, 0, 50, 200));
  EXPECT_NEAR(cam->aspect(), 0.25f, 1e-6);
  Ray r = cam->screenPointToRay(Vector2{75, 100});
  EXPECT_NEAR(r.direction.y, -1, 1e-5);
  cam->orthographic = true;
  cam->orthographicSize = 4;
  Ray o = cam->screenPointToRay(Vector2{75, 150});
  EXPECT_NEAR(o.direction.y, -1, 1e-6);
  EXPECT_NEAR(o.origin.z, 2, 1e-4);  // half way up the upper half of 4 units
}

TEST_F(Cameras, ClipPlanesFollowTheHeight) {
  for (float h : {0.1f, 0.14f, 1.0f, 490.0f, 1000.0f}) {
    Camera* cam = topCamera(h);
    EXPECT_LT(cam->nearClipPlane(), h * 0.05f);
    // A 30 degree tilt with a 60 degree view sees the ground up to twice the height.
    EXPECT_GT(cam->farClipPlane(), h * 2.5f);
    World::destroyImmediate(&cam->sceneObject());
  }
  Camera* fixed = topCamera(5);
  fixed->setClipPlanes(0.3f, 50);
  EXPECT_FLOAT_EQ(fixed->nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(fixed->farClipPlane(), 50);
}

TEST_F(Cameras, FrustumKeepsTilesInViewAndDropsOthers) {
  Camera* cam = topCamera(10);
  FrustumPlanes p = cam->frustumPlanes();
  struct Case {
    const char* what;
    Bounds box;
    bool inside;
  } cases[] = {
      {"tile under the camera", Bounds({0, 0, 0}, {1, 0, 1}), true},
      {"thin tile at the edge of the view", Bounds({2.8f, 0, 0}, {1, 0, 1}), true},
      {"tile far east", Bounds({50, 0, 0}, {1, 0, 1}), false},
      {"tile behind the camera", Bounds({0, 20, 0}, {1, 0, 1}), false},
      {"point on the ground", Bounds({0, 0, 0}, {0, 0, 0}), true},
      {"thick box in view", Bounds({0, 1, 1}, {1, 1, 1}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(testPlanesAABB(p, c.box), c.inside) << c.what;
  // A tilted camera: what lay ahead (north) comes into view, what lay south leaves it.
  cam->transform().setEulerAngles({60, 0, 0});
  p = cam->frustumPlanes();
  EXPECT_TRUE(testPlanesAABB(p, Bounds({0, 0, 12}, {1, 0, 1})));
  EXPECT_FALSE(testPlanesAABB(p, Bounds({0, 0, -8}, {1, 0, 1})));
}

TEST_F(Cameras, MainCameraIsTheMarkedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = topCamera(5, 60, "a");
  a->isMain = false;
  EXPECT_EQ(Camera::main(), a);
  Camera* b = topCamera(5, 60, "b");
  EXPECT_EQ(Camera::main(), b);
  b->setEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  // A disabled camera still has a view volume (the tile fill uses one).
  EXPECT_TRUE(testPlanesAABB(b->frustumPlanes(), Bounds({0, 0, 0}, {1, 0, 1})));
}

}  // namespace
