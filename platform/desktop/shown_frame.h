// What the desktop window shows, so that a frame equal to it (an idle screen draws
// the same picture at every frame) skips the upload and the window's own drawing.
// A frame that carries a serial is known by it (equal serials, equal pictures); one
// without is compared pixel by pixel with a copy of the last such frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/frame_hooks.h"

namespace plat {

class ShownFrame {
 public:
  // True when `image` differs from the frame the window shows, in size, in its
  // serial (when it has one) or else in any pixel (the padding past each row's width
  // does not count), or when the window lost its contents since; it then becomes the
  // shown frame. An invalid image (no frame drawn) counts as a picture of its own:
  // the first one is shown, repeats not.
  bool update(const FrameImage& image);
  // The window must be drawn anew (it was exposed, resized or refitted).
  void invalidate() { stale_ = true; }

 private:
  std::vector<uint8_t> rgba_;  // rows of width * 4 bytes, top row first (frames without a serial)
  uint64_t serial_ = 0;        // of the shown frame (0: none, its pixels are in rgba_)
  int width_ = 0, height_ = 0;
  bool valid_ = false;
  bool stale_ = true;
};

}  // namespace plat
