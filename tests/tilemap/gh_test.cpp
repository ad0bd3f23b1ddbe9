// ctest-label: map
#include "tilemap/gh.h"
#include "routing/distance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using Tilvar::GH;

namespace {

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

struct TileCase {
  double lon, lat;
  int zoom, x, y;
};

struct DistCase {
  float lat1, lon1, lat2, lon2, metres;
};

}  // namespace

TEST(GeoMaths, ConstantsHaveTheirBits) {
  EXPECT_EQ(bits(GH::DegToRadF), 0x3C8EFA35u);
  EXPECT_EQ(static_cast<double>(GH::MetersPerInch), 0.02539999969303608);
  EXPECT_EQ(GH::EarthCircumference, 2 * 3.141592653589793 * 6378137.0);
}

TEST(GeoMaths, PointToTile) {
  const TileCase cases[] = {
      {0, 0, 0, 0, 0},
      {180, 0, 3, 8, 4},  // one column past the last
      {10, 60, 12, 2161, 1189},
      {-180, 85.0511, 5, 0, 0},
      {0, 89, 4, 8, -4},    // north of the Mercator world: a row above the grid
      {0, -89, 4, 8, 20},   // south of it: a row below the grid
      {0, 86, 4, 8, 0},     // just north of it: truncation toward zero gives row 0
  };
  for (const auto& c : cases) {
    auto t = GH::WGS84ToTile(c.lon, c.lat, c.zoom);
    EXPECT_EQ(t[0], c.x) << c.lon << " " << c.lat << " z" << c.zoom;
    EXPECT_EQ(t[1], c.y) << c.lon << " " << c.lat << " z" << c.zoom;
  }
}

TEST(GeoMaths, PointToTileNeverTrapsOnBadInput) {
  auto t = GH::WGS84ToTile(NAN, NAN, 12);
  EXPECT_EQ(t[0], INT_MIN);
  EXPECT_EQ(t[1], INT_MIN);
  auto huge = GH::WGS84ToTile(1e300, 0, 12);
  EXPECT_EQ(huge[0], INT_MIN);
}

TEST(GeoMaths, TileCornersShareTheirBuffers) {
  for (int z : {0, 1, 7, 12, 18}) {
    GH::pm = {123, 456};
    const auto& r = GH::TileToWGS84(0, 0, z, false);
    EXPECT_EQ(&r, &GH::pp);
    EXPECT_DOUBLE_EQ(r[0], -180.0);
    EXPECT_NEAR(r[1], 85.0511287798066, 1e-12);
    EXPECT_EQ(GH::pm[0], 123);  // untouched without mi
    EXPECT_EQ(GH::pm[1], 456);
  }
  const auto& first = GH::TileToWGS84(2048, 1400, 12, true);
  EXPECT_DOUBLE_EQ(GH::pm[0], 2049.0 / 4096 * 360 - 180);
  EXPECT_LT(GH::pm[1], GH::pp[1]);
  GH::TileToWGS84(0, 0, 3, false);
  EXPECT_DOUBLE_EQ(first[0], -180.0);  // the first result now holds the second call's values
}

TEST(GeoMaths, Scales) {
  EXPECT_EQ(GH::MetersPerPixel(0, 18), 0.5971643f);
  EXPECT_EQ(GH::MetersPerPixel(0, 0), 156543.03f);
  EXPECT_EQ(GH::OsmZoomLevelToMapScale(0, 0, 256, 72), 443744032.0f);
  EXPECT_NEAR(GH::OsmZoomLevelToMapScale(0, 0, 256, 72) / 20000.0f, 22187.2f, 0.002f);
  for (int z = 1; z <= 18; ++z) {
    EXPECT_EQ(GH::MetersPerPixel(0, static_cast<float>(z)), GH::MetersPerPixel(0, 0) / std::exp2f(z)) << z;
  }
}

TEST(GeoMaths, Distances) {
  const DistCase cases[] = {
      {60, 10, 61, 10, 111195.086f},
      {60, 10, 60, 11, 55597.008f},
      {60, 10, 60, 10, 0.0f},
      {-33.9f, 18.4f, -33.9f, 18.4f, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bits(GH::CalcDistance(c.lat1, c.lon1, c.lat2, c.lon2)), bits(c.metres))
        << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2 << " gives "
        << GH::CalcDistance(c.lat1, c.lon1, c.lat2, c.lon2);
  // The map's distance is the router's, bit for bit (the route lengths and the
  // list distances of the same points agree).
  for (const auto& c : cases)
    EXPECT_EQ(bits(GH::CalcDistance(c.lat1, c.lon1, c.lat2, c.lon2)),
              bits(DistanceHelpers::CalcDistanceH(c.lat1, c.lon1, c.lat2, c.lon2)));
}
