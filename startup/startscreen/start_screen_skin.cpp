// The start screen's pictures, drawn in code: round flags, the logo, the option and
// quit icons and the close cross. Every shape is sampled 4 x 4 times per pixel, so
// edges are smooth at any size. The screen loads the copies the build drew for its
// button unit and draws only the pictures it finds no copy of.
#include "startup/startscreen/start_screen_skin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/codec/image.h"
#include "platform/device/file_write.h"
#include "platform/device/text_file.h"

namespace {

using plat::Color;

// Coordinates are in units of the picture's side: (0, 0) top-left, (1, 1) bottom-right.
using Shape = std::function<bool(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

constexpr int kSamples = 4;

class Canvas {
 public:
  explicit Canvas(int size) : n_(std::max(size, 1)), px_(static_cast<size_t>(n_) * n_ * 4, 0.0f) {}

  // Paints `paint` wherever `shape` holds, over what is there.
  void fill(const Shape& shape, const Paint& paint) {
    const float step = 1.0f / (static_cast<float>(n_) * kSamples);
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            const float u = (static_cast<float>(x * kSamples + sx) + 0.5f) * step;
            const float v = (static_cast<float>(y * kSamples + sy) + 0.5f) * step;
            if (!shape(u, v)) continue;
            const Color c = paint(u, v);
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
          }
        if (a <= 0) continue;
        const float inv = 1.0f / (kSamples * kSamples);
        r *= inv;
        g *= inv;
        b *= inv;
        a *= inv;
        float* p = &px_[(static_cast<size_t>(y) * n_ + x) * 4];
        // Premultiplied "over".
        p[0] = r + p[0] * (1 - a);
        p[1] = g + p[1] * (1 - a);
        p[2] = b + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
      }
  }
  void fill(const Shape& shape, Color c) {
    fill(shape, [c](float, float) { return c; });
  }

  plat::Handle<plat::Texture2D> texture() const {
    auto tex = plat::makeAsset<plat::Texture2D>(n_, n_);
    std::vector<uint8_t>& out = tex->mutablePixels();
    for (size_t i = 0; i < px_.size(); i += 4) {
      const float a = px_[i + 3];
      for (int c = 0; c < 3; ++c) {
        const float straight = a > 0 ? px_[i + c] / a : 0;
        out[i + c] = static_cast<uint8_t>(std::clamp(straight, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      out[i + 3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    tex->markChanged();
    tex->wrapMode = plat::TextureWrap::Clamp;
    return tex;
  }

 private:
  int n_;
  std::vector<float> px_;
};

Color rgb(int hex, float a = 1) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, a};
}

Color mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Shape circle(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape ring(float cx, float cy, float r0, float r1) {
  return [=](float x, float y) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d >= r0 * r0 && d <= r1 * r1;
  };
}

Shape box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// Distance from (x, y) to the segment (ax, ay) - (bx, by).
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float px = ax + t * dx - x, py = ay + t * dy - y;
  return std::sqrt(px * px + py * py);
}

// A stroke of half-width w with round ends.
Shape stroke(float ax, float ay, float bx, float by, float w) {
  return [=](float x, float y) { return segmentDistance(x, y, ax, ay, bx, by) <= w; };
}

Shape both(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}

Shape either(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); };
}

Shape without(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

Shape polygon(std::vector<std::array<float, 2>> pts) {
  return [pts = std::move(pts)](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto& a = pts[i];
      const auto& b = pts[j];
      if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
    }
    return in;
  };
}

// The soft shadow under a round badge: a disc, darker towards its centre.
void shadow(Canvas& c, float cx, float cy, float r) {
  c.fill(circle(cx, cy, r), [=](float x, float y) {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
    return Color(0, 0, 0, 0.35f * (1 - d * d));
  });
}

// The round frame every flag and icon shares: shadow, white rim, a gloss on top.
constexpr float kCx = 0.5f, kCy = 0.48f, kR = 0.42f, kRim = 0.035f;

