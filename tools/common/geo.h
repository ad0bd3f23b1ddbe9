// Geometry shared by the tools: boxes, great-circle distances, polygons.
#pragma once

#include <vector>

namespace tvtools {

struct LatLon {
  double lat = 0, lon = 0;
};

struct Box {
  double west = 180, south = 90, east = -180, north = -90;  // empty until extended
  bool empty() const { return west > east || south > north; }
  void extend(double lat, double lon) {
    if (lon < west) west = lon;
    if (lon > east) east = lon;
    if (lat < south) south = lat;
    if (lat > north) north = lat;
  }
  void extend(const Box& b) {
    if (b.empty()) return;
    extend(b.south, b.west);
    extend(b.north, b.east);
  }
  bool contains(double lat, double lon) const {
    return lat >= south && lat <= north && lon >= west && lon <= east;
  }
  double centreLat() const { return (south + north) / 2; }
  double centreLon() const { return (west + east) / 2; }
};

// Haversine distance in metres in double precision (earth radius 6371009 m). The
// road graph's edge lengths use the router's own function instead
// (routing::routeDistance, routing/distance.h).
double distanceMetres(double lat1, double lon1, double lat2, double lon2);

// A box of +-`metres` around a point.
Box boxAround(double lat, double lon, double metres);

// Ray-casting point-in-polygon test on a ring of lat/lon points (closed or not).
bool insideRing(const std::vector<LatLon>& ring, double lat, double lon);

// Area centroid of a ring (falls back to the vertex mean for a degenerate ring).
LatLon ringCentroid(const std::vector<LatLon>& ring);

}  // namespace tvtools
