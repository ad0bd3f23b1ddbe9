#include "platform/render/raster.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/draw_list.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  ++changes_;
  width_ = w;
  height_ = h;
  pixels_.assign(static_cast<size_t>(w) * h, packPixel(0, 0, 0, 255));
}

void Surface::fill(Pixel p, const IntRect& r) {
  if (recording_) {
    recording_->fill(p, r);
    return;
  }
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
  v.source = t;
  return v;
}

TexView TexView::forFootprint(double footprint, double& scaleX, double& scaleY) const {
  scaleX = scaleY = 1.0;
  if (!source || !(footprint >= 1.5)) return *this;
  const auto& levels = source->mipLevels();
  int level = std::min(static_cast<int>(std::floor(std::log2(footprint) + 0.5)),
                       static_cast<int>(levels.size()));
  if (level <= 0) return *this;
  const Texture2D::MipLevel& m = levels[level - 1];
  TexView v = *this;
  v.px = m.rgba.data();
  v.width = m.width;
  v.height = m.height;
  v.source = nullptr;
  scaleX = static_cast<double>(m.width) / width;
  scaleY = static_cast<double>(m.height) / height;
  return v;
}

namespace {

// The largest scaled copy a texture keeps: 16 MB of samples.
constexpr int64_t kMaxScaledCopyPixels = 4 << 20;
// Rows and columns of a scaled copy, so that its 16.16 positions cannot overflow.
constexpr int kMaxScaledCopySide = 32767;
// Places and sizes a texture keeps samples for.
constexpr size_t kMaxScaledCopies = 32;

#define TV_INLINE inline __attribute__((always_inline))

TV_INLINE Pixel load(const uint8_t* p) {
  Pixel v;
  std::memcpy(&v, p, 4);
  return v;
}

// 0..255 to 0..256, so that a full channel multiplies by exactly one.
TV_INLINE uint32_t to256(uint32_t v) { return v + (v >> 7); }

TV_INLINE Pixel blendOver(Pixel d, Pixel s, uint32_t a /* 0..256 */) {
  const uint32_t ia = 256 - a;
  const uint32_t rb = (((s & 0xff00ffu) * a + (d & 0xff00ffu) * ia + 0x800080u) >> 8) & 0xff00ffu;
  const uint32_t g = (((s & 0x00ff00u) * a + (d & 0x00ff00u) * ia + 0x008000u) >> 8) & 0x00ff00u;
  return rb | g | 0xff000000u;
}

// A pixel spread into four 16-bit lanes, so that one 64-bit multiply weighs all four
// channels.
TV_INLINE uint64_t spread(Pixel p) {
  uint64_t v = p;
  v = (v | (v << 16)) & 0x0000ffff0000ffffull;
  v = (v | (v << 8)) & 0x00ff00ff00ff00ffull;
  return v;
}

TV_INLINE Pixel gather(uint64_t v) {
  v &= 0x00ff00ff00ff00ffull;
  v = (v | (v >> 8)) & 0x0000ffff0000ffffull;
  v = (v | (v >> 16)) & 0x00000000ffffffffull;
  return static_cast<Pixel>(v);
}

// (a * (256 - f) + b * f) / 256 in every lane (each term stays below 2^16).
TV_INLINE uint64_t lerpLanes(uint64_t a, uint64_t b, uint32_t f /* 0..256 */) {
  return ((a * (256 - f) + b * f) >> 8) & 0x00ff00ff00ff00ffull;
}

struct Tint {
  uint32_t r = 256, g = 256, b = 256, a = 256;
};

Tint tintOf(const Color& c) {
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

TV_INLINE Pixel applyTint(Pixel c, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return (((c & 0xffu) * r + 128) >> 8) | (((((c >> 8) & 0xffu) * g + 128) >> 8) << 8) |
         (((((c >> 16) & 0xffu) * b + 128) >> 8) << 16) | ((((c >> 24) * a + 128) >> 8) << 24);
}

// How texel indices outside the picture are brought back into it.
enum class Addr { Inside, Clamp, WrapPow2, Wrap };

template <Addr A>
TV_INLINE int address(int i, int n) {
  if constexpr (A == Addr::Inside) {
    return i;
  } else if constexpr (A == Addr::Clamp) {
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
  } else if constexpr (A == Addr::WrapPow2) {
    return i & (n - 1);
  } else {
    int m = i % n;
    return m < 0 ? m + n : m;
  }
}

struct NoTexture {
  TV_INLINE static Pixel get(const TexView&, int32_t, int32_t) { return 0xffffffffu; }
};

template <Addr A>
struct Nearest {
  TV_INLINE static Pixel get(const TexView& t, int32_t u, int32_t v) {
    const int x = address<A>(u >> 16, t.width);
    const int y = address<A>(v >> 16, t.height);
    return load(t.px + (static_cast<size_t>(y) * t.width + x) * 4);
  }
};

// Bilinear sampling: the four texels around the sample weighed by its fractions
// (8 bits each), horizontally first. The vector and the scalar forms compute the
// same integers.
template <Addr A>
struct Linear {
  TV_INLINE static Pixel get(const TexView& t, int32_t u, int32_t v) {
    const int xi = u >> 16, yi = v >> 16;
    const uint32_t fx = to256((static_cast<uint32_t>(u) >> 8) & 0xffu);
    const uint32_t fy = to256((static_cast<uint32_t>(v) >> 8) & 0xffu);
#if defined(__SSE2__)
    if constexpr (A == Addr::Inside) {
      const uint8_t* r0 = t.px + (static_cast<size_t>(yi) * t.width + xi) * 4;
      const uint8_t* r1 = r0 + static_cast<size_t>(t.width) * 4;
      const __m128i zero = _mm_setzero_si128();
      const __m128i wx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fx)),
                                            _mm_set1_epi16(static_cast<short>(fx)));
      __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero), wx);
      __m128i bot = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero), wx);
      top = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
      bot = _mm_srli_epi16(_mm_add_epi16(bot, _mm_srli_si128(bot, 8)), 8);
      __m128i r = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                                _mm_mullo_epi16(bot, _mm_set1_epi16(static_cast<short>(fy))));
      r = _mm_srli_epi16(r, 8);
      return static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
    }
