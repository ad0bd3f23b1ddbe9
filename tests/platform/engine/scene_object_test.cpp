// ctest-label: engine
#include "platform/engine/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/layers.h"
#include "platform/engine/world.h"

using namespace plat;

namespace {

// Shared log of the lifecycle callbacks in the order they arrive. It outlives a single test, so
// SetUp has to empty it.
std::vector<std::string> calls;

struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  void awake() override { calls.push_back(tag + ".awake"); }
  void onEnable() override { calls.push_back(tag + ".enable"); }
  void onDisable() override { calls.push_back(tag + ".disable"); }
  void onDestroy() override { calls.push_back(tag + ".destroy"); }
  // The copy's tag gains an apostrophe, so the log tells a copy's callbacks from its source's: "a"
  // becomes "a'". The base state has to be carried over separately, because the constructor takes
  // nothing but the tag.
  std::shared_ptr<Component> clone() const override {
    auto c = std::make_shared<Probe>(tag + "'");
    c->copyBaseFrom(*this);
    return c;
  }
};

class SceneObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world is shared by the tests in this process. Resetting it before clearing the log means
    // that callbacks from leftover objects could not end up in the next test's expectations.
    World::current().reset();
    calls.clear();
  }
  void TearDown() override { World::current().reset(); }
};

void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(SceneObjects, DestroyedObjectsReadAsAbsent) {
  SceneObject* a = SceneObject::create("a");
  SceneObject* b = SceneObject::create("b", &a->transform());
  Probe* p = b->addComponent<Probe>();
  // Handles are taken on the parent, its child and the child's component, although just the parent
  // is destroyed below; the destruction has to reach all three.
  Handle<SceneObject> ha = a->handle(), hb = b->handle();
  Handle<Probe> hp = handleOf(p);

  World::destroy(a);  // deferred: still present until the end of the frame
  EXPECT_TRUE(ha);
  EXPECT_TRUE(hp);
  // Carries out the pending destruction without running a whole frame.
  World::current().flushDestroyed();
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_FALSE(hp);
  EXPECT_TRUE(ha == nullptr);
  EXPECT_EQ(World::current().objectCount(), 0u);
  // The probe sits on the child, yet it gets its disable before its destroy just as if its own
  // object had been destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.enable", "p.disable", "p.destroy"}));
}

TEST_F(SceneObjects, ActivationDeliversAwakeOnceAndEnableEachTime) {
  SceneObject* root = SceneObject::create("root");
  // The root is switched off before the child exists, so the child is inactive in the hierarchy
  // from the start and its probe's awake is held back.
  root->setActive(false);
  SceneObject* child = SceneObject::create("child", &root->transform());
  child->addComponent<Probe>("c");
  EXPECT_TRUE(calls.empty());  // inactive: no awake yet
  root->setActive(true);
  root->setActive(false);
  root->setActive(true);
  // Two activations give one awake but two enables; the disable between them comes from the
  // switch-off in the middle.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
  EXPECT_EQ(SceneObject::find("child"), child);
  EXPECT_EQ(SceneObject::find("root/child"), child);
  root->setActive(false);
  // The lookup skips inactive objects: the child's own flag is still on, but its root is off, so
  // the name no longer resolves.
  EXPECT_EQ(SceneObject::find("child"), nullptr);
}

