/*
 * Each control call handles whichever event the shared gui::Context currently holds: input events
 * change the context and the value returned, and Repaint draws and leaves a record for
 * GUIRecorder. The public functions mostly pick a style from the current skin and hand over to
 * buttonImpl, sliderImpl or textImpl, which take a control id and compare it with hotControl or
 * keyboardControl to know whether an earlier event made them the owner. Groups and scroll views
 * push a clip frame that shifts and limits what follows, so each begin call needs its end call.
 * Values are returned, not stored, so the caller must pass the result back in next time.
 */
#include "platform/gui/gui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/gui/gui_context.h"
#include "platform/gui/recorder.h"
#include "platform/gui/utf8.h"

namespace plat::GUI {

namespace {

using gui::Context;

Context& cx() { return gui::context(); }

// The skin in use as a raw pointer, null for the default. Both setSkin overloads write it together
// with held(), so the pointer that skin() reads has a handle to the same skin beside it.
GUISkin*& current() {
  static GUISkin* s = nullptr;
  return s;
}

Handle<GUISkin>& held() {
  static Handle<GUISkin> h;
  return h;
}

// Whether anything of the rectangle can show inside the current clip.
bool shows(const Rect& r) {
  // Both sides are compared in screen pixels. The comparisons are strict, so a rectangle that only
  // touches the clip does not show: one spanning x 0 to 10 is left out when the clip starts at 10.
  const Rect s = cx().screenRect(r);
  const render::IntRect c = cx().screenClip();
  return s.xMax() > c.x0 && s.x < c.x1 && s.yMax() > c.y0 && s.y < c.y1;
}

// Describes one drawn control to the recorder, in screen coordinates. It has to run while the
// control's own clip frame is still on top, since both the rectangle and its visible part are
// worked out from the current frame.
void record(const char* kind, const Rect& r, const std::string& text, const GUIStyle* style,
            const Texture2D* image = nullptr, bool on = false, float value = 0, const DrawnContent& drawn = {}) {
  if (!GUIRecorder::enabled()) return;
  const Context& x = cx();
  GUIRecord rec;
  rec.kind = kind;
  rec.rect = x.screenRect(r);
  const render::IntRect c = x.screenClip();
  // The visible part is the overlap of the rectangle and the clip: x 90 to 130 under a clip of 0
  // to 100 gives a visible x of 90 and a width of 10.
  const float x0 = std::max(rec.rect.x, static_cast<float>(c.x0)), y0 = std::max(rec.rect.y, static_cast<float>(c.y0));
  const float x1 = std::min(rec.rect.xMax(), static_cast<float>(c.x1));
  const float y1 = std::min(rec.rect.yMax(), static_cast<float>(c.y1));
  if (x1 <= x0 || y1 <= y0) return;  // nothing of it shows
  rec.visible = {x0, y0, x1 - x0, y1 - y0};
  if (drawn.text.width > 0 && drawn.text.height > 0) rec.textRect = x.screenRect(drawn.text);
  if (drawn.image.width != 0 && drawn.image.height != 0) rec.imageRect = x.screenRect(drawn.image);
  rec.text = text;
  if (style) rec.style = style->name;
  if (image) rec.image = image->name();
  rec.depth = GUI::depth;
  rec.on = on;
  rec.value = value;
  GUIRecorder::add(std::move(rec));
}

// Draws a control and records it; callers check for Repaint first. Controls that take no input
// pass id 0.
void drawControl(const char* kind, const Rect& r, const GUIContent& c, const GUIStyle& style, uint64_t id,
                 bool on = false) {
  Context& x = cx();
  if (!shows(r)) return;
  const bool hover = x.hover(r, id);
  // The tests for id 0 matter because hotControl and keyboardControl are also 0 when nothing is
  // held or focused; without them every label and box would be drawn as focused, and as pressed
  // under the pointer. A held button looks pressed only while the pointer is over it, which
  // matches when a release would fire it.
  const DrawnContent drawn =
      style.draw(r, c, hover, x.hotControl == id && id != 0 && x.hit(r), on, id != 0 && x.keyboardControl == id);
  record(kind, r, c.text, &style, c.image.get(), on, 0, drawn);
}

// Press and release inside: the common handling of buttons and toggles. Returns true
// when the control fires in this event.
bool pressRelease(const Rect& r, uint64_t id, bool repeat) {
  Context& x = cx();
  Event& e = x.event;
  const bool inside = x.hit(r);
  switch (e.type) {
    case EventType::MouseDown:
      if (inside) {
        x.hotControl = id;
        e.use();
        return repeat;
      }
      break;
    case EventType::MouseDrag:
      if (x.hotControl == id) {
        e.use();
        return repeat && inside;
      }
      break;
    case EventType::MouseUp:
      if (x.hotControl == id) {
        // The hold ends wherever the pointer is, and the event is used even outside the rectangle.
        // Sliding off before letting go therefore cancels the press without passing the release to
        // another control.
        x.hotControl = 0;
        e.use();
        return !repeat && inside;
      }
      break;
    case EventType::DragExited:
      // Ends the hold without firing and leaves the event unused.
      if (x.hotControl == id) x.hotControl = 0;
      break;
    case EventType::Repaint:
      return repeat && x.hotControl == id && inside;
    default:
      break;
  }
  return false;
}

bool buttonImpl(const char* kind, const Rect& r, const GUIContent& c, const GUIStyle& style, bool repeat) {
  // The id is taken in every event, not just in Repaint, because the one stored on the press must
  // be compared with this control's id on the release.
  const uint64_t id = cx().controlId();
  const bool fired = pressRelease(r, id, repeat);
  if (cx().repaint()) drawControl(kind, r, c, style, id);
  return fired;
}

// Common code of both slider directions; `along` and `pos` are measured on the axis of movement.
// The thumb's leading edge moves over `travel`, the length less the thumb, so a slider 200 long
// with a thumb of 20 maps 180 pixels to the whole range.
float sliderImpl(const Rect& r, float value, float start, float end, const GUIStyle& track,
                 const GUIStyle& thumb, bool horizontal) {
  Context& x = cx();
  const uint64_t id = x.controlId();
  Event& e = x.event;
  const float along = horizontal ? r.width : r.height;
  float thumbSize = thumb.fixedWidth > 0 ? thumb.fixedWidth : (horizontal ? r.height : r.width);
  thumbSize = std::min(thumbSize, along);
  const float travel = std::max(0.0f, along - thumbSize);
  // start may be larger than end, which turns the slider round. Clamping needs the ordered pair,
  // while positions use the signed range: from 10 to 0, a value of 7.5 gives t = -2.5 / -10 =
  // 0.25.
  const float lo = std::min(start, end), hi = std::max(start, end);
  // NaN and infinities become the lower limit, so they reach neither the thumb position nor the
  // caller.
  auto clampValue = [&](float v) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; };
  value = clampValue(value);
  const float range = end - start;
  const float t = range != 0 ? (value - start) / range : 0;
  const float origin = horizontal ? r.x : r.y;
  const float thumbAt = origin + t * travel;
  auto valueAt = [&](float pos) {
    // With no room to travel the fraction is 0, which yields the start value and avoids dividing
    // by zero.
    const float f = travel > 0 ? std::clamp((pos - origin) / travel, 0.0f, 1.0f) : 0.0f;
    return clampValue(start + f * range);
  };
  const Vector2 m = e.mousePosition();
  const float pos = horizontal ? m.x : m.y;
  switch (e.type) {
    case EventType::MouseDown:
      if (x.hit(r)) {
        x.hotControl = id;
        // Remembers where on the thumb the pointer took hold, so that the thumb does not jump when
        // pressed. A press elsewhere takes the middle instead: on a 0 to 10 slider with travel 180
        // and a thumb of 20, a press 100 from the origin sets grab to 10 and the value to 90 / 180
        // * 10 = 5.
        x.grab = (pos >= thumbAt && pos < thumbAt + thumbSize) ? pos - thumbAt : thumbSize * 0.5f;
        value = valueAt(pos - x.grab);
        e.use();
      }
      break;
    case EventType::MouseDrag:
      if (x.hotControl == id) {
        // Only the id is checked, not the rectangle, so a drag goes on when the pointer leaves the
        // slider; valueAt keeps the result within the limits.
        value = valueAt(pos - x.grab);
        e.use();
      }
      break;
    case EventType::MouseUp:
      if (x.hotControl == id) {
        x.hotControl = 0;
        e.use();
      }
      break;
    case EventType::DragExited:
      if (x.hotControl == id) x.hotControl = 0;
      break;
    case EventType::Repaint: {
      if (!shows(r)) break;
      Rect tr = r;
      // A track thinner than the slider is centred across it: a fixed height of 6 in a height of
      // 20 starts 7 pixels down. Pointer hits still use the full rectangle.
      if (horizontal && track.fixedHeight > 0 && track.fixedHeight < r.height)
        tr = {r.x, r.y + (r.height - track.fixedHeight) * 0.5f, r.width, track.fixedHeight};
      if (!horizontal && track.fixedWidth > 0 && track.fixedWidth < r.width)
        tr = {r.x + (r.width - track.fixedWidth) * 0.5f, r.y, track.fixedWidth, r.height};
      track.draw(tr, GUIContent(), x.hover(r, id), x.hotControl == id, false, false);
      const float tnow = range != 0 ? (value - start) / range : 0;
      const float at = origin + tnow * travel;
      const Rect th = horizontal ? Rect{at, r.y, thumbSize, r.height} : Rect{r.x, at, r.width, thumbSize};
      thumb.draw(th, GUIContent(), x.hover(th, id), x.hotControl == id, false, false);
      record(horizontal ? "HorizontalSlider" : "VerticalSlider", r, "", &track, nullptr, false, value);
      break;
    }
    default:
      break;
  }
  return value;
}

// Edits a copy of the text and returns it, so the caller's string changes only when the result is
// stored. Focus and caret live in the context, and the caret counts code points, not bytes.
std::string textImpl(const char* kind, const Rect& r, const std::string& text, int maxLength,
                     const GUIStyle& style, bool multiline) {
  Context& x = cx();
  const uint64_t id = x.controlId();
  Event& e = x.event;
  std::string result = text;
  const size_t len = utf8::length(result);
  // Focus can also arrive without a press, through focusControl or setKeyboardControl. The caret
  // then still belongs to another field, so it is taken over and put at the end of this text.
  if (x.keyboardControl == id && x.cursorOwner != id) {
    x.cursorOwner = id;
    x.cursor = len;
  }
  // The caller may pass a shorter text than last time; the caret must not point beyond it, as the
  // edits below turn it into a byte offset.
  if (x.cursorOwner == id && x.cursor > len) x.cursor = len;
  const bool focused = x.keyboardControl == id;
  // A negative maxLength means no limit. The limit only stops insertions: a text that is already
  // too long is not cut, and can still be deleted from.
  const bool roomFor = maxLength < 0 || len < static_cast<size_t>(maxLength);
  switch (e.type) {
    case EventType::MouseDown:
      // A field takes the focus on a tap only. A caller that focuses on releases
      // hands the release on as a press; when the pointer wandered beyond the tap
      // slop on the way it ends a drag (a scroll of the page): this field neither
      // takes the focus nor takes it from another. A real press has not moved.
      if (x.pressWandered) break;
      if (x.hit(r)) {
        x.keyboardControl = id;
        x.cursorOwner = id;
        x.cursor = len;
        e.use();
      } else if (focused) {
        // A press outside drops the focus but is not used, so a control called later in the same
        // event can still take it.
        x.keyboardControl = 0;
      }
      break;
    case EventType::KeyDown: {
      if (!focused) break;
      const uint32_t ch = e.character;
      // Converts the caret to bytes for insert and erase. In "éa" the é takes two bytes, so caret
      // 1 is byte 2, and Backspace there erases bytes 0 and 1 together.
      const size_t at = utf8::offset(result, x.cursor);
      if (ch == '\n' || ch == '\r' || e.keyCode == KeyCode::Return) {
        // A one-line field leaves Return unused, so code that runs later can react to it.
        if (multiline) {
          if (roomFor) {
            result.insert(at, "\n");
            ++x.cursor;
          }
          e.use();
        }
      } else if (ch >= 0x20 && ch != 0x7f) {
        // Control characters and 0x7f do not come this way; they go on to the key code tests
        // below. A full field still uses the event, so the typed character does not reach anything
        // else.
        if (roomFor) {
          std::string s;
          utf8::append(s, ch);
          result.insert(at, s);
          ++x.cursor;
        }
        e.use();
      } else if (e.keyCode == KeyCode::Backspace) {
        if (x.cursor > 0) {
          const size_t from = utf8::offset(result, x.cursor - 1);
          result.erase(from, at - from);
          --x.cursor;
        }
        e.use();
      } else if (e.keyCode == KeyCode::Delete) {
        if (x.cursor < len) result.erase(at, utf8::offset(result, x.cursor + 1) - at);
        e.use();
      } else if (e.keyCode == KeyCode::LeftArrow) {
        if (x.cursor > 0) --x.cursor;
        e.use();
      } else if (e.keyCode == KeyCode::RightArrow) {
        if (x.cursor < len) ++x.cursor;
        e.use();
      } else if (e.keyCode == KeyCode::End) {
        x.cursor = len;
        e.use();
      }
      break;
    }
    case EventType::Repaint: {
      if (!shows(r)) break;
      // The text moves left when the caret would leave a one-line field.
      GUIStyle s = style;
      const Rect inner = style.padding.remove(r);
      const gui::TextLook look = gui::lookOf(style);
      float caretX = 0, caretY = 0;
      // Only the text before the caret is measured; the end of its last line is where the caret
      // stands.
      const std::string_view before = utf8::prefix(result, x.cursor);
      if (multiline) {
        // The wrap width is passed only for a wrapping style; otherwise 0 is given. If the layout
        // has no lines, the caret stays at the top-left corner.
        const gui::TextLayout& l = gui::layoutText(before, look, style.wordWrap ? inner.width : 0);
        if (!l.lines.empty()) {
          caretX = static_cast<float>(l.lines.back().width);
          caretY = static_cast<float>(l.lines.back().y);
        }
      } else {
        caretX = static_cast<float>(gui::textWidth(before, look));
        // Keeps 2 pixels free for the caret at the right edge. With an inner width of 100 and a
        // caret at 130, the text moves left by 32 and the caret is drawn at 98.
        if (caretX > inner.width - 2) s.contentOffset.x -= caretX - (inner.width - 2);
        s.clipping = TextClipping::Clip;
      }
      const DrawnContent drawn = s.draw(r, GUIContent(result), x.hover(r, id), false, false, focused);
      record(kind, r, result, &style, nullptr, false, 0, drawn);
      if (focused) {
        const float lh = static_cast<float>(gui::lineHeight(look));
        float top = inner.y + caretY;
        if (!multiline) {
          // The quotient picks the row of the alignment: 0 puts the caret at the top, 1 in the
          // middle and anything else at the bottom, so that it stands level with the text.
          const int v = static_cast<int>(style.alignment) / 3;
          top = v == 0 ? inner.y : (v == 1 ? inner.y + (inner.height - lh) * 0.5f : inner.yMax() - lh);
        }
        const GUIStyleState& st = style.stateFor(false, false, false, true);
        // Only the extra shift made above is added to the caret, as the difference between the two
        // offsets; the style's own contentOffset is left out.
        gui::fillRect({inner.x + caretX + s.contentOffset.x - style.contentOffset.x, top, 2, lh},
                      st.textColor * gui::contentTint());
      }
      break;
    }
    default:
      break;
  }
  return result;
}

}  // namespace

