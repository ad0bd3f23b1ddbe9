/*
 * Turns finished tile images into files: one indexed binary, or a tree of PNG files. The binary's
 * index is built in memory first, since it must hold every image's offset, and the images are
 * streamed after it. Both outputs share one write helper that returns false on failure, which the
 * public functions turn into an error text.
 */
#include "tools/tilerender/tile_package.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace tvtools::tiles {

namespace fs = std::filesystem;

namespace {

// Shifting an unsigned copy makes the bytes independent of the host's byte order: 300 is stored as
// 2c 01 00 00.
void putI32(std::string& s, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

// Writes `head` followed by every entry of `images` (when given).
bool writeFile(const fs::path& p, const std::string& head, const std::vector<std::string>* images) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(head.data(), static_cast<std::streamsize>(head.size()));
  if (images != nullptr) {
    for (const std::string& img : *images) f.write(img.data(), static_cast<std::streamsize>(img.size()));
  }
  // Closing flushes buffered bytes, so a disk that fills up at the very end still shows in the
  // returned state.
  f.close();
  return static_cast<bool>(f);
}

}  // namespace

bool writeMapBin(const std::string& path, const std::vector<TileId>& ids,
                 const std::vector<std::string>& images, size_t* bytes, std::string& error) {
  const uint64_t indexSize = 4 + 13ull * ids.size();
  uint64_t total = indexSize;
  for (const std::string& img : images) total += img.size();
  // Holding the total to the int32 maximum also keeps the count and every offset below from
  // overflowing.
  if (ids.size() != images.size() || total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    error = "the tiles do not fit into one package (at most 2 GiB)";
    return false;
  }
  std::string head;
  head.reserve(indexSize);
  putI32(head, static_cast<int32_t>(ids.size()));
  // Two tiles give an index of 4 + 26 = 30 bytes; if the first image has 100 bytes, the offsets
  // are 30 and 130.
  uint64_t pos = indexSize;
  for (size_t i = 0; i < ids.size(); ++i) {
    head.push_back(static_cast<char>(ids[i].z));
    putI32(head, ids[i].x);
    putI32(head, ids[i].y);
    putI32(head, static_cast<int32_t>(pos));
    pos += images[i].size();
  }
  const fs::path target(path);
  // The temporary file sits beside the target, so the rename stays within one directory.
  const fs::path tmp = target.string() + ".part";
  if (!writeFile(tmp, head, &images)) {
    std::error_code ec;
    fs::remove(tmp, ec);
    error = "cannot write " + path;
    return false;
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    error = "cannot write " + path;
    return false;
  }
  if (bytes != nullptr) *bytes = static_cast<size_t>(total);
  return true;
}

bool writeTileFolder(const std::string& dir, const std::vector<TileId>& ids,
                     const std::vector<std::string>& images, std::string& error) {
  for (size_t i = 0; i < ids.size(); ++i) {
    const fs::path folder = fs::path(dir) / std::to_string(ids[i].z) / std::to_string(ids[i].x);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / (std::to_string(ids[i].y) + ".png");
    // Tiles are written in place, so a failure leaves the earlier ones on disk.
    if (ec || !writeFile(file, images[i], nullptr)) {
      error = "cannot write the tile " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace tvtools::tiles
