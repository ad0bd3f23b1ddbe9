/*
 * Gathers a frame's pointer, key and text input into a list of events and passes them one by one
 * to the GUI callbacks, ending with a Repaint. Both entry points meet in run, which prepares the
 * target and hands each event to dispatch; dispatch updates the shared Context and then calls
 * overlays and components inside beginCallback and endCallback. The Context carries the pointer,
 * the held control and the control names from one event or frame to the next.
 */
#include "platform/gui/gui_frame.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_context.h"
#include "platform/gui/recorder.h"
#include "platform/gui/utf8.h"
#include "platform/input/input.h"
#include "platform/render/frame.h"
#include "platform/render/screen_size.h"

namespace plat::gui {

namespace {

struct Overlay {
  int id;
  std::function<void()> fn;
};

std::vector<Overlay>& overlays() {
  static std::vector<Overlay> v;
  return v;
}

// The number only grows and is not handed out again after a removal, so an old id does not remove
// a newer overlay.
int& nextOverlayId() {
  static int n = 1;
  return n;
}

// Must run before any callback, since beginCallback builds the screen's clip from these sizes.
void prepareTarget() {
  Context& x = context();
  render::Surface& s = render::frameSurface();
  const render::PixelSize size = render::screenSize();
  s.resize(size.width, size.height);
  x.target = &s;
  x.screenWidth = static_cast<float>(s.width());
  x.screenHeight = static_cast<float>(s.height());
}

void callComponents(const std::vector<Component*>& order) {
  Context& x = context();
  for (Component* c : order) {
    // Checked again right before the call, because an earlier callback in the same event may have
    // destroyed or disabled this component.
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    x.beginCallback(c);
    c->onGUI();
    x.endCallback();
  }
}

// Drawing in the order the overlays were added (the last on top); input the other
// way round, the topmost first.
void callOverlays(bool drawing) {
  Context& x = context();
  std::vector<Overlay> list = overlays();  // an overlay may add or remove overlays
  if (!drawing) std::reverse(list.begin(), list.end());
  for (const Overlay& o : list) {
    x.beginCallback(nullptr, static_cast<uint64_t>(o.id));
    o.fn();
    x.endCallback();
  }
}

void dispatch(const Event& e, const std::vector<Component*>& byDepth) {
  Context& x = context();
  // The event is set once and shared by every callback below. None of the loops stops when it is
  // used; later callbacks still run and see what earlier ones did to it.
  x.event = e;
  x.dispatched = e.type;
  x.pointer = e.screenPosition;
  if (e.type == EventType::MouseDown) {
    x.pressAt = e.screenPosition;
    x.pressWandered = false;
  } else if (e.type == EventType::MouseDrag || e.type == EventType::MouseUp || e.type == EventType::DragExited) {
    // Done before the callbacks, so a control handling the release can already tell a tap from a
    // drag. Once set, the flag stays until the next press, even if the pointer comes back. At 320
    // dpi a distance of 16 is still a tap and 17 is not.
    if (e.type == EventType::DragExited || Vector2::distance(e.screenPosition, x.pressAt) > tapSlop())
      x.pressWandered = true;
  }
  if (e.type == EventType::Repaint) {
    GUIRecorder::beginRepaint();
    callComponents(byDepth);
    callOverlays(true);
  } else {
    callOverlays(false);
    // Lowest depth first; at equal depth the one drawn last (created later) first.
    for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it) {
      Component* c = *it;
      if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
      x.beginCallback(c);
      c->onGUI();
      x.endCallback();
    }
  }
  // A release ends every hold, whether or not the control that held it is still there.
  if (e.type == EventType::MouseUp || e.type == EventType::DragExited) x.hotControl = 0;
}

// The callbacks in drawing order: highest depth first, then creation order.
std::vector<Component*> drawingOrder() {
  std::vector<Component*> v;
  for (Component* c : World::current().guiComponents())
    if (c->isActiveAndEnabled() && c->started()) v.push_back(c);
  // Components with depth 0 and orders 7 and 3, plus one with depth 5, draw as 5, then order 3,
  // then order 7. Input walks the same list backwards, so order 7 gets it first.
  std::stable_sort(v.begin(), v.end(), [](const Component* a, const Component* b) {
    if (a->guiDepth() != b->guiDepth()) return a->guiDepth() > b->guiDepth();
    return a->order() < b->order();
  });
  return v;
}

void run(const std::vector<Event>& events) {
  prepareTarget();
  Context& x = context();
  // The names gathered in the previous run are kept for lookup while this run collects its own
  // across all its events.
  x.lastNames = std::move(x.names);
  x.names.clear();
  for (const Event& e : events) {
    // The order is taken afresh for every event: a callback may change its depth or
    // start another callback.
    dispatch(e, drawingOrder());
  }
  Event repaint;
  repaint.type = EventType::Repaint;
  // dispatch copies this position into the pointer, so without it the repaint would move the
  // pointer and hover would be tested in the wrong place.
  repaint.screenPosition = x.pointer;
  dispatch(repaint, drawingOrder());
}

}  // namespace

