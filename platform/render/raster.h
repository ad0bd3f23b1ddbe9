// The software rasteriser that every picture of the program is drawn with: the
// scene's textured triangles, the GUI's rectangles, nine-slice backgrounds and glyphs.
//
// A Surface holds RGBA8 pixels (bytes R, G, B, A in memory, top row first). Positions
// are pixels with the origin at the top-left corner; a pixel's centre is at
// (x + 0.5, y + 0.5), and a pixel is covered when its centre lies inside a shape (left
// and top edges inclusive, right and bottom edges exclusive), so shapes that share an
// edge cover every pixel exactly once. Texture coordinates are texels: (0, 0) is the
// top-left corner of the picture, (width, height) its bottom-right corner.
//
// While the surface records into a draw list (draw_list.h), the draws and fills below
// are kept in the list instead, in order, and made when the list is drawn.
//
// Triangles are textured affinely; the draw pass subdivides triangles seen at a
// slant so that the error stays below a texel. All arithmetic that decides a pixel's
// value is integer, so a picture comes out the same on every run.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace plat::render {

struct IntRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  IntRect intersect(const IntRect& o) const;
};

// 8-bit RGBA packed as R | G << 8 | B << 16 | A << 24.
using Pixel = uint32_t;
constexpr Pixel packPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return static_cast<Pixel>(r) | static_cast<Pixel>(g) << 8 | static_cast<Pixel>(b) << 16 |
         static_cast<Pixel>(a) << 24;
}
Pixel toPixel(const Color& c);

class DrawList;

class Surface {
 public:
  Surface() = default;
  Surface(int w, int h) { resize(w, h); }
  // A copy takes the size and the pixels, never the recording.
  Surface(const Surface& o) : width_(o.width_), height_(o.height_), pixels_(o.pixels_) {}
  Surface& operator=(const Surface& o) {
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    ++changes_;
    return *this;
  }
  void resize(int w, int h);
  int width() const { return width_; }
  int height() const { return height_; }
  Pixel* row(int y) {
    ++changes_;
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Pixel at(int x, int y) const { return row(y)[x]; }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
  IntRect bounds() const { return {0, 0, width_, height_}; }
  void fill(Pixel p, const IntRect& r);

  // Grows whenever the pixels may have changed: a new size, a draw or fill made, a
  // row taken for writing. Equal counts mean untouched pixels.
  uint64_t changes() const { return changes_; }
  // The list the draws into this surface are kept in instead of made (draw_list.h),
  // or nullptr while they are made at once.
  DrawList* recording() const { return recording_; }

 private:
  friend class DrawList;
  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
  uint64_t changes_ = 1;
  DrawList* recording_ = nullptr;
};

// A picture to sample from.
struct TexView {
  const uint8_t* px = nullptr;  // RGBA8, top row first
  int width = 0, height = 0;
  bool bilinear = false;
  bool repeat = false;
  const Texture2D* source = nullptr;  // for its smaller levels
  bool valid() const { return px && width > 0 && height > 0; }
  static TexView of(const Texture2D* t);
  // The level of the picture to sample when one pixel spans `footprint` texels of
  // this view, and the scale from this view's texels to that level's.
  TexView forFootprint(double footprint, double& scaleX, double& scaleY) const;
};

enum class Blend {
  Opaque,  // the texel times the colour, alpha ignored
  Alpha,   // the texel times the colour, blended over by its alpha
  Invert,  // the texel's colour inverted, times the colour, opaque
};

struct RasterVertex {
  float x = 0, y = 0;  // pixels
  float u = 0, v = 0;  // texels
  Color color = Color::white();
};

// One textured triangle. Without a texture the colour alone is drawn.
void drawTriangle(Surface& s, const IntRect& clip, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const TexView& tex, Blend blend);

// An axis-aligned rectangle from (x0, y0) to (x1, y1) in pixels showing the texels
// from (u0, v0) to (u1, v1), tinted by `tint`. x1 < x0 or u1 < u0 draws mirrored.
//
// With `keepScaledCopy`, a texture's picture (tex.source, level 0) drawn resampled
// keeps its samples in the texture (Texture2D::ScaledCopy): the second draw in a row
// with the same texture version, rectangle, texels, clip and filter takes them, and
// every later such draw only tints and blends them, pixel for pixel the same as
// without the copy. Draws at 1:1 without smoothing, of more than 4M pixels, or that
// change their key every time keep nothing.
void drawRect(Surface& s, const IntRect& clip, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const TexView& tex, Color tint, Blend blend, bool keepScaledCopy = false);

// A coverage mask (one byte per pixel, 255 = covered) at whole-pixel position (x, y),
// drawn in `color` (its alpha scales the coverage).
void drawMask(Surface& s, const IntRect& clip, int x, int y, const uint8_t* mask, int w, int h,
              int pitch, Color color);

}  // namespace plat::render