void badgeBase(Canvas& c) { shadow(c, kCx, kCy + 0.03f, kR + 0.06f); }

void badgeFinish(Canvas& c) {
  c.fill(ring(kCx, kCy, kR - kRim, kR), rgb(0xffffff));
  // A faint highlight over the upper half.
  c.fill(both(circle(kCx, kCy, kR - kRim), [](float, float y) { return y < kCy; }), [](float, float y) {
    return Color(1, 1, 1, 0.16f * std::clamp((kCy - y) / kR, 0.0f, 1.0f));
  });
}

Shape inside() { return circle(kCx, kCy, kR - kRim * 0.5f); }

// Maps the badge's inside to flag coordinates: u across, v down, both 0 ... 1 over the
// badge's square; `aspect` is the flag's width over its height (the middle shows).
struct FlagSpace {
  float aspect;
  float u(float x) const { return 0.5f + (x - kCx) / (2 * kR) / aspect * 1.0f; }
  float v(float y) const { return 0.5f + (y - kCy) / (2 * kR); }
};

void greekFlag(Canvas& c) {
  const Color blue = rgb(0x0d5eaf), white = rgb(0xffffff);
  const FlagSpace f{1.0f};
  c.fill(inside(), [=](float x, float y) {
    const float u = f.u(x), v = f.v(y);
    // Nine stripes, blue first; a blue canton of five stripes with a white cross.
    if (u < 5.0f / 9.0f && v < 5.0f / 9.0f) {
      const float cu = u * 9.0f / 5.0f, cv = v * 9.0f / 5.0f;
      const bool cross = std::fabs(cu - 0.5f) < 0.1f || std::fabs(cv - 0.5f) < 0.1f;
      return cross ? white : blue;
    }
    const int stripe = static_cast<int>(std::floor(v * 9.0f));
    return stripe % 2 == 0 ? blue : white;
  });
}

void unionFlag(Canvas& c) {
  const Color blue = rgb(0x012169), white = rgb(0xffffff), red = rgb(0xc8102e);
  // The flag is 60 x 30 units; the badge shows its middle.
  c.fill(inside(), [=](float x, float y) {
    const float dx = (x - kCx) / (2 * kR) * 37.5f, dy = (y - kCy) / (2 * kR) * 37.5f;
    if (std::fabs(dx) < 3.0f || std::fabs(dy) < 3.0f) return red;
    if (std::fabs(dx) < 5.0f || std::fabs(dy) < 5.0f) return white;
    // The arm of the saltire in this quarter runs from the centre towards the
    // corner (+-2, +-1); t is the signed distance from its centre line, positive on
    // the side the red band keeps (turning the same way in every quarter).
    const float ax = dx < 0 ? -2.0f : 2.0f, ay = dy < 0 ? -1.0f : 1.0f;
    const float t = (dx * ay - dy * ax) / std::sqrt(5.0f);
    if (t > 0 && t < 2.0f) return red;
    if (std::fabs(t) < 3.0f) return white;
    return blue;
  });
}

void russianFlag(Canvas& c) {
  const FlagSpace f{1.0f};
  c.fill(inside(), [=](float, float y) {
    const float v = f.v(y);
    return v < 1.0f / 3.0f ? rgb(0xffffff) : (v < 2.0f / 3.0f ? rgb(0x0039a6) : rgb(0xd52b1e));
  });
}

void frenchFlag(Canvas& c) {
  c.fill(inside(), [=](float x, float) {
    const float u = 0.5f + (x - kCx) / (2 * kR);
    return u < 1.0f / 3.0f ? rgb(0x002395) : (u < 2.0f / 3.0f ? rgb(0xffffff) : rgb(0xed2939));
  });
}

// A gear of `teeth` teeth around (cx, cy): outer radius r, tooth depth `depth`, a hole.
Shape gear(float cx, float cy, float r, float depth, int teeth, float hole) {
  return [=](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < hole) return false;
    const float a = std::atan2(dy, dx) * static_cast<float>(teeth) / (2.0f * 3.14159265f);
    const float phase = a - std::floor(a);
    const float edge = (phase > 0.25f && phase < 0.75f) ? r : r - depth;
    return d <= edge;
  };
}

}  // namespace

