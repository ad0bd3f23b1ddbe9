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

// A JPEG of a few hundred bytes (an 8 x 8 picture) whose header claims
// `width` x `height`: the decoder makes a buffer of the claimed size and fills it
// from the little data there is, so 16384 x 16384 costs over 1 GB.
inline std::string claimingJpeg(int width, int height) {
  std::string jpeg = solidJpeg(8, 8, 30);
  // The frame header: FF C0, length (2), precision (1), height (2), width (2).
  const size_t sof = jpeg.find("\xFF\xC0");
  if (sof == std::string::npos || sof + 9 > jpeg.size()) return "";
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xFF);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

}  // namespace tvtest
