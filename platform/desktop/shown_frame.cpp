/*
 * Decides whether a frame must be drawn again by comparing it with a record of the last one.
 * Frames without a serial cost a byte comparison and, on a difference, a copy; frames with one
 * cost neither.
 */
#include "platform/desktop/shown_frame.h"

#include <cstring>

namespace plat {

bool ShownFrame::update(const FrameImage& image) {
  const bool valid = image.valid();
  const int w = valid ? image.width : 0, h = valid ? image.height : 0;
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  bool same = !stale_ && valid == valid_ && w == width_ && h == height_;
  if (valid && image.serial != 0) {
    same = same && image.serial == serial_;
    stale_ = false;
    valid_ = true;
    width_ = w;
    height_ = h;
    serial_ = image.serial;
    rgba_.clear();
    return !same;
  }
  // A shown serial frame left rgba_ empty, so this test also keeps the memcmp below off an empty
  // buffer.
  same = same && serial_ == 0;
  serial_ = 0;
  for (int y = 0; same && y < h; ++y)
    same = std::memcmp(image.rgba + static_cast<size_t>(y) * image.pitch, rgba_.data() + y * rowBytes, rowBytes) == 0;
  if (same) return false;
  stale_ = false;
  valid_ = valid;
  width_ = w;
  height_ = h;
  rgba_.resize(rowBytes * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba_.data() + y * rowBytes, image.rgba + static_cast<size_t>(y) * image.pitch, rowBytes);
  return true;
}

}  // namespace plat
