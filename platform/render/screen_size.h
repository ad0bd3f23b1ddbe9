// The size of the picture the cameras draw into: the screen in pixels.
//
// The device layer owns the screen (platform/device/screen.h); a source function can
// stand in for it (tests drawing at a size of their own).
#pragma once

#include <functional>

namespace plat::render {

struct PixelSize {
  int width = 720;
  int height = 1280;
};

void setScreenSizeSource(std::function<PixelSize()> source);
PixelSize screenSize();

}  // namespace plat::render
