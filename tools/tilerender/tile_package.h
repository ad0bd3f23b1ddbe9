// The offline tile package "map.bin": an int32 count, then per tile one index entry
// of 13 bytes (uint8 zoom, int32 x, int32 y, int32 offset of its image), then the
// images one after another; all little-endian. A tile's image runs up to the next
// entry's offset, the last one to the end of the file.
#pragma once

#include <string>
#include <vector>

namespace tvtools::tiles {

struct TileId { int z = 0, x = 0, y = 0; };

// Writes the package to `path` through a temporary file renamed into place, so a
// failure never leaves a half-written package. `images[i]` belongs to `ids[i]`.
bool writeMapBin(const std::string& path, const std::vector<TileId>& ids,
                 const std::vector<std::string>& images, size_t* bytes, std::string& error);

// Writes every image as dir/z/x/y.png.
bool writeTileFolder(const std::string& dir, const std::vector<TileId>& ids,
                     const std::vector<std::string>& images, std::string& error);

}  // namespace tvtools::tiles
