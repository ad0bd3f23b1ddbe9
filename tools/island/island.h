// The made-up sample island: coastline, towns and villages, roads, land use and
// points of interest, as an OpenStreetMap document.
#pragma once

#include <cstdint>

#include "tools/island/osm_model.h"

namespace island {

struct IslandOptions {
  uint64_t seed = 0x7a2d5e11c0ffee01ull;
  double centreLat = 35.60;  // open sea between Sicily and Greece
  double centreLon = 18.40;
};

OsmDoc buildIsland(const IslandOptions& opt);

}  // namespace island
