// A small reader of the offline tile package, written apart from the renderer so
// the tests check the bytes against the format rather than against the writer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codec/image.h"

namespace tvtest {

struct PackageTile {
  int z = 0, x = 0, y = 0;
  uint32_t pos = 0, size = 0;
};

inline int32_t readI32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// Reads the index; false with a reason when an entry or an image lies outside the file.
inline bool readPackage(const std::string& b, std::vector<PackageTile>& out, std::string& why) {
  out.clear();
  if (b.size() < 4) {
    why = "shorter than its count";
    return false;
  }
  const int32_t count = readI32(b, 0);
  if (count < 0 || 4 + 13ull * static_cast<uint64_t>(count) > b.size()) {
    why = "index runs past the end";
    return false;
  }
  const uint64_t dataStart = 4 + 13ull * count;
  for (int32_t k = 0; k < count; ++k) {
    const size_t e = 4 + 13 * static_cast<size_t>(k);
    PackageTile t;
    t.z = static_cast<uint8_t>(b[e]);
    t.x = readI32(b, e + 1);
    t.y = readI32(b, e + 5);
    const int32_t pos = readI32(b, e + 9);
    if (pos < 0 || static_cast<uint64_t>(pos) < dataStart || static_cast<uint64_t>(pos) > b.size()) {
      why = "tile " + std::to_string(k) + " starts outside the image part";
      return false;
    }
    t.pos = static_cast<uint32_t>(pos);
    out.push_back(t);
  }
  for (size_t k = 0; k < out.size(); ++k) {
    const uint64_t end = k + 1 < out.size() ? out[k + 1].pos : b.size();
    if (end <= out[k].pos) {
      why = "tile " + std::to_string(k) + " has no bytes";
      return false;
    }
    out[k].size = static_cast<uint32_t>(end - out[k].pos);
  }
  return true;
}

inline bool decodeTile(const std::string& b, const PackageTile& t, plat::codec::Image& img) {
  return plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(b.data()) + t.pos, t.size, img, plat::codec::kLargestPicture);
}

// Slippy-map tile and pixel of a position at a zoom.
struct TilePixel { int x, y, px, py; };
inline TilePixel tilePixel(double lon, double lat, int z) {
  const double n = std::ldexp(1.0, z);
  const double phi = lat * M_PI / 180.0;
  const double fx = (lon + 180.0) / 360.0 * n;
  const double fy = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * n;
  const int tx = static_cast<int>(std::floor(fx)), ty = static_cast<int>(std::floor(fy));
  return {tx, ty, static_cast<int>((fx - tx) * 256), static_cast<int>((fy - ty) * 256)};
}

struct Rgb8 {
  int r = -1, g = -1, b = -1;
  bool operator==(const Rgb8&) const = default;
};

// The colour of the package's map at a position, or {-1,-1,-1} without that tile.
inline Rgb8 colorAt(const std::string& pkg, const std::vector<PackageTile>& index, double lon,
                    double lat, int z) {
  const TilePixel tp = tilePixel(lon, lat, z);
  for (const PackageTile& t : index) {
    if (t.z != z || t.x != tp.x || t.y != tp.y) continue;
    plat::codec::Image img;
    if (!decodeTile(pkg, t, img)) return {};
    const size_t i = (static_cast<size_t>(tp.py) * img.width + tp.px) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
  }
  return {};
}

}  // namespace tvtest
