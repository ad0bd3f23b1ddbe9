#include "platform/render/texture.h"

#include <algorithm>

#include "platform/codec/image.h"

namespace plat {

namespace {
uint8_t to8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture2D::Texture2D(int width, int height) { resize(width, height); }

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
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = to8(c.r);
  p[1] = to8(c.g);
  p[2] = to8(c.b);
  p[3] = to8(c.a);
  ++version_;
}

void Texture2D::fill(Color c) {
  const uint8_t px[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
  ++version_;
}

void Texture2D::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  ++version_;
}

bool Texture2D::loadImage(const uint8_t* data, size_t size) {
  codec::Image img;
  if (!codec::decodeImage(data, size, img)) return false;
  width_ = img.width;
  height_ = img.height;
  pixels_ = std::move(img.rgba);
  ++version_;
  return true;
}

void Texture2D::releaseContents() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
  ++version_;
}

}  // namespace plat