#endif
    const int x0 = address<A>(xi, t.width), x1 = address<A>(xi + 1, t.width);
    const int y0 = address<A>(yi, t.height), y1 = address<A>(yi + 1, t.height);
    const uint8_t* r0 = t.px + static_cast<size_t>(y0) * t.width * 4;
    const uint8_t* r1 = t.px + static_cast<size_t>(y1) * t.width * 4;
    const uint64_t top = lerpLanes(spread(load(r0 + x0 * 4)), spread(load(r0 + x1 * 4)), fx);
    const uint64_t bot = lerpLanes(spread(load(r1 + x0 * 4)), spread(load(r1 + x1 * 4)), fx);
    return gather(lerpLanes(top, bot, fy));
  }
};

enum class TintMode { None, Const, Interp };

// An interpolated 16.16 colour channel as 0..256 (pixel centres just outside a
// triangle's corners may overshoot a little).
TV_INLINE uint32_t channel(int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 256)); }

// A run of pixels of one row. u, v are 16.16 texel positions of the first pixel's
// sample; r, g, b, a the 16.16 colour (0..256) when it is interpolated.
struct Span {
  Pixel* dst = nullptr;
  int n = 0;
  int32_t u = 0, v = 0, du = 0, dv = 0;
  int32_t r = 0, g = 0, b = 0, a = 0, dr = 0, dg = 0, db = 0, da = 0;
  // The same run from its k-th pixel on.
  Span from(int k) const {
    Span s = *this;
    s.dst += k;
    s.n -= k;
    s.u += du * k;
    s.v += dv * k;
    s.r += dr * k;
    s.g += dg * k;
    s.b += db * k;
    s.a += da * k;
    return s;
  }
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
      d[i] = al == 255 ? c : blendOver(d[i], c, to256(al));
    } else {
      d[i] = c | 0xff000000u;
    }
  }
}

using SpanFn = void (*)(const Span&, const TexView&, const Tint&);

// The samples alone, untinted and unblended, for a kept scaled copy.
template <class S>
void sampleOnly(const Span& sp, const TexView& tex, const Tint&) {
  int32_t u = sp.u, v = sp.v;
  for (int i = 0; i < sp.n; ++i) {
    sp.dst[i] = S::get(tex, u, v);
    u += sp.du;
    v += sp.dv;
  }
}