GUISkin& defaultSkin() {
  static Handle<GUISkin> d = GUISkin::makeDefault();
  return *d;
}

GUISkin& skin() {
  GUISkin* s = current();
  // A skin destroyed while it was set counts as none, so callers get the default one.
  if (s && !s->isDestroyed()) return *s;
  return defaultSkin();
}

void setSkin(GUISkin* s) {
  current() = s;
  held() = s ? handleOf(s) : Handle<GUISkin>();
}

void setSkin(const Handle<GUISkin>& s) {
  held() = s;
  current() = s.get();
}

void label(const Rect& r, const GUIContent& c) { label(r, c, skin().label); }
void label(const Rect& r, const GUIContent& c, const GUIStyle& style) {
  if (cx().repaint()) drawControl("Label", r, c, style, 0);
}

void box(const Rect& r, const GUIContent& c) { box(r, c, skin().box); }
void box(const Rect& r, const GUIContent& c, const GUIStyle& style) {
  if (cx().repaint()) drawControl("Box", r, c, style, 0);
}

bool button(const Rect& r, const GUIContent& c) { return button(r, c, skin().button); }
bool button(const Rect& r, const GUIContent& c, const GUIStyle& style) {
  return buttonImpl("Button", r, c, style, false);
}

bool repeatButton(const Rect& r, const GUIContent& c) { return repeatButton(r, c, skin().button); }
bool repeatButton(const Rect& r, const GUIContent& c, const GUIStyle& style) {
  return buttonImpl("RepeatButton", r, c, style, true);
}

