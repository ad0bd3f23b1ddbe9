/*
 * Paints a tile back to front: sea and land, areas, water lines, road edges, road surfaces, then
 * labels. Shapes are first tested by bounding box in world pixels, then projected to tile pixels,
 * clipped to a margin around the tile and handed to cairo as paths. Each call has its own surface
 * and context; what calls share is the read-only map data and a mutex-guarded cache of PNGs for
 * single-colour tiles.
 */
#include "tools/tilerender/tile_painter.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "tools/tilerender/tile_png.h"
#include "tools/tilerender/tile_style.h"

namespace tvtools::tiles {

namespace {

constexpr int kSize = 256;
constexpr double kMargin = 40.0;  // geometry is clipped this far outside the tile
// Clipping keeps -40 to 296 on both axes, so the artificial edges and line ends it creates fall
// outside the visible 0 to 256.
constexpr double kLo = -kMargin, kHi = kSize + kMargin;

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// Adds a clipped ring to the current path, leaving out points that would not move
// the outline by a visible amount.
void addRing(cairo_t* cr, const Ring& tileRing) {
  if (tileRing.size() < 3) return;
  cairo_move_to(cr, tileRing[0].x, tileRing[0].y);
  Pt last = tileRing[0];
  for (size_t i = 1; i < tileRing.size(); ++i) {
    const Pt& p = tileRing[i];
    // The distance is taken from the last point kept, not the previous one, so small steps add up:
    // with steps of 0.1 along x, the points at 0.1 and 0.2 are dropped and 0.3 is drawn.
    if (std::abs(p.x - last.x) < 0.25 && std::abs(p.y - last.y) < 0.25) continue;
    cairo_line_to(cr, p.x, p.y);
    last = p;
  }
  cairo_close_path(cr);
}

// Needs at least one point. Unlike a ring, an open line must keep its last point, or it would stop
// short of its true end.
void addLine(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_move_to(cr, pts[0].x, pts[0].y);
  Pt last = pts[0];
  for (size_t i = 1; i < pts.size(); ++i) {
    const Pt& p = pts[i];
    const bool end = i + 1 == pts.size();
    if (!end && std::abs(p.x - last.x) < 0.3 && std::abs(p.y - last.y) < 0.3) continue;
    cairo_line_to(cr, p.x, p.y);
    last = p;
  }
}

// The one colour of a tile whose pixels are all the same, or false.
bool uniformColor(cairo_surface_t* s, uint32_t* color) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  uint32_t first;
  std::memcpy(&first, data, 4);
  // The top byte of an RGB24 pixel is unused and its content undefined, so it is masked out of the
  // comparison.
  first &= 0x00ffffffu;
  for (int y = 0; y < kSize; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < kSize; ++x) {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      if ((v & 0x00ffffffu) != first) return false;
    }
  }
  *color = first;
  return true;
}

struct TileDraw {
  cairo_t* cr;
  int zoom;
  TileTransform tf;
  BBox world;  // the tile and its margin in world pixels

  void projectLine(const std::vector<Pt>& pts, std::vector<Pt>& out) const {
    out.clear();
    out.reserve(pts.size());
    for (const Pt& p : pts) out.push_back(tf.apply(p));
  }
};

// Kinds are drawn in enum order, so later ones cover earlier ones: a motorway lies over a minor
// road. One call draws either the water group or the road group, and for roads either the edges or
// the surfaces.
void drawLines(const TileDraw& td, const std::vector<LineFeature>& lines, bool water, bool casing) {
  cairo_t* cr = td.cr;
  std::vector<Pt> projected;
  std::vector<std::vector<Pt>> pieces;
  std::vector<double> starts;
  for (int k = 0; k < static_cast<int>(LineKind::Count); ++k) {
    const LineKind kind = static_cast<LineKind>(k);
    const LineStyle& st = lineStyle(kind);
    if (st.water != water || td.zoom < st.minZoom) continue;
    const bool dashed = st.dashOn > 0;
    if (casing && (!st.cased || dashed || td.zoom < st.casingZoom)) continue;
    for (const LineFeature& f : lines) {
      if (f.kind != kind || !f.box.intersects(td.world)) continue;
      if (casing && f.tunnel) continue;
      const double w = lineWidth(kind, td.zoom, f.link);
      td.projectLine(f.pts, projected);
      pieces.clear();
      starts.clear();
      clipLine(projected, kLo, kHi, pieces, starts);
      if (pieces.empty()) continue;
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr, dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
      if (casing) {
        setColor(cr, st.casing);
        // The edge is a wider stroke that the surface later covers except at its rim: a width of
        // 10 gives 13, leaving 1.5 pixels on each side.
        cairo_set_line_width(cr, w + std::max(1.2, w * 0.3));
      } else {
        setColor(cr, st.fill, f.tunnel ? 0.45 : 1.0);
        cairo_set_line_width(cr, w);
      }
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (dashed) {
          const double dashes[2] = {st.dashOn * w, st.dashOff * w};
          // The dash pattern resumes where the whole line has got to. With dashOn 4, dashOff 3 and
          // width 2 the period is 14, so a piece starting at distance 100 begins 2 pixels into a
          // dash.
          cairo_set_dash(cr, dashes, 2, std::fmod(starts[i], dashes[0] + dashes[1]));
        }
        addLine(cr, pieces[i]);
        cairo_stroke(cr);
      }
      // The dash setting stays in the context, so without this reset later solid strokes would be
      // dashed too.
      if (dashed) cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
}

}  // namespace

