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

// The largest picture a caller takes, in pixels along each side. The decoder makes
// a buffer of the size a header claims before it reads a single pixel (a JPEG of a
// few hundred bytes may claim 16384 x 16384, 1 GB of pixels), so every caller names
// the limit of its use (the program's limits: state/picture_limits.h).
struct PictureLimit {
  int width = 0;
  int height = 0;
};
// The decoder's own ceiling, for the pictures the program makes or ships itself
// (its skin and assets, the tools, tests).
constexpr PictureLimit kLargestPicture{16384, 16384};

// The size a PNG or JPEG header claims, read without decoding anything. False when
// the bytes are neither, or would be refused by decodeImage for their structure (a
// PNG whose chunks claim more bytes than it has, a JPEG whose Huffman tables claim
// more symbols than a table holds).
bool pictureSize(const uint8_t* data, size_t size, int& width, int& height);
// True when the header claims a picture of at most `limit` (and at least 1 x 1).
bool fitsLimit(int width, int height, PictureLimit limit);

// Decodes a PNG or JPEG. On failure returns false and leaves `out` unchanged. A
// picture whose header claims more than `limit` is refused before any pixel buffer
// exists, and so is a PNG whose chunks claim more bytes than it has (the decoder
// would reserve what they claim) and a JPEG whose Huffman tables claim more symbols
// than a table holds (the decoder would write past the table).
bool decodeImage(const uint8_t* data, size_t size, Image& out, PictureLimit limit);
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