bool toggle(const Rect& r, bool value, const GUIContent& c) { return toggle(r, value, c, skin().toggle); }
bool toggle(const Rect& r, bool value, const GUIContent& c, const GUIStyle& style) {
  const uint64_t id = cx().controlId();
  // Flips on the release. The caller has to store the result, as the later Repaint draws whatever
  // value it is given.
  if (pressRelease(r, id, false)) value = !value;
  if (cx().repaint()) drawControl("Toggle", r, c, style, id, value);
  return value;
}

float horizontalSlider(const Rect& r, float value, float leftValue, float rightValue) {
  return horizontalSlider(r, value, leftValue, rightValue, skin().horizontalSlider, skin().horizontalSliderThumb);
}
float horizontalSlider(const Rect& r, float value, float leftValue, float rightValue, const GUIStyle& slider,
                       const GUIStyle& thumb) {
  return sliderImpl(r, value, leftValue, rightValue, slider, thumb, true);
}

float verticalSlider(const Rect& r, float value, float topValue, float bottomValue) {
  return verticalSlider(r, value, topValue, bottomValue, skin().verticalSlider, skin().verticalSliderThumb);
}
float verticalSlider(const Rect& r, float value, float topValue, float bottomValue, const GUIStyle& slider,
                     const GUIStyle& thumb) {
  return sliderImpl(r, value, topValue, bottomValue, slider, thumb, false);
}

