#include "platform/codec/image.h"

#include <climits>
#include <cstring>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include "stb_image.h"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace plat::codec {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Walks the chunks of a PNG: false when a chunk's length runs past the end of the
// bytes (the decoder reserves what the image data chunks claim, up to 1 GB, before
// it reads them, so a small damaged file could ask for that much). `kept`, when
// given, receives the file without its empty image data chunks (the decoder copies
// an empty first one from a null buffer). Anything that is not a PNG passes.
bool pngChunksInside(const uint8_t* data, size_t size, bool* emptyData, std::vector<uint8_t>* kept) {
  if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0) return true;
  if (kept) kept->assign(data, data + 8);
  size_t at = 8;
  while (size - at >= 8) {
    const uint32_t length = bigEndian32(data + at);
    if (length > size - at - 8) return false;
    const bool iend = std::memcmp(data + at + 4, "IEND", 4) == 0;
    const bool empty = length == 0 && std::memcmp(data + at + 4, "IDAT", 4) == 0;
    // The chunk with its checksum (cut short when the file is).
    const size_t whole = std::min(size - at, 12 + static_cast<size_t>(length));
    if (empty && emptyData) *emptyData = true;
    if (kept && !empty) kept->insert(kept->end(), data + at, data + at + whole);
    at += whole;
    if (iend) break;
  }
  // What follows the last chunk stays as it is.
  if (kept) kept->insert(kept->end(), data + at, data + size);
  return true;
}

// The byte at `at`, or 0 past the end (as the decoder reads it).
uint8_t byteAt(const uint8_t* data, size_t size, size_t at) { return at < size ? data[at] : 0; }

// Checks every Huffman table segment (marker FF C4) of a JPEG: the decoder copies
// the symbols of a table into a buffer of 256 without checking that the 16 counts
// the table claims add up to at most that, so a damaged file writes past it. Every
// FF C4 anywhere in the file is checked (inside the compressed data an FF is always
// a marker, and a table may come between scans), so no table the decoder reads can
// escape; a stray FF C4 inside other data can only make a damaged-looking picture
// refused. A picture has a few such segments (one before each scan); more than
// kMaxTableSegments make the file refused too, which bounds the work of the check.
constexpr int kMaxTableSegments = 256;
bool jpegTablesInside(const uint8_t* data, size_t size) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return true;
  int segments = 0;
  for (size_t at = 2; at + 1 < size; ++at) {
    if (data[at] != 0xFF || data[at + 1] != 0xC4) continue;
    if (++segments > kMaxTableSegments) return false;
    // The segment as the decoder reads it: a length, then tables of a class and
    // index byte, 16 counts and the symbols, until the length is used up.
    int64_t left = (int64_t{byteAt(data, size, at + 2)} << 8 | byteAt(data, size, at + 3)) - 2;
    size_t p = at + 4;
    while (left > 0) {
      int symbols = 0;
      for (size_t i = 0; i < 16; ++i) symbols += byteAt(data, size, p + 1 + i);
      if (symbols > 256) return false;
      p += 17 + static_cast<size_t>(symbols);
      left -= 17 + symbols;
      if (p > size) break;  // the rest reads as zeros: tables without symbols
    }
  }
  return true;
}

// The bytes the decoder is to read: `data` itself, or the PNG without its empty
// image data chunks (in `kept`). False when the PNG's chunks run past its end, or a
// JPEG's Huffman tables claim more symbols than a table holds.
bool decodable(const uint8_t*& data, size_t& size, std::vector<uint8_t>& kept) {
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  if (!jpegTablesInside(data, size)) return false;
  bool emptyData = false;
  if (!pngChunksInside(data, size, &emptyData, nullptr)) return false;
  if (emptyData) {
    pngChunksInside(data, size, nullptr, &kept);
    data = kept.data();
    size = kept.size();
  }
  return true;
}

}  // namespace

