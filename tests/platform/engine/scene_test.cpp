// ctest-label: engine
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

using namespace plat;

namespace {

// Ordered log of probe callbacks, used to check that the old scene is torn down before the new one
// is built.
std::vector<std::string> events;

struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void awake() override { events.push_back(tag + ".awake"); }
  void start() override { events.push_back(tag + ".start"); }
  void onDisable() override { events.push_back(tag + ".disable"); }
  void onDestroy() override { events.push_back(tag + ".destroy"); }
};

// Loads a scene from its update, as the app's controllers do.
struct Loader : Component {
  std::string target;
  // When set, the load runs asynchronously and its operation is stored here; the pointed-to
  // variable must outlive the update that writes it.
  std::shared_ptr<SceneLoad>* async = nullptr;
  void update() override {
    if (target.empty()) return;
    if (async)
      *async = Scenes::loadAsync(target);
    else
      Scenes::load(target);
    // An empty target means idle, so clearing it keeps later updates from asking for the same
    // scene again.
    target.clear();
  }
};

class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::resetForTest();
    Scenes::clearRegistry();
    events.clear();
    // The registered function builds the scene's objects when the scene is loaded, not at
    // registration.
    Scenes::registerScene("intro", [] {
      SceneObject::create("intro")->addComponent<Probe>("intro");
      SceneObject::create("gui1")->addComponent<Probe>("gui1");
    });
    Scenes::registerScene("Tarvolen", [] { SceneObject::create("ma")->addComponent<Probe>("ma"); });
  }
  void TearDown() override {
    FrameLoop::resetForTest();
    Scenes::clearRegistry();
  }
};

}  // namespace

TEST_F(ScenesTest, LoadingDestroysTheOldSceneButKeepsKeptObjects) {
  ASSERT_TRUE(Scenes::load("intro"));  // outside a frame: at once
  EXPECT_EQ(Scenes::current(), "intro");
  SceneObject* keeper = SceneObject::create("downloader");
  keeper->addComponent<Probe>("keeper");
  SceneObject* child = SceneObject::create("jobs", &keeper->transform());
  keeper->keepAcrossScenes();
  Handle<SceneObject> introObj = handleOf(SceneObject::find("intro"));
  Handle<SceneObject> keptChild = child->handle();
  // Lets the first scene's probes get their start now, so that clearing the log leaves just the
  // effects of the switch.
  FrameLoop::step();
  events.clear();

  SceneObject::create("loader")->addComponent<Loader>()->target = "Tarvolen";
  FrameLoop::step();  // the switch happens at the end of this frame
  EXPECT_EQ(Scenes::current(), "Tarvolen");
  EXPECT_FALSE(introObj);
  EXPECT_TRUE(keptChild);
  EXPECT_NE(SceneObject::find("downloader"), nullptr);
  // Both old objects are fully torn down before the new scene's first awake. The keeper logs
  // nothing because it was not touched, and the loader carries no probe.
  EXPECT_EQ(events, (std::vector<std::string>{"intro.disable", "intro.destroy", "gui1.disable",
                                           "gui1.destroy", "ma.awake"}));
  events.clear();
  FrameLoop::step();
  // Start comes in the first frame after the switch, not together with awake. That frame also
  // counts as time zero for the scene, so the next one reads 1/30 s.
  EXPECT_EQ(events, std::vector<std::string>{"ma.start"});
  EXPECT_EQ(Time::timeSinceSceneLoad(), 0.0f);
  FrameLoop::step();
  EXPECT_FLOAT_EQ(Time::timeSinceSceneLoad(), 1.0f / 30);
}

TEST_F(ScenesTest, AsynchronousLoadReportsProgressOverSeveralFrames) {
  Scenes::load("intro");
  std::shared_ptr<SceneLoad> op;
  Loader* l = SceneObject::create("loader")->addComponent<Loader>();
  l->target = "Tarvolen";
  l->async = &op;
  FrameLoop::step();
  ASSERT_TRUE(op);
  // Holds the finished load back, so the old scene stays current until the flag is set again.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    progress.push_back(op->progress());
    FrameLoop::step();
  }
  // Each value is read before the next step: progress climbs by 0.3 a frame and then waits at 0.9,
  // reaching 1 when the scene is activated.
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Scenes::current(), "intro");
  op->allowSceneActivation = true;
  FrameLoop::step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(Scenes::current(), "Tarvolen");
  EXPECT_EQ(SceneObject::find("intro"), nullptr);
}

TEST_F(ScenesTest, UnknownSceneIsRefused) {
  EXPECT_FALSE(Scenes::load("nowhere"));
  EXPECT_EQ(Scenes::loadAsync("nowhere"), nullptr);
  // Neither refused call changes the current scene, which is still the empty name left by SetUp.
  EXPECT_EQ(Scenes::current(), "");
}
