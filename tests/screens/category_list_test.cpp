// ctest-label: menus
// The category list panel: the sort bar's states, the page buttons and their double
// press, the re-sort on movement, the place-name lists and the town guide's bar,
// the place popup of an empty list and over the rows, and the photos of the last
// page released by every refill of the list.
#include <gtest/gtest.h>

#include <string>

#include "list_panels_rig.h"
#include "platform/engine/time.h"
#include "platform/render/texture.h"
#include "screens/mailbox.h"
#include "poi/lists.h"
#include "screens/panels.h"
#include "state/lang.h"

namespace {

using plat::GUIRecorder;

class CategoryList : public listrig::ListPanels {
 protected:
  void SetUp() override {
    ListPanels::SetUp();
    pager = plat::SceneObject::create("swM")->addComponent<sm>();
    sm::instance = plat::handleOf(pager);
    panel = [] { return panels::categoryList(); };
    ma::typ = 1;
  }
  void TearDown() override {
    sm::instance.reset();
    ListPanels::TearDown();
  }
  // The list shown with the content height the window frame gives it.
  void show(MarkerList list) {
    ma::mark = std::move(list);
    ma::showList = true;
    ma::se.showWindow = true;
    ma::txHeight = ma::sh - ma::windowRect.y - ma::bt_spc - ma::bw;
    frame();
  }
  void press(int iconNumber) {
    frame();
    const auto found = icons(iconNumber);
    ASSERT_FALSE(found.empty()) << iconNumber;
    tapRecord(found[0]);
  }
  // Two presses of a button, one right after the other.
  void pressTwice(int iconNumber) {
    frame();
    const auto found = icons(iconNumber);
    ASSERT_FALSE(found.empty()) << iconNumber;
    const plat::GUIRecord r = *found[0];
    tapRecord(&r);
    tapRecord(&r);
  }
  // Frames until every pending reset of the page buttons' tap count has run (each
  // press starts its own 0.2 s reset) and the count is back to 0.
  void settle() {
    const float until = plat::Time::timeSinceSceneLoad() + 0.25f;
    for (int i = 0; i < 120 && (plat::Time::timeSinceSceneLoad() < until || mh::tapCount != 0); ++i) frame();
    ASSERT_EQ(mh::tapCount, 0);
  }
  // The uids of the list in its order.
  static std::vector<int> uids() {
    std::vector<int> out;
    for (const auto& r : ma::mark) out.push_back(r->uid);
    return out;
  }
  sm* pager = nullptr;
};

TEST_F(CategoryList, SortBarStates) {
  // uid: metres away, stars, importance
  point(1, 900, 1, 2);
  point(2, 300, 1, 5);
  point(3, 600, 1, 0);
  build();
  rig->markerOf(1)->realimportance = 50;
  rig->markerOf(2)->realimportance = 10;
  rig->markerOf(3)->realimportance = 90;
  ma::fillList(false, "");
  show(ma::mark);
  struct Case {
    const char* name;
    int icon;
    int listState;
    bool importance, stars, distance;  // direction flags afterwards
    std::vector<int> order;
  } cases[] = {
      {"distance: nearest first", 36, 2, false, false, true, {2, 3, 1}},
      {"distance again: farthest first", 36, 2, false, false, false, {1, 3, 2}},
      {"importance: most important first", 60, 3, true, false, false, {3, 1, 2}},
      {"importance again: least first", 60, 3, false, false, false, {2, 1, 3}},
      {"stars: five stars first", 32, 1, false, true, false, {2, 1, 3}},
      {"stars again: no stars first", 32, 1, false, false, false, {3, 1, 2}},
      {"distance after stars: nearest first", 36, 2, false, false, true, {2, 3, 1}},
      {"place filter: no key in force", 38, 0, false, false, false, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c.icon);
    EXPECT_EQ(ma::listState, c.listState);
    EXPECT_EQ(ma::sortImportance, c.importance);
    EXPECT_EQ(ma::sortStars, c.stars);
    EXPECT_EQ(ma::sortDistance, c.distance);
    EXPECT_EQ(uids(), c.order);
  }
  EXPECT_TRUE(ma::showSubList);  // the place filter button opened the popup
}

TEST_F(CategoryList, PageButtonsStepAndTwoPressesJumpToTheEnd) {
  for (int i = 1; i <= 20; ++i) point(i, 100.0 * i);
  build();
  ma::fillList(false, "");
  show(ma::mark);
  const int last = rig->app->maxPage;
  ASSERT_GE(last, 2);
  press(35);
  EXPECT_EQ(rig->app->currentPage, 1);
  EXPECT_EQ(sm::currentValue, 1);
  EXPECT_TRUE(ma::npcount);
  settle();
  pressTwice(35);  // within 0.2 s
  EXPECT_EQ(rig->app->currentPage, last);
  EXPECT_EQ(sm::currentValue, last);
  EXPECT_FLOAT_EQ(sm::smoothValue, static_cast<float>(last));
  settle();
  pressTwice(34);
  EXPECT_EQ(rig->app->currentPage, 0);
  EXPECT_FLOAT_EQ(sm::smoothValue, 0);
  settle();
  press(34);  // never below the first page
  EXPECT_EQ(sm::currentValue, 0);
}

TEST_F(CategoryList, MovementReSortsOnlyUnderTheDistanceKey) {
  point(1, 300);
  point(2, 600);
  build();
  rig->markerOf(1)->stars = 1;
  rig->markerOf(2)->stars = 4;
  struct Case {
    const char* name;
    int icon;
    std::vector<int> before, after;
  } cases[] = {
      {"distance: re-sorted nearest first", 36, {1, 2}, {2, 1}},
      {"stars: kept", 32, {2, 1}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->map->locationMarker->WGS84({listrig::kLon, listrig::kLat});
    ma::sortDistance = ma::sortStars = ma::sortImportance = false;
    ma::fillList(false, "");
    show(ma::mark);
    press(c.icon);
    EXPECT_EQ(uids(), c.before);
    // The user walks 1 km north: point 2 is now the nearer one.
    rig->map->locationMarker->WGS84({listrig::kLon, listrig::kLat + 1000 * listrig::kDegPerMetre});
    rig->app->distCounter = 0;
    ma::moving = true;
    frame();
    EXPECT_FALSE(ma::moving);
    EXPECT_EQ(uids(), c.after);
    EXPECT_NEAR(rig->markerOf(1)->distance, 0.7f, 0.011f);  // distances refreshed either way
  }
}

TEST_F(CategoryList, ADistrictNameRefillsTheListAndBecomesItsSubtitle) {
  intro::district = {"Alpha", "Beta"};
  intro::_district = {"Alpha", "Beta", "Beta North"};
  point(1, 100);
  point(2, 200);
  point(3, 300);
  intro::markers[0].district = 0;
  intro::markers[1].district = 1;
  intro::markers[2].district = 2;
  build();
  for (int uid : {1, 2, 3}) rig->markerOf(uid)->district = intro::markers[static_cast<size_t>(uid - 1)].district;
  ma::fillList(false, "");
  ma::showDistrictList = true;
  show(ma::mark);
  EXPECT_TRUE(ma::sublistBool);
  EXPECT_EQ(icons(36).size(), 0u);  // no sort bar over a place list
  tapRecord(GUIRecorder::find("   BETA", "Button"));
  EXPECT_TRUE(acted);
  EXPECT_EQ(ma::dtit, "Beta");
  EXPECT_EQ(uids(), (std::vector<int>{2, 3}));  // "Beta North" contains "Beta"
  EXPECT_FALSE(ma::showDistrictList);
  EXPECT_TRUE(ma::listIsPartial);
  frame();
  EXPECT_FALSE(ma::sublistBool);
}

TEST_F(CategoryList, ATownGuideHasNoPlaceFilterButton) {
  point(1, 100);
  build();
  struct Case {
    bool guide;
    size_t filterButtons;
  } cases[] = {{false, 1}, {true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guide);
    ma::isguide = c.guide;
    ma::fillList(false, "");
    show(ma::mark);
    EXPECT_EQ(icons(38).size(), c.filterButtons);
    EXPECT_TRUE(ma::gact);
  }
  // A guide state chosen in the drop-down refills the guide's list: routes only.
  rig->markerOf(1)->isroute = false;
  ma::guideState = 1;
  mh::ghFired = true;
  frame();
  EXPECT_FALSE(mh::ghFired);
  EXPECT_TRUE(ma::mark.empty());
}

TEST_F(CategoryList, AnEmptyListIsOnePageAndItsPlacePopupStillClearsAFilter) {
  point(1, 100);
  point(2, 200);
  build();
  intro::_district = {"Alpha"};
  ma::typ = 1;
  ma::listIsPartial = true;
  ma::showSubList = true;
  lang::CLEAR = "Clear";
  show({});
  EXPECT_EQ(rig->app->maxPage, 0);  // the counter reads 1/1
  EXPECT_EQ(rig->app->currentPage, 0);
  tapRecord(GUIRecorder::find("  Clear", "Button"));
  EXPECT_FALSE(ma::showSubList);
  EXPECT_FALSE(ma::listIsPartial);
  EXPECT_EQ(uids(), (std::vector<int>{1, 2}));
}

TEST_F(CategoryList, APlacePopupOverTheRowsTakesTheTap) {
  // Enough rows to fill the page, so every popup button lies over a row.
  for (int i = 1; i <= 12; ++i) point(i, 100.0 * i);
  build();
  intro::_district = {"Alpha"};
  lang::DISTRICT = "District";
  lang::PREFECTURE = "Prefecture";
  lang::PROVINCE = "Province";
  lang::CLEAR = "Clear";
  struct Case {
    const char* button;
    bool district, prefecture, province;
  } cases[] = {
      {"  District", true, false, false},
      {"  Prefecture", false, true, false},
      {"  Province", false, false, true},
      {"  Clear", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ma::showDistrictList = ma::showPrefecturetList = ma::showProvinceList = false;
    ma::listIsPartial = true;
    ma::showSubList = false;
    ma::mak = {};
    ma::fillList(false, "");
    ma::mark.pop_back();  // so that Clear shows by refilling the list
    show(ma::mark);
    press(38);  // the sort bar's place filter button opens the popup
    ASSERT_TRUE(ma::showSubList);
    frame();
    const plat::GUIRecord* b = GUIRecorder::find(c.button, "Button");
    ASSERT_NE(b, nullptr);
    bool overARow = false;
    for (const auto& r : GUIRecorder::records())
      overARow = overARow || (r.kind == "Button" && r.text.rfind("  p", 0) == 0 && r.visible.contains(b->visible.center()));
    ASSERT_TRUE(overARow);
    tapRecord(b);
    EXPECT_FALSE(ma::showSubList);
    EXPECT_EQ(ma::showDistrictList, c.district);
    EXPECT_EQ(ma::showPrefecturetList, c.prefecture);
    EXPECT_EQ(ma::showProvinceList, c.province);
    EXPECT_EQ(ma::mak.get(), nullptr);  // the row under the popup opened nothing
    EXPECT_TRUE(ma::showList);
    if (std::string(c.button) == "  Clear") {
      EXPECT_FALSE(ma::listIsPartial);
      EXPECT_EQ(ma::mark.size(), 12u);
    }
  }
}

TEST_F(CategoryList, EveryRefillReleasesTheLastPagesPhotos) {
  point(1, 100, 1, 0, "Harbour");
  point(2, 200);
  build();
  intro::district = {"Alpha"};
  intro::_district = {"Alpha"};
  lang::CLEAR = "Clear";
  struct Case {
    const char* name;
    std::function<void()> refill;
  } cases[] = {
      {"a district chosen",
       [&] {
         ma::showDistrictList = true;
         show(ma::mark);
         tapRecord(GUIRecorder::find("   ALPHA", "Button"));
       }},
      {"the place filter cleared",
       [&] {
         ma::showSubList = true;
         show({});
         tapRecord(GUIRecorder::find("  Clear", "Button"));
       }},
      {"a town guide state chosen",
       [&] {
         ma::isguide = true;
         ma::guideState = 1;
         mh::ghFired = true;
         show(ma::mark);
         ma::isguide = false;
       }},
      {"a search shown as the list",
       [&] {
         NativeDialogListener::promptReturn = "harbour";
         ma::startSearch2 = true;
         ma::startSearch();
         ma::showSearch2 = false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    intro::img.clear();
    for (int i = 0; i < 3; ++i) intro::img.push_back(plat::makeAsset<plat::Texture2D>(2, 2));
    const plat::Handle<plat::Texture2D> first = intro::img[0];
    c.refill();
    for (const auto& t : intro::img) EXPECT_FALSE(t);
    EXPECT_FALSE(first);  // released, not only let go
  }
  intro::img.clear();
}

TEST_F(CategoryList, SearchResultsShownAsAListHaveTheSearchRowsAndNoSortBar) {
  point(1, 100);
  point(2, 200);
  build();
  ma::showSearch2 = true;
  ma::scount = 2;
  show(refs({1, 2}));
  EXPECT_NE(GUIRecorder::find("  p1", "Button"), nullptr);
  EXPECT_NE(GUIRecorder::find("  p2", "Button"), nullptr);
  EXPECT_TRUE(icons(36).empty());
  EXPECT_FALSE(ma::gact);
  ma::showSearch2 = false;
  ma::scount = 0;
}

TEST_F(CategoryList, RowsPerPageFollowTheContentHeightAndAShortListIsOnePage) {
  point(1, 100);
  point(2, 200);
  point(3, 300);
  build();
  ma::fillList(false, "");
  const MarkerList all = ma::mark;
  const float row = ma::bw12 + 1;
  struct Case {
    const char* name;
    float height;  // of the content rectangle
    MarkerList list;
    size_t rows;
    int maxPage;
  } cases[] = {
      {"two rows a page", 2 * row + 1, all, 2, 1},
      {"exact pages", 3 * row, all, 3, 0},
      {"empty list: one page", 5 * row, {}, 0, 0},
      {"lower than a row: one page, no row", row - 2, all, 0, 0},
  };
  frame();  // the pager's start step
  auto rowsDrawn = [] {
    size_t n = 0;
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "Button" && r.text.rfind("  p", 0) == 0) ++n;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::mark = c.list;
    ma::showList = true;
    rig->app->maxPage = 7;
    sm::smoothValue = 0;  // page 0 in place: its neighbour is off the screen
    ma::txHeight = c.height + ma::bannerOffset;
    frame();
    EXPECT_EQ(rowsDrawn(), c.rows);
    EXPECT_EQ(rig->app->maxPage, c.maxPage);
    EXPECT_LE(rig->app->currentPage, c.maxPage);
  }
}

}  // namespace
