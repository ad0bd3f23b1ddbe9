// ctest-label: menus
// The list panels drawn through the window frame as the toolbar calls it, with the
// points-of-interest step over it, on a small guide: a category list sorted by each
// key and paged, its place popup (which takes a tap over the rows), a district's
// list, near-me at 5 km, the favourites, both filter tabs, in portrait and in
// landscape. The frames are compared with expected/
// (TARVOLEN_UPDATE_EXPECTED=1 writes them anew).
#include <gtest/gtest.h>

#include <string>

#include "../platform/render/test_scene.h"
#include "list_panels_rig.h"
#include "platform/render/frame.h"
#include "poi/lists.h"
#include "poi/mh_gui.h"
#include "screens/panels.h"
#include "state/lang.h"
#include "support/picture_compare.h"

namespace {

using plat::GUIRecorder;

const std::string kExpected = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/expected/";

plat::Handle<plat::Texture2D> swatch(const std::string& name, plat::Color c) {
  auto t = plat::makeAsset<plat::Texture2D>(8, 8, c);
  t->setName(name);
  return t;
}

class ListPictures : public listrig::ListPanels {
 protected:
  void SetUp() override {
    ListPanels::SetUp();
    ma::iconData sheet;
    for (int i = 0; i < 90; ++i)
      sheet.tex.push_back(swatch(
          "icon" + std::to_string(i),
          plat::Color::rgba8(static_cast<uint8_t>(40 + (i * 53) % 200), static_cast<uint8_t>(60 + (i * 97) % 180),
                             static_cast<uint8_t>(90 + (i * 31) % 160))));
    rig->app->icongroup = {sheet};
    lang::DISTANCE = "Distance ";
    lang::POINTS = "Points";
    lang::FAVORITES = "Favourites";
    lang::MYPOINTS = "My points";
    lang::FAV1 = "Types";
    lang::FAV2 = "Importance";
    lang::FHELP = "Show the less important points of a group:";
    lang::FILTER_SHOW = "Show all";
    lang::FILTER_HIDE = "Hide all";
    lang::OK = "OK";
    guide();
    pager = plat::SceneObject::create("swM")->addComponent<sm>();
    sm::instance = plat::handleOf(pager);
    frame();              // the pager's start step
    sm::smoothValue = 0;  // the list pager at rest on its page
    callback(
        [this] {
          ma::repaint = plat::Event::current().type == plat::EventType::Repaint;
          if (ma::se.showWindow) rig->app->Window(title);
        },
        1, "window");
    callback([] { mh::poiGui(); }, 0, "poi");
    panel = nullptr;
  }
  void TearDown() override {
    sm::instance.reset();
    ListPanels::TearDown();
  }

  void guide() {
    const char* names[] = {"Harbour Museum",  "Old Lighthouse", "Castle Ruins",     "Market Hall",
                           "Chapel of Agios", "Sea Cave",       "Windmill Hill",    "Olive Press",
                           "Town Library",    "Fish Market",    "Monastery Garden", "Stone Bridge",
                           "Beach Tavern",    "Salt Pans",      "Watch Tower",      "Clock Square"};
    for (int i = 0; i < 16; ++i) {
      point(i + 1, 350.0 * (i + 1) + (i % 3) * 120, 1 + i % 2, i % 6, names[i]);
      intro::markers[static_cast<size_t>(i)].district = static_cast<uint8_t>(i % 3);
      intro::markers[static_cast<size_t>(i)].NEW = i % 5 == 0;
    }
    for (size_t t = 0; t < intro::mo.size(); ++t) {
      intro::mo[t].present = true;
      intro::mo[t].markername[1] = t == 0 ? "Sights" : "Culture";
      intro::mo[t].stex = swatch("type" + std::to_string(t),
                                 t == 0 ? plat::Color::rgba8(200, 80, 60) : plat::Color::rgba8(60, 120, 200));
    }
    intro::district = {"Chora", "Kastro", "Limani"};
    intro::_district = intro::district;
    rig->addGroup("Sights", 80, {1});
    rig->addGroup("Culture", 35, {2});
    for (auto& g : intro::ls) {
      g.levelName[1] = g.levelName[0];
      g.tex = swatch("group", plat::Color::rgba8(230, 190, 40));
    }
    build();
    for (int i = 0; i < 16; ++i) {
      Tilvar::Marker* m = rig->markerOf(i + 1);
      m->district = intro::markers[static_cast<size_t>(i)].district;
      m->realimportance = static_cast<uint8_t>((i * 37) % 100);
    }
    plat::Prefs::setInt("f3", 1);
    plat::Prefs::setInt("f8", 1);
    plat::Prefs::setInt("f12", 1);
    rig->app->filco = 2;  // the groups in the importance filter, as the scene's start counts them
    ma::initFilt();
    rig->app->applyFilt();
  }

