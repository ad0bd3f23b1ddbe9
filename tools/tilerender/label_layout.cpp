/*
 * Turns place names into outlines and picks, for each requested zoom, which are drawn and where.
 * layoutText ranks the places once, then shapes each name at the size for the zoom and keeps it
 * only if its box is clear of the labels kept before it. Shaper holds the cairo state that this
 * shaping reuses, and appendShape later replays a stored outline into a drawing context.
 */
#include "tools/tilerender/label_layout.h"

#include <algorithm>
#include <cmath>

namespace tvtools::tiles {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr double kPadding = 3.0;  // free space kept around each label, in pixels

class Shaper {
 public:
  Shaper() {
    // An unbounded surface: on a small image surface cairo leaves out the outlines
    // of glyphs that fall outside it.
    surface_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
    cr_ = cairo_create(surface_);
    regular_ = cairo_toy_font_face_create(kFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    bold_ = cairo_toy_font_face_create(kFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    italic_ = cairo_toy_font_face_create(kFamily, CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_NORMAL);
  }
  ~Shaper() {
    cairo_font_face_destroy(regular_);
    cairo_font_face_destroy(bold_);
    cairo_font_face_destroy(italic_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // A copy would destroy the same cairo objects a second time.
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Italic wins over bold, as there is no bold italic face.
  TextShape shape(const std::string& text, double size, bool bold, bool italic) {
    cairo_set_font_face(cr_, italic ? italic_ : (bold ? bold_ : regular_));
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, text.c_str(), &ext);
    TextShape s;
    s.advance = ext.x_advance;
    s.width = ext.width;
    s.height = ext.height;
    s.xBearing = ext.x_bearing;
    s.yBearing = ext.y_bearing;
    cairo_new_path(cr_);
    cairo_move_to(cr_, 0, 0);
    cairo_text_path(cr_, text.c_str());
    cairo_path_t* p = cairo_copy_path(cr_);
    // On failure the path stays empty, which appendShape skips.
    if (p->status == CAIRO_STATUS_SUCCESS) s.path.assign(p->data, p->data + p->num_data);
    cairo_path_destroy(p);
    cairo_new_path(cr_);
    return s;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  cairo_font_face_t* regular_;
  cairo_font_face_t* bold_;
  cairo_font_face_t* italic_;
};

}  // namespace

void appendShape(cairo_t* cr, const TextShape& s, double x, double y) {
  if (s.path.empty()) return;
  cairo_path_t p{CAIRO_STATUS_SUCCESS, const_cast<cairo_path_data_t*>(s.path.data()),
                 static_cast<int>(s.path.size())};
  // The current path is not part of cairo's saved state, so the restore undoes the translation but
  // keeps the appended outline.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_append_path(cr, &p);
  cairo_restore(cr);
}

MapText layoutText(const std::vector<PlaceFeature>& places, const std::vector<int>& zooms) {
  Shaper shaper;
  MapText out;
  int maxZoom = 0;
  for (int z : zooms) maxZoom = std::max(maxZoom, z);
  out.labels.resize(static_cast<size_t>(maxZoom) + 1);

  // Bigger places first; ties by name and id so the result never depends on the
  // order of the input.
  std::vector<const PlaceFeature*> order;
  for (const PlaceFeature& p : places) order.push_back(&p);
  std::sort(order.begin(), order.end(), [](const PlaceFeature* a, const PlaceFeature* b) {
    if (a->kind != b->kind) return a->kind < b->kind;
    if (a->name != b->name) return a->name < b->name;
    return a->id < b->id;
  });

  for (int z : zooms) {
    const double scale = std::ldexp(1.0, z);
    std::vector<Label>& placed = out.labels[static_cast<size_t>(z)];
    for (const PlaceFeature* p : order) {
      const PlaceStyle& st = placeStyle(p->kind);
      if (z < st.minZoom) continue;
      Label l;
      l.kind = p->kind;
      l.shape = shaper.shape(p->name, labelSize(p->kind, z), st.bold, st.italic);
      const TextShape& s = l.shape;
      const double cx = p->at.x * scale, cy = p->at.y * scale;
      // The ink, not the text origin, is centred on the place. With cx 100, width 40 and xBearing
      // 2 the origin goes to 78, the ink runs from 80 to 120 and the padded box from 77 to 123.
      l.originX = cx - s.width / 2 - s.xBearing;
      l.originY = cy - s.height / 2 - s.yBearing;
      l.box.x0 = cx - s.width / 2 - kPadding;
      l.box.x1 = cx + s.width / 2 + kPadding;
      l.box.y0 = cy - s.height / 2 - kPadding;
      l.box.y1 = cy + s.height / 2 + kPadding;
      // First come, first kept: a name that clashes is dropped for this zoom only and is tried
      // afresh at the others.
      const bool clash = std::any_of(placed.begin(), placed.end(),
                                     [&](const Label& o) { return o.box.intersects(l.box); });
      if (!clash) placed.push_back(std::move(l));
    }
  }
  return out;
}

}  // namespace tvtools::tiles
