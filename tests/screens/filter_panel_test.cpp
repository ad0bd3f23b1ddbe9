// ctest-label: menus
// The filter panel: rows only for the types the guide has, the level label of a
// dragged slider, when a slider locks the page, hiding every type, and where OK
// goes back to.
#include <gtest/gtest.h>

#include <string>

#include "list_panels_rig.h"
#include "platform/gui/gui.h"
#include "screens/panels.h"
#include "state/lang.h"

namespace {

using plat::GUIRecorder;

class Filter : public listrig::ListPanels {
 protected:
  void SetUp() override {
    ListPanels::SetUp();
    lang::FILTER_SHOW = "Show all";
    lang::FILTER_HIDE = "Hide all";
    lang::OK = "OK";
    ma::se.showWindow = ma::se.showFilterWindow = true;
    panel = [] { return panels::filter(); };
  }
  // Three marker types, the middle one absent from the guide, and a group over them.
  void guide() {
    for (int t : {1, 2, 3}) {
      const int i = rig->addType(t);
      intro::mo[static_cast<size_t>(i)].present = t != 2;
      intro::mo[static_cast<size_t>(i)].markername[1] = "Type\n" + std::to_string(t);
    }
    point(1, 100, 1);
    point(2, 200, 3);
    rig->addGroup("Sights", 100, {1, 3});
    build();
    ma::initFilt();
    rig->app->applyFilt();
  }
  static const plat::GUIRecord* slider() {
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "HorizontalSlider") return &r;
    return nullptr;
  }
  static plat::Vector2 at(const plat::GUIRecord& s, float value) {
    const plat::GUIStyle& thumb = plat::GUI::skin().horizontalSliderThumb;
    const float size = std::min(thumb.fixedWidth > 0 ? thumb.fixedWidth : s.rect.height, s.rect.width);
    return {s.rect.x + size / 2 + value / 100 * (s.rect.width - size), kH - (s.rect.y + s.rect.height / 2)};
  }
  // The markers a band pass over the points shows.
  int shownMarkers() {
    markerrig::Rig::view(2.9f, 44, 3.1f, 46);
    rig->pass();
    int n = 0;
    for (int uid : {1, 2}) n += rig->markerOf(uid)->on ? 1 : 0;
    return n;
  }
};

TEST_F(Filter, AnAbsentTypeTakesNoRow) {
  guide();
  mh::filMode = true;
  ma::txHeight = ma::btspc2 + 4 * ma::bw + 2 * ma::bw12;
  frame();
  const plat::GUIRecord* first = GUIRecorder::find("  Type 1", "Button");
  const plat::GUIRecord* third = GUIRecorder::find("  Type 3", "Button");
  ASSERT_TRUE(first && third);
  EXPECT_EQ(GUIRecorder::find("  Type 2", "Button"), nullptr);
  EXPECT_FLOAT_EQ(third->rect.y - first->rect.y, ma::bw12);  // the next row, no gap
  // A row press flips its type; the state icon follows.
  EXPECT_EQ(icons(18).size(), 2u);
  tapRecord(third);
  EXPECT_FALSE(intro::mo[static_cast<size_t>(intro::mhash1[3])].filter);
  frame();
  EXPECT_EQ(icons(19).size(), 1u);
}

TEST_F(Filter, ASliderShowsItsTruncatedLevelAndLocksThePageOnlyWhenItChanges) {
  guide();
  mh::filMode = false;
  ma::txHeight = ma::bw2 + 2 * ma::bw2;
  frame();
  const plat::GUIRecord s = *slider();
  EXPECT_NE(GUIRecorder::find("100%"), nullptr);
  plat::Input::injectFingerDown(0, at(s, 100));  // on the thumb: no change yet
  frame();
  EXPECT_FALSE(sm::locked2);
  plat::Input::injectFingerMove(0, at(s, 57.9f));
  frame();
  EXPECT_TRUE(sm::locked2);
  EXPECT_EQ(intro::ls[0].filc, 57);
  EXPECT_NE(GUIRecorder::find("57%"), nullptr);
  sm::locked2 = false;
  plat::Input::injectFingerMove(0, at(s, 57.5f));  // the same whole level
  frame();
  EXPECT_FALSE(sm::locked2);
  plat::Input::injectFingerUp(0, at(s, 57.5f));
  frame();
  EXPECT_EQ(intro::ls[0].filc, 57);
}

TEST_F(Filter, HideAllThenOkLeavesNoTypeMarkerOnTheMap) {
  guide();
  ASSERT_EQ(shownMarkers(), 2);
  mh::filMode = true;
  ma::txHeight = ma::btspc2 + 4 * ma::bw + 2 * ma::bw12;
  frame();
  tapRecord(GUIRecorder::find("Hide all", "Button"));
  for (const auto& t : intro::mo) EXPECT_FALSE(t.filter);
  frame();
  tapRecord(GUIRecorder::find("OK", "Button"));
  EXPECT_TRUE(acted);
  EXPECT_FALSE(ma::se.showFilterWindow);
  EXPECT_EQ(shownMarkers(), 0);
}

TEST_F(Filter, OkGoesBackWhereThePanelCameFrom) {
  guide();
  struct Case {
    const char* name;
    bool fromMenu, toMap;
    bool menu, map;
  } cases[] = {
      {"from the toolbar", false, false, false, true},
      {"from the main menu", true, false, true, false},
      {"toolbar over the main menu", true, true, false, true},
  };
  mh::filMode = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::se.showWindow = ma::se.showFilterWindow = true;
    ma::comesFromMainMenu = c.fromMenu;
    ma::filretmap = c.toMap;
    ma::showMainMenu = ma::mapON = false;
    ma::txHeight = ma::bw2 + 2 * ma::bw2;
    frame();
    tapRecord(GUIRecorder::find("OK", "Button"));
    EXPECT_FALSE(ma::se.showFilterWindow);
    EXPECT_EQ(ma::showMainMenu, c.menu);
    EXPECT_EQ(ma::mapON, c.map);
    EXPECT_FALSE(ma::filretmap);
    if (c.fromMenu && !c.toMap) EXPECT_FALSE(ma::comesFromMainMenu);
  }
}

}  // namespace
