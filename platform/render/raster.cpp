#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>

namespace plat::render {

IntRect IntRect::intersect(const IntRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Pixel toPixel(const Color& c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return packPixel(b(c.r), b(c.g), b(c.b), b(c.a));
}

void Surface::resize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  pixels_.assign(static_cast<size_t>(w) * h, packPixel(0, 0, 0, 255));
}

void Surface::fill(Pixel p, const IntRect& r) {
  IntRect c = r.intersect(bounds());
  if (c.empty()) return;
  for (int y = c.y0; y < c.y1; ++y) std::fill(row(y) + c.x0, row(y) + c.x1, p);
}

TexView TexView::of(const Texture2D* t) {
  TexView v;
  if (!t || t->isDestroyed() || t->width() <= 0 || t->height() <= 0) return v;
  v.px = t->pixels().data();
  v.width = t->width();
  v.height = t->height();
  v.bilinear = t->filterMode == TextureFilter::Bilinear;
  v.repeat = t->wrapMode == TextureWrap::Repeat;
  return v;
}

namespace {

inline Pixel load(const uint8_t* p) {
  Pixel v;
  std::memcpy(&v, p, 4);
  return v;
}

// 0..255 to 0..256, so that a full channel multiplies by exactly one.
inline uint32_t to256(uint32_t v) { return v + (v >> 7); }

inline Pixel blendOver(Pixel d, Pixel s, uint32_t a /* 0..256 */) {
  const uint32_t ia = 256 - a;
  const uint32_t rb = (((s & 0xff00ffu) * a + (d & 0xff00ffu) * ia) >> 8) & 0xff00ffu;
  const uint32_t g = (((s & 0x00ff00u) * a + (d & 0x00ff00u) * ia) >> 8) & 0x00ff00u;
  return rb | g | 0xff000000u;
}

inline Pixel lerpPixel(Pixel a, Pixel b, uint32_t f /* 0..256 */) {
  const uint32_t nf = 256 - f;
  const uint32_t rb = (((a & 0x00ff00ffu) * nf + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
  const uint32_t ga = ((((a >> 8) & 0x00ff00ffu) * nf + ((b >> 8) & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
  return rb | (ga << 8);
}

struct Tint {
  uint32_t r = 256, g = 256, b = 256, a = 256;
};

inline Tint tintOf(const Color& c) {
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

inline Pixel applyTint(Pixel c, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return ((c & 0xffu) * r >> 8) | ((((c >> 8) & 0xffu) * g >> 8) << 8) |
         ((((c >> 16) & 0xffu) * b >> 8) << 16) | (((c >> 24) * a >> 8) << 24);
}

enum class Addr { Inside, Clamp, Wrap };

template <Addr A>
inline int address(int i, int n) {
  if constexpr (A == Addr::Inside) {
    return i;
  } else if constexpr (A == Addr::Clamp) {
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
  } else {
    int m = i % n;
    return m < 0 ? m + n : m;
  }
}

struct NoTexture {
  static Pixel get(const TexView&, int32_t, int32_t) { return 0xffffffffu; }
};

template <Addr A>
struct Nearest {
  static Pixel get(const TexView& t, int32_t u, int32_t v) {
    const int x = address<A>(u >> 16, t.width);
    const int y = address<A>(v >> 16, t.height);
    return load(t.px + (static_cast<size_t>(y) * t.width + x) * 4);
  }
};

template <Addr A>
struct Linear {
  static Pixel get(const TexView& t, int32_t u, int32_t v) {
    const int xi = u >> 16, yi = v >> 16;
    const uint32_t fx = to256((static_cast<uint32_t>(u) >> 8) & 0xffu);
    const uint32_t fy = to256((static_cast<uint32_t>(v) >> 8) & 0xffu);
    const int x0 = address<A>(xi, t.width), x1 = address<A>(xi + 1, t.width);
    const int y0 = address<A>(yi, t.height), y1 = address<A>(yi + 1, t.height);
    const uint8_t* r0 = t.px + static_cast<size_t>(y0) * t.width * 4;
    const uint8_t* r1 = t.px + static_cast<size_t>(y1) * t.width * 4;
    const Pixel top = lerpPixel(load(r0 + x0 * 4), load(r0 + x1 * 4), fx);
    const Pixel bot = lerpPixel(load(r1 + x0 * 4), load(r1 + x1 * 4), fx);
    return lerpPixel(top, bot, fy);
  }
};

enum class TintMode { None, Const, Interp };

// An interpolated 16.16 colour channel as 0..256 (pixel centres just outside a
// triangle's corners may overshoot a little).
inline uint32_t channel(int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 256)); }

// One row of pixels. u, v are 16.16 texel positions of the first pixel's sample;
// r, g, b, a the 16.16 colour (0..256) when it is interpolated.
struct Span {
  Pixel* dst = nullptr;
  int n = 0;
  int32_t u = 0, v = 0, du = 0, dv = 0;
  int32_t r = 0, g = 0, b = 0, a = 0, dr = 0, dg = 0, db = 0, da = 0;
};

template <class S, Blend B, TintMode T>
void shade(const Span& sp, const TexView& tex, const Tint& tint) {
  Pixel* d = sp.dst;
  int32_t u = sp.u, v = sp.v;
  int32_t r = sp.r, g = sp.g, b = sp.b, a = sp.a;
  for (int i = 0; i < sp.n; ++i) {
    Pixel c = S::get(tex, u, v);
    u += sp.du;
    v += sp.dv;
    if constexpr (B == Blend::Invert) c ^= 0x00ffffffu;
    if constexpr (T == TintMode::Const) {
      c = applyTint(c, tint.r, tint.g, tint.b, tint.a);
    } else if constexpr (T == TintMode::Interp) {
      c = applyTint(c, channel(r), channel(g), channel(b), channel(a));
      r += sp.dr;
      g += sp.dg;
      b += sp.db;
      a += sp.da;
    }
    if constexpr (B == Blend::Alpha) {
      const uint32_t al = c >> 24;
      if (al == 0) continue;
      if (al == 255)
        d[i] = c;
      else
        d[i] = blendOver(d[i], c, to256(al));
    } else {
      d[i] = c | 0xff000000u;
    }
  }
}

template <class S, Blend B>
void shadeTint(const Span& sp, const TexView& tex, const Tint& tint, TintMode tm) {
  switch (tm) {
    case TintMode::None: shade<S, B, TintMode::None>(sp, tex, tint); break;
    case TintMode::Const: shade<S, B, TintMode::Const>(sp, tex, tint); break;
    case TintMode::Interp: shade<S, B, TintMode::Interp>(sp, tex, tint); break;
  }
}

template <class S>
void shadeBlend(const Span& sp, const TexView& tex, const Tint& tint, TintMode tm, Blend bl) {
  switch (bl) {
    case Blend::Opaque: shadeTint<S, Blend::Opaque>(sp, tex, tint, tm); break;
    case Blend::Alpha: shadeTint<S, Blend::Alpha>(sp, tex, tint, tm); break;
    case Blend::Invert: shadeTint<S, Blend::Invert>(sp, tex, tint, tm); break;
  }
}

template <Addr A>
void shadeFilter(const Span& sp, const TexView& tex, const Tint& tint, TintMode tm, Blend bl) {
  if (tex.bilinear)
    shadeBlend<Linear<A>>(sp, tex, tint, tm, bl);
  else
    shadeBlend<Nearest<A>>(sp, tex, tint, tm, bl);
}

// Picks the texel addressing for a span: no checks when every sample stays inside.
void shadeSpan(const Span& sp, const TexView& tex, const Tint& tint, TintMode tm, Blend bl) {
  if (sp.n <= 0) return;
  if (!tex.valid()) {
    if (tm == TintMode::Const && bl == Blend::Opaque) {
      std::fill(sp.dst, sp.dst + sp.n,
                applyTint(0xffffffffu, tint.r, tint.g, tint.b, 256) | 0xff000000u);
      return;
    }
    shadeBlend<NoTexture>(sp, tex, tint, tm, bl);
    return;
  }
  const int64_t ue = static_cast<int64_t>(sp.u) + static_cast<int64_t>(sp.du) * (sp.n - 1);
  const int64_t ve = static_cast<int64_t>(sp.v) + static_cast<int64_t>(sp.dv) * (sp.n - 1);
  const int extra = tex.bilinear ? 1 : 0;
  const int64_t umin = std::min<int64_t>(sp.u, ue) >> 16, umax = (std::max<int64_t>(sp.u, ue) >> 16) + extra;
  const int64_t vmin = std::min<int64_t>(sp.v, ve) >> 16, vmax = (std::max<int64_t>(sp.v, ve) >> 16) + extra;
  if (umin >= 0 && vmin >= 0 && umax < tex.width && vmax < tex.height)
    shadeFilter<Addr::Inside>(sp, tex, tint, tm, bl);
  else if (tex.repeat)
    shadeFilter<Addr::Wrap>(sp, tex, tint, tm, bl);
  else
    shadeFilter<Addr::Clamp>(sp, tex, tint, tm, bl);
}

// Float texel position to 16.16, saturated so that far-off coordinates cannot wrap.
inline int32_t fixed(double v) {
  double f = v * 65536.0;
  if (f > 2.0e9) f = 2.0e9;
  if (f < -2.0e9) f = -2.0e9;
  return static_cast<int32_t>(std::floor(f));
}

inline bool sameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline bool isWhite(const Color& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

}  // namespace

void drawTriangle(Surface& s, const IntRect& clipIn, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const TexView& tex, Blend blend) {
  const IntRect clip = clipIn.intersect(s.bounds());
  if (clip.empty()) return;
  for (const RasterVertex* p : {&a, &b, &c})
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
  const double area = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                      (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
  if (!(std::fabs(area) > 1e-9)) return;

  // Sort by y (ties by x) so that a shared edge is walked the same way by both of its
  // triangles.
  const RasterVertex* v[3] = {&a, &b, &c};
  auto above = [](const RasterVertex* p, const RasterVertex* q) {
    return p->y < q->y || (p->y == q->y && p->x < q->x);
  };
  if (above(v[1], v[0])) std::swap(v[0], v[1]);
  if (above(v[2], v[1])) std::swap(v[1], v[2]);
  if (above(v[1], v[0])) std::swap(v[0], v[1]);
  const RasterVertex &t = *v[0], &m = *v[1], &bt = *v[2];

  int yStart = static_cast<int>(std::ceil(t.y - 0.5f));
  int yEnd = static_cast<int>(std::ceil(bt.y - 0.5f));
  yStart = std::max(yStart, clip.y0);
  yEnd = std::min(yEnd, clip.y1);
  if (yStart >= yEnd) return;

  // Attribute gradients over the plane of the triangle (double: large triangles).
  const double x0 = a.x, y0 = a.y;
  const double e1x = static_cast<double>(b.x) - a.x, e1y = static_cast<double>(b.y) - a.y;
  const double e2x = static_cast<double>(c.x) - a.x, e2y = static_cast<double>(c.y) - a.y;
  auto grad = [&](double fa, double fb, double fc, double& ddx, double& ddy) {
    const double d1 = fb - fa, d2 = fc - fa;
    ddx = (d1 * e2y - d2 * e1y) / area;
    ddy = (d2 * e1x - d1 * e2x) / area;
  };
  const double off = tex.bilinear ? 0.5 : 0.0;
  double dudx, dudy, dvdx, dvdy;
  grad(a.u, b.u, c.u, dudx, dudy);
  grad(a.v, b.v, c.v, dvdx, dvdy);

  TintMode tm = TintMode::None;
  Tint tint;
  double grads[4][2] = {};
  const float* ca[3] = {&a.color.r, &b.color.r, &c.color.r};
  if (sameColor(a.color, b.color) && sameColor(a.color, c.color)) {
    if (!isWhite(a.color)) {
      tm = TintMode::Const;
      tint = tintOf(a.color);
    }
  } else {
    tm = TintMode::Interp;
    for (int k = 0; k < 4; ++k)
      grad(ca[0][k] * 256.0, ca[1][k] * 256.0, ca[2][k] * 256.0, grads[k][0], grads[k][1]);
  }

  auto edgeX = [](const RasterVertex& p, const RasterVertex& q, float yc) {
    return p.x + (yc - p.y) * ((q.x - p.x) / (q.y - p.y));
  };
  const bool longOnLeft = ((m.x - t.x) * (bt.y - t.y) - (bt.x - t.x) * (m.y - t.y)) > 0;

  Span sp;
  sp.du = fixed(dudx);
  sp.dv = fixed(dvdx);
  if (tm == TintMode::Interp) {
    sp.dr = fixed(grads[0][0]);
    sp.dg = fixed(grads[1][0]);
    sp.db = fixed(grads[2][0]);
    sp.da = fixed(grads[3][0]);
  }
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xl = edgeX(t, bt, yc);
    const float xs = (yc < m.y) ? edgeX(t, m, yc) : edgeX(m, bt, yc);
    const float left = longOnLeft ? xl : xs;
    const float right = longOnLeft ? xs : xl;
    int ix0 = static_cast<int>(std::ceil(left - 0.5f));
    int ix1 = static_cast<int>(std::ceil(right - 0.5f));
    ix0 = std::max(ix0, clip.x0);
    ix1 = std::min(ix1, clip.x1);
    if (ix0 >= ix1) continue;
    const double px = ix0 + 0.5 - x0, py = yc - y0;
    sp.dst = s.row(y) + ix0;
    sp.n = ix1 - ix0;
    sp.u = fixed(a.u + dudx * px + dudy * py - off);
    sp.v = fixed(a.v + dvdx * px + dvdy * py - off);
    if (tm == TintMode::Interp) {
      sp.r = fixed(ca[0][0] * 256.0 + grads[0][0] * px + grads[0][1] * py);
      sp.g = fixed(ca[0][1] * 256.0 + grads[1][0] * px + grads[1][1] * py);
      sp.b = fixed(ca[0][2] * 256.0 + grads[2][0] * px + grads[2][1] * py);
      sp.a = fixed(ca[0][3] * 256.0 + grads[3][0] * px + grads[3][1] * py);
    }
    shadeSpan(sp, tex, tint, tm, blend);
  }
}

void drawRect(Surface& s, const IntRect& clipIn, float x0, float y0, float x1, float y1, float u0,
              float v0, float u1, float v1, const TexView& tex, Color tintColor, Blend blend) {
  const IntRect clip = clipIn.intersect(s.bounds());
  if (clip.empty()) return;
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(u0, u1);
  }
  if (y1 < y0) {
    std::swap(y0, y1);
    std::swap(v0, v1);
  }
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  int ix0 = std::max(static_cast<int>(std::ceil(x0 - 0.5f)), clip.x0);
  int ix1 = std::min(static_cast<int>(std::ceil(x1 - 0.5f)), clip.x1);
  int iy0 = std::max(static_cast<int>(std::ceil(y0 - 0.5f)), clip.y0);
  int iy1 = std::min(static_cast<int>(std::ceil(y1 - 0.5f)), clip.y1);
  if (ix0 >= ix1 || iy0 >= iy1) return;

  const double dudx = (static_cast<double>(u1) - u0) / (static_cast<double>(x1) - x0);
  const double dvdy = (static_cast<double>(v1) - v0) / (static_cast<double>(y1) - y0);
  TexView t = tex;
  double off = t.bilinear ? 0.5 : 0.0;
  // Drawn one texel to one pixel on texel centres: bilinear sampling would return the
  // texel itself, so sample the nearest one directly.
  if (t.bilinear && std::fabs(std::fabs(dudx) - 1.0) < 1e-6 && std::fabs(std::fabs(dvdy) - 1.0) < 1e-6) {
    double fu = u0 + dudx * (ix0 + 0.5 - x0) - 0.5, fv = v0 + dvdy * (iy0 + 0.5 - y0) - 0.5;
    if (std::fabs(fu - std::round(fu)) < 1e-4 && std::fabs(fv - std::round(fv)) < 1e-4) {
      t.bilinear = false;
      off = 0.0;
    }
  }
  TintMode tm = isWhite(tintColor) ? TintMode::None : TintMode::Const;
  const Tint tint = tintOf(tintColor);
  Span sp;
  sp.n = ix1 - ix0;
  sp.du = fixed(dudx);
  sp.dv = 0;
  // With nearest sampling a texel position exactly on a texel edge is nudged inwards,
  // so that a rectangle drawn at a whole scale shows every texel the same number of
  // times.
  const double nudge = t.bilinear ? 0.0 : 1.0 / 4096.0;
  const int32_t u = fixed(u0 + dudx * (ix0 + 0.5 - x0) - off + (dudx >= 0 ? nudge : -nudge));
  for (int y = iy0; y < iy1; ++y) {
    sp.dst = s.row(y) + ix0;
    sp.u = u;
    sp.v = fixed(v0 + dvdy * (y + 0.5 - y0) - off + (dvdy >= 0 ? nudge : -nudge));
    shadeSpan(sp, t, tint, tm, blend);
  }
}

void drawMask(Surface& s, const IntRect& clipIn, int x, int y, const uint8_t* mask, int w, int h,
              int pitch, Color color) {
  const IntRect clip = clipIn.intersect(s.bounds());
  const IntRect r = IntRect{x, y, x + w, y + h}.intersect(clip);
  if (r.empty() || !mask) return;
  const Pixel c = toPixel(color) | 0xff000000u;
  const uint32_t ca = to256(static_cast<uint32_t>(std::clamp(color.a, 0.0f, 1.0f) * 255.0f + 0.5f));
  if (ca == 0) return;
  for (int yy = r.y0; yy < r.y1; ++yy) {
    const uint8_t* m = mask + static_cast<size_t>(yy - y) * pitch + (r.x0 - x);
    Pixel* d = s.row(yy) + r.x0;
    for (int xx = 0; xx < r.x1 - r.x0; ++xx) {
      const uint32_t cov = m[xx];
      if (cov == 0) continue;
      const uint32_t a = (to256(cov) * ca) >> 8;
      d[xx] = a >= 256 ? c : blendOver(d[xx], c, a);
    }
  }
}

}  // namespace plat::render
