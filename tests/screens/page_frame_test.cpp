// ctest-label: pages
// ctest-fixtures: sample-package
// link-libraries: tv_app
// A point's page of the sample island opened in this process on the installed guide,
// with the toolbar installed as the program installs it: the frame shows the point's
// name as the title, its rating, its distance from the location and the direction
// arrow over its category's background picture, in portrait and in landscape. The
// frames are written as page-frame-portrait.png and page-frame-landscape.png in the
// build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/main_scene_fixture.h"
#include "app/scenes.h"
#include "platform/codec/numtext.h"
#include "platform/device/device.h"
#include "platform/device/location.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/render/frame.h"
#include "tilemap/map_input.h"

namespace {

using plat::GUIRecord;
using plat::GUIRecorder;

class PageFrame : public mainscenetest::MainSceneGui {
 protected:
  void SetUp() override {
    MainSceneGui::SetUp();
    if (IsSkipped()) return;
    plat::installDeviceFrameHook();  // the location service steps with the frames
  }
  void TearDown() override {
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    MainSceneGui::TearDown();
  }

  // A guide point with some but not all stars (else with at least two) whose marker
  // type has a background picture.
  static Tilvar::Marker* starredPoint(ma& a) {
    Tilvar::Marker* fallback = nullptr;
    for (const auto& h : a.map->markers) {
      Tilvar::Marker* m = h.get();
      if (!m || m->custom || m->cd || m->cheap || m->stars < 2) continue;
      const auto t = intro::mhash1.find(m->type);
      if (t == intro::mhash1.end() || intro::mo[static_cast<size_t>(t->second)].plt.empty()) continue;
      if (m->stars < 5) return m;
      if (!fallback) fallback = m;
    }
    return fallback;
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) plat::FrameLoop::step();
  }
  static void write(const std::string& name) {
    std::string err;
    EXPECT_TRUE(
        plat::render::writePng(plat::render::frameSurface(), std::string(TARVOLEN_BINARY_DIR) + "/" + name, &err))
        << err;
  }
  // What the title bar shows: the title, the stars, the distance, the arrow.
  struct TitleBar {
    bool title = false;
    int stars = 0, emptyStars = 0;
    std::string distance;
    bool arrow = false, background = false;
  };
  static TitleBar titleBar(ma& a, const std::string& title) {
    TitleBar t;
    const std::string star = a.icongroup[0].tex[32]->name(), noStar = a.icongroup[0].tex[23]->name(),
                      arrow = a.icongroup[0].tex[24]->name();
    const float starY = ma::windowRect.y - a.bw8 + 2 + ma::bannerOffset;
    for (const GUIRecord& r : GUIRecorder::records()) {
      if (r.kind == "Label" && r.text == title) t.title = true;
      if (r.kind == "Label" && r.text.rfind("[", 0) == 0 && r.text.find(" Km]") != std::string::npos)
        t.distance = r.text;
      if (r.kind != "DrawTexture") continue;
      if (r.rect.y == starY && r.image == star) ++t.stars;
      if (r.rect.y == starY && r.image == noStar) ++t.emptyStars;
      if (r.image == arrow) t.arrow = true;
      if (ma::bim && r.image == ma::bim->name() && r.rect.x == 0 && r.rect.y == ma::bannerOffset) t.background = true;
    }
    return t;
  }
};

TEST_F(PageFrame, APointsPageShowsItsTitleRatingDistanceAndArrowOverItsBackground) {
  // The location 1 km or so from the points.
  plat::Location::reset();
  plat::Location::setEnabledByUser(true);
  plat::Location::setStartDelay(0);
  plat::Location::setProvider(std::make_shared<plat::FixedPositionProvider>(35.625, 18.40));
  plat::Location::start(2, 1);
  ma& a = open(true);  // from the map, as a marker tap opens it
  for (int i = 0; i < 120 && !ma::gpsON; ++i) plat::FrameLoop::step();
  ASSERT_TRUE(ma::gpsON);
  Tilvar::Marker* m = starredPoint(a);
  ASSERT_NE(m, nullptr) << "the sample guide has a starred point with a category picture";
  const std::string name = m->sceneObject().name();

  // Opening the page as the back chain does: the record gives the rating and the
  // category picture.
  a.openPoint(plat::handleOf(m));
  frames(3);
  ASSERT_TRUE(ma::bim);
  EXPECT_GT(ma::hasStars, 0);
  write("page-frame-portrait.png");
  TitleBar portrait = titleBar(a, name);
  EXPECT_TRUE(ma::se.showWindow);
  EXPECT_TRUE(ma::ispoi);
  EXPECT_TRUE(portrait.title) << name;
  EXPECT_EQ(portrait.stars, ma::hasStars);
  EXPECT_EQ(portrait.stars + portrait.emptyStars, 5);
  EXPECT_NE(GUIRecorder::find("(" + std::to_string(ma::hasStarCount) + ")", "Label"), nullptr);
  ASSERT_FALSE(portrait.distance.empty());
  const float km = plat::codec::parseFloat(portrait.distance.substr(1, portrait.distance.size() - 5)).value_or(-1);
  EXPECT_GT(km, 0);
  EXPECT_LT(km, 20);
  EXPECT_TRUE(portrait.arrow);
  EXPECT_TRUE(portrait.background);

  // Landscape: the same frame on one line, the title bar one button high.
  plat::Screen::setSize(1280, 720);
  frames(3);
  write("page-frame-landscape.png");
  std::string oneLine = name;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  TitleBar landscape = titleBar(a, oneLine);
  EXPECT_TRUE(landscape.title) << oneLine;
  EXPECT_EQ(landscape.stars, ma::hasStars);
  EXPECT_FALSE(landscape.distance.empty());
  EXPECT_TRUE(landscape.arrow);
  EXPECT_TRUE(landscape.background);
  EXPECT_FLOAT_EQ(ma::windowRect.width, 1280);
}

}  // namespace
