// ctest-label: gui render
// The scaled copy a texture keeps of itself when the GUI draws it resampled at one
// place and size again and again: every pixel comes out as a fresh resampling would
// give it, a changed texture or a moved rectangle is sampled anew, a repeated draw
// takes the kept samples, and releasing the texture frees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/render/raster.h"
#include "platform/render/texture.h"

using namespace plat;
using namespace plat::render;

namespace {

constexpr int kW = 96, kH = 80;

// A picture whose neighbouring texels all differ, so that any change of a sample's
// position or weights shows; `alpha` < 255 makes it see-through.
void paint(Texture2D& tex, int seed, uint8_t alpha = 255) {
  std::vector<uint8_t>& px = tex.mutablePixels();
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * tex.width() + x) * 4];
      p[0] = static_cast<uint8_t>(x * 37 + y * 11 + seed);
      p[1] = static_cast<uint8_t>(x * 5 + y * 29 + seed * 3);
      p[2] = static_cast<uint8_t>((x ^ y) * 17 + seed * 7);
      p[3] = alpha == 255 ? 255 : static_cast<uint8_t>(alpha + ((x + y) & 3) * 10);
    }
  tex.markChanged();
}

// A background that blending shows through.
Surface background() {
  Surface s(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      s.row(y)[x] = packPixel(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 3), 90, 255);
  return s;
}

struct Draw {
  float x0, y0, x1, y1;  // pixels
  float u0, v0, u1, v1;  // texels
  IntRect clip;
  Color tint;
  Blend blend;
};

Surface drawOnce(const Texture2D& tex, const Draw& d, bool keep) {
  Surface s = background();
  drawRect(s, d.clip, d.x0, d.y0, d.x1, d.y1, d.u0, d.v0, d.u1, d.v1, TexView::of(&tex), d.tint, d.blend, keep);
  return s;
}

// The first differing pixel, or -1.
int firstDifference(const Surface& a, const Surface& b) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (a.at(x, y) != b.at(x, y)) return y * kW + x;
  return -1;
}

const IntRect kAll{0, 0, kW, kH};

TEST(ScaledCopy, RepeatedDrawsMatchAFreshResamplingPixelForPixel) {
  const struct {
    const char* name;
    int texW, texH;
    TextureFilter filter;
    uint8_t alpha;
    Draw draw;
  } cases[] = {
      // clang-format off
      {"smoothed, twice the size", 24, 20, TextureFilter::Bilinear, 255,
       {4, 6, 52, 46, 0, 0, 24, 20, kAll, Color::white(), Blend::Alpha}},
      {"smoothed, odd scale at a fractional place", 24, 20, TextureFilter::Bilinear, 255,
       {3.3f, 1.7f, 90.6f, 77.2f, 0, 0, 24, 20, kAll, Color::white(), Blend::Alpha}},
      {"nearest, stretched unevenly", 16, 16, TextureFilter::Point, 255,
       {0, 0, 70, 33, 0, 0, 16, 16, kAll, Color::white(), Blend::Alpha}},
      {"shrunk through the smaller levels", 128, 128, TextureFilter::Bilinear, 255,
       {10, 10, 42, 42, 0, 0, 128, 128, kAll, Color::white(), Blend::Alpha}},
      {"part of the picture, mirrored", 32, 32, TextureFilter::Bilinear, 255,
       {80, 70, 8, 4, 4, 2, 28, 30, kAll, Color::white(), Blend::Alpha}},
      {"clipped", 24, 20, TextureFilter::Bilinear, 255,
       {-20, -10, 110, 90, 0, 0, 24, 20, {12, 9, 61, 50}, Color::white(), Blend::Alpha}},
      {"tinted", 24, 20, TextureFilter::Bilinear, 255,
       {4, 6, 52, 46, 0, 0, 24, 20, kAll, Color(0.5f, 0.8f, 1.0f, 0.6f), Blend::Alpha}},
      {"see-through picture blended", 24, 20, TextureFilter::Bilinear, 120,
       {4, 6, 70, 60, 0, 0, 24, 20, kAll, Color::white(), Blend::Alpha}},
      {"see-through picture drawn opaque", 24, 20, TextureFilter::Bilinear, 120,
       {4, 6, 70, 60, 0, 0, 24, 20, kAll, Color::white(), Blend::Opaque}},
      {"inverted", 24, 20, TextureFilter::Bilinear, 255,
       {4, 6, 70, 60, 0, 0, 24, 20, kAll, Color::white(), Blend::Invert}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D tex(c.texW, c.texH);
    tex.filterMode = c.filter;
    tex.wrapMode = TextureWrap::Clamp;
    paint(tex, 1, c.alpha);
    const Surface expected = drawOnce(tex, c.draw, false);
    // The first draw samples as usual, the second keeps its samples, the third uses them.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      EXPECT_EQ(firstDifference(drawOnce(tex, c.draw, true), expected), -1);
    }
    EXPECT_GT(tex.scaledCopyBytes(), 0u);
  }
}

