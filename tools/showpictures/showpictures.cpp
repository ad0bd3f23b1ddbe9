// tarvolen-showpictures OUTDIR: draws the twelve pictures of the start screen's
// picture show, shown while the guide data downloads on a first installation, with
// Greek captions (OUTDIR/0/N.png) and English ones (OUTDIR/1/N.png). Each picture is
// a flat illustration of island life, 480 x 640 pixels.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Some scenes write the right edge as a plain 480, so a new width means changing those too.
constexpr int kW = 480, kH = 640;
constexpr double kPi = 3.14159265358979;
// The illustration's height; the caption band lies below it.
constexpr double kArt = 540;

// Channels run from 0 to 1, as cairo expects.
struct Rgb {
  double r, g, b;
};
// Splits 0xRRGGBB: 0xffca28 gives 255, 202 and 40, so about 1.0, 0.79 and 0.16.
Rgb hex(int v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

// The colour stays the context's source until it is replaced, so the shapes that follow share it
// without another call.
void set(cairo_t* c, int v, double a = 1) {
  Rgb k = hex(v);
  cairo_set_source_rgba(c, k.r, k.g, k.b, a);
}

// Paints over the full width down to `h`, so a scene must call it before anything else.
void sky(cairo_t* c, int top, int bottom, double h = kArt) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  Rgb a = hex(top), b = hex(bottom);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(c, p);
  cairo_rectangle(c, 0, 0, kW, h);
  cairo_fill(c);
  // Drops only this function's reference; the context keeps its own for as long as the pattern is
  // its source.
  cairo_pattern_destroy(p);
}

// `far` is the colour at the horizon `y` and `near` the one at the bottom edge, though `near`
// comes first in the arguments. The water covers everything drawn earlier below `y`, which gives
// hills and houses a straight waterline.
void sea(cairo_t* c, double y, int near, int far) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, kArt);
  Rgb a = hex(far), b = hex(near);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(c, p);
  cairo_rectangle(c, 0, y, kW, kArt - y);
  cairo_fill(c);
  cairo_pattern_destroy(p);
  // Glints on the water.
  set(c, 0xffffff, 0.35);
  cairo_set_line_width(c, 2);
  for (int i = 0; i < 9; ++i) {
    // The remainder scatters the glints without random numbers: they start at x 40, 177, 314, 71
    // and so on. For a horizon at 340 the rows are 20 pixels apart, from 354 to 514.
    double wy = y + 14 + i * (kArt - y - 20) / 9.0, wx = 40 + (i * 137) % 380;
    cairo_move_to(c, wx, wy);
    cairo_line_to(c, wx + 30 + (i % 3) * 12, wy);
    cairo_stroke(c);
  }
}

// The faint halo goes down first, half as wide again as the disc, so that the solid disc covers
// its middle. The night scene uses the same shape for its moon.
void sun(cairo_t* c, double x, double y, double r, int colour) {
  set(c, colour, 0.25);
  cairo_arc(c, x, y, r * 1.5, 0, 2 * kPi);
  cairo_fill(c);
  set(c, colour);
  cairo_arc(c, x, y, r, 0, 2 * kPi);
  cairo_fill(c);
}

// A hill line from left to right through the given heights, filled down to `base`.
void hills(cairo_t* c, std::vector<double> ys, double base, int colour) {
  set(c, colour);
  // At least two heights are needed, or the divisor is zero. Five heights make four spans of 120
  // pixels.
  const double step = kW / static_cast<double>(ys.size() - 1);
  cairo_move_to(c, 0, base);
  cairo_line_to(c, 0, ys[0]);
  for (size_t i = 1; i < ys.size(); ++i) {
    double x0 = (i - 1) * step, x1 = i * step;
    // Both control points sit halfway along the span, each at the height of its own end. The curve
    // is therefore level at every given height, and neighbouring spans join without a kink.
    // Heights are y values, so a smaller one is a higher hill.
    cairo_curve_to(c, x0 + step / 2, ys[i - 1], x1 - step / 2, ys[i], x1, ys[i]);
  }
  cairo_line_to(c, kW, base);
  cairo_close_path(c);
  cairo_fill(c);
}

