// The GUI's working state, shared by the controls, the styles and the frame's event
// dispatch (internal to the GUI layer).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/event.h"
#include "platform/gui/style.h"
#include "platform/gui/text_layout.h"
#include "platform/render/raster.h"

namespace plat {
class Component;
}

namespace plat::gui {

// A group or scroll view: what it clips to (in screen-level GUI coordinates, before
// the matrix) and where its coordinates start.
struct ClipFrame {
  Rect clip;
  Vector2 offset;
  bool scrollView = false;  // opened by beginScrollView, else by beginGroup (or the screen)
};

struct ScrollFrame {
  Vector2 scroll;
  Rect position;
  Rect view;
  bool showH = false, showV = false;
};

struct Context {
  Event event;
  render::Surface* target = nullptr;
  float screenWidth = 0, screenHeight = 0;

  // Per callback.
  std::vector<ClipFrame> clips;
  std::vector<ScrollFrame> scrolls;
  Component* callback = nullptr;
  uint64_t overlayId = 0;                    // of an overlay callback (callback is then nullptr)
  EventType dispatched = EventType::Ignore;  // the event being handed out, before any use()
  uint64_t idBase = 0;
  uint32_t counter = 0;
  std::string nextName;
  std::vector<uint64_t> namedIds;  // ids given to named controls in this pass

  // Across events and frames.
  uint64_t hotControl = 0;
  uint64_t keyboardControl = 0;
  std::unordered_map<uint64_t, std::string> names;  // control names seen this frame
  std::unordered_map<uint64_t, std::string> lastNames;  // and in the frame before
  std::string pendingFocus;
  bool pointerDown = false;
  bool hovering = false;
  Vector2 pointer;  // screen, top-left origin
  // The press in progress (or the last one): where it went down (screen, top-left
  // origin), and whether the pointer has since been further from there than a tap
  // may move (tapSlop): then it is a drag, and its release is no tap.
  Vector2 pressAt;
  bool pressWandered = false;
  size_t cursor = 0;      // caret of the focused text field, in code points
  uint64_t cursorOwner = 0;
  float grab = 0;          // slider: where the thumb was taken

  bool repaint() const { return event.type == EventType::Repaint; }
  uint64_t nextId();
  // The id of the next control, with the name set by setNextControlName. A named
  // control's id comes from its name, so that it keeps the focus while the controls
  // before it come and go (a page scrolled under the pointer draws more or fewer of
  // them); a name given twice in one pass gives the second control a counted id.
  uint64_t controlId();

  // The current group; outside a GUI pass there is none, and an empty clip makes
  // every control draw nothing and take no input.
  const ClipFrame& frame() const {
    static const ClipFrame none{};
    return clips.empty() ? none : clips.back();
  }
  Vector2 toScreen(Vector2 local) const;
  Vector2 toLocal(Vector2 screen) const;
  // Screen box of a local rectangle (the box around its corners under the matrix).
  Rect screenRect(const Rect& local) const;
  // Pixel clip of the current group.
  render::IntRect screenClip() const;
  // The pointer lies inside the rectangle and inside the current clip.
  bool hit(const Rect& local) const;
  bool hover(const Rect& local, uint64_t id) const;
  bool axisAligned() const;
  // Resets what one callback may change. Callbacks without a component (overlays)
  // give a number of their own, so that their controls' ids differ.
  void beginCallback(Component* c, uint64_t overlayId = 0);
  // Ends the callback's pass. Groups and scroll views it left open are reported to
  // GUIRecorder as an unbalanced pass, then closed, so the next callback starts at
  // the screen's clip whatever this one did.
  void endCallback();
};

Context& context();

// How far (GUI pixels) a pointer may move between its press and its release and the
// touch still count as a tap: 8 density-independent pixels (16 px at 320 dpi), as
// phones allow before a touch becomes a scroll.
float tapSlop();

// Drawing in the current GUI state. `uv` rectangles are texel positions (top-left
// origin); a rectangle with a negative width draws mirrored. A texture drawn again
// and again at the same place and size is resampled once (render::drawRect keeps the
// scaled copy in the texture).
void drawImage(const Rect& local, const render::TexView& tex, float u0, float v0, float u1, float v1,
               Color tint);
void drawNineSlice(const Rect& local, const Texture2D* tex, const RectOffset& border, Color tint);
// The block the lines of `layout` take when drawn in `local` with `align` (as wide as
// the widest line): where drawText puts them.
Rect textBlock(const TextLayout& layout, const Rect& local, TextAnchor align);
// Text in `textColor`, or in a run's own rich-text colour, times `tint`.
void drawText(const TextLayout& layout, const Rect& local, TextAnchor align, Color textColor, Color tint,
              bool clip);
void fillRect(const Rect& local, Color color);

TextLook lookOf(const GUIStyle& s);
// The colour the GUI tints backgrounds and contents with.
Color backgroundTint();
Color contentTint();

}  // namespace plat::gui
