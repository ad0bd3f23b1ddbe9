// The map's coordinate transform between WGS 84 {lon, lat} degrees and the
// spherical-Mercator {x, y} metres of its well-known text (a sphere of radius
// 6378137 m). The platform's coordinate library parses the text and runs the
// transform; should the text ever fail to parse, the closed formulas of the same
// definition (x = R*lon, y = R*ln(tan(pi/4 + lat/2))) stand in.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/codec/coords.h"

namespace Tilvar {

class MercatorTransform {
 public:
  static constexpr double R = 6378137.0;
  void Build(std::string_view wkt);
  bool parsed() const { return transform_ != nullptr; }
  std::array<double, 2> Transform(const std::array<double, 2>& lonLat) const;
  std::array<double, 2> Inverse(const std::array<double, 2>& xy) const;

 private:
  std::shared_ptr<plat::codec::CoordinateTransform> transform_;
};

}  // namespace Tilvar
