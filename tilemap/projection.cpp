/*
 * Converts both ways between degrees and metres, using the transform from Build when there is one
 * and the closed formulas otherwise.
 */
#include "tilemap/projection.h"

#include <cmath>

namespace Tilvar {

namespace {
constexpr double kPi = 3.141592653589793;
}

void MercatorTransform::Build(std::string_view wkt) {
  transform_ = plat::codec::CoordinateTransform::fromWkt(wkt);
}

std::array<double, 2> MercatorTransform::Transform(const std::array<double, 2>& lonLat) const {
  if (transform_) return transform_->forward(lonLat);
  // Latitude 0 gives y = 0 and longitude 180 gives x = pi * R; y grows without bound towards the
  // poles.
  return {R * (lonLat[0] * kPi / 180.0), R * std::log(std::tan(kPi / 4.0 + lonLat[1] * kPi / 360.0))};
}

std::array<double, 2> MercatorTransform::Inverse(const std::array<double, 2>& xy) const {
  if (transform_) return transform_->inverse(xy);
  return {xy[0] / R * 180.0 / kPi, (2.0 * std::atan(std::exp(xy[1] / R)) - kPi / 2.0) * 180.0 / kPi};
}

}  // namespace Tilvar