TEST_F(SceneObjects, ReparentingChangesActiveInHierarchyOfTheWholeSubtree) {
  SceneObject* off = SceneObject::create("off");
  off->setActive(false);
  SceneObject* on = SceneObject::create("on");
  SceneObject* mid = SceneObject::create("mid", &off->transform());
  SceneObject* leaf = SceneObject::create("leaf", &mid->transform());
  leaf->addComponent<Probe>("l");
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(calls.empty());
  // Moving the subtree under an active parent counts as an activation: the leaf, two levels below
  // the new parent, now receives the awake and enable it was denied under the inactive one.
  mid->transform().setParent(&on->transform(), false);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(calls, (std::vector<std::string>{"l.awake", "l.enable"}));
  mid->setActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  mid->setActive(true);
  on->setActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  // Switching an ancestor off leaves the object's own flag alone, which is why detaching it in the
  // next step is enough to make the subtree active again.
  EXPECT_TRUE(mid->activeSelf());
  mid->transform().setParent(nullptr, true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  SceneObject* copy = SceneObject::copy(*off);
  // The copy takes over the source's own inactive flag; it has no parent that could have switched
  // it off.
  EXPECT_FALSE(copy->activeInHierarchy());
}

TEST_F(SceneObjects, ParentingKeepsOrLeavesTheWorldPlacement) {
  SceneObject* parent = SceneObject::create("parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(Quaternion::euler(0, 90, 0));
  parent->transform().setLocalScale({2, 2, 2});

  SceneObject* kept = SceneObject::create("kept");
  kept->transform().setPosition({1, 2, 3});
  kept->transform().setParent(&parent->transform(), true);
  expectNear(kept->transform().position(), {1, 2, 3});
  // The parent is scaled by 2, so keeping a world scale of 1 means the local scale must have
  // become 0.5.
  expectNear(kept->transform().lossyScale(), {1, 1, 1});

  SceneObject* local = SceneObject::create("local");
  local->transform().setPosition({1, 0, 0});
  local->transform().setParent(&parent->transform(), false);
  expectNear(local->transform().localPosition(), {1, 0, 0});
  // Turned 90 degrees about up: local +x points to world -z; scaled by 2.
  expectNear(local->transform().position(), {10, 0, -2});

  // Moving the parent moves the children with it.
  parent->transform().setPosition({0, 0, 0});
  // The parent moved by -10 along x and kept its rotation and scale, so the child shifts by the
  // same amount: 1 - 10 = -9.
  expectNear(kept->transform().position(), {-9, 2, 3});

  // A parent inside the object's own subtree is refused.
  parent->transform().setParent(&local->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST_F(SceneObjects, RotateAroundAPoint) {
  SceneObject* o = SceneObject::create("o");
  o->transform().setPosition({1, 0, 0});
  // A quarter turn about up carries the point from +x to -z. The object itself turns too, so its
  // forward ends up along +x.
  o->transform().rotateAround({0, 0, 0}, Vector3::up(), 90);
  expectNear(o->transform().position(), {0, 0, -1});
  expectNear(o->transform().forward(), {1, 0, 0});
}

TEST_F(SceneObjects, CopyTakesChildrenAndCopyableComponents) {
  SceneObject* a = SceneObject::create("a");
  a->setLayer(4);
  a->addComponent<Probe>("a");
  SceneObject* b = SceneObject::create("b", &a->transform());
  b->transform().setLocalPosition({0, 1, 0});
  b->setActive(false);
  // Drops the awake and enable of the source's probe, leaving the log to the copy alone.
  calls.clear();

  SceneObject* c = SceneObject::copy(*a);
  EXPECT_EQ(c->name(), "a");
  EXPECT_EQ(c->layer(), 4);
  ASSERT_EQ(c->transform().childCount(), 1);
  Transform* cb = c->transform().child(0);
  // The child's own inactive flag is copied as well, not just its placement.
  EXPECT_FALSE(cb->sceneObject().activeSelf());
  expectNear(cb->localPosition(), {0, 1, 0});
  ASSERT_NE(c->getComponent<Probe>(), nullptr);
  EXPECT_EQ(c->getComponent<Probe>()->tag, "a'");
  EXPECT_EQ(calls, (std::vector<std::string>{"a'.awake", "a'.enable"}));
}

TEST_F(SceneObjects, KeptObjectsSurviveClearingTheScene) {
  SceneObject* kept = SceneObject::create("kept");
  SceneObject* child = SceneObject::create("child", &kept->transform());
  // The mark is set on the parent alone; the child has none of its own and survives through its
  // parent.
  kept->keepAcrossScenes();
  Handle<SceneObject> gone = SceneObject::create("gone")->handle();
  World::current().clearScene();
  // The handle reads as absent straight after the clear, with no flush or frame in between.
  EXPECT_FALSE(gone);
  EXPECT_EQ(SceneObject::find("kept"), kept);
  EXPECT_EQ(SceneObject::find("child"), child);
}

TEST_F(SceneObjects, LayersHaveNames) {
  EXPECT_EQ(Layers::nameToLayer("Water"), 4);
  EXPECT_EQ(Layers::nameToLayer("TransparentFX"), 1);
  EXPECT_EQ(Layers::nameToLayer("nav"), 9);
  EXPECT_EQ(Layers::nameToLayer("nowhere"), -1);
  EXPECT_EQ(Layers::layerToName(8), "hide");
  EXPECT_EQ(Layers::layerToName(40), "");
  // An unknown name adds no bit, so the mask is 1 + 16 = 17 even though looking up such a name
  // gives -1.
  EXPECT_EQ(Layers::mask({"Default", "Water", "unknown"}), (1u << 0) | (1u << 4));
  SceneObject* o = SceneObject::create("tile");
  o->setLayer(Layers::nameToLayer("Water"));
  EXPECT_EQ(o->layer(), 4);
  o->setLayer(32);  // out of range: Default
  EXPECT_EQ(o->layer(), 0);
}
