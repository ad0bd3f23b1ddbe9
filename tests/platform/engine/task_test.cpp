// ctest-label: engine
#include "platform/engine/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

using namespace plat;

namespace {

// Ordered log written both by the task bodies and by the guards' destructors, so it shows when a
// coroutine frame is freed relative to the code around it.
std::vector<std::string> events;

struct Owner : Component {};

// Lives in a coroutine frame: its destructor shows when the frame is destroyed.
struct Guard {
  std::string name;
  ~Guard() { events.push_back(name + " freed"); }
};

class Tasks_ : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::resetForTest();
    events.clear();
    // The loop was just reset, so each test needs a fresh owner to start its tasks from.
    owner = SceneObject::create("owner")->addComponent<Owner>();
  }
  void TearDown() override { FrameLoop::resetForTest(); }
  // Runs frames until frame `f` (Time::frameCount() == f after the call).
  static void runUntilFrame(int64_t f) {
    while (Time::frameCount() < f) FrameLoop::step();
  }
  // A plain pointer that is not cleared when its object is destroyed; tests that destroy the owner
  // must not use it afterwards.
  Owner* owner = nullptr;
};

Task waitHalfSecond(int64_t* resumedAt) {
  Guard g{"half"};
  co_await waitSeconds(0.5);
  *resumedAt = Time::frameCount();
  // Keeps the task suspended, with its guard alive, long after the half second, so that destroying
  // the owner has a live frame to free.
  co_await waitSeconds(100);
}

}  // namespace

TEST_F(Tasks_, HalfSecondWaitResumesOnTheRightFrameAndStopsWithItsOwner) {
  runUntilFrame(10);
  int64_t resumedAt = -1;
  TaskHandle t = owner->startTask(waitHalfSecond(&resumedAt));
  EXPECT_FALSE(t.done());
  // The wait began at 10/30 s and is due at 10/30 + 15/30 = 25/30 s, so frame 24 is still one
  // frame early.
  runUntilFrame(24);
  EXPECT_EQ(resumedAt, -1);
  FrameLoop::step();  // frame 25: 10/30 s + 0.5 s
  EXPECT_EQ(resumedAt, 25);
  EXPECT_TRUE(events.empty());

  World::destroy(&owner->sceneObject());
  // The destruction is deferred, so it takes this step for the owner to go and the task's frame to
  // be freed with it.
  FrameLoop::step();
  EXPECT_TRUE(t.done());
  EXPECT_EQ(events, std::vector<std::string>{"half freed"});
  EXPECT_EQ(Tasks::count(), 0u);
}

TEST_F(Tasks_, StartRunsAtOnceAndEveryWaitLastsAtLeastOneFrame) {
  auto body = []() -> Task {
    events.push_back("begin " + std::to_string(Time::frameCount()));
    // The condition already holds, yet the task still gives up the rest of this frame and resumes
    // in the next one.
    co_await waitUntil([] { return true; });
    events.push_back("cond " + std::to_string(Time::frameCount()));
    co_await waitSeconds(0);
    events.push_back("zero " + std::to_string(Time::frameCount()));
    co_await nextFrame();
    events.push_back("next " + std::to_string(Time::frameCount()));
  };
  FrameLoop::step();  // frame 0
  owner->startTask(body());
  // The body has run up to its first wait inside startTask itself, before another frame begins.
  EXPECT_EQ(events, std::vector<std::string>{"begin 0"});
  FrameLoop::runFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"begin 0", "cond 1", "zero 2", "next 3"}));
  EXPECT_EQ(Tasks::count(), 0u);
}

TEST_F(Tasks_, TasksStartedInTheSameFrameResumeInStartOrder) {
  // The tag is taken by value so that it lives in the coroutine frame; a reference to the caller's
  // temporary string would dangle after the first wait.
  auto tagged = [](std::string tag, int rounds) -> Task {
    for (int i = 0; i < rounds; ++i) {
      co_await nextFrame();
      events.push_back(tag);
    }
  };
  owner->startTask(tagged("makeRoad", 2));
  owner->startTask(tagged("makeRoute", 2));
  FrameLoop::runFrames(2);
  // The order holds in every round: each frame resumes both tasks once, the first started going
  // first.
  EXPECT_EQ(events, (std::vector<std::string>{"makeRoad", "makeRoute", "makeRoad", "makeRoute"}));
}

