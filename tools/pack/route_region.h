// The places the route controller needs of a region, found in the extract: the
// offshore islet a ferry serves (its box), the mainland harbour at the ferry's
// other end, a default origin (the first town's centre) and up to three
// destination boxes (the boxes of the second to fourth towns: box 1 routes to its
// eastern edge from east of its centre and to the harbour from the west, boxes 2
// and 3 to their centres). Written to region.txt; a region without a ferry to an
// islet writes none of them, so the program keeps its defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/common/geo.h"

namespace tvpack {

struct OsmData;
struct TownBox;

struct RouteRegion {
  tvtools::Box island;
  tvtools::LatLon port, origin;
  struct Destination {
    tvtools::Box box;
    tvtools::LatLon east, west;  // box 1 uses both; boxes 2 and 3 only `east`
    double threshold = 0;        // box 1: the longitude that picks east or west
  };
  std::vector<Destination> boxes;  // at most three
};

// The islet's places, or none when the extract has no ferry to a place=islet.
std::optional<RouteRegion> findRouteRegion(const OsmData& osm, const std::vector<TownBox>& towns);

// The region.txt lines of `r` (island=, port=, origin=, box1= .. box3=).
std::string routeRegionLines(const RouteRegion& r);

struct Guide;
// The walks of the guide: every point tagged walk:line ("LAT,LON LAT,LON ...", at
// least three vertices) gets that line as its own path and, as its linked points,
// the points whose English name is listed in walk:stops ("NAME|NAME|..."; names
// not found are left out). A line with a bad vertex is ignored.
void addWalks(Guide& g);

}  // namespace tvpack