bool fitsLimit(int width, int height, PictureLimit limit) {
  return width > 0 && height > 0 && width <= limit.width && height <= limit.height;
}

bool pictureSize(const uint8_t* data, size_t size, int& width, int& height) {
  std::vector<uint8_t> kept;
  if (!decodable(data, size, kept)) return false;
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp)) return false;
  width = w;
  height = h;
  return true;
}

bool decodeImage(const uint8_t* data, size_t size, Image& out, PictureLimit limit) {
  std::vector<uint8_t> kept;
  if (!decodable(data, size, kept)) return false;
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp) || !fitsLimit(w, h, limit)) return false;
  unsigned char* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
  if (!px) return false;
  // The header read above and the decoder agree on the size; a decoder that found
  // another one in the data is not trusted with it.
  if (!fitsLimit(w, h, limit)) {
    stbi_image_free(px);
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

namespace {
void appendBytes(void* ctx, void* data, int size) {
  auto* v = static_cast<std::vector<uint8_t>*>(ctx);
  auto* b = static_cast<uint8_t*>(data);
  v->insert(v->end(), b, b + size);
}
bool valid(const Image& img) {
  return img.width > 0 && img.height > 0 &&
         img.rgba.size() == static_cast<size_t>(img.width) * img.height * 4;
}
}  // namespace

bool encodePng(const Image& img, std::vector<uint8_t>& out) {
  if (!valid(img)) return false;
  out.clear();
  return stbi_write_png_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(),
                                img.width * 4) != 0;
}

bool encodeJpeg(const Image& img, int quality, std::vector<uint8_t>& out) {
  if (!valid(img)) return false;
  out.clear();
  return stbi_write_jpg_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(),
                                quality) != 0;
}

}  // namespace plat::codec

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace plat::codec {

bool moveIntoTexture(Image&& img, Texture2D& tex) {
  if (!valid(img)) return false;
  // resize() sets the size (and clears a buffer of it); the decoded buffer of the same
  // length then replaces that one.
  tex.resize(img.width, img.height);
  tex.mutablePixels() = std::move(img.rgba);
  tex.markChanged();
  img = {};
  return true;
}

Image imageOf(const Texture2D& tex) {
  Image img;
  img.width = tex.width();
  img.height = tex.height();
  img.rgba = tex.pixels();
  return img;
}

Image resizeBilinear(const Image& src, int width, int height) {
  Image out;
  if (!valid(src) || width < 1 || height < 1) return out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * height * 4);
  const float sx = static_cast<float>(src.width) / width;
  const float sy = static_cast<float>(src.height) / height;
  for (int y = 0; y < height; ++y) {
    float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(src.height - 1));
    int y0 = static_cast<int>(fy);
    int y1 = std::min(y0 + 1, src.height - 1);
    float ty = fy - y0;
    for (int x = 0; x < width; ++x) {
      float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(src.width - 1));
      int x0 = static_cast<int>(fx);
      int x1 = std::min(x0 + 1, src.width - 1);
      float tx = fx - x0;
      const uint8_t* p00 = &src.rgba[(static_cast<size_t>(y0) * src.width + x0) * 4];
      const uint8_t* p01 = &src.rgba[(static_cast<size_t>(y0) * src.width + x1) * 4];
      const uint8_t* p10 = &src.rgba[(static_cast<size_t>(y1) * src.width + x0) * 4];
      const uint8_t* p11 = &src.rgba[(static_cast<size_t>(y1) * src.width + x1) * 4];
      uint8_t* d = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
      for (int c = 0; c < 4; ++c) {
        float top = p00[c] + (p01[c] - p00[c]) * tx;
        float bottom = p10[c] + (p11[c] - p10[c]) * tx;
        d[c] = static_cast<uint8_t>(std::clamp(top + (bottom - top) * ty + 0.5f, 0.0f, 255.0f));
      }
    }
  }
  return out;
}

}  // namespace plat::codec
