// Offline map tiles: renders 256x256 PNG tiles of an OpenStreetMap extract and
// writes them into the offline tile package ("map.bin") and, optionally, into a
// z/x/y.png folder for the local tile server.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tvtools {

struct GeoBox { double west = 0, south = 0, east = 0, north = 0; };
struct TileBox { GeoBox box; int maxZoom = 18; };   // a town box rendered deeper
struct TileOptions {
  GeoBox region;                  // the covered region (tiles zooms minZoom..maxZoom)
  int minZoom = 7, maxZoom = 16;
  std::vector<TileBox> detail;    // town boxes: tiles from maxZoom+1 up to their maxZoom
  std::string tileDir;            // when not empty, also write tileDir/z/x/y.png
  int threads = 0;                // 0: hardware concurrency
};
// tiles: number of tiles written; bytes: length of the written "map.bin".
struct TileStats { size_t tiles = 0; size_t bytes = 0; };

// Reads the OSM extract (.osm or .osm.pbf) itself, renders 256x256 PNG tiles with
// cairo and writes the offline tile package ("map.bin" format) to mapBinPath.
// Deterministic: the same input gives the same bytes. Returns false with a message.
bool buildTiles(const std::string& osmPath, const TileOptions& opt,
                const std::string& mapBinPath, TileStats* stats, std::string* error);

}  // namespace tvtools
