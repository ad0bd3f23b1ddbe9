// A 2D texture: RGBA8 pixels kept on the CPU (the draw pass samples them directly).
//
// Pixel rows are stored from the top of the picture down; texture coordinates follow
// the engine convention, (0, 0) at the bottom-left of the picture and (1, 1) at the
// top-right.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/codec/image.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace plat {

namespace render {
class DrawList;
}

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear };

class Texture2D : public Object {
 public:
  Texture2D(int width, int height);
  Texture2D(int width, int height, Color fill);

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8, width * height * 4 bytes, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Writable access; call markChanged() after writing.
  std::vector<uint8_t>& mutablePixels() {
    aboutToChange();
    return pixels_;
  }
  void markChanged() { ++version_; }
  // Bumped on every change of the pixels or the size; caches compare it.
  uint64_t version() const { return version_; }

  // x from the left, y from the top.
  Color getPixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  void fill(Color c);
  // New size; the pixels become transparent black.
  void resize(int width, int height);
  // Replaces size and pixels with the decoded picture (PNG or JPEG). A picture that
  // does not decode, or whose header claims more than `limit`, leaves the texture as
  // it was and returns false.
  bool loadImage(const uint8_t* data, size_t size, codec::PictureLimit limit);
  bool loadImage(const std::vector<uint8_t>& bytes, codec::PictureLimit limit) {
    return loadImage(bytes.data(), bytes.size(), limit);
  }

  // The picture halved again and again (2 x 2 texels averaged) down to one texel,
  // for drawing it smaller than its size; level 0 is pixels() itself. Made on the
  // first call after a change of the pixels.
  struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  const std::vector<MipLevel>& mipLevels() const;

  // The samples the rasteriser took of this picture for a few places and sizes on a
  // surface (render::drawRect with keepScaledCopy), so that a picture drawn again and
  // again at the same place and size (a screen's background, the stretched middle of
  // a button) is copied instead of resampled. Filled by the rasteriser only; a change
  // of the pixels (version) drops them all, and releasing the texture empties them.
  struct ScaledCopy {
    std::array<double, 14> key{};  // placement, texels, clip and filter of the draw
    uint64_t lastUse = 0;          // ScaledCopies::clock at the last draw with this key
    bool ready = false;            // px holds the samples (false: the key was seen once)
    bool opaque = false;           // every sample has alpha 255
    int width = 0, height = 0;     // pixels covered, px holds width * height samples
    std::vector<uint32_t> px;      // untinted samples (RGBA8 packed), top row first
  };
  struct ScaledCopies {
    uint64_t version = 0;  // the texture's version the entries belong to
    uint64_t clock = 0;    // counts the draws that looked for an entry
    std::vector<ScaledCopy> entries;
  };
  ScaledCopies& scaledCopies() const { return scaled_; }
  // Bytes held by the scaled copies (0 when there are none).
  size_t scaledCopyBytes() const;

  TextureWrap wrapMode = TextureWrap::Repeat;
  TextureFilter filterMode = TextureFilter::Bilinear;
  // A small integer the code may set freely (the tile pool keeps where a picture came from).
  int tag = 0;

 protected:
  void releaseContents() override;

 private:
  friend class render::DrawList;
  // Before the pixels change or go: a draw kept for later that reads them is made
  // first (render/draw_list.h).
  void aboutToChange();
  // The mark of the draw list whose kept draws read this texture.
  mutable uint64_t drawMark_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable std::vector<MipLevel> mips_;
  mutable uint64_t mipsVersion_ = 0;
  mutable ScaledCopies scaled_;
};

}  // namespace plat
