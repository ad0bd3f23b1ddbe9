// ctest-label: panels
// ctest-fixtures: monaco-package
// The map over the dense centre of Monaco, headless, on the package built from the
// real extract: the top icons read the same over a crowd of markers as over the open
// sea.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

// The top icons on the 720 x 1280 phone (button unit 90, spacing 10, icons 72 wide
// but the GPS one) with GPS on, a compass and the flat view, from the right.
struct TopIcon {
  const char* what;
  float x, y, size;
};
constexpr TopIcon kTopIcons[] = {
    {"centre on the location", 628, 20, 90}, {"follow the location", 546, 10, 72}, {"perspective", 464, 10, 72},
    {"compass", 382, 10, 72},                {"map colours", 300, 10, 72},          {"favourites", 228, 10, 72},
};

// The share of pixels that differ between two shots inside the circle an icon's
// picture fills (the skin label's 2-pixel padding in, the picture as large as fits).
double differsInside(const plat::codec::Image& a, const plat::codec::Image& b, const TopIcon& icon) {
  const float picture = std::min(96.0f, icon.size - 4), cx = icon.x + 2 + picture / 2, cy = icon.y + 2 + picture / 2,
              r = picture * 0.44f;
  long off = 0, count = 0;
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) > r || x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
      off += worst > 40;
      ++count;
    }
  return count ? static_cast<double>(off) / count : 1;
}

TEST(MonacoMapRun, TheTopIconsReadTheSameOverACrowdOfMarkersAsOverTheSea) {
  tvtest::MainSceneRun run("monaco-map", "monaco-package");
  if (!run.packageBuilt()) GTEST_SKIP() << "no Monaco package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;
  const std::string script = run.dir().file("monaco.txt");
  {
    // The start button, the main menu's map slot; the map opens over the town with
    // Monte-Carlo's markers under the top icons. Then the sea is dragged up under them.
    std::ofstream s(script);
    s << "80 tap 360 975\n118 tap 72 1222\n300 screenshot dense\n320 drag 360 1150 360 150 0.6\n420 screenshot sea\n";
  }
  ASSERT_TRUE(run.run(script, 430, &error)) << error;
  plat::codec::Image dense, sea;
  ASSERT_TRUE(tvtest::loadPng(run.shot("dense"), dense));
  ASSERT_TRUE(tvtest::loadPng(run.shot("sea"), sea));
  ASSERT_EQ(dense.width, 720);
  ASSERT_EQ(sea.width, 720);
  // The map under the icons did change between the shots.
  EXPECT_GT(tvtest::comparePictures(dense, sea, 120).share, 0.3) << "see " << run.shot("sea");
  for (const TopIcon& icon : kTopIcons)
    EXPECT_LT(differsInside(dense, sea, icon), 0.02) << icon.what << ": see " << run.shot("dense");
  tvtest::expectPictureMatches(run.shot("dense"), std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/expected/monaco-dense.png");
}

}  // namespace
