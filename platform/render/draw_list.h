// The frame's drawing kept as a list of commands before it is made, so that a frame
// that draws exactly what the frame before it drew is not rasterised again: an idle
// screen (a still map, a page, the start screen) draws the same picture frame after
// frame, and then its pixels are already on the surface.
//
// While a surface records into a list (begin), the rasteriser's draws into it (fills,
// triangles, rectangles, text masks) are kept instead of made. A command keeps every
// value the draw was given. The pictures it samples are kept by reference when they
// are textures owned by handles (the texture, and its version at the draw: the list
// holds the texture so that no other texture can take its place in memory), and as a
// copy of their bytes otherwise (text masks, which the font cache may drop). Two lists
// are equal when they hold the same commands with the same values, the same
// textures at the same versions and the same copied bytes: drawn on the same
// surface, they give the same pixels.
//
// A texture that a kept command samples may change or go before the list is drawn
// (a picture replaced while the frame is drawn): Texture2D then asks for the kept
// commands to be drawn first (flush), so every command draws what it saw. A draw
// that cannot be kept (a texture that no handle owns) is made at once, after the
// commands before it. A list that was flushed has drawn into the surface already.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/raster.h"

namespace plat::render {

class DrawList {
 public:
  DrawList() = default;
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;
  ~DrawList();

  // Empties the list (commands, copies, textures held); stops its recording.
  void clear();
  // From now on the draws into `target` are kept in this list (the list must stay
  // alive until end()). A surface records into one list at a time.
  void begin(Surface& target);
  // Stops the recording; the commands not drawn yet stay in the list.
  void end();
  bool recording() const { return target_ != nullptr; }

  // Kept draws (what the rasteriser's functions of the same names were given). False
  // when the draw cannot be kept: the caller draws it at once after flush().
  void fill(Pixel p, const IntRect& r);
  bool triangle(const IntRect& clip, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                const TexView& tex, Blend blend);
  bool rect(const IntRect& clip, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            const TexView& tex, Color tint, Blend blend, bool keepScaledCopy);
  void mask(const IntRect& clip, int x, int y, const uint8_t* mask, int w, int h, int pitch, Color color);

  // While recording: draws the commands not drawn yet into the target, in order.
  void flush();
  // A draw made at once while recording (one the list cannot keep): the commands
  // before it are drawn first, and the recording waits while the guard lives.
  class Immediate {
   public:
    explicit Immediate(DrawList& l);
    ~Immediate();
    Immediate(const Immediate&) = delete;
    Immediate& operator=(const Immediate&) = delete;

   private:
    DrawList& list_;
    Surface* target_;
  };
  // Something was drawn into the target while recording (flush or Immediate): the
  // target no longer holds what it held when the recording began.
  bool drewWhileRecording() const { return drewWhileRecording_; }
  // Draws the commands from `first` on into `s` (which must not be recording).
  void replay(Surface& s, size_t first = 0) const;

  size_t size() const { return commands_.size(); }
  // Commands already drawn by flush() (0 when none was).
  size_t flushed() const { return flushed_; }
  // Same commands, same values, same textures at the same versions, same copies.
  bool operator==(const DrawList& o) const;

  // The list a texture's coming change must flush: the recording one, when the
  // texture is read by one of its commands not drawn yet (else nullptr).
  static DrawList* pendingReaderOf(const Texture2D& t);

 private:
  // What a command samples. Every field is four bytes wide, so that commands compare
  // as their bytes.
  struct PictureRef {
    uint32_t kind = 0;   // 0 nothing, 1 a texture in textures_, 2 bytes in copies_
    uint32_t index = 0;  // the texture's place in textures_, or the copy's offset
    int32_t width = 0, height = 0;
    uint32_t flags = 0;  // 1 bilinear, 2 repeat
    uint32_t idLow = 0, idHigh = 0;            // the texture's instance id
    uint32_t versionLow = 0, versionHigh = 0;  // its version at the draw
  };
  enum class Kind : uint32_t { Fill, Triangle, Rect, Mask };
  struct Command {
    Kind kind = Kind::Fill;
    Blend blend = Blend::Opaque;
    uint32_t keepScaledCopy = 0;
    Pixel pixel = 0;             // fill
    IntRect clip;                // fill: the rectangle
    RasterVertex v[3];           // triangle corners; rect: v[0] (x0, y0, u0, v0, tint), v[1] (x1, y1, u1, v1)
    int32_t x = 0, y = 0;        // mask: its top-left pixel (the colour is v[0].color)
    PictureRef picture;
  };
  static_assert(sizeof(Blend) == 4 && sizeof(Kind) == 4);
  static_assert(sizeof(Command) == 4 * (4 + 4 + 3 * 8 + 2 + 9), "commands compare as bytes: no padding");

  // Fills `out` for the picture of a kept draw; false when it cannot be kept.
  bool keep(const TexView& tex, PictureRef& out);
  TexView viewOf(const PictureRef& p) const;
  void run(Surface& s, const Command& c) const;

  std::vector<Command> commands_;
  std::vector<uint8_t> copies_;
  std::vector<std::shared_ptr<const Texture2D>> textures_;
  Surface* target_ = nullptr;
  size_t flushed_ = 0;
  bool drewWhileRecording_ = false;
  // Marks the textures read by commands not drawn yet (Texture2D::drawMark_).
  uint64_t mark_ = 0;
};

}  // namespace plat::render
