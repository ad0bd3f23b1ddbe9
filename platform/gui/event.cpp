/*
 * Names event types and gives access to the event being handled, which lives in the GUI context
 * along with the coordinate mapping that mousePosition applies.
 */
#include "platform/gui/event.h"

#include "platform/gui/gui_context.h"

namespace plat {

const char* eventTypeName(EventType t) {
  switch (t) {
    case EventType::MouseDown: return "MouseDown";
    case EventType::MouseUp: return "MouseUp";
    case EventType::MouseMove: return "MouseMove";
    case EventType::MouseDrag: return "MouseDrag";
    case EventType::KeyDown: return "KeyDown";
    case EventType::KeyUp: return "KeyUp";
    case EventType::Repaint: return "Repaint";
    case EventType::Layout: return "Layout";
    case EventType::Ignore: return "Ignore";
    case EventType::Used: return "Used";
    case EventType::DragExited: return "DragExited";
  }
  return "?";
}

// Computed at each call, so the same event can give different positions inside different groups.
Vector2 Event::mousePosition() const { return gui::context().toLocal(screenPosition); }

bool Event::isMouse() const {
  return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseMove ||
         type == EventType::MouseDrag;
}

void Event::use() {
  // Repaint and Layout keep their type so that later controls still receive them.
  if (type != EventType::Repaint && type != EventType::Layout) type = EventType::Used;
}

Event& Event::current() { return gui::context().event; }

}  // namespace plat