std::string textField(const Rect& r, const std::string& text, int maxLength) {
  return textField(r, text, maxLength, skin().textField);
}
std::string textField(const Rect& r, const std::string& text, int maxLength, const GUIStyle& style) {
  return textImpl("TextField", r, text, maxLength, style, false);
}

std::string textArea(const Rect& r, const std::string& text, int maxLength) {
  return textArea(r, text, maxLength, skin().textArea);
}
std::string textArea(const Rect& r, const std::string& text, int maxLength, const GUIStyle& style) {
  return textImpl("TextArea", r, text, maxLength, style, true);
}

void drawTextureWithTexCoords(const Rect& r, const Texture2D* tex, const Rect& tc, bool alphaBlend) {
  if (!cx().repaint() || !tex || tex->isDestroyed() || !shows(r)) return;
  const render::TexView tv = render::TexView::of(tex);
  const float w = static_cast<float>(tv.width), h = static_cast<float>(tv.height);
  Color tint = GUI::color;
  // Without blending, the alpha of GUI::color does not fade the picture; its colour still tints
  // it.
  if (!alphaBlend) tint.a = 1;
  // Texture coordinates count from the bottom and image rows from the top, so the vertical pair is
  // swapped and inverted. For a texture 64 high, y 0.5 with height 0.5 selects rows 0 to 32, the
  // upper half.
  gui::drawImage(r, tv, tc.x * w, (1 - tc.yMax()) * h, tc.xMax() * w, (1 - tc.y) * h, tint);
  record("DrawTexture", r, "", nullptr, tex, false, 0, {{}, r});
}