template <Addr A>
SpanFn pickSampler(bool bilinear) {
  return bilinear ? &sampleOnly<Linear<A>> : &sampleOnly<Nearest<A>>;
}

template <class S, Blend B>
SpanFn pickTint(TintMode t) {
  switch (t) {
    case TintMode::Const: return &shade<S, B, TintMode::Const>;
    case TintMode::Interp: return &shade<S, B, TintMode::Interp>;
    case TintMode::None: break;
  }
  return &shade<S, B, TintMode::None>;
}

template <class S>
SpanFn pickBlend(Blend b, TintMode t) {
  switch (b) {
    case Blend::Alpha: return pickTint<S, Blend::Alpha>(t);
    case Blend::Invert: return pickTint<S, Blend::Invert>(t);
    case Blend::Opaque: break;
  }
  return pickTint<S, Blend::Opaque>(t);
}

template <Addr A>
SpanFn pickFilter(bool bilinear, Blend b, TintMode t) {
  return bilinear ? pickBlend<Linear<A>>(b, t) : pickBlend<Nearest<A>>(b, t);
}

// What one draw call shades its runs with: the function for samples inside the
// picture and the one for samples that need the picture's edge rule.
struct Shader {
  SpanFn inside = nullptr;
  SpanFn edge = nullptr;
  bool fill = false;  // no texture, opaque, one colour
  bool fillBlend = false;  // no texture, one colour blended over
  Pixel fillPixel = 0;
  uint32_t fillRB = 0, fillG = 0, fillInv = 0;
  TexView tex;
  Tint tint;

  Shader(const TexView& t, Blend b, TintMode tm, const Tint& ti) : tex(t), tint(ti) {
    if (!t.valid()) {
      if (b != Blend::Alpha && tm != TintMode::Interp) {
        // Without a picture the texel is white (black when inverted).
        fill = true;
        fillPixel = b == Blend::Invert ? 0xff000000u
                                       : applyTint(0xffffffffu, tint.r, tint.g, tint.b, 256) | 0xff000000u;
      } else if (b == Blend::Alpha && tm != TintMode::Interp) {
        // The source's share of every pixel is the same: weigh it once.
        const Pixel src = applyTint(0xffffffffu, tint.r, tint.g, tint.b, tint.a);
        const uint32_t a = to256(src >> 24);
        if (a >= 256) {
          fill = true;
          fillPixel = src | 0xff000000u;
        } else {
          fillBlend = true;
          fillInv = 256 - a;
          fillRB = (src & 0xff00ffu) * a + 0x800080u;
          fillG = (src & 0x00ff00u) * a + 0x008000u;
        }
      }
      inside = edge = pickBlend<NoTexture>(b, tm);
      return;
    }
    inside = pickFilter<Addr::Inside>(t.bilinear, b, tm);
    const bool pow2 = (t.width & (t.width - 1)) == 0 && (t.height & (t.height - 1)) == 0;
    edge = !t.repeat ? pickFilter<Addr::Clamp>(t.bilinear, b, tm)
                     : (pow2 ? pickFilter<Addr::WrapPow2>(t.bilinear, b, tm)
                             : pickFilter<Addr::Wrap>(t.bilinear, b, tm));
  }

  // The same runs and edge rules, writing the raw samples instead of shading.
  static Shader sampler(const TexView& t) {
    Shader sh(t, Blend::Opaque, TintMode::None, Tint{});
    sh.inside = pickSampler<Addr::Inside>(t.bilinear);
    const bool pow2 = (t.width & (t.width - 1)) == 0 && (t.height & (t.height - 1)) == 0;
    sh.edge = !t.repeat ? pickSampler<Addr::Clamp>(t.bilinear)
                        : (pow2 ? pickSampler<Addr::WrapPow2>(t.bilinear) : pickSampler<Addr::Wrap>(t.bilinear));
    return sh;
  }

