// Touch and key input, fixed once per frame.
//
// The frame loop takes a snapshot at the start of every frame (Input::beginFrame);
// everything read during the frame comes from that snapshot. Positions are pixels
// with the origin at the bottom-left corner of the screen (the GUI layer flips them).
//
// Touches: one entry per finger that is down, or that went up this frame, in
// ascending finger id. Phase Began in the frame the finger goes down, Moved or
// Stationary while it stays down, Ended (or Canceled) in the frame it goes up; a
// finger that goes down and up between two frames still shows Began in one frame and
// Ended in the next.
//
// Keys: the phone keys are KeyCode::Escape (back), KeyCode::Menu and KeyCode::Home.
// getKeyDown / getKeyUp are true in the frame the key went down / up; getKey while it
// is held.
//
// The GUI reads the raw events of the frame in order: pointer events (finger 0, or
// the desktop mouse; down, up, moves with or without a press, leaving the window),
// key events, and the text typed.
//
// Backends, the script player and tests feed input through the inject functions;
// events are queued and become visible at the next snapshot.
//
// A window above the app (the native dialogs) takes the input while it is open, as a
// phone's dialog window does: the app's touches and keys are withheld from the
// snapshot, while the raw events stay for the GUI, whose overlay draws that window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace plat {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels from the bottom-left
  Vector2 deltaPosition;  // change since the previous frame (zero when Began)
  float deltaTime = 0;    // seconds since the previous frame (zero when Began)
  int tapCount = 1;       // taps in quick succession at about the same place
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete, Insert,
  UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown, End,
  Menu,  // the phone's menu key (F1 on the desktop)
  Home,  // the phone's home key (F2 on the desktop)
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count
};

// Text name of a key ("escape", "back", "menu", "a", "f1", ...) and back; unknown
// names give KeyCode::None.
KeyCode keyCodeFromName(std::string_view name);
const char* keyName(KeyCode k);

struct PointerEvent {
  enum class Type { Down, Up, Move, Exit };
  Type type = Type::Move;
  Vector2 position;      // pixels from the bottom-left
  bool pressed = false;  // a button / finger is down (for Move: a drag)
};

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = true;
  uint32_t character = 0;  // Unicode code point typed with the key, or 0
};

class Input {
 public:
  // ---- The frame's state
  static int touchCount();
  // The touch at `index` (0 <= index < touchCount()); a default touch otherwise.
  static Touch getTouch(int index);
  static const std::vector<Touch>& touches();
  static bool getKey(KeyCode k);
  static bool getKeyDown(KeyCode k);
  static bool getKeyUp(KeyCode k);
  // Last pointer position (bottom-left origin).
  static Vector2 mousePosition();
  // Raw events of this frame in arrival order, and the text typed (UTF-8).
  static const std::vector<PointerEvent>& pointerEvents();
  static const std::vector<KeyEvent>& keyEvents();
  static const std::string& inputString();

  // ---- Feeding input (queued until the next snapshot)
  // asPointer: the finger also drives the pointer the GUI sees (default: finger 0).
  static void injectFingerDown(int fingerId, Vector2 pos);
  static void injectFingerDown(int fingerId, Vector2 pos, bool asPointer);
  static void injectFingerMove(int fingerId, Vector2 pos);
  static void injectFingerUp(int fingerId, Vector2 pos);
  static void injectFingerCancel(int fingerId);
  // Pointer moves without a press (desktop mouse hover) and leaving the window.
  static void injectPointerHover(Vector2 pos);
  static void injectPointerExit();
  static void injectKeyDown(KeyCode k, uint32_t character = 0);
  static void injectKeyUp(KeyCode k);
  static void injectText(std::string_view utf8);
  // Lifts every finger and key (the window lost focus): they end in the next frame.
  static void injectReleaseAll();

  // ---- A window above the app
  // Asked at every snapshot; while it answers true the window takes the input: a
  // finger already down reads Canceled once and is then gone for the app, fingers
  // and keys that go down while it is open are never seen by the app, not even when
  // they are lifted after it closed, and no key reads down or up. Kept by reset().
  static void setModalWindow(std::function<bool()> open);

  // ---- Frame loop
  static void beginFrame();
  // Drops all state and queued input (tests).
  static void reset();
};

}  // namespace plat
