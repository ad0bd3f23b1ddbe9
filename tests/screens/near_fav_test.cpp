// ctest-label: menus
// The near-me panel's distance slider (the label keeps the radius of the lists shown
// until the finger is lifted, whole kilometres, the refill on release), the two
// panels' pager page, the favourites' refresh request and the re-sort on movement.
#include <gtest/gtest.h>

#include <string>

#include "list_panels_rig.h"
#include "platform/gui/gui.h"
#include "poi/lists.h"
#include "screens/panels.h"
#include "state/lang.h"

namespace {

using plat::GUIRecorder;

class NearFav : public listrig::ListPanels {
 protected:
  void SetUp() override {
    ListPanels::SetUp();
    lang::DISTANCE = "Distance ";
  }
  static const plat::GUIRecord* slider() {
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "HorizontalSlider") return &r;
    return nullptr;
  }
  static std::string radiusLabel() {
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "Label" && r.text.rfind(lang::DISTANCE, 0) == 0) return r.text;
    return "";
  }
  // GUI x on the slider's track where the thumb's centre stands at `value`.
  static float xFor(const plat::GUIRecord& s, float value) {
    const plat::GUIStyle& thumb = plat::GUI::skin().horizontalSliderThumb;
    const float size = std::min(thumb.fixedWidth > 0 ? thumb.fixedWidth : s.rect.height, s.rect.width);
    return s.rect.x + size / 2 + (value - 1) / 49 * (s.rect.width - size);
  }
  static plat::Vector2 at(const plat::GUIRecord& s, float value) {
    return {xFor(s, value), kH - (s.rect.y + s.rect.height / 2)};
  }
};

TEST_F(NearFav, TheSliderMovesTheRadiusInWholeKilometresWhenTheFingerIsLifted) {
  point(1, 3000);
  point(2, 8000);
  point(3, 14000);
  build();
  ma::se.showNearMeWindow = true;
  mh::fillNearMeArray(false);
  ASSERT_EQ(mh::cm.size(), 3u);
  panel = [] { return panels::nearMe(); };
  frame();
  EXPECT_EQ(radiusLabel(), "Distance 15 km");
  const plat::GUIRecord s = *slider();
  plat::Input::injectFingerDown(0, at(s, 15));  // on the thumb
  frame();
  struct Step {
    float to;        // the slider's raw value under the finger
    float distance;  // what the panel keeps
  } steps[] = {{12.7f, 12}, {9.99f, 9}, {7.5f, 7}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.to);
    plat::Input::injectFingerMove(0, at(s, st.to));
    frame();
    EXPECT_FLOAT_EQ(rig->app->ndistance, st.distance);
    EXPECT_TRUE(sm::locked3);
    EXPECT_EQ(radiusLabel(), "Distance 15 km");  // still the lists' radius
    EXPECT_FLOAT_EQ(ma::distMargin, 15);
    EXPECT_EQ(mh::cm.size(), 3u);
  }
  plat::Input::injectFingerUp(0, at(s, 7.5f));
  frame();
  frame();
  EXPECT_FLOAT_EQ(ma::distMargin, 7);
  EXPECT_FLOAT_EQ(ma::oldndistance, 7);
  EXPECT_EQ(mh::cm, refs({1}));  // refilled with the new radius
  EXPECT_EQ(radiusLabel(), "Distance 7 km");
}

TEST_F(NearFav, NeitherPanelTargetsAThirdPage) {
  point(1, 100);
  build();
  struct Case {
    const char* name;
    std::function<bool()> draw;
    std::function<void()> open;
    int target, expected;
  } cases[] = {
      {"near-me, page 3", [] { return panels::nearMe(); }, [] { ma::se.showNearMeWindow = true; }, 3, 0},
      {"favourites, page 2", [] { return panels::favourites(); }, [] { ma::se.showFavWindow = true; }, 2, 1},
      {"favourites, page 1", [] { return panels::favourites(); }, [] { ma::se.showFavWindow = true; }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::se = {};
    c.open();
    panel = c.draw;
    sm::currentValue = c.target;
    frame();
    // The near-me window has one page: its row drawer sets page 0 itself.
    EXPECT_EQ(sm::currentValue, c.expected);
    EXPECT_LE(sm::currentValue, 1);
  }
}

TEST_F(NearFav, MovementReSortsTheListsAroundTheUserOnly) {
  point(1, 2000);
  point(2, 4000);
  build();
  struct Case {
    const char* name;
    bool favourites, nearBy;
    std::vector<int> after;
  } cases[] = {
      {"near-me around the user", false, false, {2, 1}},
      {"near-me around a point", false, true, {1, 2}},
      {"favourites", true, false, {2, 1}},
  };
  plat::Prefs::setInt("f1", 1);
  plat::Prefs::setInt("f2", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->map->locationMarker->WGS84({listrig::kLon, listrig::kLat});
    ma::se = {};
    ma::nearByOn = c.nearBy;
    MarkerList* list = c.favourites ? &mh::fv : &mh::cm;
    if (c.favourites) {
      ma::se.showFavWindow = true;
      ma::cfdl4 = true;  // the panel refills them
      panel = [] { return panels::favourites(); };
    } else {
      ma::se.showNearMeWindow = true;
      mh::fillNearMeArray(false);
      panel = [] { return panels::nearMe(); };
    }
    frame();
    EXPECT_FALSE(ma::cfdl4);
    EXPECT_EQ(list->size(), 2u);
    mh::listState = 0;  // the distance key in force, nearest first
    mh::sortDistance = true;
    *list = refs({1, 2});
    rig->map->locationMarker->WGS84({listrig::kLon, listrig::kLat + 5000 * listrig::kDegPerMetre});
    rig->app->distCounter = 0;
    ma::moving = true;
    frame();
    MarkerList expected;
    for (int u : c.after) expected.push_back(ref(u));
    EXPECT_EQ(*list, expected);
    EXPECT_EQ(ma::moving, c.nearBy);
  }
}

}  // namespace