  // The indices k in [0, n) with lo <= (f0 + k * df) >> 16 <= hi.
  static void inRange(int64_t f0, int64_t df, int64_t lo, int64_t hi, int n, int& k0, int& k1) {
    const int64_t a = lo << 16, b = (hi + 1) << 16;  // a <= f < b
    if (df == 0) {
      if (f0 >= a && f0 < b) {
        k0 = 0;
        k1 = n;
      } else {
        k0 = k1 = 0;
      }
      return;
    }
    auto ceilDiv = [](int64_t p, int64_t q) {  // q > 0
      return p >= 0 ? (p + q - 1) / q : -((-p) / q);
    };
    int64_t s, e;
    if (df > 0) {
      s = ceilDiv(a - f0, df);
      e = ceilDiv(b - f0, df);
    } else {
      s = ceilDiv(f0 - b + 1, -df);
      e = ceilDiv(f0 - a + 1, -df);
    }
    k0 = static_cast<int>(std::clamp<int64_t>(s, 0, n));
    k1 = static_cast<int>(std::clamp<int64_t>(e, 0, n));
    if (k1 < k0) k1 = k0;
  }

  void run(const Span& sp) const {
    if (sp.n <= 0) return;
    if (fill) {
      std::fill(sp.dst, sp.dst + sp.n, fillPixel);
      return;
    }
    if (fillBlend) {
      if (fillInv == 256) return;
      for (int i = 0; i < sp.n; ++i) {
        const Pixel d = sp.dst[i];
        sp.dst[i] = ((((d & 0xff00ffu) * fillInv + fillRB) >> 8) & 0xff00ffu) |
                    ((((d & 0x00ff00u) * fillInv + fillG) >> 8) & 0x00ff00u) | 0xff000000u;
      }
      return;
    }
    if (!tex.valid()) {
      inside(sp, tex, tint);
      return;
    }
    // The pixels whose samples (and bilinear neighbours) lie inside the picture go
    // through the unchecked function; the rest (at most the run's two ends) through
    // the edge rule. Either gives the same value inside.
    const int extra = tex.bilinear ? 1 : 0;
    int u0, u1, v0, v1;
    inRange(sp.u, sp.du, 0, tex.width - 1 - extra, sp.n, u0, u1);
    inRange(sp.v, sp.dv, 0, tex.height - 1 - extra, sp.n, v0, v1);
    const int k0 = std::max(u0, v0), k1 = std::min(u1, v1);
    if (k0 >= k1) {
      edge(sp, tex, tint);
      return;
    }
    if (k0 > 0) {
      Span head = sp;
      head.n = k0;
      edge(head, tex, tint);
    }
    Span mid = sp.from(k0);
    mid.n = k1 - k0;
    inside(mid, tex, tint);
    if (k1 < sp.n) edge(sp.from(k1), tex, tint);
  }
};

// Float texel position to 16.16, saturated so that far-off coordinates cannot wrap.
TV_INLINE int32_t fixed(double v) {
  double f = v * 65536.0;
  if (f > 2.0e9) f = 2.0e9;
  if (f < -2.0e9) f = -2.0e9;
  int32_t i = static_cast<int32_t>(f);
  return (f < static_cast<double>(i)) ? i - 1 : i;
}

// The first whole number at or above v - 0.5: the first pixel whose centre is at or
// beyond v.
TV_INLINE int firstPixel(float v) {
  float f = v - 0.5f;
  if (f > 1e9f) return 1000000000;
  if (f < -1e9f) return -1000000000;
  int i = static_cast<int>(f);
  return (f > static_cast<float>(i)) ? i + 1 : i;
}

inline bool sameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline bool isWhite(const Color& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

}  // namespace

