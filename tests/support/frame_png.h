// Headless frames for tests: draw the scene's cameras into the frame and keep it as a
// PNG file in the build folder; count the pixels of a colour.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/frame.h"

namespace tvtest {

// Draws the frame and writes it to TARVOLEN_BINARY_DIR/name.
inline plat::render::Surface& drawFramePng(const std::string& name) {
  plat::render::renderFrame();
  plat::render::Surface& s = plat::render::frameSurface();
  std::string err;
  EXPECT_TRUE(plat::render::writePng(s, std::string(TARVOLEN_BINARY_DIR) + "/" + name, &err)) << err;
  return s;
}

inline int countPixels(const plat::render::Surface& s, plat::render::Pixel p) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.at(x, y) == p;
  return n;
}

}  // namespace tvtest
