/*
 * Works on plain degrees: distances on a sphere, boxes around a point, and two polygon routines
 * that treat latitude and longitude as flat coordinates.
 */
#include "tools/common/geo.h"

#include <cmath>

namespace tvtools {

double distanceMetres(double lat1, double lon1, double lat2, double lon2) {
  const double k = M_PI / 180.0;
  const double s1 = std::sin((lat2 - lat1) * k / 2);
  const double s2 = std::sin((lon2 - lon1) * k / 2);
  // Rounding can lift this a hair above 1 for opposite points, where asin would give NaN, hence
  // the fmin below.
  const double a = s1 * s1 + std::cos(lat1 * k) * std::cos(lat2 * k) * s2 * s2;
  return 2 * std::asin(std::sqrt(std::fmin(1.0, a))) * 6371009.0;
}

Box boxAround(double lat, double lon, double metres) {
  const double dLat = metres / 111195.0;
  // The floor of 0.01 keeps the division finite at the poles, where the cosine reaches 0.
  const double dLon = metres / (111195.0 * std::fmax(0.01, std::cos(lat * M_PI / 180.0)));
  Box b;
  b.extend(lat - dLat, lon - dLon);
  b.extend(lat + dLat, lon + dLon);
  return b;
}

bool insideRing(const std::vector<LatLon>& ring, double lat, double lon) {
  bool in = false;
  const size_t n = ring.size();
  for (size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++) {
    const LatLon& a = ring[i];
    const LatLon& b = ring[j];
    // Counts an edge only if its ends lie on different sides of lat, so level edges drop out and
    // the division below never meets a zero. The repeated point of a closed ring adds no crossing
    // either.
    if ((a.lat > lat) != (b.lat > lat)) {
      const double x = (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon;
      if (lon < x) in = !in;
    }
  }
  return in;
}

LatLon ringCentroid(const std::vector<LatLon>& ring) {
  LatLon mean;
  if (ring.empty()) return mean;
  for (const LatLon& p : ring) {
    mean.lat += p.lat;
    mean.lon += p.lon;
  }
  mean.lat /= static_cast<double>(ring.size());
  mean.lon /= static_cast<double>(ring.size());
  // Shoelace formula around the mean (keeps the numbers small).
  double a2 = 0, cx = 0, cy = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const LatLon& p = ring[i];
    const LatLon& q = ring[(i + 1) % n];
    const double x0 = p.lon - mean.lon, y0 = p.lat - mean.lat;
    const double x1 = q.lon - mean.lon, y1 = q.lat - mean.lat;
    const double cr = x0 * y1 - x1 * y0;
    a2 += cr;
    cx += (x0 + x1) * cr;
    cy += (y0 + y1) * cr;
  }
  // Twice the signed area; near zero the ring is a line or a point and the division would blow up.
  // Winding direction does not matter, as cx, cy and a2 change sign together.
  if (std::fabs(a2) < 1e-14) return mean;
  return {mean.lat + cy / (3 * a2), mean.lon + cx / (3 * a2)};
}

}  // namespace tvtools
