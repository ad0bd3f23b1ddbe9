// ctest-label: net
// The map's own projection text, read by the platform's coordinate transform, gives
// the closed spherical Mercator formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/codec/coords.h"
#include "tilemap/map.h"

namespace {

// The map's projected system, exactly as the map holds it.
const std::string& kMapWkt = Tilvar::Map::wktEPSG;

constexpr double R = 6378137.0;
constexpr double kPi = 3.14159265358979323846;

TEST(CoordinatesTest, MapWktGivesTheClosedSphericalFormulas) {
  std::string err;
  auto t = plat::codec::CoordinateTransform::fromWkt(kMapWkt, &err);
  ASSERT_TRUE(t) << err;
  EXPECT_EQ(t->name(), "WGS84 / Simple Mercator");
  const double points[5][2] = {{0, 0}, {24.9384, 37.4467}, {-179.5, -85.0}, {7.4246, 43.7384}, {120.0, 60.0}};
  for (auto& p : points) {
    double lam = p[0] * kPi / 180.0, phi = p[1] * kPi / 180.0;
    double x = R * lam, y = R * std::log(std::tan(kPi / 4 + phi / 2));
    auto xy = t->forward(p[0], p[1]);
    EXPECT_NEAR(xy[0], x, 1e-6) << p[0] << "," << p[1];
    EXPECT_NEAR(xy[1], y, 1e-6) << p[0] << "," << p[1];
    auto back = t->inverse(xy);
    EXPECT_NEAR(back[0], p[0], 1e-9);
    EXPECT_NEAR(back[1], p[1], 1e-9);
  }
}

}  // namespace
