// ctest-label: engine
#include "platform/input/mouse_touch.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_loop.h"
#include "platform/input/input.h"

using namespace plat;

namespace {

// Feeds mouse events to a MouseTouch and checks the touches and pointer events that come out of
// the input layer. The frame() helper runs the mouse's own frame before FrameLoop::step(), so what
// the mouse injects there is seen in that same step. The loop is reset around each test, and the
// mouse is a fixture member, so a gesture left unfinished cannot reach the next test.
class MouseTouchTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::resetForTest(); }
  void TearDown() override { FrameLoop::resetForTest(); }
  void frame() {
    mouse.frame();
    FrameLoop::step();
  }
  MouseTouch mouse;
};

}  // namespace

TEST_F(MouseTouchTest, LeftButtonIsFingerZeroAndDrivesThePointer) {
  mouse.motion({10, 10});
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  ASSERT_EQ(Input::pointerEvents().size(), 1u);
  EXPECT_FALSE(Input::pointerEvents()[0].pressed);  // a hover move

  mouse.buttonDown(MouseButton::Left, {100, 100}, false);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  mouse.motion({120, 90});
  frame();
  EXPECT_EQ(Input::getTouch(0).position.x, 120);
  // Leaving the window with the button held does not lift the finger; it only queues an Exit
  // event, and the later release still ends the touch.
  mouse.leave();
  mouse.buttonUp(MouseButton::Left, {130, 80});
  frame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  ASSERT_EQ(Input::pointerEvents().size(), 2u);
  EXPECT_EQ(Input::pointerEvents()[0].type, PointerEvent::Type::Exit);
  EXPECT_EQ(Input::pointerEvents()[1].type, PointerEvent::Type::Up);
}

TEST_F(MouseTouchTest, RightButtonOrModifierAddsAMirroredSecondFinger) {
  for (bool right : {true, false}) {
    // The first pass presses the right button without the modifier flag, the second the left
    // button with it; both must give the same two fingers.
    mouse.buttonDown(right ? MouseButton::Right : MouseButton::Left, {200, 300}, !right);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    mouse.motion({230, 340});
    frame();
    Touch a = Input::getTouch(0), b = Input::getTouch(1);
    EXPECT_EQ(a.position.x, 230);
    EXPECT_EQ(a.position.y, 340);
    // The second finger is twice the press point minus the mouse: 2 * 200 - 230 = 170 and 2 * 300
    // - 340 = 260.
    EXPECT_EQ(b.position.x, 170);  // mirrored about the press point
    EXPECT_EQ(b.position.y, 260);
    EXPECT_EQ(Input::pointerEvents().size(), 1u);  // only finger 0 moves the pointer
    mouse.buttonUp(right ? MouseButton::Right : MouseButton::Left, {230, 340});
    frame();
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

TEST_F(MouseTouchTest, WheelPlaysAPinchAboutTheMouse) {
  mouse.wheel(1, {360, 640});
  frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(1).position.x - Input::getTouch(0).position.x, 2 * MouseTouch::kWheelStartRadius);
  for (const PointerEvent& p : Input::pointerEvents()) EXPECT_FALSE(p.pressed);  // the GUI sees no click
  // The first frame only puts the fingers down; the spread then takes kWheelFrames more frames to
  // grow by the factor kWheelStep, and one further frame lifts them.
  for (int i = 0; i < MouseTouch::kWheelFrames; ++i) frame();
  float spread = Input::getTouch(1).position.x - Input::getTouch(0).position.x;
  EXPECT_FLOAT_EQ(spread, 2 * MouseTouch::kWheelStartRadius * MouseTouch::kWheelStep);
  frame();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}
