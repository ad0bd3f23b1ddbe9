// The size of the picture the cameras draw into: the screen in pixels.
//
// The device layer owns the real screen; the render layer asks it through a source
// function installed at start-up. Without one the size is the phone profile's
// 720 x 1280.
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
