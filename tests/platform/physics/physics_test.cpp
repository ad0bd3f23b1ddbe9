// ctest-label: gui physics
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <limits>

#include "../render/test_scene.h"

using namespace plat;
using namespace testscene;

namespace {

class Physics : public SceneTest {};

// A tile: a flat box of size (1, 0, 1) on an object scaled to the tile's edge.
SceneObject* tile(const char* name, Vector3 at, float edge, int layer = layers::kWater) {
  SceneObject* o = SceneObject::create(name);
  o->setLayer(layer);
  o->transform().setPosition(at);
  o->transform().setLocalScale({edge, 1, edge});
  o->addComponent<BoxCollider>()->size = {1, 0, 1};
  return o;
}

// A pick mesh along the x axis from x = 0: `quads` quads of length 1 and width w,
// six corners each, every corner of quad q carrying the texture coordinate
// (q + 1, 100 + q), as the route's pick mesh does.
SceneObject* pickMesh(int quads, float w) {
  SceneObject* o = SceneObject::create("c");
  o->setLayer(layers::kNav);
  auto m = makeAsset<Mesh>("pick");
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> t;
  for (int q = 0; q < quads; ++q) {
    const float x0 = static_cast<float>(q), x1 = x0 + 1;
    const int b = static_cast<int>(v.size());
    // near left, near right, near right, far left, far left, far right
    v.insert(v.end(), {{x0, 0, -w / 2}, {x0, 0, w / 2}, {x0, 0, w / 2}, {x1, 0, -w / 2}, {x1, 0, -w / 2},
                       {x1, 0, w / 2}});
    for (int k = 0; k < 6; ++k) uv.push_back({static_cast<float>(q + 1), 100.0f + q});
    t.insert(t.end(), {b, b + 3, b + 1, b + 2, b + 4, b + 5});
  }
  m->setVertices(v);
  m->setUV(uv);
  EXPECT_TRUE(m->setTriangles(t));
  o->addComponent<MeshFilter>()->setSharedMesh(m);
  o->addComponent<MeshCollider>();
  return o;
}

Ray down(float x, float z) { return Ray({x, 100, z}, {0, -1, 0}); }

TEST_F(Physics, RayThroughAScreenPixelHitsTheTileUnderIt) {
  Camera* cam = topCamera(10);
  tile("12.2048.1400", {0, 0, 0}, 2);
  tile("12.2049.1400", {2, 0, 0}, 2);
  // The pixel three quarters across the screen lies over the second tile.
  Ray r = cam->screenPointToRay(Vector2{90, 100});
  auto hit = physics::raycast(r, 300, layers::getMask({"Water"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->sceneObject()->name(), "12.2049.1400");
  EXPECT_NEAR(hit->point.y, 0, 1e-5);
  EXPECT_NEAR(hit->distance, Vector3::distance(r.origin, hit->point), 1e-4);
  EXPECT_EQ(hit->triangleIndex, -1);
  // Too short a ray, or a mask without the tiles' layer, hits nothing.
  EXPECT_FALSE(physics::raycast(r, 5, layers::getMask({"Water"})));
  EXPECT_FALSE(physics::raycast(r, 300, layers::getMask({"TransparentFX"})));
}

TEST_F(Physics, MeshHitsReportTheInterpolatedTextureCoordinate) {
  pickMesh(5, 0.009f);
  // A camera over the mesh; rays through the screen pixels over three points of it.
  Camera* cam = topCamera(2);
  cam->transform().setPosition({2.5f, 2, 0});
  struct Case {
    float x, z;
    int quad;
  } cases[] = {{0.02f, 0.003f, 0}, {2.5f, 0, 2}, {4.98f, -0.003f, 4}};
  for (const Case& c : cases) {
    const Vector3 px = cam->worldToScreenPoint({c.x, 0, c.z});
    auto hit = physics::raycast(cam->screenPointToRay(Vector2{px.x, px.y}), 1000, layers::getMask({"nav"}));
    ASSERT_TRUE(hit) << c.x;
    EXPECT_FLOAT_EQ(hit->textureCoord.x, c.quad + 1.0f);
    EXPECT_FLOAT_EQ(hit->textureCoord.y, 100.0f + c.quad);
    EXPECT_EQ(hit->triangleIndex / 2, c.quad);
    EXPECT_NEAR(hit->point.x, c.x, 1e-4);
  }
  // UVs that vary across a triangle are interpolated at the hit.
  SceneObject* o = SceneObject::create("ramp");
  auto m = makeAsset<Mesh>();
  m->setVertices({{10, 0, 0}, {12, 0, 0}, {10, 0, 2}});
  m->setUV({{0, 0}, {1, 0}, {0, 1}});
  m->setTriangles({0, 1, 2});
  o->addComponent<MeshCollider>()->setSharedMesh(m);
  auto hit = physics::raycast(down(10.5f, 1), 1000);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->textureCoord.x, 0.25f, 1e-5);
  EXPECT_NEAR(hit->textureCoord.y, 0.5f, 1e-5);
}

TEST_F(Physics, SphereCastHitsAThinRibbonTheRayMisses) {
  pickMesh(3, 0.009f);
  const LayerMask nav = layers::getMask({"nav"});
  // 6 thousandths beside the centre line: outside the ribbon (half width 0.0045).
  EXPECT_FALSE(physics::raycast(down(1.5f, 0.006f), 1000, nav));
  auto narrow = physics::sphereCast({1.5f, 100, 0.006f}, 0.0025f, {0, -1, 0}, 1000, nav);
  ASSERT_TRUE(narrow);
  EXPECT_FLOAT_EQ(narrow->textureCoord.x, 2);
  EXPECT_NEAR(narrow->point.z, 0.0045f, 1e-5);  // touches the ribbon's edge
  EXPECT_GT(narrow->distance, 99.99f);
  EXPECT_LT(narrow->distance, 100);
  // Further off the narrow ball misses and the wide one still hits.
  EXPECT_FALSE(physics::sphereCast({1.5f, 100, 0.008f}, 0.0025f, {0, -1, 0}, 1000, nav));
  auto wide = physics::sphereCast({1.5f, 100, 0.008f}, 0.008f, {0, -1, 0}, 1000, nav);
  ASSERT_TRUE(wide);
  EXPECT_FLOAT_EQ(wide->textureCoord.x, 2);
  // Over the ribbon the ball lands on its face, radius above it.
  auto face = physics::sphereCast({0.5f, 100, 0}, 0.0025f, {0, -1, 0}, 1000, nav);
  ASSERT_TRUE(face);
  EXPECT_NEAR(face->distance, 100 - 0.0025f, 1e-4);
  EXPECT_FLOAT_EQ(face->textureCoord.x, 1);
}

TEST_F(Physics, DisabledCollidersAreNotHitAndEnabledOnesAtOnce) {
  SceneObject* marker = tile("marker", {0, 0.01f, 0}, 1, layers::kTransparentFX);
  BoxCollider* col = marker->getComponent<BoxCollider>();
  col->setEnabled(false);
  EXPECT_FALSE(physics::raycast(down(0, 0)));
  // The box still follows its object while disabled.
  EXPECT_NEAR(col->bounds().extents.x, 0.5f, 1e-6);
  col->setEnabled(true);
  auto hit = physics::raycast(down(0, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), col);
  marker->setActive(false);
  EXPECT_FALSE(physics::raycast(down(0, 0)));
  marker->setActive(true);
  World::destroyImmediate(col);
  EXPECT_FALSE(physics::raycast(down(0, 0)));
  EXPECT_FALSE(hit->collider);  // the kept hit no longer names it
}

TEST_F(Physics, NearestHitWins) {
  tile("low", {0, 0, 0}, 4);
  tile("high", {0, 1, 0}, 1);
  SceneObject* ball = SceneObject::create("ball");
  ball->transform().setPosition({3, 0, 0});
  ball->addComponent<SphereCollider>()->radius = 0.5f;
  EXPECT_EQ(physics::raycast(down(0, 0))->sceneObject()->name(), "high");
  EXPECT_EQ(physics::raycast(down(1.5f, 0))->sceneObject()->name(), "low");
  auto b = physics::raycast(down(3, 0));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->sceneObject()->name(), "ball");
  EXPECT_NEAR(b->distance, 99.5f, 1e-4);
  // A sideways ball hits the sphere's side.
  auto s = physics::sphereCast({0, 0.3f, 0}, 0.25f, {1, 0, 0}, 10);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sceneObject()->name(), "ball");
  EXPECT_NEAR(s->distance, 3 - std::sqrt(0.75f * 0.75f - 0.09f), 1e-4);
}