namespace startpictures {

namespace {

std::string& paintedDir() {
  static std::string dir =
#ifdef TARVOLEN_START_PICTURES_DIR
      TARVOLEN_START_PICTURES_DIR;
#else
      "";
#endif
  return dir;
}

std::string& writeDir() {
  static std::string dir;
  return dir;
}

PictureCounts counts;

// The PNG at `path` into `tex` when it holds exactly `width` x `height` pixels.
bool loadExact(const std::string& path, int width, int height, plat::Texture2D& tex) {
  std::string bytes, error;
  if (!plat::readTextFile(path, bytes, error) || bytes.empty()) return false;
  plat::codec::Image img;
  if (!plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img,
                                plat::codec::PictureLimit{width, height}))
    return false;
  if (img.width != width || img.height != height) return false;
  return plat::codec::moveIntoTexture(std::move(img), tex);
}

}  // namespace

const std::string& paintedFolder() { return paintedDir(); }
void setPaintedFolder(std::string dir) { paintedDir() = std::move(dir); }
const std::string& writeFolder() { return writeDir(); }
void setWriteFolder(std::string dir) { writeDir() = std::move(dir); }
PictureCounts pictureCounts() { return counts; }

std::string fileName(const std::string& name, int width, int height) {
  return name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

plat::Handle<plat::Texture2D> picture(const std::string& name, int width, int height,
                                      const std::function<plat::Handle<plat::Texture2D>()>& paint) {
  const std::string file = fileName(name, width, height);
  if (writeDir().empty() && !paintedDir().empty()) {
    auto tex = plat::makeAsset<plat::Texture2D>(1, 1);
    if (loadExact(paintedDir() + "/" + file, width, height, *tex)) {
      tex->wrapMode = plat::TextureWrap::Clamp;
      ++counts.loaded;
      return tex;
    }
  }
  plat::Handle<plat::Texture2D> tex = paint();
  ++counts.painted;
  if (!writeDir().empty()) {
    std::vector<uint8_t> png;
    const std::string path = writeDir() + "/" + file;
    if (!plat::codec::encodePng(plat::codec::imageOf(*tex), png) || !plat::replaceFile(path, png.data(), png.size())) {
      std::fprintf(stderr, "error: cannot write %s\n", path.c_str());
      ++counts.writeFailures;
    }
  }
  return tex;
}

}  // namespace startpictures

