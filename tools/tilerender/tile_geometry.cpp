/*
 * Converts positions to world pixels, works out which tiles a box touches, and clips and measures
 * shapes. World pixels follow the Web Mercator projection with y growing southward, so orientation
 * tests flip a sign to match the map. The clipping functions take one pair of limits for both axes
 * and therefore cut to a square.
 */
#include "tools/tilerender/tile_geometry.h"

#include <algorithm>
#include <cmath>

namespace tvtools::tiles {

Pt lonLatToWorld(double lon, double lat) {
  // The projection runs to infinity at the poles, so the latitude is limited before the logarithm.
  // Longitude is not limited.
  lat = std::clamp(lat, -kMaxLatitude, kMaxLatitude);
  const double phi = lat * M_PI / 180.0;
  const double x = (lon + 180.0) / 360.0 * kWorldSize;
  const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) * 0.5 * kWorldSize;
  return {x, y};
}

// Tile limits are inclusive. At zoom 2 a box from a quarter to half of the world's width gives
// floor(1) = 1 and ceil(2) - 1 = 1, so just column 1. An empty box returns the default range.
TileRange tilesCovering(const BBox& world, int zoom) {
  TileRange r;
  if (world.empty()) return r;
  const double n = std::ldexp(1.0, zoom);
  const double f = n / kWorldSize;
  const int last = static_cast<int>(n) - 1;
  auto lo = [&](double v) { return std::clamp(static_cast<int>(std::floor(v * f)), 0, last); };
  // A box edge lying exactly on a tile border does not pull in the next tile.
  auto hi = [&](double v, int low) {
    int t = static_cast<int>(std::ceil(v * f)) - 1;
    // A box of no width on a tile border would end one tile before it starts; the low tile is the
    // floor.
    return std::clamp(std::max(t, low), 0, last);
  };
  r.x0 = lo(world.x0);
  r.y0 = lo(world.y0);
  r.x1 = hi(world.x1, r.x0);
  r.y1 = hi(world.y1, r.y0);
  return r;
}

BBox tileBox(int zoom, int x, int y) {
  const double s = kWorldSize / std::ldexp(1.0, zoom);
  BBox b;
  b.x0 = x * s;
  b.y0 = y * s;
  b.x1 = (x + 1) * s;
  b.y1 = (y + 1) * s;
  return b;
}

// The offsets are the tile's corner in pixels of the zoom: tile x 5 gives 1280.
TileTransform::TileTransform(int zoom, int x, int y) {
  scale = std::ldexp(1.0, zoom);
  ox = x * 256.0;
  oy = y * 256.0;
}

namespace {

// One Sutherland-Hodgman pass against the half plane given by `inside` and the
// crossing `cut`.
template <typename Inside, typename Cut>
void clipPass(const Ring& in, Ring& out, Inside inside, Cut cut) {
  out.clear();
  const size_t n = in.size();
  if (n == 0) return;
  // Starting from the last point includes the edge that closes the ring.
  Pt prev = in[n - 1];
  bool prevIn = inside(prev);
  for (size_t i = 0; i < n; ++i) {
    const Pt& cur = in[i];
    const bool curIn = inside(cur);
    if (curIn) {
      if (!prevIn) out.push_back(cut(prev, cur));
      out.push_back(cur);
    } else if (prevIn) {
      out.push_back(cut(prev, cur));
    }
    prev = cur;
    prevIn = curIn;
  }
}

// Called only for points on opposite sides of the cut, so the divisor is not zero.
Pt cutX(const Pt& a, const Pt& b, double x) {
  const double t = (x - a.x) / (b.x - a.x);
  return {x, a.y + (b.y - a.y) * t};
}
Pt cutY(const Pt& a, const Pt& b, double y) {
  const double t = (y - a.y) / (b.y - a.y);
  return {a.x + (b.x - a.x) * t, y};
}

}  // namespace

// Each pass clears its output before reading, so the two buffers alternate.
void clipRing(const Ring& in, double lo, double hi, Ring& out) {
  Ring a, b;
  clipPass(in, a, [&](const Pt& p) { return p.x >= lo; }, [&](const Pt& p, const Pt& q) { return cutX(p, q, lo); });
  clipPass(a, b, [&](const Pt& p) { return p.x <= hi; }, [&](const Pt& p, const Pt& q) { return cutX(p, q, hi); });
  clipPass(b, a, [&](const Pt& p) { return p.y >= lo; }, [&](const Pt& p, const Pt& q) { return cutY(p, q, lo); });
  clipPass(a, out, [&](const Pt& p) { return p.y <= hi; }, [&](const Pt& p, const Pt& q) { return cutY(p, q, hi); });
}

// Each visible piece is stored with its distance from the start of the uncut line. With limits 0
// and 256, a segment from (-64, 10) to (192, 10) enters at t0 = 0.25, so its piece starts at (0,
// 10) with distance 64.
void clipLine(const std::vector<Pt>& in, double lo, double hi,
              std::vector<std::vector<Pt>>& out, std::vector<double>& startDistance) {
  double along = 0;
  bool open = false;
  for (size_t i = 0; i + 1 < in.size(); ++i) {
    Pt a = in[i], b = in[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Liang-Barsky on the segment.
    double t0 = 0, t1 = 1;
    bool visible = true;
    auto edge = [&](double p, double q) {
      // The segment runs parallel to this edge: it is wholly inside or wholly outside.
      if (p == 0) {
        if (q < 0) visible = false;
        return;
      }
      const double r = q / p;
      if (p < 0) {
        if (r > t1) visible = false;
        else if (r > t0) t0 = r;
      } else {
        if (r < t0) visible = false;
        else if (r < t1) t1 = r;
      }
    };
    edge(-dx, a.x - lo);
    if (visible) edge(dx, hi - a.x);
    if (visible) edge(-dy, a.y - lo);
    if (visible) edge(dy, hi - a.y);
    if (!visible) {
      open = false;
    } else {
      const Pt p0{a.x + dx * t0, a.y + dy * t0};
      const Pt p1{a.x + dx * t1, a.y + dy * t1};
      // A new piece starts after a gap or when the segment enters from outside; otherwise the last
      // piece grows.
      if (!open || t0 > 0) {
        out.push_back({p0});
        startDistance.push_back(along + len * t0);
      }
      out.back().push_back(p1);
      open = t1 >= 1;
    }
    // Hidden segments count too, which keeps later distances true.
    along += len;
  }
}

int windingNumber(const std::vector<Ring>& rings, const Pt& p) {
  // The usual crossing count, done with y pointing south; that mirrors the map, so
  // the sign is turned at the end.
  int w = 0;
  for (const Ring& r : rings) {
    const size_t n = r.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Pt& a = r[j];
      const Pt& b = r[i];
      const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
      // One end counts as on the line and the other does not, so a vertex level with the point is
      // not counted twice.
      if (a.y <= p.y) {
        if (b.y > p.y && cross > 0) ++w;
      } else if (b.y <= p.y && cross < 0) {
        --w;
      }
    }
  }
  return -w;
}

// Twice the area, positive for rings counter-clockwise on the map: (0,0), (0,1), (1,1), (1,0)
// gives 2.
double signedArea2(const Ring& r) {
  double s = 0;
  const size_t n = r.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    // y grows southward in world pixels, so flip it for the map's orientation.
    s += r[j].x * (-r[i].y) - r[i].x * (-r[j].y);
  }
  return s;
}

}  // namespace tvtools::tiles