void runEvents(const std::vector<Event>& events) {
  Context& x = context();
  // The whole list is read before anything is dispatched, so callbacks see the final pressed
  // state: a press followed by a release leaves pointerDown false for both.
  for (const Event& e : events) {
    if (e.type == EventType::MouseDown) x.pointerDown = true;
    if (e.type == EventType::MouseUp || e.type == EventType::DragExited) x.pointerDown = false;
  }
  run(events);
}

void runFrame() {
  Context& x = context();
  // Needed here already, because the current screen height is used to turn the pointer positions
  // over.
  prepareTarget();
  const float h = x.screenHeight;
  std::vector<Event> events;
  // Starts from where the last frame left the pointer, so the first delta spans the two frames.
  Vector2 last = x.pointer;
  for (const PointerEvent& p : Input::pointerEvents()) {
    Event e;
    // On a screen 1280 high, a touch at y 1000 from the bottom becomes y 280 from the top.
    e.screenPosition = {p.position.x, h - p.position.y};
    e.delta = e.screenPosition - last;
    switch (p.type) {
      case PointerEvent::Type::Down:
        e.type = EventType::MouseDown;
        e.clickCount = 1;
        x.pointerDown = true;
        break;
      case PointerEvent::Type::Up:
        e.type = EventType::MouseUp;
        x.pointerDown = false;
        break;
      case PointerEvent::Type::Move:
        e.type = p.pressed ? EventType::MouseDrag : EventType::MouseMove;
        if (!p.pressed) x.hovering = true;
        break;
      case PointerEvent::Type::Exit:
        x.hovering = false;
        // With nothing pressed or held there is no drag to end, so no event is made; the position
        // is still remembered.
        if (!x.pointerDown && x.hotControl == 0) {
          last = e.screenPosition;
          continue;
        }
        e.type = EventType::DragExited;
        x.pointerDown = false;
        break;
    }
    last = e.screenPosition;
    events.push_back(e);
  }
  for (const KeyEvent& k : Input::keyEvents()) {
    Event e;
    e.type = k.down ? EventType::KeyDown : EventType::KeyUp;
    e.keyCode = k.key;
    e.character = k.character;
    e.screenPosition = last;
    events.push_back(e);
  }
  const std::string& typed = Input::inputString();
  // decode moves i past the character it reads, so a multi-byte character gives one event. These
  // events carry a character but no key code of their own.
  for (size_t i = 0; i < typed.size();) {
    Event e;
    e.type = EventType::KeyDown;
    e.character = utf8::decode(typed, i);
    e.screenPosition = last;
    events.push_back(e);
  }
  // Covers frames without events, and a dropped exit, so the repaint uses the latest position.
  x.pointer = last;
  run(events);
}

int addOverlay(std::function<void()> onGUI) {
  const int id = nextOverlayId()++;
  overlays().push_back({id, std::move(onGUI)});
  return id;
}

void removeOverlay(int id) {
  auto& v = overlays();
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Overlay& o) { return o.id == id; }), v.end());
}

// Overlays stay registered, and so does the counter for their ids.
void resetState() {
  Context& x = context();
  x.hotControl = x.keyboardControl = 0;
  x.names.clear();
  x.lastNames.clear();
  x.pendingFocus.clear();
  x.pointerDown = x.hovering = false;
  x.pointer = x.pressAt = {};
  x.pressWandered = false;
  x.cursor = 0;
  x.cursorOwner = 0;
}

}  // namespace plat::gui