namespace startpictures {

plat::Handle<plat::Texture2D> flag(int language, int size) {
  Canvas c(size);
  badgeBase(c);
  switch (language) {
    case 0: greekFlag(c); break;
    case 2: russianFlag(c); break;
    case 3: frenchFlag(c); break;
    default: unionFlag(c); break;
  }
  badgeFinish(c);
  return c.texture();
}

plat::Handle<plat::Texture2D> logo(int size) {
  Canvas c(size);
  shadow(c, 0.5f, 0.52f, 0.48f);
  // Sky into sea.
  const Shape disc = circle(0.5f, 0.5f, 0.44f);
  c.fill(disc, [](float, float y) {
    return y < 0.6f ? mix(rgb(0x7fd3f7), rgb(0xfbe3a1), y / 0.6f) : mix(rgb(0x1f9bd1), rgb(0x0b4f8a), (y - 0.6f) / 0.34f);
  });
  // The sun, half set behind the island.
  c.fill(both(disc, circle(0.66f, 0.42f, 0.11f)), rgb(0xffb338));
  // The island: two hills over the waterline.
  const Shape hills = either(circle(0.38f, 0.80f, 0.25f), circle(0.6f, 0.86f, 0.22f));
  c.fill(both(both(disc, hills), box(0, 0, 1, 0.62f)), [](float, float y) {
    return mix(rgb(0x6fbf4a), rgb(0x2f7d32), (y - 0.55f) / 0.07f);
  });
  // Waves.
  for (int i = 0; i < 3; ++i) {
    const float y = 0.70f + 0.07f * static_cast<float>(i);
    c.fill(both(disc, stroke(0.26f + 0.03f * i, y, 0.74f - 0.03f * i, y, 0.008f)), rgb(0xffffff, 0.55f));
  }
  // A map pin standing on the island.
  const Shape pinHead = circle(0.4f, 0.36f, 0.085f);
  const Shape pinTip = polygon({{0.33f, 0.39f}, {0.47f, 0.39f}, {0.4f, 0.55f}});
  c.fill(both(disc, either(pinHead, pinTip)), rgb(0xe53935));
  c.fill(circle(0.4f, 0.36f, 0.035f), rgb(0xffffff));
  c.fill(ring(0.5f, 0.5f, 0.41f, 0.44f), rgb(0xffffff));
  return c.texture();
}

plat::Handle<plat::Texture2D> optionsIcon(bool current, int size) {
  Canvas c(size);
  badgeBase(c);
  c.fill(inside(), [](float, float y) { return mix(rgb(0x546e7a), rgb(0x263238), (y - 0.1f) / 0.8f); });
  c.fill(gear(kCx, kCy, 0.27f, 0.06f, 8, 0.085f), rgb(0xffffff));
  // A badge at the lower right: green with a tick while current, amber with "!".
  const float bx = 0.74f, by = 0.72f, br = 0.14f;
  c.fill(circle(bx, by, br + 0.025f), rgb(0xffffff));
  if (current) {
    c.fill(circle(bx, by, br), rgb(0x43a047));
    c.fill(either(stroke(bx - 0.07f, by, bx - 0.02f, by + 0.05f, 0.022f),
                  stroke(bx - 0.02f, by + 0.05f, bx + 0.07f, by - 0.05f, 0.022f)),
           rgb(0xffffff));
  } else {
    c.fill(circle(bx, by, br), rgb(0xfb8c00));
    c.fill(either(stroke(bx, by - 0.075f, bx, by + 0.02f, 0.022f), circle(bx, by + 0.07f, 0.022f)), rgb(0xffffff));
  }
  badgeFinish(c);
  return c.texture();
}

plat::Handle<plat::Texture2D> quitIcon(int size) {
  Canvas c(size);
  badgeBase(c);
  c.fill(inside(), [](float, float y) { return mix(rgb(0xef5350), rgb(0xb71c1c), (y - 0.1f) / 0.8f); });
  // The power sign: an open ring and a bar through its gap.
  const Shape arc = without(ring(kCx, kCy + 0.02f, 0.15f, 0.2f), polygon({{kCx, kCy}, {kCx - 0.2f, kCy - 0.3f},
                                                                         {kCx + 0.2f, kCy - 0.3f}}));
  c.fill(arc, rgb(0xffffff));
  c.fill(stroke(kCx, kCy - 0.2f, kCx, kCy + 0.0f, 0.028f), rgb(0xffffff));
  badgeFinish(c);
  return c.texture();
}

plat::Handle<plat::Texture2D> closeIcon(int size) {
  Canvas c(size);
  c.fill(circle(0.5f, 0.5f, 0.46f), rgb(0x263238, 0.85f));
  c.fill(either(stroke(0.32f, 0.32f, 0.68f, 0.68f, 0.055f), stroke(0.68f, 0.32f, 0.32f, 0.68f, 0.055f)),
         rgb(0xffffff));
  return c.texture();
}

// ---- the skin ------------------------------------------------------------------

namespace {

// A rounded panel w x h with corner radius r, a vertical gradient from `top` to
// `bottom` and an edge line of width `line` (in pixels).
plat::Handle<plat::Texture2D> panel(int w, int h, float r, Color top, Color bottom, Color edge, float line) {
  const int n = std::max(w, h);
  Canvas c(n);
  const float W = static_cast<float>(w) / n, H = static_cast<float>(h) / n, R = r / n, L = line / n;
  auto roundedBox = [=](float inset) {
    return [=](float x, float y) {
      const float cx = std::clamp(x, R, W - R), cy = std::clamp(y, R, H - R);
      const float rr = std::max(0.0f, R - inset);
      return x >= inset && y >= inset && x <= W - inset && y <= H - inset &&
             (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rr * rr + 1e-9f;
    };
  };
  if (line > 0) c.fill(roundedBox(0), edge);
  c.fill(roundedBox(L), [=](float, float y) { return mix(top, bottom, y / H); });
  plat::Handle<plat::Texture2D> square = c.texture();
  // Cut the square canvas down to w x h.
  auto out = plat::makeAsset<plat::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out->setPixel(x, y, square->getPixel(x, y));
  out->wrapMode = plat::TextureWrap::Clamp;
  return out;
}

// The on/off switch of a toggle row bw high: the switch at the left, the rest clear.
plat::Handle<plat::Texture2D> switchPicture(float bw, bool on) {
  const int h = std::max(8, static_cast<int>(std::lround(bw)));
  const int sw = h * 3 / 2, sh = h * 3 / 5, top = (h - sh) / 2;
  plat::Handle<plat::Texture2D> track =
      panel(sw, sh, sh * 0.5f, on ? rgb(0x43a047) : rgb(0x78909c), on ? rgb(0x2e7d32) : rgb(0x546e7a),
            rgb(0xffffff, 0.5f), 1.5f);
  Canvas knob(sh);
  knob.fill(circle(0.5f, 0.5f, 0.42f), rgb(0xffffff));
  plat::Handle<plat::Texture2D> k = knob.texture();
  auto out = plat::makeAsset<plat::Texture2D>(sw + 4, h);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) out->setPixel(x, top + y, track->getPixel(x, y));
  const int kx = on ? sw - sh : 0;
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sh; ++x) {
      const Color over = k->getPixel(x, y), under = out->getPixel(kx + x, top + y);
      const float a = over.a;
      out->setPixel(kx + x, top + y,
                    {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a),
                     a + under.a * (1 - a)});
    }
  out->wrapMode = plat::TextureWrap::Clamp;
  return out;
}

}  // namespace

