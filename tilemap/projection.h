// The map's coordinate transform between WGS 84 {lon, lat} degrees and the
// spherical-Mercator {x, y} metres of its well-known text (a sphere of radius
// 6378137 m: x = R*lon, y = R*ln(tan(pi/4 + lat/2))).
//
// Until the platform's coordinate transform lands, the closed formulas of the
// definition run here; the map relies on nothing else.
#pragma once

#include <array>
#include <string>

namespace Tilvar {

class MercatorTransform {
 public:
  static constexpr double R = 6378137.0;
  std::array<double, 2> Transform(const std::array<double, 2>& lonLat) const;
  std::array<double, 2> Inverse(const std::array<double, 2>& xy) const;
};

// Rounds to two decimals through the locale-free fixed-point text.
float roundTwoDecimals(float v);

}  // namespace Tilvar