// (x, y) is the bottom left corner. Since y grows downwards, the roof line is at y - h.
void house(cairo_t* c, double x, double y, double w, double h, bool dome) {
  set(c, 0xfafafa);
  cairo_rectangle(c, x, y - h, w, h);
  cairo_fill(c);
  set(c, 0x90a4ae, 0.5);
  // A translucent strip over the right 28 percent shades that side of the wall.
  cairo_rectangle(c, x + w * 0.72, y - h, w * 0.28, h);
  cairo_fill(c);
  set(c, 0x1565c0);
  cairo_rectangle(c, x + w * 0.2, y - h * 0.55, w * 0.22, h * 0.3);
  cairo_fill(c);
  // The door is as tall as its distance from the roof demands: it starts 0.45 h above the ground
  // and ends on it. The window above it shares the same blue.
  cairo_rectangle(c, x + w * 0.55, y - h * 0.45, w * 0.16, h * 0.45);
  cairo_fill(c);
  if (dome) {
    // With y pointing down, the angles from pi to 2 pi run over the top. Filling closes the half
    // circle along the roof line, still in the blue of the door.
    cairo_arc(c, x + w / 2, y - h, w * 0.32, kPi, 2 * kPi);
    cairo_fill(c);
  }
}

// (x, y) is the middle of the deck line; the hull reaches 14 units below it and the mast 60 above,
// each multiplied by `s`.
void boat(cairo_t* c, double x, double y, double s, int hull) {
  set(c, hull);
  cairo_move_to(c, x - 40 * s, y);
  cairo_line_to(c, x + 40 * s, y);
  cairo_line_to(c, x + 28 * s, y + 14 * s);
  cairo_line_to(c, x - 30 * s, y + 14 * s);
  cairo_close_path(c);
  cairo_fill(c);
  set(c, 0x5d4037);
  cairo_rectangle(c, x - 2 * s, y - 60 * s, 4 * s, 60 * s);
  cairo_fill(c);
  set(c, 0xfffde7);
  // The sail starts 3 units right of the mast's centre, which leaves a gap of one unit beside the
  // mast, itself 2 units wide on each side.
  cairo_move_to(c, x + 3 * s, y - 58 * s);
  cairo_line_to(c, x + 36 * s, y - 6 * s);
  cairo_line_to(c, x + 3 * s, y - 6 * s);
  cairo_close_path(c);
  cairo_fill(c);
}

// (x, y) is the foot of the trunk, so a tree is placed by the ground it stands on.
void tree(cairo_t* c, double x, double y, double s, int leaves) {
  set(c, 0x6d4c41);
  cairo_rectangle(c, x - 3 * s, y - 26 * s, 6 * s, 26 * s);
  cairo_fill(c);
  set(c, leaves);
  // The three circles form one path and turn the same way, so under cairo's default winding rule
  // their overlaps are filled, not cut out.
  cairo_arc(c, x, y - 36 * s, 18 * s, 0, 2 * kPi);
  cairo_arc(c, x - 12 * s, y - 28 * s, 12 * s, 0, 2 * kPi);
  cairo_arc(c, x + 12 * s, y - 28 * s, 12 * s, 0, 2 * kPi);
  cairo_fill(c);
}

void column(cairo_t* c, double x, double y, double w, double h) {
  set(c, 0xefe6d2);
  cairo_rectangle(c, x, y - h, w, h);
  cairo_fill(c);
  set(c, 0xbcaaa4, 0.7);
  // The grooves lie at the quarters of the width: for 32 pixels they start at 7, 15 and 23.
  for (int i = 1; i < 4; ++i) {
    cairo_rectangle(c, x + i * w / 4 - 1, y - h, 2, h);
    cairo_fill(c);
  }
  set(c, 0xe0d6c0);
  // The capital sits on top of the shaft, so the whole column is h + 10 high and 15 percent wider
  // on either side.
  cairo_rectangle(c, x - w * 0.15, y - h - 10, w * 1.3, 10);
  cairo_fill(c);
}