TEST_F(Physics, DegenerateTrianglesAreSkipped) {
  SceneObject* o = SceneObject::create("bad");
  auto m = makeAsset<Mesh>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  m->setVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {nan, 0, 0}, {0, 0, 1}, {1, 0, 1}});
  m->setTriangles({0, 1, 2, 3, 4, 5, 0, 0, 4});
  o->addComponent<MeshCollider>()->setSharedMesh(m);
  for (Vector3 p : {Vector3{0.5f, 0, 0}, Vector3{0.5f, 0, 0.9f}, Vector3{0, 0, 0.5f}}) {
    EXPECT_FALSE(physics::raycast(down(p.x, p.z)));
    EXPECT_FALSE(physics::sphereCast({p.x, 10, p.z}, 0.1f, {0, -1, 0}, 100));
  }
  EXPECT_FALSE(physics::raycast(Ray({nan, 1, 0}, {0, -1, 0})));
}

TEST_F(Physics, CopiedObjectsKeepTheirColliders) {
  SceneObject* t = tile("TT", {0, 0, 0}, 1);
  SceneObject* c = SceneObject::copy(*t);
  c->transform().setPosition({5, 0, 0});
  auto hit = physics::raycast(down(5, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->sceneObject(), c);
  EXPECT_EQ(c->getComponent<BoxCollider>()->size, Vector3(1, 0, 1));
}

}  // namespace
