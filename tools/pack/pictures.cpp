/*
 * Draws pictures with cairo on an in-memory canvas, converts the pixels to plain RGBA and encodes
 * them as JPEG or PNG. The drawing helpers work on one cairo context whose source colour, font and
 * current path persist between calls, so the order of calls matters. Photos are layered from back
 * to front, with their variation drawn from a generator seeded by the photo's description, while
 * icons, menu pictures and backgrounds depend on their arguments alone.
 */
#include "tools/pack/pictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/codec/image.h"
#include "tools/common/rng.h"

namespace tvpack {

namespace {

// Channels run from 0 to 1, as cairo takes them.
struct Rgb {
  double r, g, b;
};
Rgb rgb(uint32_t c) { return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0}; }
// Linear blend: t = 0 gives `a`, t = 1 gives `b`. t is not clamped, so callers keep it between 0
// and 1.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
void source(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
// A vertical gradient from `top` at y0 to `bottom` at y1 as the source.
void gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

// Owns the surface and its context and releases both in the destructor, so it is passed by
// reference, as png() does.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h) {
    // A new ARGB32 surface starts fully transparent; whatever a picture leaves undrawn, such as an
    // icon's corners, stays so.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  cairo_t* cr() { return cr_; }
  // RGBA8 pixels, alpha un-premultiplied.
  plat::codec::Image image() {
    // Cairo may still hold pending drawing; it must be flushed before the pixel memory is read
    // directly.
    cairo_surface_flush(surface_);
    plat::codec::Image img;
    img.width = w_;
    img.height = h_;
    img.rgba.resize(static_cast<size_t>(w_) * h_ * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // Rows may be padded, so they are stepped by the stride and not by width times four.
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < h_; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < w_; ++x) {
        // An ARGB32 pixel is one 32-bit word in native byte order with alpha in the top byte, so
        // shifts work on any machine.
        const uint32_t p = row[x];
        const uint32_t a = p >> 24;
        uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // Cairo stores colours multiplied by alpha; this divides it out with rounding. Alpha 128
        // with red 64 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is skipped to avoid dividing by
        // zero, and 255 needs no change.
        if (a > 0 && a < 255) {
          r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
          g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
          b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        uint8_t* o = &img.rgba[(static_cast<size_t>(y) * w_ + x) * 4];
        o[0] = static_cast<uint8_t>(r);
        o[1] = static_cast<uint8_t>(g);
        o[2] = static_cast<uint8_t>(b);
        o[3] = static_cast<uint8_t>(a);
      }
    }
    return img;
  }

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Draws `text` centred at (cx, cy), shrunk to fit `maxWidth`.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Scales the font size by the overshoot: 200 wide at size 20 with a limit of 150 becomes size
  // 15. The extents are measured again because the placement below uses them.
  if (e.width > maxWidth && e.width > 0) {
    cairo_set_font_size(cr, size * maxWidth / e.width);
    cairo_text_extents(cr, text.c_str(), &e);
  }
  // Cairo starts text at the baseline origin, not at the corner of its ink, so the bearings are
  // subtracted. With cx = 100, width 40 and x_bearing 2 the origin is 78 and the ink spans 80 to
  // 120.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text.c_str());
}

// Only builds the path; the caller fills it. The new sub-path stops cairo from joining the first
// arc to an earlier point, and cairo itself adds the straight sides between the arcs.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

std::vector<uint8_t> png(Canvas& c) {
  std::vector<uint8_t> out;
  plat::codec::encodePng(c.image(), out);
  return out;
}

}  // namespace