// (x, y) is the middle of the tower's foot, and `turn` is the angle of the first sail in radians.
void windmill(cairo_t* c, double x, double y, double s, double turn) {
  set(c, 0xfafafa);
  cairo_move_to(c, x - 22 * s, y);
  cairo_line_to(c, x - 15 * s, y - 80 * s);
  cairo_line_to(c, x + 15 * s, y - 80 * s);
  cairo_line_to(c, x + 22 * s, y);
  cairo_close_path(c);
  cairo_fill(c);
  set(c, 0x8d6e63);
  cairo_arc(c, x, y - 80 * s, 16 * s, kPi, 2 * kPi);
  cairo_fill(c);
  set(c, 0x5d4037);
  cairo_set_line_width(c, 3 * s);
  for (int i = 0; i < 4; ++i) {
    double a = turn + i * kPi / 2;
    // Each spar is stroked from the hub, then its cloth is filled as a triangle from 14 units out
    // to the tip and back to a point 0.35 radians further round. The spar colour has to be set
    // again at the end of the loop, or the next spar would be drawn in the cloth's colour.
    cairo_move_to(c, x, y - 84 * s);
    cairo_line_to(c, x + std::cos(a) * 55 * s, y - 84 * s + std::sin(a) * 55 * s);
    cairo_stroke(c);
    set(c, 0xfff8e1, 0.9);
    cairo_move_to(c, x + std::cos(a) * 14 * s, y - 84 * s + std::sin(a) * 14 * s);
    cairo_line_to(c, x + std::cos(a) * 55 * s, y - 84 * s + std::sin(a) * 55 * s);
    cairo_line_to(c, x + std::cos(a + 0.35) * 50 * s, y - 84 * s + std::sin(a + 0.35) * 50 * s);
    cairo_close_path(c);
    cairo_fill(c);
    set(c, 0x5d4037);
  }
}

void lighthouse(cairo_t* c, double x, double y, double s) {
  for (int i = 0; i < 5; ++i) {
    set(c, i % 2 ? 0xe53935 : 0xfafafa);
    // Five bands of 34 units make a tower 170 high. A band's top half-width is the next one's
    // bottom half-width, so the sides taper without steps, from 26 down to 13.5.
    double t = y - i * 34 * s, w0 = 26 - i * 2.5, w1 = 26 - (i + 1) * 2.5;
    cairo_move_to(c, x - w0 * s, t);
    cairo_line_to(c, x + w0 * s, t);
    cairo_line_to(c, x + w1 * s, t - 34 * s);
    cairo_line_to(c, x - w1 * s, t - 34 * s);
    cairo_close_path(c);
    cairo_fill(c);
  }
  set(c, 0xffee58);
  // The lantern stands exactly on the tower, from 170 to 190 units up, and the roof starts where
  // it ends.
  cairo_rectangle(c, x - 12 * s, y - 190 * s, 24 * s, 20 * s);
  cairo_fill(c);
  set(c, 0x37474f);
  cairo_move_to(c, x - 16 * s, y - 190 * s);
  cairo_line_to(c, x, y - 206 * s);
  cairo_line_to(c, x + 16 * s, y - 190 * s);
  cairo_close_path(c);
  cairo_fill(c);
  set(c, 0xfff59d, 0.35);
  // The beam leaves from the middle of the lantern and points only to the left. It is translucent
  // and drawn last, so it tints whatever the scene has put there before.
  cairo_move_to(c, x, y - 180 * s);
  cairo_line_to(c, x - 200 * s, y - 230 * s);
  cairo_line_to(c, x - 200 * s, y - 140 * s);
  cairo_close_path(c);
  cairo_fill(c);
}

// The fixed seed gives the same sky on every run and in both languages. A larger `n` only adds
// stars after the existing ones.
void stars(cairo_t* c, int n, double maxY) {
  unsigned seed = 12345;
  auto next = [&seed] {
    // A linear congruential generator that relies on unsigned wraparound. Its lowest bits repeat
    // quickly, so they are shifted away before 16 bits are kept.
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
  };
  for (int i = 0; i < n; ++i) {
    double x = next() * kW, y = next() * maxY;
    set(c, 0xffffff, 0.5 + 0.5 * ((i * 7) % 3) / 2.0);
    // Opacity and radius cycle together in threes: 0.5 with 1 pixel, 0.75 with 1.6 and 1 with 2.2.
    cairo_arc(c, x, y, 1 + (i % 3) * 0.6, 0, 2 * kPi);
    cairo_fill(c);
  }
}

// The twelve scenes.
using Scene = std::function<void(cairo_t*)>;

