// Tile and Mercator arithmetic of the map, and the great-circle distance that the
// whole app uses.
//
// Tiles follow the XYZ scheme of web tile servers: 2^zoom x 2^zoom square tiles,
// tile (0, 0) at the north-west corner of the Mercator world, x growing eastward,
// y growing southward. Nothing is clamped or wrapped. The float results are
// computed with the exact mix of single and double precision that the map's scale
// figures and the distance labels are known by, so change no operation order here.
#pragma once

#include <array>

namespace Tilvar {

class GH {
 public:
  GH() = delete;

  // 2 pi * 6378137 m.
  static constexpr double EarthCircumference = 40075016.68557849;
  static constexpr float MetersPerInch = 0.0254f;
  // Degrees to radians in single precision (bits 0x3C8EFA35).
  static constexpr float DegToRadF = 0.017453292f;
  // Earth radius of the distance (the projection uses 6378137 m).
  static constexpr float DistanceEarthRadius = 6371009.0f;

  // Result buffers of TileToWGS84, shared by every caller and overwritten by the
  // next call: pp = north-west corner {lon, lat}, pm = south-east corner.
  static inline std::array<double, 2> pp{};
  static inline std::array<double, 2> pm{};

  // The tile {x, y} that contains (lon, lat) at `zoom`. Longitude 180 yields
  // x = 2^zoom; latitudes beyond +-85.0511 yield rows outside the grid. A value
  // that does not fit an int (NaN, huge) reads as INT_MIN, as the processor's
  // truncation gives.
  static std::array<int, 2> WGS84ToTile(double lon, double lat, int zoom);

  // Fills pp with the tile's north-west corner and, when `mi`, pm with its
  // south-east corner; returns pp (pm keeps its contents when `mi` is false).
  static const std::array<double, 2>& TileToWGS84(int tile_x, int tile_y, int zoom, bool mi);

  // Ground metres covered by one pixel of a 256-pixel tile.
  static float MetersPerPixel(float latitude, float zoomLevel);

  // Map-scale denominator of a screen of `ppi` pixels per inch.
  static float OsmZoomLevelToMapScale(float zoomLevel, float latitude, float tileSize, float ppi);

  // Haversine distance in metres on a sphere of 6371009 m (latitude first).
  static float CalcDistance(float lat1, float lon1, float lat2, float lon2);
};

}  // namespace Tilvar
