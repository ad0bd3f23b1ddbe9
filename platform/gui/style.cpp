/*
 * Measures and draws a control's content from its style. Sizing and drawing both get text from the
 * layout cache and picture sizes from one fitting helper, and both take padding off before
 * wrapping. Drawing picks the state, paints its background, then places picture and text as a
 * block inside the padding and reports where they went. Layout references point into a cache that
 * a later layout may clear, so they are used at once and not kept.
 */
#include "platform/gui/style.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/gui_context.h"

namespace plat {

namespace {

// The picture's size when drawn in a box, made smaller (never larger) to fit.
Vector2 fitImage(const Texture2D* img, float maxW, float maxH) {
  // A negative limit means no limit. The height test uses the scale already cut for the width: 200
  // x 100 in 100 x 20 goes to 0.5, then 0.2, giving 40 x 20.
  if (!img || img->width() <= 0 || img->height() <= 0) return {0, 0};
  float w = static_cast<float>(img->width()), h = static_cast<float>(img->height());
  float s = 1;
  if (maxW >= 0 && w * s > maxW) s = maxW / w;
  if (maxH >= 0 && h * s > maxH) s = maxH / h;
  return {w * s, h * s};
}

bool hasText(const GUIContent& c) { return !c.text.empty(); }

}  // namespace

const GUIStyle& GUIStyle::none() {
  static const GUIStyle s("none");
  return s;
}

// Pressed wins over hovered, and hovered over focused. The fallback returns the whole resting
// state, so its text colour is used along with its background.
const GUIStyleState& GUIStyle::stateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const {
  const GUIStyleState* s;
  if (on)
    s = isActive ? &onActive : isHover ? &onHover : hasKeyboardFocus ? &onFocused : &onNormal;
  else
    s = isActive ? &active : isHover ? &hover : hasKeyboardFocus ? &focused : &normal;
  // A state without a picture of its own looks like the resting state.
  if (!s->background) {
    if (on && onNormal.background) return onNormal;
    return normal;
  }
  return *s;
}

Vector2 GUIStyle::calcSize(const GUIContent& c) const {
  const Texture2D* img = c.image.get();
  Vector2 text{0, 0};
  // Content with neither text nor picture is still laid out, so an empty control keeps the height
  // of one line.
  if (imagePosition != ImagePosition::ImageOnly && (hasText(c) || !img)) {
    const gui::TextLayout& l = gui::layoutText(c.text, gui::lookOf(*this), 0);
    text = {static_cast<float>(l.width), static_cast<float>(l.height)};
  }
  Vector2 im = imagePosition == ImagePosition::TextOnly ? Vector2{} : fitImage(img, -1, -1);
  Vector2 size;
  if (imagePosition == ImagePosition::ImageAbove)
    size = {std::max(im.x, text.x), im.y + text.y};
  else
    size = {im.x + text.x, std::max(im.y, text.y)};
  return {size.x + padding.horizontal(), size.y + padding.vertical()};
}

float GUIStyle::calcHeight(const GUIContent& c, float width) const {
  const Texture2D* img = c.image.get();
  float textH = 0;
  float imW = 0, imH = 0;
  if (img && imagePosition != ImagePosition::TextOnly) {
    Vector2 im = fitImage(img, std::max(0.0f, width - padding.horizontal()), -1);
    imW = im.x;
    imH = im.y;
  }
  if (imagePosition != ImagePosition::ImageOnly && (hasText(c) || !img)) {
    // Only a picture at the left takes width from the text: at width 100 with padding 8 + 8 and a
    // picture 24 wide, text wraps at 60. The minimum of 1 below matters because 0 means no
    // wrapping.
    float wrap = width - padding.horizontal() - (imagePosition == ImagePosition::ImageLeft ? imW : 0);
    const gui::TextLayout& l = gui::layoutText(c.text, gui::lookOf(*this), wordWrap ? std::max(1.0f, wrap) : 0);
    textH = static_cast<float>(l.height);
  }
  float h = imagePosition == ImagePosition::ImageAbove ? imH + textH : std::max(imH, textH);
  return h + padding.vertical();
}

DrawnContent GUIStyle::draw(const Rect& position, const GUIContent& c, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const {
  const GUIStyleState& st = stateFor(isHover, isActive, on, hasKeyboardFocus);
  if (st.background) gui::drawNineSlice(position, st.background.get(), border, gui::backgroundTint());

  const Texture2D* img = imagePosition == ImagePosition::TextOnly ? nullptr : c.image.get();
  const bool text = imagePosition != ImagePosition::ImageOnly && hasText(c);
  DrawnContent drawn;
  if (!img && !text) return drawn;
  // The offset moves the content only; the background is already drawn at the full position.
  Rect inner = padding.remove(position);
  inner.x += contentOffset.x;
  inner.y += contentOffset.y;
  const Color tint = gui::contentTint();
  const int a = static_cast<int>(alignment);
  // Relies on TextAnchor listing its values in rows of three: MiddleRight is 5, so column 2 and
  // row 1.
  const int hAlign = a % 3, vAlign = a / 3;
  auto alignIn = [&](float avail, float size, int mode) {
    return mode == 0 ? 0.0f : (mode == 1 ? (avail - size) * 0.5f : avail - size);
  };

  // The absolute values keep a negative inner size from being read by fitImage as no limit.
  Vector2 im = img ? fitImage(img, std::fabs(inner.width), std::fabs(inner.height)) : Vector2{};
  if (img && text && imagePosition == ImagePosition::ImageAbove) {
    const gui::TextLayout& l = gui::layoutText(c.text, gui::lookOf(*this), wordWrap ? inner.width : 0);
    // Text takes its height first and the picture shrinks into the rest: with 60 high and text of
    // 17, a 64 x 64 picture becomes 43 x 43 if the width allows.
    im = fitImage(img, std::fabs(inner.width), std::max(0.0f, inner.height - l.height));
    const float blockH = im.y + l.height;
    const float y = inner.y + alignIn(inner.height, blockH, vAlign);
    const float x = inner.x + alignIn(inner.width, im.x, hAlign);
    const render::TexView tv = render::TexView::of(img);
    gui::drawImage({x, y, im.x, im.y}, tv, 0, 0, static_cast<float>(tv.width), static_cast<float>(tv.height), tint);
    const Rect textRect{inner.x, y + im.y, inner.width, static_cast<float>(l.height)};
    // A bare column number is an Upper anchor, which is right here because y already holds the
    // vertical alignment.
    gui::drawText(l, textRect, static_cast<TextAnchor>(hAlign), st.textColor, tint, clipping == TextClipping::Clip);
    drawn.image = {x, y, im.x, im.y};
    drawn.text = gui::textBlock(l, textRect, static_cast<TextAnchor>(hAlign));
    return drawn;
  }
  float textW = 0;
  const gui::TextLayout* l = nullptr;
  if (text) {
    const float wrap = wordWrap ? std::max(1.0f, inner.width - im.x) : 0;
    l = &gui::layoutText(c.text, gui::lookOf(*this), wrap);
    textW = static_cast<float>(l->width);
  }
  // Picture and text are aligned across as one block, but each is aligned vertically by itself.
  const float blockW = im.x + textW;
  const float x = inner.x + alignIn(inner.width, blockW, hAlign);
  if (img) {
    const float y = inner.y + alignIn(inner.height, im.y, vAlign);
    const render::TexView tv = render::TexView::of(img);
    gui::drawImage({x, y, im.x, im.y}, tv, 0, 0, static_cast<float>(tv.width), static_cast<float>(tv.height), tint);
    drawn.image = {x, y, im.x, im.y};
  }
  if (l) {
    const Rect textRect{img ? x + im.x : inner.x, inner.y, img ? inner.xMax() - (x + im.x) : inner.width,
                        inner.height};
    // Beside a picture the block's x has already settled the column, so only the row is kept:
    // MiddleCenter becomes MiddleLeft. Without a picture the text is aligned in the whole inner
    // rectangle.
    const TextAnchor anchor = img ? static_cast<TextAnchor>(vAlign * 3) : alignment;
    gui::drawText(*l, textRect, anchor, st.textColor, tint, clipping == TextClipping::Clip);
    drawn.text = gui::textBlock(*l, textRect, anchor);
  }
  return drawn;
}

}  // namespace plat