plat::Handle<plat::GUISkin> skin(float bw) {
  auto skin = plat::makeAsset<plat::GUISkin>("mySkin1");
  const Color white = rgb(0xffffff);
  const int corner = std::max(6, static_cast<int>(std::lround(bw * 0.16f)));
  const int tex = corner * 2 + 8;
  const float border = static_cast<float>(corner + 2);

  // Blues dark enough for the white text from top to bottom (4.6 : 1 and more).
  plat::GUIStyle& button = skin->button;
  button.normal.background = picture("button", tex, tex, [&] {
    return panel(tex, tex, static_cast<float>(corner), rgb(0x1976d2), rgb(0x0d47a1), rgb(0x0a2f6b, 0.6f), 1.5f);
  });
  button.hover.background = picture("button-hover", tex, tex, [&] {
    return panel(tex, tex, static_cast<float>(corner), rgb(0x1b72c8), rgb(0x0f4c9e), rgb(0x0a2f6b, 0.6f), 1.5f);
  });
  button.active.background = picture("button-active", tex, tex, [&] {
    return panel(tex, tex, static_cast<float>(corner), rgb(0x1565c0), rgb(0x0a3a85), rgb(0xffffff, 0.7f), 2.0f);
  });
  button.normal.textColor = button.hover.textColor = button.active.textColor = white;
  button.border = {border, border, border, border};
  button.padding = {12, 12, 6, 6};
  button.alignment = plat::TextAnchor::MiddleCenter;
  button.wordWrap = true;

  plat::GUIStyle& box = skin->box;
  box.normal.background = picture("box", tex, tex * 4, [&] {
    return panel(tex, tex * 4, 0, rgb(0x12304f, 0.97f), rgb(0x0b1e33, 0.97f), white, 0);
  });
  box.normal.textColor = white;
  box.border = {0, 0, 0, 0};
  box.padding = {16, 16, 12, 12};

  plat::GUIStyle& label = skin->label;
  label.normal.textColor = white;
  label.padding = {4, 4, 2, 2};
  label.wordWrap = true;

  plat::GUIStyle label2 = label;
  label2.name = "label2";
  label2.alignment = plat::TextAnchor::MiddleLeft;
  label2.wordWrap = false;
  label2.clipping = plat::TextClipping::Clip;

  plat::GUIStyle lblue = label;
  lblue.name = "lblue";
  lblue.normal.textColor = rgb(0x81d4fa);
  lblue.fontStyle = plat::FontStyle::Bold;

  plat::GUIStyle x("xButton");
  const int cross = std::max(16, static_cast<int>(std::lround(bw * 0.7f)));
  x.normal.background = picture("close", cross, cross, [&] { return closeIcon(cross); });
  x.active.background = picture("close-active", cross, cross, [&] {
    Canvas c(cross);
    c.fill(circle(0.5f, 0.5f, 0.46f), rgb(0x0d47a1));
    c.fill(either(stroke(0.32f, 0.32f, 0.68f, 0.68f, 0.055f), stroke(0.68f, 0.32f, 0.32f, 0.68f, 0.055f)), white);
    return c.texture();
  });
  x.alignment = plat::TextAnchor::MiddleCenter;

  plat::GUIStyle& toggle = skin->toggle;
  const int switchHeight = std::max(8, static_cast<int>(std::lround(bw)));
  toggle.normal.background = picture("switch-off", switchHeight * 3 / 2 + 4, switchHeight,
                                     [&] { return switchPicture(bw, false); });
  toggle.onNormal.background = picture("switch-on", switchHeight * 3 / 2 + 4, switchHeight,
                                       [&] { return switchPicture(bw, true); });
  toggle.normal.textColor = toggle.onNormal.textColor = white;
  const float switchWidth = static_cast<float>(switchHeight * 3 / 2);
  toggle.border = {switchWidth + 2, 1, 0, 0};
  toggle.padding = {switchWidth + 16, 4, 2, 2};
  toggle.alignment = plat::TextAnchor::MiddleLeft;
  plat::GUIStyle radio = toggle;
  radio.name = "RadioButton";

  skin->customStyles = {label2, lblue, x, radio};
  return skin;
}

}  // namespace startpictures

