// Builds offline tile packages ("map.bin" bytes) for tests: an index of entries
// followed by the images, with every offset under the test's control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tvtest {

struct PackageEntry {
  int zoom = 0, x = 0, y = 0;
  std::string image;  // the bytes stored for the tile
};

inline void putI32(std::string& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

// A package whose images follow the index in the order of the entries.
inline std::string packageBytes(const std::vector<PackageEntry>& entries) {
  std::string b;
  putI32(b, static_cast<int32_t>(entries.size()));
  int32_t pos = 4 + 13 * static_cast<int32_t>(entries.size());
  for (const PackageEntry& e : entries) {
    b.push_back(static_cast<char>(e.zoom));
    putI32(b, e.x);
    putI32(b, e.y);
    putI32(b, pos);
    pos += static_cast<int32_t>(e.image.size());
  }
  for (const PackageEntry& e : entries) b += e.image;
  return b;
}

// Overwrites the tilePos of entry k (to make a broken index).
inline void setTilePos(std::string& pkg, int k, int32_t pos) {
  std::string v;
  putI32(v, pos);
  pkg.replace(static_cast<size_t>(13 + 13 * k), 4, v);
}

}  // namespace tvtest
