// Geometry of the tile renderer: positions in "world pixels" (spherical Mercator
// scaled so that the whole world is 256 x 256 at zoom 0, x east, y south), tile
// ranges of the slippy-map scheme, and clipping of rings and lines to a tile.
#pragma once

#include <cstdint>
#include <vector>

namespace tvtools::tiles {

struct Pt { double x = 0, y = 0; };
using Ring = std::vector<Pt>;

struct BBox {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void add(const Pt& p) {
    if (p.x < x0) x0 = p.x;
    if (p.y < y0) y0 = p.y;
    if (p.x > x1) x1 = p.x;
    if (p.y > y1) y1 = p.y;
  }
  void add(const BBox& b) {
    if (b.x0 < x0) x0 = b.x0;
    if (b.y0 < y0) y0 = b.y0;
    if (b.x1 > x1) x1 = b.x1;
    if (b.y1 > y1) y1 = b.y1;
  }
  bool empty() const { return x0 > x1 || y0 > y1; }
  bool intersects(const BBox& b) const { return !(b.x0 > x1 || b.x1 < x0 || b.y0 > y1 || b.y1 < y0); }
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

inline constexpr double kWorldSize = 256.0;
// Mercator's usable latitude range (the square world).
inline constexpr double kMaxLatitude = 85.05112877980659;

// WGS 84 degrees to world pixels at zoom 0.
Pt lonLatToWorld(double lon, double lat);

// The tile columns and rows of zoom z that cover a box of world pixels, clamped to
// the world. Empty (x1 < x0) when the box is.
struct TileRange { int x0 = 0, y0 = 0, x1 = -1, y1 = -1; };
TileRange tilesCovering(const BBox& world, int zoom);

// The box of tile (z, x, y) in world pixels.
BBox tileBox(int zoom, int x, int y);

// Maps world pixels onto the pixels of one tile at its zoom.
struct TileTransform {
  double scale = 1, ox = 0, oy = 0;
  TileTransform(int zoom, int x, int y);
  Pt apply(const Pt& p) const { return {p.x * scale - ox, p.y * scale - oy}; }
};

// Clips a closed ring (already in tile pixels) to the rectangle [lo, hi] on both
// axes. The result fills the same inside part of the rectangle; it may carry edges
// along the rectangle's border, which is why callers clip to a margin outside the
// visible tile.
void clipRing(const Ring& in, double lo, double hi, Ring& out);

// Clips a line (in tile pixels) to the rectangle [lo, hi]; appends the visible
// pieces to `out` and, for each piece, the distance along the whole line at which
// it starts (dashes stay in step across tiles).
void clipLine(const std::vector<Pt>& in, double lo, double hi,
              std::vector<std::vector<Pt>>& out, std::vector<double>& startDistance);

// Winding number of a point over a set of rings, counter-clockwise rings on the map
// counting +1 and clockwise ones -1.
int windingNumber(const std::vector<Ring>& rings, const Pt& p);

// Twice the signed area with y pointing north (positive: counter-clockwise on a map).
double signedArea2(const Ring& r);

}  // namespace tvtools::tiles
