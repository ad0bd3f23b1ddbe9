// Image decoding (PNG, JPEG) and encoding (PNG, JPEG) to and from RGBA8 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::codec {

// RGBA8 pixels, rows from the top of the picture down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Decodes a PNG or JPEG. On failure returns false and leaves `out` unchanged.
// Pictures larger than `maxPixels` are refused.
bool decodeImage(const uint8_t* data, size_t size, Image& out, size_t maxPixels = 16384u * 16384u);
bool encodePng(const Image& img, std::vector<uint8_t>& out);
bool encodeJpeg(const Image& img, int quality, std::vector<uint8_t>& out);

}  // namespace plat::codec
