// The great-circle distance of routing, in metres: single-precision haversine on a
// sphere of 6371009 m. The package builder sums it over an edge's points to write
// the edge lengths of the road graph, the router sums the same function over a
// route and measures its straight-line estimates with it, so both count the same
// metres. `DistanceHelpers::CalcDistanceH` is the one function; `routing::
// routeDistance` (the package builder's name) forwards to it unchanged.
//
// Precision is part of the contract: the sines and cosines are taken in double and
// rounded to float, the haversine sum is formed in float, the root and the arc
// sine in double rounded once, the doubling and the radius in float. Build with
// -ffp-contract=off (never fast-math): a fused multiply-add in the sum changes the
// last bits, and the stored lengths would no longer match what the router adds up.
// Arguments in degrees, latitude first; equal points give 0.
#pragma once

#include <cmath>

struct DistanceHelpers {
  static float CalcDistanceH(float lat1, float lon1, float lat2, float lon2) {
    const float k = 0.017453292f;  // degrees to radians
    const float dLat = (lat2 - lat1) * k / 2.0f;
    const float dLon = (lon2 - lon1) * k / 2.0f;
    const float s1 = static_cast<float>(std::sin(static_cast<double>(dLat)));
    const float s2 = static_cast<float>(std::sin(static_cast<double>(dLon)));
    const float c1 = static_cast<float>(std::cos(static_cast<double>(lat1 * k)));
    const float c2 = static_cast<float>(std::cos(static_cast<double>(lat2 * k)));
    const float a = s1 * s1 + c1 * c2 * s2 * s2;
    const float c = static_cast<float>(std::asin(std::sqrt(static_cast<double>(a))));
    return 2.0f * c * 6371009.0f;
  }
};

namespace routing {

inline float routeDistance(float lat1, float lon1, float lat2, float lon2) {
  return DistanceHelpers::CalcDistanceH(lat1, lon1, lat2, lon2);
}

}  // namespace routing
