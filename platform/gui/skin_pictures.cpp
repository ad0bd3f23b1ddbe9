/*
 * Computes pictures pixel by pixel: the distance from a pixel's centre to a shape becomes coverage
 * that fades over about one pixel, which smooths the edges. The rounded panel is the base: discs
 * are a panel with the largest radius, and the check box and the cross lay strokes over one.
 * Gradients only blend rows. Every picture starts in one helper, so all share its filter and wrap
 * modes.
 */
#include "platform/gui/skin_pictures.h"

#include <algorithm>
#include <cmath>

namespace plat::gui {

namespace {

// Projects p onto the line and holds t to 0..1, so a point past an end is measured to that end.
// The ends must differ, as the squared length is the divisor.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - (ax + vx * t), py - (ay + vy * t));
}

Color mix(Color a, Color b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

Handle<Texture2D> blank(int w, int h) {
  auto t = makeAsset<Texture2D>(std::max(1, w), std::max(1, h));
  t->filterMode = TextureFilter::Bilinear;
  t->wrapMode = TextureWrap::Clamp;
  return t;
}

}  // namespace

Handle<Texture2D> roundedPicture(int w, int h, float r, Color fill, Color edge, float line) {
  auto t = blank(w, h);
  r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
      const float d = r > 0 ? std::hypot(px - cx, py - cy) - r
                            : -std::min({px, py, w - px, h - py});  // square corners
      const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float inFill = std::clamp(0.5f - (d + line), 0.0f, 1.0f);
      // With no line the edge colour is left out, or it would tint the half-covered rim.
      Color c = mix(edge, fill, line > 0 ? inFill : 1.0f);
      c.a *= inside;
      t->setPixel(x, y, c);
    }
  return t;
}

Handle<Texture2D> gradientPicture(int w, int h, Color top, Color bottom) {
  auto t = blank(w, h);
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 makes the last row exactly `bottom`; a single row takes `top`.
    const Color c = mix(top, bottom, h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f);
    for (int x = 0; x < w; ++x) t->setPixel(x, y, c);
  }
  return t;
}

Handle<Texture2D> discPicture(int size, Color fill, Color edge) {
  return roundedPicture(size, size, size * 0.5f, fill, edge, std::max(1.0f, size / 20.0f));
}

Handle<Texture2D> checkBoxPicture(int size, bool checked, Color tick) {
  auto box = roundedPicture(size, size, size / 7.0f, Color::white(), Color::rgba8(120, 120, 120), 1.5f);
  auto t = blank(size + 4, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Color c = box->getPixel(x, y);
      if (checked) {
        const float px = (x + 0.5f) / size, py = (y + 0.5f) / size;
        const float d = std::min(segmentDistance(px, py, 0.25f, 0.55f, 0.42f, 0.72f),
                                 segmentDistance(px, py, 0.42f, 0.72f, 0.76f, 0.3f));
        // Distances here are fractions of the box, so times size gives pixels: at size 20 the tick
        // is solid up to 0.04 and gone at 0.09.
        const float k = std::clamp((0.09f - d) * size, 0.0f, 1.0f);
        c = {c.r + (tick.r - c.r) * k, c.g + (tick.g - c.g) * k, c.b + (tick.b - c.b) * k, c.a};
      }
      t->setPixel(x, y, c);
    }
  return t;
}

Handle<Texture2D> crossPicture(int w, int h, Color cross, Color disc) {
  auto t = roundedPicture(w, h, std::min(w, h) * 0.5f, disc, disc, 0);
  const float mx = w * 0.5f, my = h * 0.5f, s = static_cast<float>(std::min(w, h));
  const float arm = s * 0.22f, width = s * 0.06f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = std::min(segmentDistance(px, py, mx - arm, my - arm, mx + arm, my + arm),
                               segmentDistance(px, py, mx - arm, my + arm, mx + arm, my - arm));
      const float k = std::clamp(width - d + 0.5f, 0.0f, 1.0f);
      // Also keeps the division by `a` below away from clear corners the cross does not touch.
      if (k <= 0) continue;
      // The cross over the band.
      const Color c = t->getPixel(x, y);
      const float oa = cross.a * k, a = oa + c.a * (1 - oa);
      t->setPixel(x, y, {(cross.r * oa + c.r * c.a * (1 - oa)) / a, (cross.g * oa + c.g * c.a * (1 - oa)) / a,
                         (cross.b * oa + c.b * c.a * (1 - oa)) / a, a});
    }
  return t;
}

}  // namespace plat::gui
