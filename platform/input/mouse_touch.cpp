/*
 * Translates mouse presses, drags and wheel notches into the finger and hover events of Input. A
 * button gesture and a wheel pinch share fingers 0 and 1, so a new one is refused while the other
 * kind runs. Button events are passed on at once, while wheel only sets a target radius that
 * frame() approaches step by step.
 */
#include "platform/input/mouse_touch.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace plat {

namespace {
// Example: pressed at (100, 100) with the mouse at (130, 90), the second finger is at (70, 110).
Vector2 mirror(Vector2 press, Vector2 pos) { return {2 * press.x - pos.x, 2 * press.y - pos.y}; }
}  // namespace

void MouseTouch::buttonDown(MouseButton b, Vector2 pos, bool modifier) {
  mouse_ = pos;
  if (pressed_ || wheelPhase_ != WheelPhase::Idle) return;  // one gesture at a time
  if (b == MouseButton::Middle) return;
  pressed_ = true;
  button_ = b;
  press_ = pos;
  mirrored_ = b == MouseButton::Right || modifier;
  Input::injectFingerDown(0, pos, true);
  if (mirrored_) Input::injectFingerDown(1, pos, false);
}

void MouseTouch::buttonUp(MouseButton b, Vector2 pos) {
  mouse_ = pos;
  // Only the button that began the gesture can end it.
  if (!pressed_ || b != button_) return;
  Input::injectFingerUp(0, pos);
  if (mirrored_) Input::injectFingerUp(1, mirror(press_, pos));
  pressed_ = mirrored_ = false;
}

void MouseTouch::motion(Vector2 pos) {
  mouse_ = pos;
  if (!pressed_) {
    Input::injectPointerHover(pos);
    return;
  }
  Input::injectFingerMove(0, pos);
  if (mirrored_) Input::injectFingerMove(1, mirror(press_, pos));
}

void MouseTouch::leave() {
  if (pressed_) Input::injectPointerExit();
}

void MouseTouch::cancel() {
  if (pressed_) {
    Input::injectFingerCancel(0);
    if (mirrored_) Input::injectFingerCancel(1);
  }
  if (wheelPhase_ != WheelPhase::Idle && wheelPhase_ != WheelPhase::JustDown) {
    Input::injectFingerCancel(0);
    Input::injectFingerCancel(1);
  }
  pressed_ = mirrored_ = false;
  wheelPhase_ = WheelPhase::Idle;
}

void MouseTouch::wheelFingers(float radius, bool down) {
  // The radius is half the distance between the fingers, which lie level with the centre.
  Vector2 a{wheelCentre_.x - radius, wheelCentre_.y}, b{wheelCentre_.x + radius, wheelCentre_.y};
  if (down) {
    Input::injectFingerDown(0, a, false);
    Input::injectFingerDown(1, b, false);
  } else {
    Input::injectFingerMove(0, a);
    Input::injectFingerMove(1, b);
  }
  Input::injectPointerHover(wheelCentre_);
}

void MouseTouch::wheel(float notches, Vector2 pos) {
  if (pressed_ || notches == 0) return;
  // Powers make notches multiply: two up give 60 * 1.5625 = 93.75, one down gives 48.
  float factor = std::pow(kWheelStep, notches);
  if (wheelPhase_ == WheelPhase::Idle) {
    wheelCentre_ = pos;
    radius_ = from_ = kWheelStartRadius;
    target_ = std::clamp(kWheelStartRadius * factor, 4.0f, 4000.0f);
    wheelFingers(radius_, true);
    wheelPhase_ = WheelPhase::JustDown;
  } else {
    // Starts again from the present radius, so the fingers do not jump, while the target builds on
    // the earlier target and no notch is lost.
    from_ = radius_;
    target_ = std::clamp(target_ * factor, 4.0f, 4000.0f);
    if (wheelPhase_ != WheelPhase::JustDown) {  // keep pinching instead of lifting
      wheelPhase_ = WheelPhase::Moving;
      framesLeft_ = kWheelFrames;
    }
  }
}

// One notch up from rest has target 75: after the landing frame the radius goes 65, 70, 75, and
// the fingers lift in the frame after that.
void MouseTouch::frame() {
  switch (wheelPhase_) {
    case WheelPhase::Idle:
      return;
    case WheelPhase::JustDown:  // the fingers land this frame; they move from the next
      wheelPhase_ = WheelPhase::Moving;
      framesLeft_ = kWheelFrames;
      return;
    case WheelPhase::Moving: {
      --framesLeft_;
      float k = static_cast<float>(kWheelFrames - framesLeft_) / kWheelFrames;
      radius_ = from_ + (target_ - from_) * k;
      wheelFingers(radius_, false);
      if (framesLeft_ == 0) wheelPhase_ = WheelPhase::Release;
      return;
    }
    case WheelPhase::Release: {
      Vector2 a{wheelCentre_.x - radius_, wheelCentre_.y}, b{wheelCentre_.x + radius_, wheelCentre_.y};
      Input::injectFingerUp(0, a);
      Input::injectFingerUp(1, b);
      Input::injectPointerHover(wheelCentre_);
      wheelPhase_ = WheelPhase::Idle;
      return;
    }
  }
}

}  // namespace plat
