// ctest-label: gui render
// The whole picture of a small scene, headless, against the committed expectation
// scene_picture.png next to this file: a tilted grid of textured tiles, alpha-blended
// icons over them, and a few GUI controls. A small tolerance allows for font library
// versions; set TARVOLEN_UPDATE_PICTURES=1 to write a new expectation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "../gui/gui_fixture.h"
#include "platform/codec/image.h"
#include "platform/render/frame.h"

using namespace plat;
using namespace testscene;

namespace {

// Builds a fixed scene of tiles, markers and GUI controls, draws one frame and compares it with a
// stored PNG. The drawn picture is saved before anything is compared, so a failing run leaves it
// for inspection. Each pixel is reduced to its largest colour difference, and two limits judge the
// result: the mean over the picture and the number of pixels that are far off.
const std::string kExpected = std::string(TARVOLEN_SOURCE_DIR) + "/tests/platform/render/scene_picture.png";
const std::string kActual = std::string(TARVOLEN_BINARY_DIR) + "/scene_picture.actual.png";

// A map-like tile: a field colour with a road grid and a river, different per tile.
Handle<Texture2D> tileTexture(int i) {
  auto t = makeAsset<Texture2D>(64, 64);
  const Color field = (i % 3 == 0) ? Color::rgba8(226, 236, 214) : (i % 3 == 1 ? Color::rgba8(238, 232, 220) : Color::rgba8(214, 230, 238));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Color c = field;
      // The tile number shifts the pattern: for tile 1 the upright roads fall on columns 23 to 25
      // and 55 to 57. Later writes win, so the river crosses the roads and the edge line covers
      // both.
      if ((x + i * 9) % 32 < 3 || (y + i * 5) % 29 < 3) c = Color::white();
      if (std::abs(x - 20 - static_cast<int>(8 * std::sin((y + i * 7) * 0.2f))) < 3) c = Color::rgba8(160, 196, 232);
      // Only two sides are outlined, so adjoining tiles share a single line.
      if (x == 0 || y == 0) c = Color::rgba8(190, 190, 190);
      t->setPixel(x, y, c);
    }
  t->wrapMode = TextureWrap::Clamp;
  return t;
}

class ScenePicture : public guitest::GuiTest {};

TEST_F(ScenePicture, MatchesTheExpectation) {
  ScreenSize size{360, 640};
  Camera* cam = topCamera(4);
  cam->transform().setEulerAngles({60, 0, 0});  // 30 degrees from straight down
  cam->transform().setPosition({0, 4, -1.5f});
  cam->backgroundColor = Color::rgba8(133, 163, 171);
  for (int row = -3; row < 7; ++row)
    for (int col = 0; col < 6; ++col) {
      // The index runs from 0 to 59, one texture per tile, and the unit spacing equals the tile
      // size, leaving no gaps.
      SceneObject* t = quad("tile", {(col - 2.5f) * 1.0f, 0, row * 1.0f}, 1.0f, material(tileTexture((row + 3) * 6 + col)),
                            layers::kWater);
      (void)t;
    }
  const Color colors[] = {Color::rgba8(220, 60, 50), Color::rgba8(40, 130, 210), Color::rgba8(60, 170, 80)};
  for (int i = 0; i < 12; ++i) {
    // The queues 2200 to 2202 come after the tiles' 2000, so the icons blend over finished ground.
    auto icon = material(iconTexture(32, colors[i % 3]), "Marker", 2200 + i % 3);
    quad("marker", {-2.0f + (i % 4) * 1.3f, 0.01f, 0.8f + (i / 4) * 1.7f + (i % 2) * 0.3f}, 0.35f, icon,
         layers::kTransparentFX);
  }
  float slider = 0.35f;
  bool toggle = true;
  std::string name = "Ελένη";
  // The controls return their new values into locals captured by reference, which must outlive the
  // frame.
  callback([&] {
    GUI::box({10, 10, 340, 120}, "Tarvolen");
    GUI::label({20, 40, 320, 30}, "<b>Καλημέρα</b> · Привет · <color=#c03020>Welcome</color>");
    GUI::button({20, 80, 100, 40}, "OK");
    toggle = GUI::toggle({130, 85, 120, 30}, toggle, "Sleep");
    slider = GUI::horizontalSlider({20, 580, 320, 24}, slider, 0, 1);
    name = GUI::textField({20, 530, 320, 36}, name, 35);
  });
  frame();
  const render::Surface& s = render::frameSurface();
  ASSERT_EQ(s.width(), 360);
  std::string err;
  ASSERT_TRUE(render::writePng(s, kActual, &err)) << err;
  // Any value switches this on, even 0, as only the variable's presence is tested.
  if (std::getenv("TARVOLEN_UPDATE_PICTURES")) {
    ASSERT_TRUE(render::writePng(s, kExpected, &err)) << err;
    GTEST_SKIP() << "wrote " << kExpected;
  }
  std::ifstream f(kExpected, std::ios::binary);
  ASSERT_TRUE(f) << "missing " << kExpected;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  codec::Image want;
  ASSERT_TRUE(codec::decodeImage(bytes.data(), bytes.size(), want, codec::kLargestPicture));
  // The loop indexes the expectation with the surface's coordinates, so a size mismatch has to
  // stop the test here.
  ASSERT_EQ(want.width, s.width());
  ASSERT_EQ(want.height, s.height());
  long total = 0, far = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const render::Pixel p = s.at(x, y);
      const uint8_t* q = &want.rgba[(static_cast<size_t>(y) * want.width + x) * 4];
      int d = 0;
      // Red, green and blue sit in the low three bytes; alpha is ignored. Differences of 3, 10 and
      // 0 give d = 10.
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(static_cast<int>((p >> (8 * k)) & 0xff) - q[k]));
      total += d;
      far += d > 48;
    }
  const double mean = static_cast<double>(total) / (s.width() * s.height());
  EXPECT_LT(mean, 1.5) << "see " << kActual;
  // At 360 x 640 the limit is 1152 pixels. This catches a small wrong patch that the mean would
  // hide: 1600 pixels off by 49 raise the mean by only 0.34.
  EXPECT_LT(far, s.width() * s.height() / 200) << "see " << kActual;
}

}  // namespace