// A scene's place in this list decides its file number and its caption, so reordering it means
// reordering both rows of kCaptions. Within a scene the shapes are painted from back to front, and
// moving a call can hide what it should lie on.
std::vector<Scene> scenes() {
  return {
      // 1 harbour with boats
      [](cairo_t* c) {
        sky(c, 0x81d4fa, 0xe1f5fe);
        sun(c, 380, 110, 40, 0xffca28);
        hills(c, {300, 260, 280, 240, 290}, 360, 0x8bc34a);
        // The house bases alternate between 330 and 318, above the waterline at 340; the hills
        // reach to 360 and are trimmed by the sea drawn next.
        for (int i = 0; i < 6; ++i) house(c, 40 + i * 70, 330 - (i % 2) * 12, 50, 46, i == 3);
        sea(c, 340, 0x0277bd, 0x4fc3f7);
        boat(c, 120, 440, 1.0, 0x1565c0);
        boat(c, 320, 470, 1.2, 0xd84315);
      },
      // 2 a beach
      [](cairo_t* c) {
        sky(c, 0x4fc3f7, 0xb3e5fc);
        sun(c, 90, 100, 36, 0xfff176);
        sea(c, 260, 0x26c6da, 0x0097a7);
        set(c, 0xffe0b2);
        // The sand covers the lower part of the sea. The path is not closed by hand, as filling
        // closes it along the left edge.
        cairo_move_to(c, 0, 400);
        cairo_curve_to(c, 160, 360, 320, 420, 480, 380);
        cairo_line_to(c, 480, kArt);
        cairo_line_to(c, 0, kArt);
        cairo_fill(c);
        for (int i = 0; i < 3; ++i) {
          double x = 90 + i * 150, y = 450 + (i % 2) * 20;
          set(c, 0x6d4c41);
          cairo_rectangle(c, x - 2, y - 70, 4, 70);
          cairo_fill(c);
          set(c, i == 1 ? 0xef5350 : 0x42a5f5);
          cairo_arc(c, x, y - 70, 44, kPi, 2 * kPi);
          cairo_fill(c);
        }
      },
      // 3 the lighthouse
      [](cairo_t* c) {
        sky(c, 0x1a237e, 0x5c6bc0);
        stars(c, 40, 260);
        sea(c, 380, 0x0d47a1, 0x283593);
        hills(c, {420, 400, 360, 330, 350}, kArt, 0x4e342e);
        lighthouse(c, 360, 350, 1.1);
      },
      // 4 the white village
      [](cairo_t* c) {
        sky(c, 0x29b6f6, 0xe1f5fe);
        hills(c, {260, 230, 250, 220, 260}, kArt, 0xd7ccc8);
        // Rows come forward as they go down: each is painted over the one behind it, and odd rows
        // are shifted by 30 pixels.
        for (int r = 0; r < 4; ++r)
          for (int i = 0; i < 5; ++i)
            house(c, 20 + i * 92 + (r % 2) * 30, 300 + r * 62, 64, 52, (r + i) % 4 == 1);
      },
      // 5 olive groves in the hills
      [](cairo_t* c) {
        sky(c, 0x90caf9, 0xfff3e0);
        sun(c, 400, 90, 34, 0xffb300);
        // The ridges run from far to near, each hiding the lower part of the one before it.
        hills(c, {220, 180, 210, 170, 230}, kArt, 0xa1887f);
        hills(c, {330, 300, 320, 290, 310}, kArt, 0x9ccc65);
        hills(c, {430, 420, 440, 410, 430}, kArt, 0x7cb342);
        for (int i = 0; i < 7; ++i) tree(c, 30 + i * 70, 470 + (i % 2) * 30, 1.1, 0x558b2f);
      },
      // 6 the old temple
      [](cairo_t* c) {
        sky(c, 0xffcc80, 0xfff8e1);
        hills(c, {430, 410, 420, 400, 430}, kArt, 0xbcaaa4);
        set(c, 0xe0d6c0);
        // The gable's base at 250 matches the tops of the columns: 440 less the shaft of 180 and
        // the capital of 10.
        cairo_move_to(c, 60, 250);
        cairo_line_to(c, 240, 180);
        cairo_line_to(c, 420, 250);
        cairo_close_path(c);
        cairo_fill(c);
        for (int i = 0; i < 6; ++i) column(c, 70 + i * 62, 440, 32, 180);
        set(c, 0xd7ccc8);
        cairo_rectangle(c, 40, 440, 400, 18);
        cairo_fill(c);
      },
      // 7 sunset over the sea
      [](cairo_t* c) {
        sky(c, 0x6a1b9a, 0xff8f00);
        // The sun's centre is on the horizon at 330, so the sea painted after it leaves only the
        // upper half showing.
        sun(c, 240, 330, 70, 0xffd54f);
        sea(c, 330, 0x311b92, 0xef6c00);
        boat(c, 120, 400, 0.8, 0x212121);
      },
      // 8 a path along the coast
      [](cairo_t* c) {
        sky(c, 0x80deea, 0xe0f7fa);
        sea(c, 300, 0x00838f, 0x4dd0e1);
        hills(c, {250, 290, 350, 420, 480}, kArt, 0x8d6e63);
        set(c, 0xffe0b2);
        // sea() has left the line width at 2, so the path must set its own.
        cairo_set_line_width(c, 10);
        cairo_move_to(c, 20, 520);
        cairo_curve_to(c, 140, 470, 160, 400, 300, 380);
        cairo_curve_to(c, 380, 370, 420, 330, 470, 320);
        cairo_stroke(c);
        tree(c, 90, 430, 1.0, 0x2e7d32);
        tree(c, 400, 480, 1.2, 0x388e3c);
      },
      // 9 windmills on the ridge
      [](cairo_t* c) {
        sky(c, 0x4fc3f7, 0xe3f2fd);
        hills(c, {340, 300, 280, 300, 330}, kArt, 0xa1887f);
        // Each mill's foot lies below the ridge line at its x, so none seems to float.
        windmill(c, 130, 330, 1.2, 0.3);
        windmill(c, 300, 300, 1.0, 1.0);
        windmill(c, 420, 330, 0.8, 0.6);
      },
      // 10 under water
      [](cairo_t* c) {
        sky(c, 0x4dd0e1, 0x01579b);
        for (int i = 0; i < 5; ++i) {
          set(c, 0xffffff, 0.12);
          // The light shafts narrow from 40 pixels at the surface to 20 at the bottom and spread
          // slightly, being 90 apart above and 110 below.
          cairo_move_to(c, 60 + i * 90, 0);
          cairo_line_to(c, 100 + i * 90, 0);
          cairo_line_to(c, 20 + i * 110, kArt);
          cairo_line_to(c, i * 110, kArt);
          cairo_fill(c);
        }
        for (int i = 0; i < 6; ++i) {
          // The remainder staggers the fish: their heights are 180, 247, 314, 381, 228 and 295.
          double x = 60 + i * 70, y = 180 + (i * 67) % 220;
          set(c, i % 2 ? 0xffb74d : 0xfff176);
          // The stretch applies only while the circle is added to the path. The points keep their
          // place after the restore, so the body fills as an ellipse and the tail is drawn at
          // normal scale.
          cairo_save(c);
          cairo_translate(c, x, y);
          cairo_scale(c, 1.6, 1.0);
          cairo_arc(c, 0, 0, 14, 0, 2 * kPi);
          cairo_restore(c);
          cairo_fill(c);
          cairo_move_to(c, x - 20, y);
          cairo_line_to(c, x - 36, y - 12);
          cairo_line_to(c, x - 36, y + 12);
          cairo_close_path(c);
          cairo_fill(c);
        }
        hills(c, {480, 460, 490, 470, 480}, kArt, 0xffe0b2);
        for (int i = 0; i < 8; ++i) {
          set(c, i % 2 ? 0xec407a : 0x66bb6a);
          cairo_arc(c, 30 + i * 60, 490, 16, 0, 2 * kPi);
          cairo_fill(c);
        }
      },
      // 11 fresh fish at the taverna
      [](cairo_t* c) {
        sky(c, 0x4fc3f7, 0xb3e5fc);
        sea(c, 220, 0x0288d1, 0x4fc3f7);
        set(c, 0x1e88e5);
        cairo_rectangle(c, 0, 330, kW, 14);
        cairo_fill(c);
        set(c, 0xfafafa);
        cairo_rectangle(c, 40, 360, 400, 180);
        cairo_fill(c);
        set(c, 0x42a5f5, 0.6);
        // Stripes of 25 pixels every 50 leave equal gaps of the white cloth between them.
        for (int i = 0; i < 8; ++i) {
          cairo_rectangle(c, 40 + i * 50, 360, 25, 180);
          cairo_fill(c);
        }
        set(c, 0xffffff);
        cairo_arc(c, 240, 430, 70, 0, 2 * kPi);
        cairo_fill(c);
        set(c, 0x90a4ae);
        // The same stretched circle as for the fish under water: 44 pixels to each side, which
        // stays inside the plate's radius of 70.
        cairo_save(c);
        cairo_translate(c, 240, 430);
        cairo_scale(c, 2.2, 1.0);
        cairo_arc(c, 0, 0, 20, 0, 2 * kPi);
        cairo_restore(c);
        cairo_fill(c);
        set(c, 0xffeb3b);
        cairo_arc(c, 300, 400, 12, 0, 2 * kPi);
        cairo_fill(c);
      },
      // 12 the town by night
      [](cairo_t* c) {
        sky(c, 0x0d1b2a, 0x283593);
        stars(c, 60, 300);
        sun(c, 380, 90, 30, 0xfff9c4);
        hills(c, {360, 330, 350, 320, 360}, kArt, 0x263238);
        for (int i = 0; i < 9; ++i) {
          set(c, 0x37474f);
          cairo_rectangle(c, 10 + i * 52, 380 - (i % 3) * 20, 44, 160);
          cairo_fill(c);
          set(c, 0xffe082);
          for (int w = 0; w < 3; ++w) {
            // The first window is 20 pixels below the roof, whose height steps with i % 3. The
            // three windows zigzag between two columns, 34 pixels apart in height.
            cairo_rectangle(c, 18 + i * 52 + (w % 2) * 18, 400 - (i % 3) * 20 + w * 34, 10, 14);
            cairo_fill(c);
          }
        }
      },
  };
}