TEST(ScaledCopy, ARepeatedDrawTakesTheKeptSamplesAndAChangedTextureIsSampledAnew) {
  Texture2D tex(24, 20);
  paint(tex, 1);
  const Draw d{4, 6, 52, 46, 0, 0, 24, 20, kAll, Color::white(), Blend::Alpha};
  const Surface first = drawOnce(tex, d, false);
  drawOnce(tex, d, true);
  drawOnce(tex, d, true);
  ASSERT_GT(tex.scaledCopyBytes(), 0u);

  // Pixels written without telling the texture: the kept samples are still drawn,
  // which shows that the picture was not resampled.
  Texture2D other(24, 20);
  paint(other, 9);
  tex.mutablePixels() = other.pixels();
  EXPECT_EQ(firstDifference(drawOnce(tex, d, true), first), -1);

  // Told of the change, the texture is drawn from its new pixels at once.
  tex.markChanged();
  const Surface changed = drawOnce(tex, d, true);
  EXPECT_NE(firstDifference(changed, first), -1);
  EXPECT_EQ(firstDifference(changed, drawOnce(other, d, false)), -1);
}

TEST(ScaledCopy, SeveralPlacesOfOneTextureEachKeepTheirOwnSamples) {
  // One picture drawn at three places in every frame, as a button skin is.
  Texture2D tex(32, 32);
  paint(tex, 2);
  const Draw places[] = {{2, 2, 40, 30, 0, 0, 32, 32, kAll, Color::white(), Blend::Alpha},
                         {40, 2, 94, 30, 8, 8, 24, 24, kAll, Color::white(), Blend::Alpha},
                         {2, 30, 94, 78, 14, 14, 18, 18, kAll, Color::white(), Blend::Alpha}};
  std::vector<Surface> expected;
  for (const Draw& d : places) expected.push_back(drawOnce(tex, d, false));
  for (int frame = 0; frame < 3; ++frame)
    for (const Draw& d : places) drawOnce(tex, d, true);

  // Stale pixels again: every place still shows its kept samples.
  Texture2D other(32, 32);
  paint(other, 5);
  tex.mutablePixels() = other.pixels();
  for (size_t i = 0; i < std::size(places); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(firstDifference(drawOnce(tex, places[i], true), expected[i]), -1);
  }
  // A place not drawn before is sampled from the pixels as they are now.
  const Draw moved{5, 5, 60, 45, 0, 0, 32, 32, kAll, Color::white(), Blend::Alpha};
  EXPECT_EQ(firstDifference(drawOnce(tex, moved, true), drawOnce(other, moved, false)), -1);
}

TEST(ScaledCopy, ReleasingTheTextureFreesTheKeptSamples) {
  Texture2D tex(24, 20);
  paint(tex, 3);
  const Draw d{4, 6, 52, 46, 0, 0, 24, 20, kAll, Color::white(), Blend::Alpha};
  drawOnce(tex, d, true);
  drawOnce(tex, d, true);
  ASSERT_GT(tex.scaledCopyBytes(), 0u);
  Object::destroyAsset(&tex);
  EXPECT_EQ(tex.scaledCopyBytes(), 0u);
  // Drawing what is left of it keeps nothing new.
  drawOnce(tex, d, true);
  drawOnce(tex, d, true);
  EXPECT_EQ(tex.scaledCopyBytes(), 0u);
}

}  // namespace
