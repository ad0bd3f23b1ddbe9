// Land polygons from the coastline ways of an extract. Coastline ways keep the land
// on their left. Ways are joined into chains; closed chains are islands. A chain cut
// by the edge of the extract is closed along the edge of the region, and the land
// is carried on outward from that edge, so that the low zooms, whose tiles reach
// far beyond the extract, show sea and land on the same sides as the region does.
#pragma once

#include <string>
#include <vector>

#include "tools/tilerender/osm_features.h"
#include "tools/tilerender/tile_geometry.h"

namespace tvtools::tiles {

// The coastline rings keep their direction: land is where the winding number of the
// rings (counter-clockwise +1) plus `base` is above 0. With islands, base is 0 (sea
// all round, the rings fill land); with rings that run clockwise, enclosing sea,
// base is 1 (land all round, the rings cut out sea).
struct LandModel {
  bool allLand = true;        // no usable coastline: everything is land
  std::vector<Ring> rings;
  std::vector<BBox> boxes;    // box of each ring
  int base = 0;
  std::string note;           // why the coastline was not used, when it was not
};

// `region` is the covered region in world pixels. `roadPoints` are checked to lie
// mostly on land; when they do not, the coastline is taken to be unusable.
LandModel buildLand(const std::vector<CoastWay>& ways, const BBox& region,
                    const std::vector<Pt>& roadPoints);

}  // namespace tvtools::tiles