std::string TilePainter::render(int zoom, int x, int y) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  TileDraw td{cr, zoom, TileTransform(zoom, x, y), tileBox(zoom, x, y)};
  // Widens the box by the margin converted to world pixels, so that a wide line running just
  // outside the tile is still drawn where its stroke reaches in.
  const double toWorld = 1.0 / td.tf.scale;
  td.world.x0 -= kMargin * toWorld;
  td.world.y0 -= kMargin * toWorld;
  td.world.x1 += kMargin * toWorld;
  td.world.y1 += kMargin * toWorld;

  // Sea, then land (or land, then the sea enclosed by clockwise coastlines).
  const bool landFirst = land_.allLand || land_.base > 0;
  setColor(cr, landFirst ? kLandColor : kSeaColor);
  cairo_paint(cr);
  Ring tileRing, clipped;
  auto addClipped = [&](const Ring& ring) {
    tileRing.clear();
    tileRing.reserve(ring.size());
    for (const Pt& p : ring) tileRing.push_back(td.tf.apply(p));
    clipRing(tileRing, kLo, kHi, clipped);
    addRing(cr, clipped);
  };
  if (!land_.allLand) {
    // Clipping keeps each ring's direction, so the non-zero rule fills exactly the
    // points whose winding number differs from that of the open sea (or land).
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // All rings go into one path before the single fill, because the winding numbers must add up
    // across rings; filling them one by one would lose nested coastlines.
    for (size_t i = 0; i < land_.rings.size(); ++i) {
      if (land_.boxes[i].intersects(td.world)) addClipped(land_.rings[i]);
    }
    setColor(cr, landFirst ? kSeaColor : kLandColor);
    cairo_fill(cr);
  }

  // Land use, parks and water areas; areas smaller than a pixel are left out.
  for (const AreaFeature& a : data_.areas) {
    const AreaStyle& st = areaStyle(a.kind);
    if (zoom < st.minZoom || !a.box.intersects(td.world)) continue;
    // Both sides must be under a pixel, so a long, thin area is kept.
    if (a.box.width() * td.tf.scale < 1.0 && a.box.height() * td.tf.scale < 1.0) continue;
    // Even-odd lets inner rings cut holes whatever their direction. It has to be set here because
    // the coastline fill leaves the winding rule in the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const Ring& r : a.rings) addClipped(r);
    setColor(cr, st.fill);
    cairo_fill(cr);
  }

  // Waterways and ferries, then road edges, then road surfaces.
  drawLines(td, data_.lines, true, false);
  // All edges come before any surface, so where roads meet the surfaces join without an edge
  // running across.
  drawLines(td, data_.lines, false, true);
  drawLines(td, data_.lines, false, false);

  // Place names, with a light halo so they read over roads.
  const auto& labels = text_.labels;
  if (static_cast<size_t>(zoom) < labels.size()) {
    const double ox = td.tf.ox, oy = td.tf.oy;
    // Label boxes and origins are in pixels of the whole world at this zoom, so the tile's
    // rectangle is built in the same units. A label crossing a tile border is drawn in both tiles
    // at matching positions.
    BBox tilePx;
    tilePx.x0 = ox;
    tilePx.y0 = oy;
    tilePx.x1 = ox + kSize;
    tilePx.y1 = oy + kSize;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Label& l : labels[static_cast<size_t>(zoom)]) {
      if (!l.box.intersects(tilePx)) continue;
      cairo_new_path(cr);
      appendShape(cr, l.shape, l.originX - ox, l.originY - oy);
      cairo_set_line_width(cr, 3.0);
      setColor(cr, kHaloColor, 0.85);
      // The stroke is centred on the outline, so 1.5 of its 3 pixels lie outside the letters. The
      // path is kept for the fill, which covers the inner half.
      cairo_stroke_preserve(cr);
      setColor(cr, kLabelColor);
      cairo_fill(cr);
    }
  }

  std::string png;
  uint32_t color = 0;
  const bool plain = uniformColor(surface, &color);
  if (plain) {
    // The lock covers the lookup but not the encoding. Two threads may therefore encode the same
    // colour at once; their bytes are equal and emplace keeps the first.
    std::lock_guard<std::mutex> lock(plainMutex_);
    auto it = plain_.find(color);
    if (it != plain_.end()) png = it->second;
  }
  if (png.empty()) {
    cairo_surface_flush(surface);
    if (!encodeTilePng(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), png)) {
      png.clear();
    }
    if (plain && !png.empty()) {
      std::lock_guard<std::mutex> lock(plainMutex_);
      plain_.emplace(color, png);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace tvtools::tiles
