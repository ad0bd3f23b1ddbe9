// GUI events.
//
// Each frame the GUI gets the frame's input as events (presses, drags, releases and
// moves of the pointer, keys and typed characters), then one Repaint. Every GUI
// callback sees every event; a control that takes an event calls use(), after which
// the event reads as Used for the controls and callbacks that come later. Code may
// read and rewrite the event's type (a text field's caller turns a press into Ignore,
// say); Ignore and Used events are passed over by every control.
//
// Positions are GUI pixels with the origin at the top-left of the screen.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"
#include "platform/input/input.h"

namespace plat {

enum class EventType {
  MouseDown,
  MouseUp,
  MouseMove,
  MouseDrag,
  KeyDown,
  KeyUp,
  Repaint,
  Layout,
  Ignore,
  Used,
  DragExited,
};

const char* eventTypeName(EventType t);

class Event {
 public:
  EventType type = EventType::Ignore;
  // Where the pointer is, on the screen (top-left origin).
  Vector2 screenPosition;
  // Movement since the previous pointer event.
  Vector2 delta;
  int button = 0;
  int clickCount = 0;
  KeyCode keyCode = KeyCode::None;
  uint32_t character = 0;  // the typed code point, 0 for a bare key

  // The pointer in the coordinates of the current group or scroll view (and through
  // the GUI matrix), as controls see it.
  Vector2 mousePosition() const;
  bool isMouse() const;
  bool isKey() const { return type == EventType::KeyDown || type == EventType::KeyUp; }
  // Marks the event taken; a Repaint or Layout cannot be taken.
  void use();

  // The event being handled (a Repaint outside the GUI pass).
  static Event& current();
};

}  // namespace plat
