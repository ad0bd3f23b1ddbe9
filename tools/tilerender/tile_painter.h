// Draws one 256 x 256 map tile with cairo and encodes it as PNG.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/tilerender/coastline.h"
#include "tools/tilerender/label_layout.h"
#include "tools/tilerender/osm_features.h"

namespace tvtools::tiles {

class TilePainter {
 public:
  TilePainter(const MapData& data, const LandModel& land, const MapText& text)
      : data_(data), land_(land), text_(text) {}

  // Safe to call from several threads at once. Empty on a failed encoding.
  std::string render(int zoom, int x, int y);

 private:
  const MapData& data_;
  const LandModel& land_;
  const MapText& text_;
  // Tiles of one flat colour (open sea, inland) come out byte for byte the same,
  // so each is encoded once.
  std::mutex plainMutex_;
  std::map<uint32_t, std::string> plain_;
};

}  // namespace tvtools::tiles
