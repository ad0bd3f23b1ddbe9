// PNG encoding of a rendered tile as an indexed (palette) image. Map tiles are a
// few flat colours and their blends at the edges, so 256 colours keep them nearly
// exact at a fraction of the size of full colour.
#pragma once

#include <cstdint>
#include <string>

namespace tvtools::tiles {

// `pixels`: 256 x 256 cairo RGB24 pixels (0x00RRGGBB words), `stride` bytes per row.
// The palette holds the tile's colours when there are at most 256 of them, else the
// 256 most frequent ones, every other colour taken to its nearest. Deterministic.
bool encodeTilePng(const uint8_t* pixels, int stride, std::string& out);

}  // namespace tvtools::tiles
