/*
 * Holds a picture's pixels and keeps what is derived from them in step. The methods here that
 * change pixels first call aboutToChange(), so that draws still waiting read the old picture, then
 * write, then raise version_. mipLevels() compares that number with the one it last built for and
 * rebuilds only when they differ.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/codec/image.h"
#include "platform/render/draw_list.h"

namespace plat {

namespace {
// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and values outside 0 to 1 are clamped
// first.
uint8_t to8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture2D::Texture2D(int width, int height) { resize(width, height); }

void Texture2D::aboutToChange() {
  if (render::DrawList* l = render::DrawList::pendingReaderOf(*this)) l->flush();
}

Texture2D::Texture2D(int width, int height, Color fillColour) {
  resize(width, height);
  fill(fillColour);
}

Color Texture2D::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::rgba8(p[0], p[1], p[2], p[3]);
}

void Texture2D::setPixel(int x, int y, Color c) {
  // Leaves before the flush and the version change, so a write outside the picture costs no cache
  // its contents.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  aboutToChange();
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = to8(c.r);
  p[1] = to8(c.g);
  p[2] = to8(c.b);
  p[3] = to8(c.a);
  ++version_;
}

void Texture2D::fill(Color c) {
  aboutToChange();
  const uint8_t px[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
  ++version_;
}

void Texture2D::resize(int width, int height) {
  aboutToChange();
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Widened to size_t before multiplying, since 30000 x 30000 x 4 does not fit an int. The old
  // contents are cleared even when the size stays the same.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  ++version_;
}

bool Texture2D::loadImage(const uint8_t* data, size_t size, codec::PictureLimit limit) {
  // Decoded into a separate image, so a failure touches neither the pixels nor the waiting draws.
  codec::Image img;
  if (!codec::decodeImage(data, size, img, limit)) return false;
  aboutToChange();
  width_ = img.width;
  height_ = img.height;
  pixels_ = std::move(img.rgba);
  ++version_;
  return true;
}

// Each level is made from the one before it, not from the full picture: 8 x 2 gives 4 x 1, 2 x 1
// and 1 x 1. The reference is good until a call after the next change rebuilds the list.
const std::vector<Texture2D::MipLevel>& Texture2D::mipLevels() const {
  if (mipsVersion_ == version_) return mips_;
  mips_.clear();
  mipsVersion_ = version_;
  int w = width_, h = height_;
  const uint8_t* src = pixels_.data();
  while ((w > 1 || h > 1) && src) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    MipLevel level;
    level.width = nw;
    level.height = nh;
    level.rgba.resize(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
      // The clamp matters once a side is down to 1: both rows are then row 0, and the average is
      // taken along the other side only.
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int x = 0; x < nw; ++x) {
        const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        const uint8_t* a = src + (static_cast<size_t>(y0) * w + x0) * 4;
        const uint8_t* b = src + (static_cast<size_t>(y0) * w + x1) * 4;
        const uint8_t* c = src + (static_cast<size_t>(y1) * w + x0) * 4;
        const uint8_t* d = src + (static_cast<size_t>(y1) * w + x1) * 4;
        uint8_t* o = &level.rgba[(static_cast<size_t>(y) * nw + x) * 4];
        // Adding 2 rounds to the nearest value: 0, 0, 1, 1 gives 1 rather than 0.
        for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
    mips_.push_back(std::move(level));
    // Taken after the move, because the level's pixels now belong to the list.
    src = mips_.back().rgba.data();
    w = nw;
    h = nh;
  }
  return mips_;
}

size_t Texture2D::scaledCopyBytes() const {
  size_t n = 0;
  // Counts capacity rather than size, as that is the memory really held.
  for (const ScaledCopy& c : scaled_.entries) n += c.px.capacity() * sizeof(uint32_t);
  return n;
}

void Texture2D::releaseContents() {
  aboutToChange();
  mips_.clear();
  scaled_ = ScaledCopies{};
  pixels_.clear();
  // clear() alone would keep the memory reserved.
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
  ++version_;
}

}  // namespace plat