std::vector<uint8_t> photoJpeg(const PhotoSpec& photo, int width, int height) {
  // Every draw advances the generator, so adding or moving one changes everything drawn after it.
  tvtools::Rng rng(photo.seed);
  Canvas c(width, height);
  cairo_t* cr = c.cr();
  const double W = width, H = height;
  const Rgb tint = rgb(photo.colour);
  // Sky.
  const double dusk = rng.uniform();
  const Rgb skyTop = mix({0.25, 0.5, 0.85}, {0.35, 0.3, 0.55}, dusk * 0.6);
  const Rgb skyLow = mix({0.75, 0.88, 0.97}, {0.98, 0.75, 0.5}, dusk * 0.7);
  gradient(cr, 0, H * 0.65, skyTop, skyLow);
  // Paints the whole canvas; below the gradient's end cairo continues the last colour, and the sea
  // then covers the part under the horizon.
  cairo_paint(cr);
  // Sun.
  source(cr, mix({1, 0.95, 0.7}, {1, 0.7, 0.4}, dusk), 0.9);
  cairo_arc(cr, rng.range(0.15, 0.85) * W, rng.range(0.1, 0.35) * H, rng.range(14, 26), 0, 2 * M_PI);
  cairo_fill(cr);
  const double horizon = H * rng.range(0.55, 0.68);
  // Sea.
  gradient(cr, horizon, H, {0.1, 0.45, 0.7}, {0.05, 0.25, 0.45});
  cairo_rectangle(cr, 0, horizon, W, H - horizon);
  cairo_fill(cr);
  // Hills behind the subject.
  const Rgb hill = mix({0.35, 0.5, 0.3}, {0.6, 0.55, 0.4}, rng.uniform());
  source(cr, hill);
  cairo_move_to(cr, 0, horizon);
  // Nine ridge points from edge to edge, 50 pixels apart at width 400. Scene 2 allows higher
  // hills, yet still below its peak, which rises at least 120.
  for (int i = 0; i <= 8; ++i) cairo_line_to(cr, W * i / 8, horizon - rng.range(10, photo.scene == 2 ? 110 : 45));
  cairo_line_to(cr, W, horizon);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Subject.
  const double cx = W * rng.range(0.35, 0.65);
  switch (photo.scene) {
    case 0: {  // white houses and a dome
      for (int i = 0; i < 5; ++i) {
        // Houses start 50 apart but can be up to 52 wide and are shifted by up to 8, so neighbours
        // may overlap, the later one in front. All stand on the same line, 20 below the horizon.
        const double x = cx - 120 + i * 50 + rng.range(-8, 8), w = rng.range(34, 52), h = rng.range(30, 70);
        source(cr, mix({0.97, 0.97, 0.95}, tint, 0.08 * i));
        cairo_rectangle(cr, x, horizon - h + 20, w, h);
        cairo_fill(cr);
        source(cr, {0.2, 0.3, 0.5});
        cairo_rectangle(cr, x + w * 0.35, horizon - h * 0.5 + 20, w * 0.3, h * 0.3);
        cairo_fill(cr);
      }
      source(cr, mix({0.15, 0.35, 0.75}, tint, 0.3));
      // With y pointing down, the angles from pi to two pi trace the upper half of the circle.
      cairo_arc(cr, cx, horizon - 60, 26, M_PI, 2 * M_PI);
      cairo_fill(cr);
      break;
    }
    case 1: {  // beach and waves
      source(cr, {0.93, 0.85, 0.65});
      cairo_move_to(cr, 0, H);
      cairo_curve_to(cr, W * 0.3, H * 0.72, W * 0.7, H * 0.9, W, H * 0.78);
      cairo_line_to(cr, W, H);
      cairo_close_path(cr);
      cairo_fill(cr);
      source(cr, {1, 1, 1}, 0.6);
      cairo_set_line_width(cr, 3);
      for (int i = 0; i < 4; ++i) {
        const double y = horizon + 15 + i * 14;
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= width; x += 20) cairo_line_to(cr, x, y + 4 * std::sin(x / 18.0 + i));
        cairo_stroke(cr);
      }
      break;
    }
    case 2: {  // a peak
      source(cr, mix({0.45, 0.4, 0.35}, tint, 0.2));
      cairo_move_to(cr, cx - 170, horizon + 10);
      cairo_line_to(cr, cx, horizon - rng.range(120, 170));
      cairo_line_to(cr, cx + 170, horizon + 10);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    case 3: {  // a table under a sunshade
      source(cr, tint);
      cairo_move_to(cr, cx - 90, horizon - 50);
      cairo_line_to(cr, cx, horizon - 95);
      cairo_line_to(cr, cx + 90, horizon - 50);
      cairo_close_path(cr);
      cairo_fill(cr);
      source(cr, {0.35, 0.25, 0.15});
      cairo_rectangle(cr, cx - 3, horizon - 50, 6, 80);
      cairo_rectangle(cr, cx - 60, horizon + 20, 120, 8);
      cairo_fill(cr);
      break;
    }
    // Also takes any scene number without a case of its own.
    default: {  // a house with a red roof
      source(cr, {0.96, 0.94, 0.9});
      cairo_rectangle(cr, cx - 80, horizon - 50, 160, 90);
      cairo_fill(cr);
      source(cr, mix({0.75, 0.3, 0.2}, tint, 0.3));
      cairo_move_to(cr, cx - 95, horizon - 50);
      cairo_line_to(cr, cx, horizon - 100);
      cairo_line_to(cr, cx + 95, horizon - 50);
      cairo_close_path(cr);
      cairo_fill(cr);
      source(cr, {0.2, 0.35, 0.55});
      cairo_rectangle(cr, cx - 55, horizon - 25, 30, 30);
      cairo_rectangle(cr, cx + 25, horizon - 25, 30, 30);
      cairo_fill(cr);
      break;
    }
  }
  // Caption band. A point's page puts its photo buttons over the band's two ends, so
  // the title keeps to the middle (clear of the outer fifths) and the counter goes to the
  // top-right corner, on a dark plate of its own.
  source(cr, tint, 0.85);
  cairo_rectangle(cr, 0, H - 44, W, 44);
  cairo_fill(cr);
  source(cr, {1, 1, 1});
  // At width 400 the title gets at most 220 pixels, from 90 to 310, inside the outer fifths that
  // end at 80 and 320.
  centredText(cr, photo.title, W / 2, H - 22, 19, W * 0.55);
  if (!photo.caption.empty()) {
    // Sets only the size; the bold face is still the one centredText() selected for the title.
    cairo_set_font_size(cr, 13);
    cairo_text_extents_t e;
    cairo_text_extents(cr, photo.caption.c_str(), &e);
    // Sized from the text's advance with 6 pixels on each side, and anchored 8 pixels from the
    // right edge, so longer captions grow to the left.
    const double plateW = e.x_advance + 12, plateH = 20, plateX = W - plateW - 8, plateY = 8;
    source(cr, {0.1, 0.12, 0.15}, 0.7);
    roundedRect(cr, plateX, plateY, plateW, plateH, 6);
    cairo_fill(cr);
    source(cr, {1, 1, 1});
    cairo_move_to(cr, plateX + 6, plateY + plateH / 2 - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, photo.caption.c_str());
  }
  plat::codec::Image img = c.image();
  // JPEG has no alpha channel; byte 3 of each pixel is simply made opaque.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  std::vector<uint8_t> out;
  plat::codec::encodeJpeg(img, 72, out);
  return out;
}

