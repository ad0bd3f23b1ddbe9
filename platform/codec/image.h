// Image decoding (PNG, JPEG) and encoding (PNG, JPEG) to and from RGBA8 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Texture2D;
}

namespace plat::codec {

// The quality the JPEG encoder uses when the caller names none.
constexpr int kDefaultJpegQuality = 75;

// RGBA8 pixels, rows from the top of the picture down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Decodes a PNG or JPEG. On failure returns false and leaves `out` unchanged.
// Pictures larger than `maxPixels` are refused, and so is a PNG whose chunks claim
// more bytes than it has (the decoder would reserve what they claim).
bool decodeImage(const uint8_t* data, size_t size, Image& out, size_t maxPixels = 16384u * 16384u);
bool encodePng(const Image& img, std::vector<uint8_t>& out);
bool encodeJpeg(const Image& img, int quality, std::vector<uint8_t>& out);

// Hands decoded pixels to a texture (size and pixels replaced, the texture marked
// changed), without a copy. An image whose pixel count does not match its size
// leaves the texture as it was and returns false.
bool moveIntoTexture(Image&& img, Texture2D& tex);
// The texture's pixels as an image (for encoding).
Image imageOf(const Texture2D& tex);

// A copy scaled to width x height by bilinear sampling at pixel centres; an empty
// image for a size below 1 or an invalid source.
Image resizeBilinear(const Image& src, int width, int height);

}  // namespace plat::codec