void drawTriangle(Surface& s, const IntRect& clipIn, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const TexView& tex, Blend blend) {
  if (DrawList* l = s.recording()) {
    if (l->triangle(clipIn, a, b, c, tex, blend)) return;
    DrawList::Immediate now(*l);
    drawTriangle(s, clipIn, a, b, c, tex, blend);
    return;
  }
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

  const int yStart = std::max(firstPixel(t.y), clip.y0);
  const int yEnd = std::min(firstPixel(bt.y), clip.y1);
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
  double dudx, dudy, dvdx, dvdy;
  grad(a.u, b.u, c.u, dudx, dudy);
  grad(a.v, b.v, c.v, dvdx, dvdy);
  // A picture drawn smaller than its size is sampled from its halved copies; bilinear
  // sampling only when it is enlarged (at its own size or smaller the nearest texel
  // is as good, and sharp at whole scales).
  const double footprint = std::max({std::fabs(dudx), std::fabs(dudy), std::fabs(dvdx), std::fabs(dvdy)});
  double sx = 1, sy = 1;
  TexView tx = tex.valid() ? tex.forFootprint(footprint, sx, sy) : tex;
  dudx *= sx;
  dudy *= sx;
  dvdx *= sy;
  dvdy *= sy;
  if (tx.bilinear && footprint >= 1.0) tx.bilinear = false;
  const double off = tx.bilinear ? 0.5 : 0.0;
  const double ua = a.u * sx - off, va = a.v * sy - off;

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
  const Shader shader(tx, blend, tm, tint);

  // Edge slopes, each taken from the edge's own upper end.
  const float slopeLong = (bt.x - t.x) / (bt.y - t.y);
  const float slopeTop = m.y > t.y ? (m.x - t.x) / (m.y - t.y) : 0.0f;
  const float slopeBottom = bt.y > m.y ? (bt.x - m.x) / (bt.y - m.y) : 0.0f;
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
    const float xl = t.x + (yc - t.y) * slopeLong;
    const float xs = (yc < m.y) ? t.x + (yc - t.y) * slopeTop : m.x + (yc - m.y) * slopeBottom;
    const int ix0 = std::max(firstPixel(longOnLeft ? xl : xs), clip.x0);
    const int ix1 = std::min(firstPixel(longOnLeft ? xs : xl), clip.x1);
    if (ix0 >= ix1) continue;
    const double px = ix0 + 0.5 - x0, py = yc - y0;
    sp.dst = s.row(y) + ix0;
    sp.n = ix1 - ix0;
    sp.u = fixed(ua + dudx * px + dudy * py);
    sp.v = fixed(va + dvdx * px + dvdy * py);
    if (tm == TintMode::Interp) {
      sp.r = fixed(ca[0][0] * 256.0 + grads[0][0] * px + grads[0][1] * py);
      sp.g = fixed(ca[0][1] * 256.0 + grads[1][0] * px + grads[1][1] * py);
      sp.b = fixed(ca[0][2] * 256.0 + grads[2][0] * px + grads[2][1] * py);
      sp.a = fixed(ca[0][3] * 256.0 + grads[3][0] * px + grads[3][1] * py);
    }
    shader.run(sp);
  }
}

