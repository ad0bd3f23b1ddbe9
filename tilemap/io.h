// The offline tile package reader `io`: the index of "map.bin" in memory, the
// package file kept open until the app quits, and the lookup that decodes one tile
// (or the placeholder picture) into a tile texture.
//
// "map.bin" (little-endian): int32 count; count entries of 13 bytes (uint8 zoom,
// int32 x, int32 y, int32 tilePos: the file offset of the tile's image); then the
// images one after another. Tile k runs from its tilePos to the next entry's, the
// last one to the end of the file. The first entry that matches wins.
//
// An index that cannot be right (a negative or huge count, an offset outside the
// image part, an offset below the one before it) makes the whole package count as
// missing: no index, no open file, every lookup gives the placeholder.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

// Where a tile texture's last image came from, kept with every tile-pool texture.
enum class TileOrigin : int { Online = 0, Package = 1, Placeholder = 2 };
inline int originMark(const plat::Texture2D& t) { return t.tag; }
inline void setOriginMark(plat::Texture2D& t, TileOrigin o) { t.tag = static_cast<int>(o); }

class io {
 public:
  io() = delete;

  // One index entry.
  struct map {
    int zoom = 0;
    int x = 0;
    int y = 0;
    int tilePos = 0;
  };

  static inline std::vector<uint8_t> bb;        // the encoded placeholder picture
  static inline std::unique_ptr<std::ifstream> fst;  // map.bin, open while the app runs
  static inline std::vector<uint8_t> barray = std::vector<uint8_t>(1);  // lookup buffer; only grows
  static inline int ccc = 0;                    // number of index entries
  static inline std::vector<map> mp;            // the index
  static inline int mapSize = 0;                // length of map.bin in bytes

  // Closes an open package, reads the index of the data folder's `fn` and keeps the
  // file open when it exists and its index is sound.
  static void loadMap(const std::string& fn);
  // Reads the index of `file` into ccc, mp and mapSize; a missing file reads
  // nothing. Returns false (and leaves an empty index) when the index is unsound.
  static bool readBin(const std::string& file);
  // Decodes tile (zoom, x, y) of the open package into `tt` and marks it as a
  // package image; a tile the package lacks, an unreadable or undecodable one, or
  // no open package gives the placeholder picture, marked as such. False only when
  // not even the placeholder decodes (the texture is then left as it was).
  static bool retrieveTile(int zoom, int x, int y, plat::Texture2D& tt);
  // Closes the package file (at quit).
  static void close();
};
