// ctest-label: pack
// link-libraries: tv_geodistance
// The router's edge-length distance gives, bit for bit, the figures the package
// builder has always written into the road graph: a changed rounding or a fused
// multiply-add would move the last bits and the stored lengths would disagree with
// what the router adds up.
#include "routing/distance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

TEST(RouteDistance, MatchesTheRoadGraphsStoredFiguresBitForBit) {
  struct Case {
    float lat1, lon1, lat2, lon2;
    uint32_t bits;   // the float's bits
    float metres;    // the same, readable
  } cases[] = {
      {43.7384f, 7.4246f, 43.7396f, 7.4278f, 0x4390de15u, 289.735016f},    // a street in the sample
      {43.7347f, 7.4236f, 43.7347f, 7.4236f, 0x00000000u, 0.0f},           // one point
      {43.73f, 7.41f, 43.75f, 7.44f, 0x454cf6d3u, 3279.42651f},            // across the extract
      {0.0f, 0.0f, 0.0f, 1.0f, 0x47d92d8bu, 111195.086f},                  // a degree on the equator
      {37.9838f, 23.7275f, 36.3932f, 25.4615f, 0x4864c18du, 234246.203f},  // a ferry's length
      {-33.8688f, 151.2093f, 51.5074f, -0.1278f, 0x4b81a755u, 16993962.0f},  // far apart
  };
  for (const Case& c : cases) {
    const float d = routing::routeDistance(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_EQ(bitsOf(d), c.bits) << d;
    EXPECT_FLOAT_EQ(d, c.metres);
    // The router measures with the same function under its own name.
    EXPECT_EQ(bitsOf(DistanceHelpers::CalcDistanceH(c.lat1, c.lon1, c.lat2, c.lon2)), c.bits);
    // The same length in both directions.
    EXPECT_EQ(bitsOf(routing::routeDistance(c.lat2, c.lon2, c.lat1, c.lon1)), c.bits);
  }
}