namespace {

// The scaled copy of `tex` for `key` (width x height pixels), sampled by
// `sample(dst, pitch)` on the second draw in a row with that key; nullptr while the
// key was seen only once, or when the texture already holds as many samples as it
// may: the caller then draws as usual.
template <class Sample>
const Texture2D::ScaledCopy* scaledCopy(const Texture2D& tex, const std::array<double, 14>& key, int width, int height,
                                        const Sample& sample) {
  Texture2D::ScaledCopies& all = tex.scaledCopies();
  if (all.version != tex.version()) {
    all.entries.clear();
    all.version = tex.version();
  }
  const uint64_t now = ++all.clock;
  Texture2D::ScaledCopy* hit = nullptr;
  int64_t held = 0;
  for (Texture2D::ScaledCopy& c : all.entries) {
    held += static_cast<int64_t>(c.px.size());
    if (c.key == key) hit = &c;
  }
  if (!hit) {
    // Seen for the first time: drawn as usual, sampled only if the next draw is the
    // same. A full table gives up its least recently drawn entry.
    if (all.entries.size() >= kMaxScaledCopies) {
      auto oldest = std::min_element(all.entries.begin(), all.entries.end(),
                                     [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
      *oldest = Texture2D::ScaledCopy{};
      hit = &*oldest;
    } else {
      hit = &all.entries.emplace_back();
    }
    hit->key = key;
    hit->lastUse = now;
    return nullptr;
  }
  hit->lastUse = now;
  if (!hit->ready) {
    const int64_t area = static_cast<int64_t>(width) * height;
    if (held + area > kMaxScaledCopyPixels) return nullptr;
    hit->px.assign(static_cast<size_t>(area), 0);
    hit->width = width;
    hit->height = height;
    sample(hit->px.data(), width);
    hit->opaque = std::all_of(hit->px.begin(), hit->px.end(), [](Pixel p) { return (p >> 24) == 0xffu; });
    hit->ready = true;
  }
  return hit;
}

// The kept samples on the surface with their top-left pixel at (x, y), shaded as the
// samples themselves would be. Opaque samples drawn untinted are plain row copies.
void drawScaledCopy(Surface& s, const Texture2D::ScaledCopy& kept, int x, int y, Blend blend, TintMode tm,
                    const Tint& tint) {
  const size_t w = static_cast<size_t>(kept.width);
  if (tm == TintMode::None && blend != Blend::Invert) {
    for (int j = 0; j < kept.height; ++j) {
      const Pixel* src = kept.px.data() + j * w;
      Pixel* dst = s.row(y + j) + x;
      if (kept.opaque) {
        std::memcpy(dst, src, w * sizeof(Pixel));
        continue;
      }
      for (size_t i = 0; i < w; ++i) {
        const Pixel c = src[i];
        if (blend == Blend::Opaque) {
          dst[i] = c | 0xff000000u;
          continue;
        }
        const uint32_t al = c >> 24;
        if (al == 0) continue;
        dst[i] = al == 255 ? c : blendOver(dst[i], c, to256(al));
      }
    }
    return;
  }
  TexView copy;
  copy.px = reinterpret_cast<const uint8_t*>(kept.px.data());
  copy.width = kept.width;
  copy.height = kept.height;
  const Shader shader(copy, blend, tm, tint);
  Span run;
  run.n = kept.width;
  run.du = 65536;
  for (int j = 0; j < kept.height; ++j) {
    run.dst = s.row(y + j) + x;
    run.v = j * 65536;
    shader.run(run);
  }
}

}  // namespace

void drawRect(Surface& s, const IntRect& clipIn, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const TexView& tex, Color tintColor, Blend blend, bool keepScaledCopy) {
  if (DrawList* l = s.recording()) {
    if (l->rect(clipIn, x0, y0, x1, y1, u0, v0, u1, v1, tex, tintColor, blend, keepScaledCopy)) return;
    DrawList::Immediate now(*l);
    drawRect(s, clipIn, x0, y0, x1, y1, u0, v0, u1, v1, tex, tintColor, blend, keepScaledCopy);
    return;
  }
  const IntRect clip = clipIn.intersect(s.bounds());
  if (clip.empty()) return;
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  // Everything that decides the samples, as given (before any mirroring).
  const std::array<double, 14> key{x0,
                                   y0,
                                   x1,
                                   y1,
                                   u0,
                                   v0,
                                   u1,
                                   v1,
                                   static_cast<double>(clip.x0),
                                   static_cast<double>(clip.y0),
                                   static_cast<double>(clip.x1),
                                   static_cast<double>(clip.y1),
                                   tex.bilinear ? 1.0 : 0.0,
                                   tex.repeat ? 1.0 : 0.0};
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(u0, u1);
  }
  if (y1 < y0) {
    std::swap(y0, y1);
    std::swap(v0, v1);
  }
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  const int ix0 = std::max(firstPixel(x0), clip.x0);
  const int ix1 = std::min(firstPixel(x1), clip.x1);
  const int iy0 = std::max(firstPixel(y0), clip.y0);
  const int iy1 = std::min(firstPixel(y1), clip.y1);
  if (ix0 >= ix1 || iy0 >= iy1) return;

  double dudx = (static_cast<double>(u1) - u0) / (static_cast<double>(x1) - x0);
  double dvdy = (static_cast<double>(v1) - v0) / (static_cast<double>(y1) - y0);
  double sx = 1, sy = 1;
  const double footprint = std::max(std::fabs(dudx), std::fabs(dvdy));
  TexView t = tex.valid() ? tex.forFootprint(footprint, sx, sy) : tex;
  if (t.bilinear && footprint >= 1.0) t.bilinear = false;
  const double off = t.bilinear ? 0.5 : 0.0;
  dudx *= sx;
  dvdy *= sy;
  TintMode tm = isWhite(tintColor) ? TintMode::None : TintMode::Const;
  // A stretch of one colour (the middle of a nine-slice background) is a fill.
  if (t.valid()) {
    const double us0 = std::min(u0 * sx, u1 * sx), us1 = std::max(u0 * sx, u1 * sx);
    const double vs0 = std::min(v0 * sy, v1 * sy), vs1 = std::max(v0 * sy, v1 * sy);
    const int tx0 = std::clamp(static_cast<int>(std::floor(us0 - 0.5)), 0, t.width - 1);
    const int tx1 = std::clamp(static_cast<int>(std::ceil(us1 + 0.5)), 1, t.width);
    const int ty0 = std::clamp(static_cast<int>(std::floor(vs0 - 0.5)), 0, t.height - 1);
    const int ty1 = std::clamp(static_cast<int>(std::ceil(vs1 + 0.5)), 1, t.height);
    if ((tx1 - tx0) * (ty1 - ty0) <= 1024 && (ix1 - ix0) * (iy1 - iy0) >= 64) {
      const Pixel first = load(t.px + (static_cast<size_t>(ty0) * t.width + tx0) * 4);
      bool uniform = true;
      for (int y = ty0; y < ty1 && uniform; ++y)
        for (int x = tx0; x < tx1; ++x)
          if (load(t.px + (static_cast<size_t>(y) * t.width + x) * 4) != first) {
            uniform = false;
            break;
          }
      if (uniform) {
        Color c = Color::rgba8(first & 0xff, (first >> 8) & 0xff, (first >> 16) & 0xff, first >> 24);
        if (blend == Blend::Invert) c = {1 - c.r, 1 - c.g, 1 - c.b, c.a};
        c = c * tintColor;
        if (blend != Blend::Alpha) c.a = 1;
        const Shader fill(TexView{}, blend == Blend::Alpha && c.a < 1 ? Blend::Alpha : Blend::Opaque,
                          TintMode::Const, tintOf(c));
        Span sp;
        sp.n = ix1 - ix0;
        for (int y = iy0; y < iy1; ++y) {
          sp.dst = s.row(y) + ix0;
          fill.run(sp);
        }
        return;
      }
    }
  }
  // With nearest sampling a sample exactly on a texel edge is nudged inwards, so
  // that a rectangle drawn at a whole scale shows every texel equally often.
  const double nudge = t.bilinear ? 0.0 : 1.0 / 4096.0;
  Span sp;
  sp.n = ix1 - ix0;
  sp.du = fixed(dudx);
  sp.dv = 0;
  const int32_t u = fixed(u0 * sx + dudx * (ix0 + 0.5 - x0) - off + (dudx >= 0 ? nudge : -nudge));
  auto rowV = [&](int y) { return fixed(v0 * sy + dvdy * (y + 0.5 - y0) - off + (dvdy >= 0 ? nudge : -nudge)); };

  const bool oneToOne = !t.bilinear && sp.du == 65536 && dvdy == 1.0 && sx == 1.0 && sy == 1.0;
  const int64_t area = static_cast<int64_t>(ix1 - ix0) * (iy1 - iy0);
  if (keepScaledCopy && t.valid() && tex.source && tex.px == tex.source->pixels().data() && !oneToOne &&
      area <= kMaxScaledCopyPixels && ix1 - ix0 <= kMaxScaledCopySide && iy1 - iy0 <= kMaxScaledCopySide) {
    if (const Texture2D::ScaledCopy* kept =
            scaledCopy(*tex.source, key, ix1 - ix0, iy1 - iy0, [&](Pixel* dst, int pitch) {
              const Shader sample = Shader::sampler(t);
              for (int y = iy0; y < iy1; ++y) {
                sp.dst = dst + static_cast<size_t>(y - iy0) * pitch;
                sp.u = u;
                sp.v = rowV(y);
                sample.run(sp);
              }
            })) {
      drawScaledCopy(s, *kept, ix0, iy0, blend, tm, tintOf(tintColor));
      return;
    }
  }

  const Shader shader(t, blend, tm, tintOf(tintColor));
  for (int y = iy0; y < iy1; ++y) {
    sp.dst = s.row(y) + ix0;
    sp.u = u;
    sp.v = rowV(y);
    shader.run(sp);
  }
}

void drawMask(Surface& s, const IntRect& clipIn, int x, int y, const uint8_t* mask, int w, int h,
              int pitch, Color color) {
  if (DrawList* l = s.recording()) {
    // A mask wholly outside the clip draws nothing: nothing to keep.
    if (!IntRect{x, y, x + w, y + h}.intersect(clipIn.intersect(s.bounds())).empty()) l->mask(clipIn, x, y, mask, w, h, pitch, color);
    return;
  }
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
      const uint32_t al = (to256(cov) * ca) >> 8;
      d[xx] = al >= 256 ? c : blendOver(d[xx], c, al);
    }
  }
}

}  // namespace plat::render
