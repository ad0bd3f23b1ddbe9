// Small pictures made in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/codec/image.h"

namespace tvtest {

// A w x h picture, opaque, every pixel with red = `red` and green and blue 255.
inline plat::codec::Image solidImage(int w, int h, uint8_t red) {
  plat::codec::Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
  return img;
}

// The same picture encoded as PNG or JPEG bytes.
inline std::string solidPng(int w, int h, uint8_t red) {
  std::vector<uint8_t> out;
  plat::codec::encodePng(solidImage(w, h, red), out);
  return std::string(out.begin(), out.end());
}
inline std::string solidJpeg(int w, int h, uint8_t red, int quality = 90) {
  std::vector<uint8_t> out;
  plat::codec::encodeJpeg(solidImage(w, h, red), quality, out);
  return std::string(out.begin(), out.end());
}

}  // namespace tvtest