void drawTexture(const Rect& r, const Texture2D* tex, ScaleMode mode, bool alphaBlend, float imageAspect) {
  // The size check also protects the division that works out the aspect ratio.
  if (!cx().repaint() || !tex || tex->isDestroyed() || tex->width() <= 0 || tex->height() <= 0) return;
  const float aspect = imageAspect > 0 ? imageAspect : static_cast<float>(tex->width()) / tex->height();
  const float aw = std::fabs(r.width), ah = std::fabs(r.height);
  Rect dst = r;
  Rect tc{0, 0, 1, 1};
  if (mode == ScaleMode::ScaleToFit && aw > 0 && ah > 0) {
    // Keeps the picture's shape, centred, with bands where it does not reach.
    float w = aw, h = aw / aspect;
    if (h > ah) {
      h = ah;
      w = ah * aspect;
    }
    // The sizes were worked out without signs; putting the signs back keeps a negative width or
    // height in the result.
    const float sx = r.width < 0 ? -1.0f : 1.0f, sy = r.height < 0 ? -1.0f : 1.0f;
    dst = {r.x + sx * (aw - w) * 0.5f, r.y + sy * (ah - h) * 0.5f, sx * w, sy * h};
  } else if (mode == ScaleMode::ScaleAndCrop && aw > 0 && ah > 0) {
    // Fills the rectangle, cutting what lies beyond it off evenly.
    const float ra = aw / ah;
    if (ra > aspect) {
      const float f = aspect / ra;
      tc = {0, (1 - f) * 0.5f, 1, f};
    } else {
      const float f = ra / aspect;
      tc = {(1 - f) * 0.5f, 0, f, 1};
    }
  }
  drawTextureWithTexCoords(dst, tex, tc, alphaBlend);
}