TEST_F(Tasks_, SubtasksRunInsideTheirParentAndDieWithIt) {
  auto child = [](int frames) -> Task {
    Guard g{"child"};
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    events.push_back("child done " + std::to_string(Time::frameCount()));
  };
  // The coroutine reads its captured child through this closure, so the closure must outlive the
  // task; a named local does that where a temporary would not.
  auto parent = [child]() -> Task {
    Guard g{"parent"};
    events.push_back("parent begins");
    co_await child(2);
    events.push_back("parent resumes " + std::to_string(Time::frameCount()));
    co_await child(50);
  };
  FrameLoop::step();
  TaskHandle t = owner->startTask(parent());
  FrameLoop::runFrames(2);
  // The child starts in frame 0 and waits two frames. Its frame is freed before the parent goes
  // on, and the parent resumes in that same frame 2 without losing another.
  EXPECT_EQ(events, (std::vector<std::string>{"parent begins", "child done 2", "child freed",
                                           "parent resumes 2"}));
  events.clear();
  owner->stopAllTasks();
  EXPECT_TRUE(t.done());
  // The stop hits the parent while it waits on its second child, and the frames are freed from the
  // inside out.
  EXPECT_EQ(events, (std::vector<std::string>{"child freed", "parent freed"}));
}

TEST_F(Tasks_, RealtimeWaitsFollowTheRealClock) {
  int64_t resumedAt = -1;
  auto body = [&]() -> Task {
    co_await waitSecondsRealtime(5);
    resumedAt = Time::frameCount();
  };
  FrameLoop::step();
  owner->startTask(body());
  FrameLoop::step();
  Time::advanceVirtualRealtime(5);  // the real clock jumps, the frame clock does not
  FrameLoop::step();
  // By frame 2 the frame clock has advanced far less than five seconds, so it was the jump of the
  // real clock that ended the wait.
  EXPECT_EQ(resumedAt, 2);
}

TEST_F(Tasks_, ATaskThatDestroysItsOwnerEndsSafely) {
  auto body = [this]() -> Task {
    Guard g{"self"};
    co_await nextFrame();
    // The task is running while its owner goes, so its frame cannot be freed on the spot. It
    // carries on to its next wait and is freed there, which is why the last event is not logged.
    World::destroyImmediate(&owner->sceneObject());
    events.push_back("after destroy");
    co_await nextFrame();
    events.push_back("never");
  };
  FrameLoop::step();
  owner->startTask(body());
  FrameLoop::runFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"after destroy", "self freed"}));
  EXPECT_EQ(Tasks::count(), 0u);
}

TEST_F(Tasks_, PollAwaitersAreTheExtensionPoint) {
  // A custom wait needs just a ready() override, which is polled as frames run; the task stays
  // suspended while it returns false.
  struct Flag : PollAwaiter {
    bool* flag;
    explicit Flag(bool* f) : flag(f) {}
    bool ready() override { return *flag; }
  };
  bool done = false;
  int resumed = 0;
  // Captures by reference, so both locals must stay alive for as long as the task can resume.
  auto body = [&]() -> Task {
    co_await Flag(&done);
    ++resumed;
  };
  owner->startTask(body());
  FrameLoop::runFrames(3);
  EXPECT_EQ(resumed, 0);
  done = true;
  FrameLoop::step();
  EXPECT_EQ(resumed, 1);
}

// A task stopped while it waits on a condition whose closure (a temporary of the
// co_await expression) holds shared state must release that state exactly once.
// Some compilers destroy such temporaries twice when the suspended coroutine is
// destroyed; the build refuses them.
TEST_F(Tasks_, StoppingAWaitingTaskReleasesTheConditionsCapturesOnce) {
  auto shared = std::make_shared<int>(7);
  auto body = [](std::shared_ptr<int> held) -> Task {
    std::shared_ptr<int> local = held;
    // The value stays 7, so this wait does not end by itself and the closure still holds its copy
    // when the task is stopped.
    co_await waitUntil([local] { return *local == 0; });
  };
  owner->startTask(body(shared));
  FrameLoop::runFrames(2);
  EXPECT_GT(shared.use_count(), 1);
  World::destroyImmediate(&owner->sceneObject());
  FrameLoop::step();
  // Just the test's own pointer is left. A higher count would mean a capture was leaked, a lower
  // one that it was released twice.
  EXPECT_EQ(shared.use_count(), 1);
  EXPECT_EQ(Tasks::count(), 0u);
}
