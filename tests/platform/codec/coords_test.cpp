// ctest-label: net
#include "platform/codec/coords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A spherical Mercator system on one line (the map's own text is checked with the
// map, in tests/tilemap/map_projection_test.cpp).
const char* kMercatorWkt =
    "PROJCS[\"WGS84 / Simple Mercator\",GEOGCS[\"WGS 84\",DATUM[\"World Geodetic System 1984\","
    "SPHEROID[\"WGS 84\",6378137.0,298.257223563,AUTHORITY[\"EPSG\",\"7030\"]],AUTHORITY[\"EPSG\",\"6326\"]],"
    "PRIMEM[\"Greenwich\",0.0,AUTHORITY[\"EPSG\",\"8901\"]],UNIT[\"degree\",0.017453292519943295],"
    "AXIS[\"Longitude\",EAST],AXIS[\"Latitude\",NORTH],AUTHORITY[\"EPSG\",\"4326\"]],"
    "PROJECTION[\"Mercator_1SP\"],PARAMETER[\"semi_minor\",6378137.0],PARAMETER[\"latitude_of_origin\",0.0],"
    "PARAMETER[\"central_meridian\",0.0],PARAMETER[\"scale_factor\",1.0],PARAMETER[\"false_easting\",0.0],"
    "PARAMETER[\"false_northing\",0.0],UNIT[\"m\",1.0],AXIS[\"x\",EAST],AXIS[\"y\",NORTH],"
    "AUTHORITY[\"EPSG\",\"900913\"]]";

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
