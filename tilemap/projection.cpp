#include "tilemap/projection.h"

#include <charconv>
#include <cmath>

namespace Tilvar {

namespace {
constexpr double kPi = 3.141592653589793;
}

std::array<double, 2> MercatorTransform::Transform(const std::array<double, 2>& lonLat) const {
  const double lambda = lonLat[0] * kPi / 180.0;
  const double phi = lonLat[1] * kPi / 180.0;
  return {R * lambda, R * std::log(std::tan(kPi / 4.0 + phi / 2.0))};
}

std::array<double, 2> MercatorTransform::Inverse(const std::array<double, 2>& xy) const {
  const double lon = xy[0] / R * 180.0 / kPi;
  const double lat = (2.0 * std::atan(std::exp(xy[1] / R)) - kPi / 2.0) * 180.0 / kPi;
  return {lon, lat};
}

float roundTwoDecimals(float v) {
  if (!std::isfinite(v)) return v;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  if (res.ec != std::errc()) return v;
  float out = v;
  std::from_chars(buf, res.ptr, out);
  return out;
}

}  // namespace Tilvar