std::vector<uint8_t> iconPng(const std::string& glyph, uint32_t colour, int size) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double s = size;
  source(cr, {1, 1, 1});
  // The coloured disc drawn over this white one leaves a ring 0.07 of the size wide, 7 pixels at
  // size 100.
  cairo_arc(cr, s / 2, s / 2, s * 0.48, 0, 2 * M_PI);
  cairo_fill(cr);
  source(cr, rgb(colour));
  cairo_arc(cr, s / 2, s / 2, s * 0.41, 0, 2 * M_PI);
  cairo_fill(cr);
  source(cr, {1, 1, 1});
  centredText(cr, glyph, s / 2, s / 2, s * 0.42, s * 0.62);
  return png(c);
}

std::vector<uint8_t> menuPicturePng(const std::string& glyph, uint32_t colour, int size) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double s = size;
  const Rgb base = rgb(colour);
  gradient(cr, 0, s, mix(base, {1, 1, 1}, 0.35), base);
  roundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.16);
  cairo_fill(cr);
  source(cr, {1, 1, 1});
  centredText(cr, glyph, s / 2, s / 2, s * 0.4, s * 0.75);
  return png(c);
}

std::vector<uint8_t> backgroundPng(uint32_t colour, int width, int height) {
  Canvas c(width, height);
  cairo_t* cr = c.cr();
  // Nine tenths white at the top to four fifths at the bottom: relative luminance
  // about 0.7 or more for every group colour.
  const Rgb base = rgb(colour), white{1, 1, 1};
  // Blending at least 0.8 towards white keeps every channel at 0.8 or above: even black ends as a
  // light grey at the bottom.
  gradient(cr, 0, height, mix(base, white, 0.9), mix(base, white, 0.8));
  cairo_paint(cr);
  return png(c);
}

}  // namespace tvpack