void gui1Skin::supply(float bw) {
  static const char* const kFlagNames[4] = {"flag-el", "flag-en", "flag-ru", "flag-fr"};
  const int icon = std::clamp(static_cast<int>(std::lround(2 * bw)), 16, 512);
  using startpictures::picture;
  // A square picture of `size` pixels, named as the screen's drawing names it.
  auto named = [](const char* name, int size, const std::function<plat::Handle<plat::Texture2D>()>& paint) {
    plat::Handle<plat::Texture2D> tex = picture(name, size, size, paint);
    tex->setName(name);
    return tex;
  };
  mySkin1 = startpictures::skin(bw);
  logo = named("logo", icon * 5 / 2, [&] { return startpictures::logo(icon * 5 / 2); });
  for (int i = 0; i < 4; ++i)
    langIcons[static_cast<size_t>(i)] = named(kFlagNames[i], icon, [&] { return startpictures::flag(i, icon); });
  scenes.assign(4, {});
  scenes[kOptionsCurrentIcon].icon =
      named("options-current", icon, [&] { return startpictures::optionsIcon(true, icon); });
  scenes[kOptionsStaleIcon].icon = named("options-stale", icon, [&] { return startpictures::optionsIcon(false, icon); });
  scenes[kQuitIcon].icon = named("quit", icon, [&] { return startpictures::quitIcon(icon); });
  const int close = std::max(16, icon / 2);
  closeIcon = picture("close", close, close, [&] { return startpictures::closeIcon(close); });
}