// The first index is the language, which is also the output folder's name, and the second the
// scene. The text must stay UTF-8, the encoding cairo takes.
const char* kCaptions[2][12] = {
    {"Το λιμάνι", "Αμμουδιές", "Ο φάρος", "Το λευκό χωριό", "Ελαιώνες", "Ο αρχαίος ναός", "Ηλιοβασίλεμα",
     "Παραλιακά μονοπάτια", "Οι ανεμόμυλοι", "Ο βυθός", "Φρέσκο ψάρι", "Η πόλη τη νύχτα"},
    {"The harbour", "Sandy beaches", "The lighthouse", "The white village", "Olive groves", "The old temple",
     "Sunset", "Coastal paths", "The windmills", "Under the sea", "Fresh fish", "The town by night"},
};

// The band is painted after the scene, so it covers anything that reaches below the illustration.
bool draw(const Scene& scene, const char* caption, int number, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_t* c = cairo_create(s);
  scene(c);
  // The caption band.
  set(c, 0x0d2b45);
  cairo_rectangle(c, 0, kArt, kW, kH - kArt);
  cairo_fill(c);
  set(c, 0x42a5f5);
  cairo_rectangle(c, 0, kArt, kW, 4);
  cairo_fill(c);
  cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c, 34);
  cairo_text_extents_t e;
  cairo_text_extents(c, caption, &e);
  set(c, 0xffffff);
  // The width measures the ink, which starts x_bearing to the right of the pen, so that offset is
  // taken off to centre it. A width of 200 with a bearing of 2 puts the pen at 138 and the ink
  // from 140 to 340. The baseline is at 602.
  cairo_move_to(c, (kW - e.width) / 2 - e.x_bearing, kArt + (kH - kArt) / 2 + 12);
  cairo_show_text(c, caption);
  cairo_set_font_size(c, 16);
  const std::string count = std::to_string(number) + " / 12";
  cairo_text_extents(c, count.c_str(), &e);
  set(c, 0xffffff, 0.6);
  // Measured again at the smaller size, so that the counter ends near the right edge for one digit
  // or two.
  cairo_move_to(c, kW - e.width - 14, kH - 12);
  cairo_show_text(c, count.c_str());
  cairo_destroy(c);
  // The surface has its own reference and outlives the context. Cairo keeps an earlier surface
  // error in the object and returns it here, so this one status also covers a surface that could
  // not be created.
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace

// Exit codes are 2 for wrong usage and 1 for a failed picture. The first failure ends the run and
// leaves the pictures already written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvolen-showpictures OUTDIR\n");
    return 2;
  }
  const std::vector<Scene> all = scenes();
  for (int language = 0; language < 2; ++language) {
    const std::string dir = std::string(argv[1]) + "/" + std::to_string(language);
    std::error_code ec;
    // An existing folder is no error. This overload does not throw, and a folder that could not be
    // made shows up as a failed write below.
    std::filesystem::create_directories(dir, ec);
    for (int i = 0; i < 12; ++i) {
      const std::string path = dir + "/" + std::to_string(i + 1) + ".png";
      if (!draw(all[static_cast<size_t>(i)], kCaptions[language][i], i + 1, path)) {
        std::fprintf(stderr, "tarvolen-showpictures: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
