// The desktop's mouse as touches.
//
// The left button is finger 0 at the mouse. The right button, or the left button
// with the modifier (Ctrl) held when it goes down, adds finger 1 mirrored about the
// press point (press + (press - mouse)), so moving the mouse pinches or spreads the
// two fingers about the press point. The wheel plays a short two-finger pinch about
// the mouse: each notch up spreads the fingers by a quarter, each notch down closes
// them, over three frames, then both lift. Finger 0 from the buttons also drives the
// GUI's pointer; the wheel's fingers do not: each frame they land, move or lift, the
// pointer hovers at the mouse instead, so the GUI callbacks that take touches on
// pointer events (the map's) see the pinch, and no control is pressed. Moves
// without a button are pointer hover moves; leaving the window while a button is
// down tells the GUI the drag left.
//
// Positions are screen pixels from the bottom-left. The emulator feeds Input's
// inject functions; frame() must run once per frame before the input snapshot.
#pragma once

#include "platform/engine/math.h"

namespace plat {

enum class MouseButton { Left, Right, Middle };

class MouseTouch {
 public:
  void buttonDown(MouseButton b, Vector2 pos, bool modifier);
  void buttonUp(MouseButton b, Vector2 pos);
  void motion(Vector2 pos);
  void wheel(float notches, Vector2 pos);
  void leave();
  void frame();
  // Releases everything (focus lost).
  void cancel();

  bool pressed() const { return pressed_; }
  // The last mouse position given.
  Vector2 position() const { return mouse_; }
  bool pinching() const { return mirrored_ || wheelPhase_ != WheelPhase::Idle; }

  static constexpr float kWheelStartRadius = 60.0f;
  static constexpr float kWheelStep = 1.25f;
  static constexpr int kWheelFrames = 3;

 private:
  enum class WheelPhase { Idle, JustDown, Moving, Release };
  void wheelFingers(float radius, bool down);

  bool pressed_ = false;
  bool mirrored_ = false;
  MouseButton button_ = MouseButton::Left;
  Vector2 press_, mouse_;

  WheelPhase wheelPhase_ = WheelPhase::Idle;
  Vector2 wheelCentre_;
  float radius_ = 0, from_ = 0, target_ = 0;
  int framesLeft_ = 0;
};

}  // namespace plat
