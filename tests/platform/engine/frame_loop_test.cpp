// ctest-label: engine
#include "platform/engine/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_hooks.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

using namespace plat;

namespace {

// The log shared by all probes. Adding a component logs its awake and enable at once, so tests
// clear the log after building their objects when they want to see only what a frame does.
std::vector<std::string> calls;

struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void awake() override { calls.push_back(tag + ".awake"); }
  void onEnable() override { calls.push_back(tag + ".enable"); }
  void start() override { calls.push_back(tag + ".start"); }
  void update() override { calls.push_back(tag + ".update"); }
  void lateUpdate() override { calls.push_back(tag + ".late"); }
  void onPause(bool p) override { calls.push_back(tag + (p ? ".pause" : ".resume")); }
  void onQuit() override { calls.push_back(tag + ".quit"); }
  void onDisable() override { calls.push_back(tag + ".disable"); }
  void onDestroy() override { calls.push_back(tag + ".destroy"); }
};

// Creates another probe from its update (it must start next frame, not update now)
// and from its start (it must start in the same pass).
struct Spawner : Probe {
  using Probe::Probe;
  // Limits the spawning to one probe. update() runs every frame, so without the flag each step
  // would add another object and the second frame's expected list would not hold.
  bool spawned = false;
  void start() override {
    // The base call comes first so that "b.start" is logged ahead of the new probe's awake and
    // enable.
    Probe::start();
    SceneObject::create("s")->addComponent<Probe>(tag + "-fromStart");
  }
  void update() override {
    Probe::update();
    if (!spawned) {
      spawned = true;
      SceneObject::create("u")->addComponent<Probe>(tag + "-fromUpdate");
    }
  }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  // The log is cleared after the reset, so nothing the reset may log reaches the test.
  void SetUp() override {
    FrameLoop::resetForTest();
    calls.clear();
    frameHooks() = {};
  }
  // The hooks go first: a test's lambda may hold references to its locals, which no longer exist
  // by now, as with the gui hook that captures a handle.
  void TearDown() override {
    frameHooks() = {};
    FrameLoop::resetForTest();
  }
};

}  // namespace

TEST_F(FrameLoopTest, CallbacksRunInTheDocumentedOrder) {
  SceneObject::create("a")->addComponent<Probe>("a");
  SceneObject::create("b")->addComponent<Spawner>("b");
  frameHooks().render = [] { calls.push_back("render"); };
  frameHooks().gui = [] { calls.push_back("gui"); };
  // Registered before the "feeds" hook yet runs after it: the hook kind decides the order, not the
  // order of registration. The returned id lets the test remove just this hook later.
  int hook = FrameLoop::addHook(FrameLoop::Hook::AfterInput, [] { calls.push_back("devices"); });
  FrameLoop::addHook(FrameLoop::Hook::BeforeInput, [] { calls.push_back("feeds"); });
  calls.clear();

  FrameLoop::step();
  // The probe made in b.start joins the whole frame, from its start to its late update. The one
  // made in b.update gets only awake and enable here, and its start opens the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "feeds", "devices", "a.start", "b.start", "b-fromStart.awake",
                       "b-fromStart.enable", "b-fromStart.start", "a.update", "b.update",
                       "b-fromUpdate.awake", "b-fromUpdate.enable", "b-fromStart.update", "a.late",
                       "b.late", "b-fromStart.late", "render", "gui"}));
  calls.clear();
  FrameLoop::removeHook(hook);
  FrameLoop::step();
  // "devices" is gone while "feeds" stays. Updates follow creation order, so the probe made last
  // comes last.
  EXPECT_EQ(calls, (std::vector<std::string>{"feeds", "b-fromUpdate.start", "a.update", "b.update",
                                             "b-fromStart.update", "b-fromUpdate.update", "a.late",
                                             "b.late", "b-fromStart.late", "b-fromUpdate.late",
                                             "render", "gui"}));
  FrameLoop::resetForTest();
}