void beginGroup(const Rect& r) { beginGroup(r, GUIContent(), GUIStyle::none()); }

void beginGroup(const Rect& r, const GUIContent& c, const GUIStyle& style) {
  Context& x = cx();
  // The background is drawn before the push because r is in the outer coordinates. The style is
  // compared by address, so only the shared none() object skips the drawing.
  if (x.repaint() && &style != &GUIStyle::none()) drawControl("Group", r, c, style, 0);
  const gui::ClipFrame& f = x.frame();
  const Rect top{r.x + f.offset.x, r.y + f.offset.y, r.width, r.height};
  // The new clip is the overlap with the enclosing one, so an inner group cannot show more than
  // its parent. Without an overlap the size is held at 0 rather than going negative.
  const float x0 = std::max(top.x, f.clip.x), y0 = std::max(top.y, f.clip.y);
  const float x1 = std::min(top.xMax(), f.clip.xMax()), y1 = std::min(top.yMax(), f.clip.yMax());
  x.clips.push_back({{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}, {top.x, top.y}});
}

void endGroup() {
  Context& x = cx();
  // The bottom frame stays in place, so a surplus end call does not empty the stack.
  if (x.clips.size() > 1) x.clips.pop_back();
}

Vector2 beginScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool alwaysH, bool alwaysV) {
  Context& x = cx();
  const float maxX = std::max(0.0f, view.width - position.width);
  const float maxY = std::max(0.0f, view.height - position.height);
  // Clamped in every event, so a position left over from longer content comes back into range.
  // Content 500 high in a view of 200 allows 0 to 300.
  scroll.x = std::isfinite(scroll.x) ? std::clamp(scroll.x, 0.0f, maxX) : 0;
  scroll.y = std::isfinite(scroll.y) ? std::clamp(scroll.y, 0.0f, maxY) : 0;
  const gui::ClipFrame& f = x.frame();
  const Rect top{position.x + f.offset.x, position.y + f.offset.y, position.width, position.height};
  const float x0 = std::max(top.x, f.clip.x), y0 = std::max(top.y, f.clip.y);
  const float x1 = std::min(top.xMax(), f.clip.xMax()), y1 = std::min(top.yMax(), f.clip.yMax());
  // Added to a content point, this gives its place on the screen: with the view at y 50, content
  // starting at 0 and a scroll of 30, content y 100 lands at 120.
  const Vector2 offset{top.x - view.x - scroll.x, top.y - view.y - scroll.y};
  x.clips.push_back({{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}, offset, true});
  gui::ScrollFrame sf;
  sf.scroll = scroll;
  sf.position = position;
  sf.view = view;
  sf.showH = alwaysH;
  sf.showV = alwaysV;
  x.scrolls.push_back(sf);
  return scroll;
}

