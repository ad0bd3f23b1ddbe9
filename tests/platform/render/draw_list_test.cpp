// ctest-label: render
// The frame's draws kept in a list: a frame that draws what the frame before it drew
// is not rasterised again and keeps its pixels; any change in what is drawn draws
// the frame anew, pixel for pixel as drawing each draw at once would; a picture that
// changes or goes while the frame is drawn is drawn as each draw saw it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame.h"
#include "platform/render/raster.h"
#include "platform/render/texture.h"

namespace {

using namespace plat;
using render::Surface;

constexpr int kW = 64, kH = 48;

// What a frame draws: a background, a picture as a rectangle and as a triangle, and
// a text mask, each set by a field.
struct Look {
  Color background{0.2f, 0.3f, 0.4f, 1};
  Handle<Texture2D> picture;
  float triangleX = 40;
  Color tint = Color::white();
  uint8_t coverage = 200;
  int width = kW, height = kH;
};

Handle<Texture2D> stripes(uint8_t shade) {
  auto t = makeAsset<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      t->setPixel(x, y, (x + y) % 2 ? Color::rgba8(shade, 20, 90, 255) : Color::rgba8(10, shade, 30, 200));
  t->filterMode = TextureFilter::Point;
  return t;
}

void draw(Surface& s, const Look& l) {
  s.resize(l.width, l.height);
  s.fill(render::toPixel(l.background), s.bounds());
  const render::TexView tex = render::TexView::of(l.picture.get());
  render::drawRect(s, s.bounds(), 4, 4, 28, 28, 0, 0, 8, 8, tex, l.tint, render::Blend::Alpha, true);
  render::RasterVertex a{l.triangleX, 4, 0, 0, l.tint}, b{l.triangleX + 20, 10, 8, 0, l.tint},
      c{l.triangleX + 4, 30, 0, 8, l.tint};
  render::drawTriangle(s, s.bounds(), a, b, c, tex, render::Blend::Opaque);
  std::vector<uint8_t> mask(10 * 6);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>((i % 3) * l.coverage / 2);
  render::drawMask(s, s.bounds(), 30, 36, mask.data(), 10, 6, 10, Color(1, 1, 0.5f, l.tint.a));
}

// The pixels of a surface.
std::vector<render::Pixel> pixelsOf(const Surface& s) {
  std::vector<render::Pixel> out;
  for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width());
  return out;
}

// The same draws made at once on a surface of their own.
std::vector<render::Pixel> drawnAtOnce(const std::function<void(Surface&)>& draws) {
  Surface s;
  draws(s);
  return pixelsOf(s);
}

// One frame as the frame loop draws it: true when it was drawn anew.
bool frame(const std::function<void(Surface&)>& draws) {
  render::beginFrameDrawing();
  draws(render::frameSurface());
  return render::endFrameDrawing();
}

TEST(DrawList, AFrameIsDrawnAgainOnlyWhenWhatItDrawsChanges) {
  struct Case {
    const char* what;
    std::function<void(Look&)> change;  // from the look of the frame before
    bool drawn;
  };
  const Case cases[] = {
      {"nothing changed", [](Look&) {}, false},
      {"the background's colour", [](Look& l) { l.background.g = 0.31f; }, true},
      {"a triangle moved by a tenth of a pixel", [](Look& l) { l.triangleX += 0.1f; }, true},
      {"the tint's alpha (a fading toast)", [](Look& l) { l.tint.a = 0.9f; }, true},
      {"a texel of the picture", [](Look& l) { l.picture->setPixel(3, 3, Color::rgba8(1, 2, 3, 255)); }, true},
      {"the picture decoded anew into the same texture",
       [](Look& l) { l.picture->mutablePixels()[0] ^= 1; l.picture->markChanged(); }, true},
      {"another texture with the same pixels", [](Look& l) { l.picture = stripes(150); }, true},
      {"the text mask's coverage", [](Look& l) { l.coverage = 201; }, true},
      {"a new frame size", [](Look& l) { l.height = kH + 1; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Look look;
    look.picture = stripes(150);
    ASSERT_TRUE(frame([&](Surface& s) { draw(s, look); })) << "the first frame is drawn";
    EXPECT_FALSE(frame([&](Surface& s) { draw(s, look); })) << "the same frame again";
    const uint64_t before = render::frameSurface().changes();
    c.change(look);
    EXPECT_EQ(frame([&](Surface& s) { draw(s, look); }), c.drawn);
    EXPECT_EQ(render::frameSurface().changes() != before, c.drawn) << "the pixels were touched";
    EXPECT_EQ(pixelsOf(render::frameSurface()), drawnAtOnce([&](Surface& s) { draw(s, look); }));
  }
}

TEST(DrawList, AFrameTouchedFromOutsideIsDrawnAgain) {
  Look look;
  look.picture = stripes(90);
  frame([&](Surface& s) { draw(s, look); });
  // A direct draw between frames (a test, a tool): the same frame must cover it.
  render::frameSurface().fill(render::packPixel(255, 0, 0, 255), {0, 0, 5, 5});
  EXPECT_TRUE(frame([&](Surface& s) { draw(s, look); }));
  EXPECT_EQ(pixelsOf(render::frameSurface()), drawnAtOnce([&](Surface& s) { draw(s, look); }));
}

// A picture that changes or goes after a draw of it was kept: every draw shows what
// it saw, as when the draws are made at once.
TEST(DrawList, APictureChangedWhileTheFrameIsDrawnIsDrawnAsEachDrawSawIt) {
  struct Case {
    const char* what;
    std::function<void(Surface&)> draws;
  };
  auto drawAt = [](Surface& s, const Texture2D* t, float x) {
    render::drawRect(s, s.bounds(), x, 8, x + 16, 24, 0, 0, 8, 8, render::TexView::of(t), Color::white(),
                     render::Blend::Opaque);
  };
  auto start = [](Surface& s) {
    s.resize(kW, kH);
    s.fill(render::packPixel(0, 0, 0, 255), s.bounds());
  };
  const Case cases[] = {
      {"a texel changed between two draws",
       [&](Surface& s) {
         start(s);
         Handle<Texture2D> t = stripes(100);
         drawAt(s, t.get(), 2);
         t->fill(Color(1, 0, 0, 1));
         drawAt(s, t.get(), 30);
       }},
      {"decoded anew in place",
       [&](Surface& s) {
         start(s);
         Handle<Texture2D> t = stripes(100);
         drawAt(s, t.get(), 2);
         t->resize(2, 2);
         t->fill(Color(0, 1, 0, 1));
         drawAt(s, t.get(), 30);
       }},
      {"destroyed after its draw",
       [&](Surface& s) {
         start(s);
         Handle<Texture2D> t = stripes(100);
         drawAt(s, t.get(), 2);
         Object::destroyAsset(t.get());
         drawAt(s, t.get(), 30);
       }},
      {"a texture that no handle owns, between two kept draws",
       [&](Surface& s) {
         start(s);
         Handle<Texture2D> kept = stripes(60);
         Texture2D own(8, 8, Color(0, 0, 1, 1));
         drawAt(s, kept.get(), 2);
         drawAt(s, &own, 10);
         drawAt(s, kept.get(), 20);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame(c.draws);
    EXPECT_EQ(pixelsOf(render::frameSurface()), drawnAtOnce(c.draws));
  }
}

}  // namespace
