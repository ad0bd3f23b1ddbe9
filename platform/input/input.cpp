/*
 * Turns input events that arrive at any moment into a state that stays fixed for a frame. The
 * inject functions only queue; beginFrame clears the last frame's results, applies queued events
 * in order until one has to wait, builds the touch list from the finger map and last takes away
 * what a modal window withholds. The getters read the results. All of it sits in one shared State
 * without a lock, so injecting and beginFrame must not run at the same time on different threads.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <map>

#include "platform/engine/time.h"

namespace plat {

namespace {

// Successive taps count up when the next touch begins this soon after the last one
// ended, this close to it.
constexpr double kMultiTapSeconds = 0.5;
// Compared on each axis by itself, so the area is a square around the last tap.
constexpr float kMultiTapPixels = 40.0f;

struct RawEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, Hover, Exit, KeyDown, KeyUp, Text };
  Kind kind = Kind::Text;
  int finger = 0;
  Vector2 pos;
  bool asPointer = false;
  KeyCode key = KeyCode::None;
  uint32_t character = 0;
  std::string text;
};

// A finger from its press until the beginFrame after its end. began and ended describe the current
// frame; withheld lasts as long as the entry, so a finger taken by the window stays hidden after
// the window closes.
struct Finger {
  Vector2 pos, prevPos;
  bool began = false, ended = false, canceled = false;
  bool asPointer = false;
  bool withheld = false;  // a window above the app has taken it: the app no longer sees it
  int tapCount = 1;
  double beganAt = 0;
};

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct State {
  std::vector<RawEvent> queue;
  std::map<int, Finger> fingers;
  std::vector<Touch> touches;
  std::bitset<kKeys> held, down, up;
  std::bitset<kKeys> withheldKeys;  // went down while a window above the app was open
  std::vector<PointerEvent> pointer;
  std::vector<KeyEvent> keys;
  std::string text;
  Vector2 mouse;
  // Far away in place and time, so the first touch cannot count as a second tap.
  Vector2 lastTapPos{-1e9f, -1e9f};
  double lastTapEnd = -1e9;
  int lastTapCount = 0;
};

State& st() {
  static State s;
  return s;
}

// Held outside State, because reset() replaces the whole State and the callback has to survive
// that.
std::function<bool()>& modalWindow() {
  static std::function<bool()> f;
  return f;
}

// Takes this frame's touches and keys from the app while a window above it is open
// (and the fingers and keys it took, until they are lifted).
void withholdFromApp(State& s) {
  // Asked once, so touches and keys of a frame get the same answer. With no callback set, the
  // window counts as closed.
  const bool open = modalWindow() && modalWindow()();
  for (auto it = s.touches.begin(); it != s.touches.end();) {
    Finger& f = s.fingers[it->fingerId];
    const bool ending = it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled;
    // A touch that ends in the very frame the window opens is let through, so the app sees its
    // real ending. One that began in this frame is dropped without a Canceled, since the app never
    // saw it begin.
    if (!f.withheld && open && !ending) {
      f.withheld = true;
      if (it->phase != TouchPhase::Began) {
        it->phase = TouchPhase::Canceled;  // the app's touch ends here, once
        ++it;
        continue;
      }
    }
    it = f.withheld ? s.touches.erase(it) : std::next(it);
  }
  // Must come before down is cleared below, or the presses made under the window would be
  // forgotten and getKey would show them to the app.
  if (open) s.withheldKeys |= s.down;
  // Worked out before up is cleared: otherwise a key lifted while the window is open would keep
  // its mark, and its next press would be hidden from getKey.
  const std::bitset<kKeys> gone = s.withheldKeys & s.up;
  if (open) {
    s.down.reset();
    s.up.reset();
  } else {
    s.up &= ~gone;
  }
  s.withheldKeys &= ~gone;
}

// Codes outside the enum share slot 0 with None, which keeps the unchecked bitset index in range.
size_t keyIndex(KeyCode k) {
  size_t i = static_cast<size_t>(k);
  return i < kKeys ? i : 0;
}

// Exit leaves the mouse position where it was, so mousePosition() still gives the last place
// inside.
void pushPointer(PointerEvent::Type t, Vector2 p, bool pressed) {
  State& s = st();
  s.pointer.push_back({t, p, pressed});
  if (t != PointerEvent::Type::Exit) s.mouse = p;
}

// Applies one queued event; false when it belongs to the next frame.
bool apply(const RawEvent& e, double now) {
  // On false the caller stops, leaving this event and those behind it queued, so order is kept.
  // Down, up, down of one finger between two frames therefore reads Began, then Ended, then Began
  // over three frames.
  State& s = st();
  using K = RawEvent::Kind;
  switch (e.kind) {
    case K::FingerDown: {
      auto it = s.fingers.find(e.finger);
      if (it != s.fingers.end()) {
        // Overwriting the entry now would lose the Ended phase the app has yet to see.
        if (it->second.ended) return false;  // a new touch of a finger that just ended
        it->second.pos = e.pos;              // already down: a move
        if (it->second.asPointer) pushPointer(PointerEvent::Type::Move, e.pos, true);
        return true;
      }
      Finger f;
      f.pos = f.prevPos = e.pos;
      f.began = true;
      f.asPointer = e.asPointer;
      f.beganAt = now;
      // Example: a first tap lifts at 1.0 s at (100, 100), and the next touch lands at 1.3 s at
      // (120, 110). 0.3 s is within 0.5 and the offsets 20 and 10 are below 40, so tapCount
      // becomes 2.
      if (now - s.lastTapEnd <= kMultiTapSeconds && std::abs(e.pos.x - s.lastTapPos.x) < kMultiTapPixels &&
          std::abs(e.pos.y - s.lastTapPos.y) < kMultiTapPixels)
        f.tapCount = s.lastTapCount + 1;
      s.fingers[e.finger] = f;
      if (f.asPointer) pushPointer(PointerEvent::Type::Down, e.pos, true);
      return true;
    }
    case K::FingerMove: {
      auto it = s.fingers.find(e.finger);
      if (it == s.fingers.end() || it->second.ended) return true;  // not down: dropped
      it->second.pos = e.pos;
      if (it->second.asPointer) pushPointer(PointerEvent::Type::Move, e.pos, true);
      return true;
    }
    case K::FingerUp:
    case K::FingerCancel: {
      auto it = s.fingers.find(e.finger);
      if (it == s.fingers.end() || it->second.ended) return true;
      Finger& f = it->second;
      if (f.began) return false;  // down and up between two frames: up next frame
      f.ended = true;
      f.canceled = e.kind == K::FingerCancel;
      // A cancel is queued without a position, so the last known one is kept.
      if (!f.canceled) f.pos = e.pos;
      if (f.asPointer)
        pushPointer(f.canceled ? PointerEvent::Type::Exit : PointerEvent::Type::Up, f.pos, false);
      // A canceled touch is no tap: it neither extends nor restarts the count.
      if (!f.canceled) {
        s.lastTapEnd = now;
        s.lastTapPos = f.pos;
        s.lastTapCount = f.tapCount;
      }
      return true;
    }
    case K::Hover:
      pushPointer(PointerEvent::Type::Move, e.pos, false);
      return true;
    case K::Exit:
      pushPointer(PointerEvent::Type::Exit, s.mouse, false);
      return true;
    case K::KeyDown: {
      size_t i = keyIndex(e.key);
      if (!s.held[i]) s.down[i] = true;  // a held key repeats: an event, no new press
      s.held[i] = true;
      s.keys.push_back({e.key, true, e.character});
      return true;
    }
    case K::KeyUp: {
      size_t i = keyIndex(e.key);
      // An up without a press sets no flag but still goes to keyEvents. Unlike fingers, a key may
      // go down and up in one frame, and then both flags are set.
      if (s.held[i]) s.up[i] = true;
      s.held[i] = false;
      s.keys.push_back({e.key, false, 0});
      return true;
    }
    case K::Text:
      s.text += e.text;
      return true;
  }
  return true;
}

void enqueue(RawEvent e) { st().queue.push_back(std::move(e)); }

RawEvent event(RawEvent::Kind kind, int finger = 0, Vector2 pos = {}) {
  RawEvent e;
  e.kind = kind;
  e.finger = finger;
  e.pos = pos;
  return e;
}

struct KeyNameEntry {
  KeyCode code;
  const char* name;
};

const std::vector<KeyNameEntry>& keyNames() {
  static const std::vector<KeyNameEntry> names = [] {
    std::vector<KeyNameEntry> v = {
        {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"},         {KeyCode::Return, "return"},
        {KeyCode::Escape, "escape"},       {KeyCode::Space, "space"},     {KeyCode::Delete, "delete"},
        {KeyCode::Insert, "insert"},       {KeyCode::UpArrow, "up"},      {KeyCode::DownArrow, "down"},
        {KeyCode::LeftArrow, "left"},      {KeyCode::RightArrow, "right"}, {KeyCode::PageUp, "pageup"},
        {KeyCode::PageDown, "pagedown"},   {KeyCode::End, "end"},         {KeyCode::Menu, "menu"},
        {KeyCode::Home, "home"},           {KeyCode::LeftShift, "leftshift"},
        {KeyCode::RightShift, "rightshift"}, {KeyCode::LeftControl, "leftcontrol"},
        {KeyCode::RightControl, "rightcontrol"}, {KeyCode::LeftAlt, "leftalt"},
        {KeyCode::RightAlt, "rightalt"},
    };
    static const char* fn[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    // This loop and the two below count up from the first code, so F1 to F12, Alpha0 to Alpha9 and
    // A to Z must each stay consecutive in KeyCode.
    for (int i = 0; i < 12; ++i)
      v.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), fn[i]});
    static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 10; ++i)
      v.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), digits[i]});
    static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    for (int i = 0; i < 26; ++i)
      v.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), letters[i]});
    return v;
  }();
  return names;
}

}  // namespace

KeyCode keyCodeFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Kept out of the table so that the name of Escape stays "escape" in keyName.
  if (lower == "back") return KeyCode::Escape;
  for (const auto& e : keyNames())
    if (lower == e.name) return e.code;
  return KeyCode::None;
}

const char* keyName(KeyCode k) {
  for (const auto& e : keyNames())
    if (e.code == k) return e.name;
  return "none";
}

int Input::touchCount() { return static_cast<int>(st().touches.size()); }

Touch Input::getTouch(int index) {
  const auto& t = st().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return st().touches; }
// Only held needs the mask here; down and up were already filtered by withholdFromApp.
bool Input::getKey(KeyCode k) { return st().held[keyIndex(k)] && !st().withheldKeys[keyIndex(k)]; }
bool Input::getKeyDown(KeyCode k) { return st().down[keyIndex(k)]; }
bool Input::getKeyUp(KeyCode k) { return st().up[keyIndex(k)]; }
Vector2 Input::mousePosition() { return st().mouse; }
const std::vector<PointerEvent>& Input::pointerEvents() { return st().pointer; }
const std::vector<KeyEvent>& Input::keyEvents() { return st().keys; }
const std::string& Input::inputString() { return st().text; }

void Input::injectFingerDown(int fingerId, Vector2 pos) { injectFingerDown(fingerId, pos, fingerId == 0); }
void Input::injectFingerDown(int fingerId, Vector2 pos, bool asPointer) {
  RawEvent e = event(RawEvent::Kind::FingerDown, fingerId, pos);
  e.asPointer = asPointer;
  enqueue(std::move(e));
}
void Input::injectFingerMove(int fingerId, Vector2 pos) { enqueue(event(RawEvent::Kind::FingerMove, fingerId, pos)); }
void Input::injectFingerUp(int fingerId, Vector2 pos) { enqueue(event(RawEvent::Kind::FingerUp, fingerId, pos)); }
void Input::injectFingerCancel(int fingerId) { enqueue(event(RawEvent::Kind::FingerCancel, fingerId)); }
void Input::injectPointerHover(Vector2 pos) { enqueue(event(RawEvent::Kind::Hover, 0, pos)); }
void Input::injectPointerExit() { enqueue(event(RawEvent::Kind::Exit)); }
void Input::injectKeyDown(KeyCode k, uint32_t character) {
  RawEvent e = event(RawEvent::Kind::KeyDown);
  e.key = k;
  e.character = character;
  enqueue(std::move(e));
}
void Input::injectKeyUp(KeyCode k) {
  RawEvent e = event(RawEvent::Kind::KeyUp);
  e.key = k;
  enqueue(std::move(e));
}
void Input::injectText(std::string_view utf8) {
  RawEvent e = event(RawEvent::Kind::Text);
  e.text = std::string(utf8);
  enqueue(std::move(e));
}

// Queues cancels and key ups behind whatever is already waiting. Slot 0 is skipped because it
// stands for no real key.
void Input::injectReleaseAll() {
  State& s = st();
  for (auto& [id, f] : s.fingers)
    if (!f.ended) injectFingerCancel(id);
  for (size_t i = 1; i < kKeys; ++i)
    if (s.held[i]) injectKeyUp(static_cast<KeyCode>(i));
}

void Input::beginFrame() {
  State& s = st();
  double now = Time::timeAsDouble();
  // Ended fingers go only now, so their last phase was readable for a whole frame and the id is
  // free for a new press.
  for (auto it = s.fingers.begin(); it != s.fingers.end();)
    it = it->second.ended ? s.fingers.erase(it) : std::next(it);
  for (auto& [id, f] : s.fingers) {
    // Saved before events are applied, so the delta covers all moves of this frame together.
    f.prevPos = f.pos;
    f.began = false;
  }
  s.down.reset();
  s.up.reset();
  s.pointer.clear();
  s.keys.clear();
  s.text.clear();

  // Events share the frame's time; those used are removed in one go, the rest stay for the next
  // frame.
  size_t used = 0;
  while (used < s.queue.size() && apply(s.queue[used], now)) ++used;
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(used));

  s.touches.clear();
  float dt = Time::deltaTime();
  for (const auto& [id, f] : s.fingers) {
    Touch t;
    t.fingerId = id;
    t.position = f.pos;
    t.tapCount = f.tapCount;
    // A new touch keeps zero deltas even if it moved after landing in this frame; its position is
    // then already the latest one.
    if (f.began) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = f.pos - f.prevPos;
      t.deltaTime = dt;
      // Ending wins over moving, and the delta still tells how far the finger went in its last
      // frame.
      if (f.ended)
        t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      else
        t.phase = (f.pos.x != f.prevPos.x || f.pos.y != f.prevPos.y) ? TouchPhase::Moved
                                                                     : TouchPhase::Stationary;
    }
    s.touches.push_back(t);
  }
  withholdFromApp(s);
}

void Input::setModalWindow(std::function<bool()> open) { modalWindow() = std::move(open); }

void Input::reset() { st() = State{}; }

}  // namespace plat
