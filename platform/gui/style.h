// GUI styles and contents.
//
// A style says how a control looks: per state (normal, hover, active, focused and the
// same four for a control that is "on", such as a set toggle) a background picture and
// a text colour; nine-slice borders of the background (the border strips keep their
// size, the middle stretches), padding around the content, margin, font size and
// weight, alignment, word wrap, clipping and rich text. A state without a background
// uses the normal state's (the "on" states fall back to onNormal first); a style with
// no backgrounds and no text draws nothing (an invisible button).
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace plat {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class ImagePosition { ImageLeft, ImageAbove, ImageOnly, TextOnly };

// Where GUIStyle::draw put a control's content, in the GUI's local coordinates: the
// block of the text's laid-out lines (as wide as the widest line) and the picture.
// A part that was not drawn keeps an empty (zero) rectangle.
struct DrawnContent {
  Rect text;
  Rect image;
};
enum class TextClipping { Overflow, Clip };

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr RectOffset() = default;
  constexpr RectOffset(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  Rect add(const Rect& r) const { return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()}; }
  Rect remove(const Rect& r) const { return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()}; }
  bool operator==(const RectOffset&) const = default;
};

struct GUIStyleState {
  Handle<Texture2D> background;
  Color textColor = Color::black();
};

struct GUIContent {
  std::string text;
  Handle<Texture2D> image;
  std::string tooltip;
  GUIContent() = default;
  GUIContent(std::string t) : text(std::move(t)) {}
  GUIContent(const char* t) : text(t ? t : "") {}
  GUIContent(Handle<Texture2D> img) : image(std::move(img)) {}
  GUIContent(std::string t, Handle<Texture2D> img) : text(std::move(t)), image(std::move(img)) {}
};

class GUIStyle {
 public:
  GUIStyle() = default;
  explicit GUIStyle(std::string n) : name(std::move(n)) {}

  std::string name;
  GUIStyleState normal, hover, active, focused;
  GUIStyleState onNormal, onHover, onActive, onFocused;
  RectOffset border;
  RectOffset padding;
  RectOffset margin;
  int fontSize = 0;  // 0: defaultFontSize
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool richText = true;
  TextClipping clipping = TextClipping::Overflow;
  ImagePosition imagePosition = ImagePosition::ImageLeft;
  Vector2 contentOffset;
  // Width of a slider thumb (0: as wide as the slider is high).
  float fixedWidth = 0;
  float fixedHeight = 0;

  static inline int defaultFontSize = 14;
  int effectiveFontSize() const { return fontSize > 0 ? fontSize : defaultFontSize; }

  // The size the content needs, padding included, on one line per line break.
  Vector2 calcSize(const GUIContent& content) const;
  // The height the content needs when its text wraps at `width` (padding included).
  float calcHeight(const GUIContent& content, float width) const;

  // Draws the style at `position` in the current GUI state (colour, matrix, clip).
  // Controls call it in Repaint events; the result says where the content went.
  DrawnContent draw(const Rect& position, const GUIContent& content, bool isHover, bool isActive, bool on,
            bool hasKeyboardFocus) const;
  // The state drawn for these flags.
  const GUIStyleState& stateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;

  // A style that draws nothing.
  static const GUIStyle& none();
};

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

}  // namespace plat
