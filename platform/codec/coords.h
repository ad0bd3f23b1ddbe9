// Coordinate transforms between WGS 84 {lon, lat} in degrees and a projected
// system given as OGC well-known text (the map's spherical Mercator).
//
// PROJ parses the definition. The map's text puts a "semi_minor" parameter equal to
// the semi-major axis into its projection, which makes the figure a sphere; PROJ
// warns about that parameter and would otherwise project on the WGS 84 ellipsoid, so
// a Mercator definition is rebuilt from the parsed parameters with the figure the
// text asks for and then run by PROJ. For the map's text the results are the closed
// spherical formulas x = R*lon, y = R*ln(tan(pi/4 + lat/2)), R = 6378137.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace plat::codec {

class CoordinateTransform {
 public:
  // Parses `wkt` and builds the forward and inverse transforms. Returns null with a
  // message in `error` when the text does not parse or is not a projected system.
  static std::unique_ptr<CoordinateTransform> fromWkt(std::string_view wkt, std::string* error = nullptr);
  ~CoordinateTransform();
  CoordinateTransform(const CoordinateTransform&) = delete;
  CoordinateTransform& operator=(const CoordinateTransform&) = delete;

  // {lon, lat} degrees -> {x, y} metres. Non-finite input or a failed transform gives
  // NaN components.
  std::array<double, 2> forward(double lon, double lat) const;
  std::array<double, 2> forward(const std::array<double, 2>& lonLat) const { return forward(lonLat[0], lonLat[1]); }
  // {x, y} metres -> {lon, lat} degrees.
  std::array<double, 2> inverse(double x, double y) const;
  std::array<double, 2> inverse(const std::array<double, 2>& xy) const { return inverse(xy[0], xy[1]); }

  // The name of the projected system ("WGS84 / Simple Mercator") and the PROJ
  // definition that runs the transform.
  const std::string& name() const { return name_; }
  const std::string& definition() const { return definition_; }

 private:
  struct Impl;
  explicit CoordinateTransform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::string definition_;
};

}  // namespace plat::codec
