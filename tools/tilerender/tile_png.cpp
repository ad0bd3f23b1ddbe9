/*
 * Reduces a tile's pixels to at most 256 colours and writes them as an 8-bit palette PNG into a
 * string. The encoder counts colours, picks the palette, maps every colour to a palette index and
 * converts the pixels to index rows. The libpng part is a separate function, so that its error
 * jump never crosses the containers built here.
 */
#include "tools/tilerender/tile_png.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace tvtools::tiles {

namespace {

constexpr int kSize = 256;
// zlib level 6: level 9 saves about 4 % more for twice the time.
constexpr int kZlibLevel = 6;

// Copying by memcpy avoids alignment and aliasing trouble. The undefined top byte is masked, or
// one colour could be counted as several.
uint32_t at(const uint8_t* pixels, int stride, int x, int y) {
  uint32_t v;
  std::memcpy(&v, pixels + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), 4);
  return v & 0x00ffffffu;
}

// Squared distance with green weighted most and red least: a difference of 10 counts 400 in green,
// 300 in blue and 200 in red. The largest result, 9 * 255 * 255, fits an int.
int distance2(uint32_t a, uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xff) - static_cast<int>((b >> 16) & 0xff);
  const int dg = static_cast<int>((a >> 8) & 0xff) - static_cast<int>((b >> 8) & 0xff);
  const int db = static_cast<int>(a & 0xff) - static_cast<int>(b & 0xff);
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

void appendData(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A null flush callback would make libpng use its default one, which expects a FILE pointer.
void noFlush(png_structp) {}

// libpng reports errors by longjmp, so this function keeps nothing that changes
// after its setjmp.
bool writePalettePng(const std::vector<png_color>& pal, const std::vector<uint8_t>& rows, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Errors in the libpng calls below return here with a nonzero value. `out` may then hold part of
  // an image, so callers must check the result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  out.clear();
  png_set_write_fn(png, &out, appendData, noFlush);
  png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, pal.data(), static_cast<int>(pal.size()));
  png_set_compression_level(png, kZlibLevel);
  // Palette indices are labels rather than brightness values, so differences between neighbours,
  // which PNG filters rely on, mean little.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < kSize; ++y) png_write_row(png, &rows[static_cast<size_t>(y) * kSize]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encodeTilePng(const uint8_t* pixels, int stride, std::string& out) {
  // Colours by frequency, ties by value, so the palette never depends on hashing.
  std::unordered_map<uint32_t, uint32_t> counts;
  counts.reserve(1024);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) ++counts[at(pixels, stride, x, y)];
  }
  std::vector<std::pair<uint32_t, uint32_t>> byCount(counts.begin(), counts.end());
  std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  // The tile has pixels, so n is at least 1 and palette[0] exists.
  const size_t n = std::min<size_t>(byCount.size(), 256);
  std::vector<uint32_t> palette(n);
  std::unordered_map<uint32_t, uint8_t> index;
  index.reserve(byCount.size());
  for (size_t i = 0; i < n; ++i) {
    palette[i] = byCount[i].first;
    index[palette[i]] = static_cast<uint8_t>(i);
  }
  // Runs only with more than 256 colours, once per leftover colour rather than per pixel. The
  // strict comparison gives ties to the lower index, the more frequent colour.
  for (size_t i = n; i < byCount.size(); ++i) {
    const uint32_t c = byCount[i].first;
    size_t best = 0;
    int bestD = distance2(c, palette[0]);
    for (size_t k = 1; k < n && bestD > 0; ++k) {
      const int d = distance2(c, palette[k]);
      if (d < bestD) {
        bestD = d;
        best = k;
      }
    }
    index[c] = static_cast<uint8_t>(best);
  }

  std::vector<uint8_t> rows(static_cast<size_t>(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    // Every colour has an index by now, so the lookup never inserts one.
    for (int x = 0; x < kSize; ++x) rows[static_cast<size_t>(y) * kSize + x] = index[at(pixels, stride, x, y)];
  }
  std::vector<png_color> pal(n);
  for (size_t i = 0; i < n; ++i) {
    // The cast keeps the low 8 bits: 0xaad3df splits into aa, d3 and df.
    pal[i].red = static_cast<png_byte>(palette[i] >> 16);
    pal[i].green = static_cast<png_byte>(palette[i] >> 8);
    pal[i].blue = static_cast<png_byte>(palette[i]);
  }
  return writePalettePng(pal, rows, out);
}

}  // namespace tvtools::tiles
