/*
 * Answers with the device screen's size, or that of a source function when one is set, and raises
 * each side to at least 1.
 */
#include "platform/render/screen_size.h"

#include <algorithm>

#include "platform/device/screen.h"

namespace plat::render {

namespace {
std::function<PixelSize()>& source() {
  static std::function<PixelSize()> s;
  return s;
}
}  // namespace

void setScreenSizeSource(std::function<PixelSize()> s) { source() = std::move(s); }

PixelSize screenSize() {
  PixelSize p{Screen::width(), Screen::height()};
  if (source()) p = source()();
  p.width = std::max(1, p.width);
  p.height = std::max(1, p.height);
  return p;
}

}  // namespace plat::render