TEST_F(FrameLoopTest, DisabledAndInactiveComponentsAreSkippedAndStartLater) {
  SceneObject* o = SceneObject::create("o");
  Probe* p = o->addComponent<Probe>("p");
  p->setEnabled(false);
  calls.clear();
  FrameLoop::step();
  EXPECT_TRUE(calls.empty());
  p->setEnabled(true);
  o->setActive(false);
  // Drops whatever switching the component and the object has logged, leaving only the calls of
  // the step.
  calls.clear();
  FrameLoop::step();
  EXPECT_TRUE(calls.empty());
  o->setActive(true);
  calls.clear();
  FrameLoop::step();
  // The start was held back, not lost: it runs in the first frame where the component is enabled
  // and its object active.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.start", "p.update", "p.late"}));
}

TEST_F(FrameLoopTest, DeferredDestroyHappensAtTheEndOfTheFrame) {
  struct Killer : Component {
    SceneObject* victim = nullptr;
    void update() override {
      // Destroying only marks the object, so the raw pointer can still be used on the next line
      // and the probe is still found. It is good for this one frame only.
      World::destroy(victim);
      calls.push_back(victim->getComponent<Probe>() ? "victim present" : "victim gone");
    }
  };
  SceneObject* v = SceneObject::create("v");
  v->addComponent<Probe>("v");
  SceneObject::create("k")->addComponent<Killer>()->victim = v;
  // The handle turns false once the object is gone, which a raw pointer could not show.
  Handle<SceneObject> hv = v->handle();
  frameHooks().gui = [&] { calls.push_back(hv ? "gui sees victim" : "gui sees none"); };
  calls.clear();
  FrameLoop::step();
  EXPECT_FALSE(hv);
  // The victim was created first, so its update precedes the killer's. It still gets its late
  // update and is visible to gui; disable and destroy follow after that.
  EXPECT_EQ(calls, (std::vector<std::string>{"v.start", "v.update", "victim present", "v.late",
                                             "gui sees victim", "v.disable", "v.destroy"}));
}

TEST_F(FrameLoopTest, PauseAndQuit) {
  SceneObject::create("a")->addComponent<Probe>("a");
  SceneObject* b = SceneObject::create("b");
  b->addComponent<Probe>("b");
  b->keepAcrossScenes();
  FrameLoop::step();
  calls.clear();
  FrameLoop::pause(true);
  FrameLoop::pause(false);
  FrameLoop::quit();
  // Every probe hears of the quit before the first object is torn down. Keeping b across scenes
  // does not spare it here.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.pause", "b.pause", "a.resume", "b.resume", "a.quit",
                                             "b.quit", "a.disable", "a.destroy", "b.disable",
                                             "b.destroy"}));
  EXPECT_EQ(World::current().objectCount(), 0u);
}

TEST_F(FrameLoopTest, ClocksAdvanceOnTheVirtualClock) {
  EXPECT_EQ(Time::targetFrameRate(), 30);
  FrameLoop::step();
  // The first step is frame 0 at time 0, though it already reports a delta. Thirty more steps thus
  // give frame 30 and 30 * 1/30 = 1 second.
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 30);
  FrameLoop::runFrames(30);
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
  EXPECT_NEAR(Time::realtime(), 1.0, 1e-9);
  // An explicit delta counts in its own step: 1.0 + 0.25 = 1.25. Advancing the real time by 10
  // then gives 11.25 there and leaves the frame time alone.
  FrameLoop::step(0.25);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_NEAR(Time::timeAsDouble(), 1.25, 1e-9);
  Time::advanceVirtualRealtime(10);
  EXPECT_NEAR(Time::realtime(), 11.25, 1e-9);
  EXPECT_NEAR(Time::timeAsDouble(), 1.25, 1e-9);
}

// The request stays set until the reset clears it, so a request from one test cannot reach the
// next.
TEST_F(FrameLoopTest, QuitRequestIsAFlagForTheBackend) {
  EXPECT_FALSE(FrameLoop::quitRequested());
  FrameLoop::requestQuit();
  EXPECT_TRUE(FrameLoop::quitRequested());
  FrameLoop::resetForTest();
  EXPECT_FALSE(FrameLoop::quitRequested());
}
