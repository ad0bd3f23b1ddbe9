// What the tile renderer takes from an OpenStreetMap extract: land-use and water
// areas, roads, waterways and ferry lines, named places, and the coastline ways.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tilerender/tile_geometry.h"
#include "tools/tilerender/tile_style.h"

namespace tvtools::tiles {

struct AreaFeature {
  AreaKind kind = AreaKind::Park;
  std::vector<Ring> rings;  // outer and inner rings, filled even-odd
  BBox box;
};

struct LineFeature {
  LineKind kind = LineKind::Minor;
  bool link = false;     // a motorway/trunk/primary/... link road
  bool tunnel = false;   // drawn faint, without an edge
  std::vector<Pt> pts;
  BBox box;
};

struct PlaceFeature {
  PlaceKind kind = PlaceKind::Village;
  std::string name;
  Pt at;
  int64_t id = 0;
};

struct CoastWay {
  int64_t id = 0;
  int64_t first = 0, last = 0;  // node ids of the ends
  std::vector<Pt> pts;
};

struct MapData {
  std::vector<AreaFeature> areas;   // in drawing order
  std::vector<LineFeature> lines;   // in input order
  std::vector<PlaceFeature> places;
  std::vector<CoastWay> coast;      // sorted by way id
  std::vector<Pt> roadPoints;       // positions of road nodes (checks the land)
  size_t nodeCount = 0;
};

// Reads the extract. Returns false with a message when the file cannot be read.
bool readOsm(const std::string& path, MapData& out, std::string& error);

}  // namespace tvtools::tiles
