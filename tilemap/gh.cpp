#include "tilemap/gh.h"

#include <climits>
#include <cmath>

#include "routing/distance.h"

namespace Tilvar {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRadToDeg = 57.29577951308232;

// Truncation toward zero; values that do not fit (and NaN) give INT_MIN.
int truncToInt(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
  return static_cast<int>(v);
}

double tileLon(int tile_x, double s) { return tile_x / s * 360.0 - 180.0; }

double tileLat(int tile_y, double s) {
  return std::atan(std::sinh(tile_y * (-2.0 * kPi) / s + kPi)) * kRadToDeg;
}

}  // namespace

std::array<int, 2> GH::WGS84ToTile(double lon, double lat, int zoom) {
  // 1 << 31 is the most negative int, as the original shift gives.
  const double n = static_cast<double>(static_cast<int>(1u << (zoom & 31)));
  const int x = truncToInt((lon + 180.0) / 360.0 * n);
  const double phi = lat * kPi / 180.0;
  const int y = truncToInt(n * 0.5 * (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / kPi));
  return {x, y};
}

const std::array<double, 2>& GH::TileToWGS84(int tile_x, int tile_y, int zoom, bool mi) {
  const double s = std::pow(2.0, zoom);
  pp[0] = tileLon(tile_x, s);
  pp[1] = tileLat(tile_y, s);
  if (mi) {
    pm[0] = tileLon(tile_x + 1, s);
    pm[1] = tileLat(tile_y + 1, s);
  }
  return pp;
}

float GH::MetersPerPixel(float latitude, float zoomLevel) {
  const float r = latitude * DegToRadF;
  const float e = zoomLevel + 8.0f;
  return static_cast<float>(EarthCircumference * std::cos(static_cast<double>(r)) /
                            std::pow(2.0, static_cast<double>(e)));
}

float GH::OsmZoomLevelToMapScale(float zoomLevel, float latitude, float tileSize, float ppi) {
  const float r = latitude * DegToRadF;
  const double v = EarthCircumference * std::cos(static_cast<double>(r)) * static_cast<double>(ppi) /
                   std::pow(2.0, static_cast<double>(zoomLevel)) / static_cast<double>(tileSize) /
                   static_cast<double>(MetersPerInch);
  return static_cast<float>(v);
}

float GH::CalcDistance(float lat1, float lon1, float lat2, float lon2) {
  // The router's distance (routing/distance.h): one function for the map, the
  // point lists and the road graph, so the same two points give the same metres.
  return DistanceHelpers::CalcDistanceH(lat1, lon1, lat2, lon2);
}

}  // namespace Tilvar