void endScrollView() {
  Context& x = cx();
  // The clip goes first so that the scroll bar is drawn in the outer coordinates, the ones
  // sf.position is given in.
  if (x.clips.size() > 1) x.clips.pop_back();
  if (x.scrolls.empty()) return;
  const gui::ScrollFrame sf = x.scrolls.back();
  x.scrolls.pop_back();
  if (!x.repaint() || !sf.showV || sf.view.height <= 0) return;
  // The scroll bar: a thumb as long as the visible share, where the scroll puts it.
  const GUIStyle& bar = skin().verticalScrollbarThumb;
  const float w = bar.fixedWidth > 0 ? bar.fixedWidth : 6;
  const float share = std::min(1.0f, sf.position.height / sf.view.height);
  const float maxY = std::max(0.0f, sf.view.height - sf.position.height);
  // The thumb is at least twice as long as it is wide, so it stays visible with very long content.
  // For 500 in 200 it is 200 * 0.4 = 80 long, and a scroll of 150 out of 300 puts it 60 down the
  // remaining 120.
  const float len = std::max(w * 2, sf.position.height * share);
  const float at = maxY > 0 ? sf.scroll.y / maxY * (sf.position.height - len) : 0;
  bar.draw({sf.position.xMax() - w - 2, sf.position.y + at, w, len}, GUIContent(), false, false, false, false);
}

void setNextControlName(const std::string& name) { cx().nextName = name; }

std::string getNameOfFocusedControl() {
  Context& x = cx();
  if (x.keyboardControl == 0) return {};
  auto it = x.names.find(x.keyboardControl);
  if (it != x.names.end()) return it->second;
  // lastNames is asked only when names has no entry for the focused id.
  it = x.lastNames.find(x.keyboardControl);
  return it != x.lastNames.end() ? it->second : std::string();
}

void focusControl(const std::string& name) {
  Context& x = cx();
  for (auto* table : {&x.names, &x.lastNames})
    for (const auto& [id, n] : *table)
      if (n == name) {
        x.keyboardControl = id;
        x.pendingFocus.clear();
        return;
      }
  // No known control has this name, so the request waits in pendingFocus. A match above clears it
  // instead, so that an older request cannot take the focus away later.
  x.pendingFocus = name;
}

void unfocus() {
  cx().keyboardControl = 0;
  // Dropping the waiting request as well keeps an earlier focusControl from bringing the focus
  // back.
  cx().pendingFocus.clear();
}

// The pivot is given in the current group's coordinates and converted to the screen first. Read
// from the right, the product applies the existing matrix, moves the pivot to the origin, turns,
// and moves it back, so repeated calls add up.
void rotateAroundPivot(float angle, Vector2 pivot) {
  const Vector2 p = cx().toScreen(pivot);
  const Matrix4x4 to = Matrix4x4::translate({p.x, p.y, 0});
  const Matrix4x4 back = Matrix4x4::translate({-p.x, -p.y, 0});
  const Matrix4x4 rot = Matrix4x4::trs({}, Quaternion::angleAxis(angle, Vector3::forward()), Vector3::one());
  matrix = to * rot * back * matrix;
}

// Works like rotateAroundPivot with a scale in the middle: a factor of 2 about x 100 moves x 110
// to 120 and leaves 100 where it is.
void scaleAroundPivot(Vector2 scale, Vector2 pivot) {
  const Vector2 p = cx().toScreen(pivot);
  const Matrix4x4 to = Matrix4x4::translate({p.x, p.y, 0});
  const Matrix4x4 back = Matrix4x4::translate({-p.x, -p.y, 0});
  const Matrix4x4 s = Matrix4x4::trs({}, Quaternion::identity(), {scale.x, scale.y, 1});
  matrix = to * s * back * matrix;
}

uint64_t hotControl() { return cx().hotControl; }
void setHotControl(uint64_t id) { cx().hotControl = id; }
uint64_t keyboardControl() { return cx().keyboardControl; }
void setKeyboardControl(uint64_t id) { cx().keyboardControl = id; }

}  // namespace plat::GUI
