// ctest-label: engine
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_loop.h"

using namespace plat;

namespace {

// Injects raw finger, key and text events, steps the frame loop and reads back what the input
// layer shows for that frame. Injected events take effect only in the next FrameLoop::step(), so
// each check follows a step and describes that one frame. Input and loop are reached through
// static calls, so the fixture resets the loop on both sides of each test to keep one test's
// frames out of the next.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::resetForTest(); }
  void TearDown() override { FrameLoop::resetForTest(); }
};

TouchPhase phase0() { return Input::getTouch(0).phase; }

}  // namespace

TEST_F(InputTest, TouchPhasesDeltasAndPointerEvents) {
  Input::injectFingerDown(0, {100, 200});
  FrameLoop::step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(phase0(), TouchPhase::Began);
  ASSERT_EQ(Input::pointerEvents().size(), 1u);
  EXPECT_EQ(Input::pointerEvents()[0].type, PointerEvent::Type::Down);

  FrameLoop::step();
  EXPECT_EQ(phase0(), TouchPhase::Stationary);
  EXPECT_TRUE(Input::pointerEvents().empty());

  // Two moves in one frame become a single Moved touch whose delta runs from the last frame's
  // position: 130 - 100 = 30 and 170 - 200 = -30, not from the point in between.
  Input::injectFingerMove(0, {110, 190});
  Input::injectFingerMove(0, {130, 170});
  FrameLoop::step();
  Touch t = Input::getTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position.x, 130);
  EXPECT_EQ(t.deltaPosition.x, 30);
  EXPECT_EQ(t.deltaPosition.y, -30);
  EXPECT_FLOAT_EQ(t.deltaTime, 1.0f / 30);
  EXPECT_EQ(Input::pointerEvents().size(), 2u);  // both moves, in order, for the GUI

  Input::injectFingerUp(0, {131, 171});
  FrameLoop::step();
  EXPECT_EQ(phase0(), TouchPhase::Ended);
  EXPECT_EQ(Input::getTouch(0).position.x, 131);
  // An ended touch stays listed for the one frame that reports Ended; this further step removes
  // it.
  FrameLoop::step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATouchShorterThanAFrameIsNotLost) {
  Input::injectFingerDown(0, {5, 5});
  Input::injectFingerUp(0, {5, 5});
  Input::injectKeyDown(KeyCode::Escape);
  FrameLoop::step();
  EXPECT_EQ(phase0(), TouchPhase::Began);
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));  // queued behind the touch's end
  // The finger's end waited for this second frame, and the key injected after it waited too, which
  // keeps the events in their order.
  FrameLoop::step();
  EXPECT_EQ(phase0(), TouchPhase::Ended);
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
  FrameLoop::step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersInIdOrderAndOnlyFingerZeroDrivesThePointer) {
  // Finger 1 goes down first, so the order checked below comes from the ids and not from arrival.
  Input::injectFingerDown(1, {300, 300});
  Input::injectFingerDown(0, {100, 100});
  FrameLoop::step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  EXPECT_EQ(Input::getTouch(1).fingerId, 1);
  EXPECT_EQ(Input::pointerEvents().size(), 1u);
  Input::injectFingerCancel(1);
  FrameLoop::step();
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, KeysAndText) {
  Input::injectKeyDown(KeyCode::Menu);
  Input::injectText("αβ");
  FrameLoop::step();
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Menu));
  EXPECT_TRUE(Input::getKey(KeyCode::Menu));
  EXPECT_EQ(Input::inputString(), "αβ");
  FrameLoop::step();
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Menu));
  EXPECT_TRUE(Input::getKey(KeyCode::Menu));
  EXPECT_EQ(Input::inputString(), "");
  Input::injectKeyUp(KeyCode::Menu);
  FrameLoop::step();
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Menu));
  EXPECT_FALSE(Input::getKey(KeyCode::Menu));
  EXPECT_EQ(keyCodeFromName("back"), KeyCode::Escape);
  EXPECT_EQ(keyCodeFromName("F1"), KeyCode::F1);
  EXPECT_EQ(keyCodeFromName("nope"), KeyCode::None);
}
