// ctest-label: net
#include "platform/codec/coords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A Mercator system on the WGS 84 ellipsoid (the map's own spherical text is
// checked with the map, in tests/tilemap/map_projection_test.cpp).
const char* kMercatorWkt =
    "PROJCS[\"Mercator\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
    "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Mercator_1SP\"],"
    "PARAMETER[\"central_meridian\",0],PARAMETER[\"scale_factor\",1],PARAMETER[\"false_easting\",0],"
    "PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]";

TEST(CoordinatesTest, BadDefinitionsAndInputsAreValues) {
  std::string err;
  EXPECT_FALSE(plat::codec::CoordinateTransform::fromWkt("PROJCS[broken", &err));
  EXPECT_NE(err, "");
  // A geographic system is not a projection.
  EXPECT_FALSE(plat::codec::CoordinateTransform::fromWkt(
      "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]",
      &err));
  auto t = plat::codec::CoordinateTransform::fromWkt(kMercatorWkt);
  ASSERT_TRUE(t);
  EXPECT_TRUE(std::isnan(t->forward(NAN, 10)[0]));
  EXPECT_TRUE(std::isnan(t->inverse(INFINITY, 0)[0]));
}

}  // namespace