  // A w x h screen with the frame's title bar, the window drawn a few frames.
  void shoot(const std::string& name, int w, int h) {
    testscene::ScreenSize size(w, h);
    resize(w, h);
    ma::dex = (ma::se.showNearMeWindow || ma::se.showFavWindow) ? ma::bw12 : 0;
    for (int i = 0; i < 3; ++i) frame();
    const std::string got = std::string(TARVOLEN_BINARY_DIR) + "/list-" + name + ".png";
    std::string err;
    ASSERT_TRUE(plat::render::writePng(plat::render::frameSurface(), got, &err)) << err;
    tvtest::expectPictureMatches(got, kExpected + "list-" + name + ".png");
  }
  void categoryList() {
    ma::se = {};
    ma::se.showWindow = true;
    ma::showList = true;
    ma::typ = 1;
    ma::fillList(false, "");
    title = "Sights";
  }

  sm* pager = nullptr;
  std::string title;
};

TEST_F(ListPictures, CategoryListSortedByEachKeyAndPaged) {
  categoryList();
  shoot("category-name", 360, 640);
  struct Case {
    const char* name;
    mh::SortKey key;
  } cases[] = {{"category-importance", mh::SortKey::Importance},
               {"category-stars", mh::SortKey::Stars},
               {"category-distance", mh::SortKey::Distance}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mh::categoryKey(c.key);
    shoot(c.name, 360, 640);
  }
  sm::smoothValue = 1;
  sm::currentValue = 1;
  shoot("category-page2", 360, 640);
  sm::smoothValue = 0;
  sm::currentValue = 0;
  shoot("category-landscape", 640, 360);
}

TEST_F(ListPictures, ThePlacePopupOverTheListTakesATap) {
  lang::FILTERBY = "Filter by";
  lang::DISTRICT = "Region";
  lang::PREFECTURE = "Municipality";
  lang::PROVINCE = "Area";
  lang::CLEAR = "Clear";
  categoryList();
  testscene::ScreenSize size(360, 640);
  resize(360, 640);
  frame();
  ASSERT_EQ(icons(38).size(), 1u);
  tapRecord(icons(38)[0]);  // the sort bar's place filter
  ASSERT_TRUE(ma::showSubList);
  shoot("category-place-popup", 360, 640);
  // The popup stands over the rows; a tap on it is the popup's, through the frame's
  // scroll view as the window draws it.
  const plat::GUIRecord* area = GUIRecorder::find("  Area", "Button");
  ASSERT_NE(area, nullptr);
  ASSERT_NE(GUIRecorder::find("  Watch Tower", "Button"), nullptr);
  EXPECT_TRUE(GUIRecorder::find("  Watch Tower", "Button")->visible.contains(area->visible.center()));
  tapRecord(area);
  EXPECT_FALSE(ma::showSubList);
  EXPECT_TRUE(ma::showProvinceList);
  EXPECT_EQ(ma::mak.get(), nullptr);
  EXPECT_TRUE(ma::showList);
}

TEST_F(ListPictures, ADistrictsList) {
  categoryList();
  ma::showDistrictList = true;
  ma::fillList(true, "Kastro");
  shoot("district", 360, 640);
}

TEST_F(ListPictures, NearMeAtFiveKilometresAndTheFavourites) {
  ma::se = {};
  ma::se.showWindow = ma::se.showNearMeWindow = true;
  ma::distMargin = 5;
  mh::fillNearMeArray(false);
  title = "Near me";
  shoot("near-me-5km", 360, 640);
  shoot("near-me-landscape", 640, 360);
  ma::se = {};
  ma::se.showWindow = ma::se.showFavWindow = true;
  rig->markerOf(16)->custom = true;  // an own point on the second page
  mh::fillFavArray();
  title = "Favourites";
  shoot("favourites", 360, 640);
}

TEST_F(ListPictures, TheFilterTabs) {
  ma::se = {};
  ma::se.showWindow = ma::se.showFilterWindow = true;
  title = "Filter";
  mh::filMode = false;
  shoot("filter-importance", 360, 640);
  mh::filMode = true;
  intro::mo[1].filter = false;
  shoot("filter-types", 360, 640);
  shoot("filter-landscape", 640, 360);
}

}  // namespace
