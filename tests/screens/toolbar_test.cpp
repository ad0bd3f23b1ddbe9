// ctest-label: pages
// The toolbar over the map and over a page: the page titles and the window's
// geometry, camera mode, the web-view bar, the menu button with its list (main menu,
// near me without a location, my points, tools), the back button, the city button
// and menu, the options button, the message overlay, the closing rule of the
// menu lists and the presses on the tapped-marker label's drive-me drop-down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mainscreen/ma.h"
#include "page_rig.h"
#include "platform/device/location.h"
#include "platform/device/screen.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_fixture.h"
#include "platform/native/dialogs.h"
#include "platform/native/url_opener.h"
#include "platform/native/web_view.h"
#include "screens/sm.h"
#include "screens/toolbar.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "state/list_fields.h"
#include "state/mg_fields.h"
#include "support/map_rig.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

namespace {

using plat::GUIRecord;
using plat::GUIRecorder;
using Tilvar::Input::MapInput;

// Runs the toolbar inside a real map rig. A test sets the static flags, draws a frame, taps what
// the recorder found there, and then reads the flags and the result that the delegate kept. A
// frame has to come before a tap by text or icon, because the position is taken from the recorded
// controls.
class Toolbar : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    rig = std::make_unique<maprig::Rig>();
    pagerig::setMetrics(kW, kH);
    app = std::make_shared<ma>();
    ma::mApp = plat::Handle<ma>(app);
    app->map = plat::handleOf(rig->map);
    app->icongroup = {pagerig::namedIcons()};
    lang::FILTER = "Filter";
    lang::SEARCH_RESULTS = "Results";
    lang::OPTIONS = "Options";
    lang::HELP_WINDOW = "Help";
    lang::MYPOINTS = "My points";
    lang::FAVORITES = "Favourites";
    lang::NEARBY = "Nearby";
    lang::NEARME = "Near me";
    lang::MAINMENU = "Main menu";
    lang::TOOLS = "Tools";
    lang::POINTS = "Points";
    lang::ROUTES = "Routes";
    // Follows the assignments above, so that the lists are built from these strings and not from
    // earlier ones.
    lang::rebuildLists();
    resetFlags();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    // The map calls the toolbar on every GUI event; the result of each release is kept.
    rig->map->ShowGUIControls = true;
    // The values are copied during the event itself. A repaint that follows in the same frame
    // calls the toolbar again and overwrites typeBackup and repaint, so reading them after press()
    // would be too late.
    rig->map->guiDelegate = [this](Tilvar::Map& m) {
      const plat::EventType t = plat::Event::current().type;
      const bool r = ma::Toolbar(m);
      if (t == plat::EventType::MouseUp) releaseResult = r;
      if (t == plat::EventType::MouseDown) {
        pressBackup = app->typeBackup;
        pressRepaint = ma::repaint;
      }
      return r;
    };
  }
  // The static handle is cleared before app, from which it was made, is released. Tests change the
  // screen size through setMetrics, so the phone profile is put back for whatever runs next.
  void TearDown() override {
    resetFlags();
    ma::mApp = {};
    app.reset();
    rig.reset();
    plat::native::Dialogs::instance().reset();
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    GuiTest::TearDown();
  }
  // The flags are static and outlive a fixture, so they are cleared before and after a test and
  // between the rows of a table. Not covered are app's own fields, the window geometry, ma::help,
  // mg::getPinText and ma::toastCounter; a test that depends on one of these sets it itself. Since
  // ls and mak are emptied too, a row fills them after this call.
  static void resetFlags() {
    ma::se = {};
    ma::showMainMenu = ma::showList = ma::showSearch2 = ma::showPointMe = false;
    ma::mapON = ma::ispoi = ma::nearByOn = ma::multidropOn = ma::routeActive = ma::ggorgeActive = false;
    ma::showWeather = ma::showTopLabel = ma::camMode = ma::showWebView = ma::pinFired = false;
    ma::editing = ma::editing2 = ma::cityMode = ma::showCityMenu = false;
    ma::returnToSubMenu = ma::comesFromMainNearMe = ma::backtoMain = false;
    ma::comesFromSearchWindow = ma::comesFromNearMeWindow = ma::comesFromSearchNearBy = false;
    ma::comesFromNearByWindow = ma::fNearby = ma::comesFromMap = ma::nearmeIsOrigin = false;
    ma::isguide = false;
    ma::menuLevel = ma::l1 = ma::l2 = ma::listNumber = 0;
    ma::guideState = 0;
    ma::gpsON = false;
    ma::loc = false;
    mh::favMode = false;
    mh::activity = false;
    MapInput::singleTap = false;
    MapInput::tapped.clear();
    ma::mak = {};
    intro::ls.clear();
    sm::fullScreen = false;
    sm::scrollPosition = {};
    ma::bannerOffset = 0;
  }
  // The button whose picture is icon `i`.
  static const GUIRecord* iconButton(int i) {
    // The rig's icons carry their index as a name, so icon 33 is recorded with the image "i33".
    const std::string name = "i" + std::to_string(i);
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "Button" && r.image == name) return &r;
    // A missing button is a valid answer: several tests expect null here to show that the button
    // was not drawn.
    return nullptr;
  }
  // Taps the middle of the recorded rectangle. The point is worked out before tap() runs, so the
  // record is no longer needed once new events are drawn.
  void tapRecord(const GUIRecord& r) { tap({r.rect.x + r.rect.width / 2, r.rect.y + r.rect.height / 2}); }
  // A failed ASSERT leaves only this helper; the calling test goes on, and its later expectations
  // may fail as a consequence.
  void tapText(const std::string& text) {
    const GUIRecord* r = GUIRecorder::find(text);
    ASSERT_NE(r, nullptr) << text;
    tapRecord(*r);
  }
  void tapIcon(int i) {
    const GUIRecord* r = iconButton(i);
    ASSERT_NE(r, nullptr) << "icon " << i;
    tapRecord(*r);
  }
  // A menu level name in all four languages.
  static std::array<std::string, 4> names(const std::string& n) { return {n, n, n, n}; }

  std::unique_ptr<maprig::Rig> rig;
  std::shared_ptr<ma> app;
  bool releaseResult = false;
  // What the toolbar noted in the last press event.
  plat::EventType pressBackup = plat::EventType::Ignore;
  // Starts as true, and pressBackup as Ignore, so that the values expected from a press cannot be
  // the initial ones.
  bool pressRepaint = true;
};

// A row opens one page through its flags and compares the title, whether it counts as a point's
// page, and the nfont choice. A point tapped on the map is named by MapInput::tapped, here
// Lighthouse, but one opened from the search or near-me window by its marker, here Harbour.
// Underscores in level names become spaces: "Sea_and_Sand" gives "Sea and Sand".
TEST_F(Toolbar, EachPageHasItsTitle) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::string title;
    bool point, nfont;
  } cases[] = {
      {"the map's tapped point", [] {}, "Lighthouse", true, false},
      {"filter", [] { ma::se.showFilterWindow = true; }, "Filter", false, false},
      {"the later flag overwrites: search", [] { ma::se.showFilterWindow = ma::se.showSearchWindow = true; }, "Results",
       false, false},
      {"settings", [] { ma::se.showActionsWindow = true; }, "Options", false, false},
      {"help", [] { ma::se.showHelpWindow = true; }, "Help", false, false},
      {"favourites", [] { ma::se.showFavWindow = true; }, "Favourites", false, false},
      {"own points",
       [] {
         // The same window flag serves both titles; favMode alone turns "Favourites" into "My
         // points".
         ma::se.showFavWindow = true;
         mh::favMode = true;
       },
       "My points", false, false},
      {"near me", [] { ma::se.showNearMeWindow = true; }, "Near me", false, false},
      {"near a chosen point", [] { ma::se.showNearMeWindow = ma::comesFromNearByWindow = true; }, "Nearby: Lighthouse",
       false, true},
      {"near the open point", [] { ma::se.showNearMeWindow = ma::fNearby = ma::nearByOn = true; }, "Nearby: Lighthouse",
       false, true},
      {"favourites reached from a near-by search", [] { ma::se.showFavWindow = ma::comesFromSearchNearBy = true; },
       "Nearby: Lighthouse", false, true},
      {"main menu", [] { ma::showMainMenu = true; }, "Main menu", false, false},
      {"main menu, a group",
       [] {
         // In the main menu level 1 names the group at l1 and level 2 the sub-group at l2. Level 0
         // would keep the plain title.
         ma::showMainMenu = true;
         ma::menuLevel = 1;
         ma::l1 = 1;
       },
       "Sea and Sand", false, false},
      {"main menu, a sub-group",
       [] {
         ma::showMainMenu = true;
         ma::menuLevel = 2;
         ma::l1 = 1;
         ma::l2 = 1;
       },
       "Bays", false, false},
      {"main menu, a group that does not exist",
       [] {
         ma::showMainMenu = true;
         ma::menuLevel = 1;
         // Only two groups exist, so index 7 is out of range; the title falls back to the main
         // menu's instead of reading past the end.
         ma::l1 = 7;
       },
       "Main menu", false, false},
      {"category list of a group",
       [] {
         // menuLevel stays 0 here. A category list counts one level lower than the main menu: 0
         // names the group, 1 the sub-group and 2 the entry picked by listNumber.
         ma::showList = true;
         ma::l1 = 1;
       },
       "Sea and Sand", false, false},
      {"category list of a sub-group",
       [] {
         ma::showList = true;
         ma::menuLevel = 1;
         ma::l1 = 1;
         ma::l2 = 1;
       },
       "Bays", false, false},
      {"category list of an entry",
       [] {
         ma::showList = true;
         ma::menuLevel = 2;
         ma::l1 = 1;
         ma::l2 = 1;
         ma::listNumber = 2;
       },
       "South bays", false, false},
      {"search results", [] { ma::showList = ma::showSearch2 = true; }, "Results", false, false},
      {"a town guide", [] { ma::showList = ma::isguide = true; }, "Old Town", false, false},
      {"a point opened from the search window", [] { ma::se.showSearchWindow = ma::comesFromSearchWindow = true; },
       "Harbour", true, false},
      {"a point opened from the near-me list", [] { ma::se.showNearMeWindow = ma::comesFromNearMeWindow = true; },
       "Harbour", true, false},
  };
  Tilvar::Marker* harbour = plat::SceneObject::create("Harbour")->addComponent<Tilvar::Marker>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    // Rebuilt for every row because resetFlags emptied it. Names are given to index 1 of the first
    // two levels and index 2 of the third, so a lookup with the wrong index finds an empty name.
    intro::ls.resize(2);
    intro::ls[1].levelName = names("Sea_and_Sand");
    intro::ls[1].lsB.resize(2);
    intro::ls[1].lsB[1].levelName = names("Bays");
    intro::ls[1].lsB[1].lsC.resize(3);
    intro::ls[1].lsB[1].lsC[2].levelName = names("South_bays");
    MapInput::tapped = "Lighthouse";
    ma::mak = plat::handleOf(harbour);
    app->cityName = "Old Town";
    c.open();
    // Set to the opposite of what is expected, so the check fails if windowLayout leaves the field
    // alone.
    app->nfont = !c.nfont;
    EXPECT_EQ(toolbar::windowLayout(*app), c.title);
    EXPECT_EQ(app->ist, c.point);
    EXPECT_EQ(app->nfont, c.nfont);
    if (!c.point) EXPECT_EQ(app->tit, c.title);
  }
}

// The rectangle starts at bwe and loses ex at the bottom. The main menu at 200 x 300 gets 300 - 48
// - 36 = 216, in landscape 200 - 30 - 36 = 134. dex is reported but takes nothing from the height:
// the near-me window has dex = 36 and still 300 - 60 = 240.
TEST_F(Toolbar, TheWindowTakesTheScreenBelowItsTitleBar) {
  struct Case {
    const char* name;
    int w, h;
    std::function<void()> open;
    float bwe, ex, dex;
    plat::Rect rect;
  } cases[] = {
      {"a point's page", 200, 300, [] {}, 60, 0, 0, {0, 60, 200, 240}},
      {"main menu", 200, 300, [] { ma::showMainMenu = true; }, 48, 36, 0, {0, 48, 200, 216}},
      {"main menu in landscape", 300, 200, [] { ma::showMainMenu = true; }, 30, 36, 0, {0, 30, 300, 134}},
      {"category list in landscape", 300, 200, [] { ma::showList = true; }, 30, 0, 0, {0, 30, 300, 170}},
      {"near-me window", 200, 300, [] { ma::se.showNearMeWindow = true; }, 60, 0, 36, {0, 60, 200, 240}},
      {"search results", 200, 300, [] { ma::showList = ma::showSearch2 = true; }, 60, 0, 36, {0, 60, 200, 240}},
      {"full-screen gallery: the whole screen",
       200,
       300,
       [] {
         // Full screen changes the rectangle alone; bwe and ex keep the main menu's ordinary 48
         // and 36.
         sm::fullScreen = true;
         ma::showMainMenu = true;
       },
       48,
       36,
       0,
       {0, 0, 200, 300}},
      {"full-screen favourites: no bottom margin",
       200,
       300,
       [] {
         sm::fullScreen = true;
         ma::se.showFavWindow = true;
       },
       60,
       0,
       0,
       {0, 0, 200, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    pagerig::setMetrics(static_cast<float>(c.w), static_cast<float>(c.h));
    // No row expects -1, so a value that windowLayout failed to write shows up, even where the
    // right answer is 0.
    ma::dex = ma::ex = -1;
    c.open();
    toolbar::windowLayout(*app);
    EXPECT_FLOAT_EQ(ma::bwe, c.bwe);
    EXPECT_FLOAT_EQ(ma::ex, c.ex);
    EXPECT_FLOAT_EQ(ma::dex, c.dex);
    EXPECT_EQ(ma::windowRect, c.rect);
  }
}

TEST_F(Toolbar, CameraModeOverAPageDrawsNothingAndLeavesTheEventToTheMap) {
  ma::se.showWindow = true;
  ma::showMainMenu = true;
  ma::camMode = true;
  // Values that no layout would produce; finding them unchanged shows that windowLayout was not
  // reached.
  ma::windowRect = {1, 2, 3, 4};
  press({100, 150});
  release({100, 150});
  EXPECT_FALSE(releaseResult);
  EXPECT_EQ(ma::windowRect, (plat::Rect{1, 2, 3, 4}));                            // the window branch did not run
  for (const auto& r : GUIRecorder::records()) EXPECT_EQ(r.text, ".") << r.kind;  // only the map's own label
  // Without camera mode the page is drawn; the toolbar still leaves its events to the map
  // (whose input is off while a page shows).
  ma::camMode = false;
  press({100, 150});
  release({100, 150});
  EXPECT_FALSE(releaseResult);
  EXPECT_NE(GUIRecorder::find("Main menu", "Label"), nullptr);
}

// Following and ma::loc belong together: while the map follows the location, a call keeps the
// lock, and once following has been switched off elsewhere, the next call clears it.
TEST_F(Toolbar, TheStartOfACallNotesTheEventAndDropsALostLock) {
  ma::loc = true;
  rig->map->UpdateCenterWithLocation(true);
  // Every call draws with the first skin at depth 1, whatever the last drawer left.
  app->mySkin1 = plat::GUISkin::makeDefault();
  bool skinAndDepth = false;
  // Replaces the delegate from SetUp, hence the second copy of the press notes. Skin and depth are
  // spoiled before each call, so the check passes only if the toolbar sets both itself.
  rig->map->guiDelegate = [&](Tilvar::Map& m) {
    plat::GUI::setSkin(static_cast<plat::GUISkin*>(nullptr));
    plat::GUI::depth = 7;
    const bool r = ma::Toolbar(m);
    skinAndDepth = &plat::GUI::skin() == app->mySkin1.get() && plat::GUI::depth == 1;
    if (plat::Event::current().type == plat::EventType::MouseDown) {
      pressBackup = app->typeBackup;
      pressRepaint = ma::repaint;
    }
    return r;
  };
  frame();
  EXPECT_TRUE(skinAndDepth);
  EXPECT_TRUE(ma::loc);
  EXPECT_EQ(app->typeBackup, plat::EventType::Repaint);
  EXPECT_TRUE(ma::repaint);
  rig->map->UpdateCenterWithLocation(false);
  press({150, 150});
  EXPECT_FALSE(ma::loc);
  EXPECT_EQ(pressBackup, plat::EventType::MouseDown);
  EXPECT_FALSE(pressRepaint);
}

TEST_F(Toolbar, TheWebViewBarClosesAndReloadsTheView) {
  // Empties the record of opened addresses, so that the last entry can only come from this test.
  plat::native::clearOpenedUrls();
  auto& view = plat::native::WebView::instance();
  ASSERT_TRUE(view.open("https://example.org/guide", 0, 0, kW, kH));
  ma::se.showWindow = true;
  ma::showWebView = true;
  // Differs from the address the view was opened with. Reload therefore has to take the page's own
  // address, not repeat the one the view shows.
  app->webView = "https://example.org/ticket";
  frame();
  tapIcon(65);  // reload: the page's address again
  EXPECT_TRUE(releaseResult);
  EXPECT_EQ(view.url(), "https://example.org/ticket");
  ASSERT_FALSE(plat::native::openedUrls().empty());
  EXPECT_EQ(plat::native::openedUrls().back().url, "https://example.org/ticket");
  EXPECT_TRUE(ma::showWebView);
  // Close: the button in the top-right corner.
  tap({kW - 36 + 15, 10 + 7.5f});
  EXPECT_TRUE(releaseResult);
  EXPECT_FALSE(ma::showWebView);
  EXPECT_FALSE(view.isOpen());
}

TEST_F(Toolbar, TheMenuButtonOpensItsListAndTheMainMenuEntryOpensTheMainMenu) {
  frame();
  tapIcon(33);
  EXPECT_TRUE(ma::editing);
  EXPECT_FALSE(releaseResult);  // the menu button lets the call go on
  // The list is drawn from the flag that the tap has just set, so its entries are looked up in a
  // fresh frame.
  frame();
  for (const char* entry : {"Main menu", "Near me", "My points", "Tools"})
    EXPECT_NE(GUIRecorder::find(entry, "Button"), nullptr) << entry;
  // Puts a location lock and a drive to a pressed spot in force, because leaving the map for the
  // main menu has to end both.
  rig->map->UpdateCenterWithLocation(true);
  ma::loc = true;
  plat::SceneObject* destination = plat::SceneObject::create("DTH");
  ma::dmak = plat::handleOf(destination->addComponent<Tilvar::Marker>());
  mg::customDrive = true;
  tapText("Main menu");
  EXPECT_FALSE(destination->activeSelf());  // the drive-to-here marker is hidden
  EXPECT_FALSE(mg::customDrive);
  ma::dmak = {};
  EXPECT_TRUE(releaseResult);
  EXPECT_FALSE(ma::editing);
  EXPECT_TRUE(ma::showMainMenu);
  EXPECT_TRUE(ma::se.showWindow);
  EXPECT_EQ(ma::menuLevel, 0);
  EXPECT_FALSE(ma::mapON);
  EXPECT_FALSE(rig->map->UpdateCenterWithLocation());
  EXPECT_FALSE(ma::loc);
  EXPECT_TRUE(ma::justPressed);
  // The next event draws the main menu's page.
  frame();
  EXPECT_NE(GUIRecorder::find("Main menu", "Label"), nullptr);
}

// The entry asks for a location first. Without one it shows a box and leaves the window flags
// alone, yet still takes the release. With gpsON the same entry opens the list, sorted by distance
// and marked as reached from the map.
TEST_F(Toolbar, NearMeWithoutALocationShowsTheGpsBoxAndOpensNothing) {
  lang::NEARME_FAILED1 = "No location";
  plat::Location::reset();
  ma::editing = true;
  frame();
  tapText("Near me");
  EXPECT_TRUE(releaseResult);
  EXPECT_FALSE(ma::se.showNearMeWindow);
  EXPECT_FALSE(ma::se.showWindow);
  const auto& boxes = plat::native::Dialogs::instance().history();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().title, "No location");
  // The box is answered (while it is open it takes every touch); with a fix the
  // near-me window opens.
  plat::native::Dialogs::instance().answerFront(plat::native::DialogButton::Positive);
  frame();
  ma::gpsON = true;
  ma::editing = true;
  // Leftovers of an earlier list: a scrolled position, a running scroll and a list state. The
  // near-me list has to start with all three at zero.
  sm::scrollPosition = {0, 250};
  sm::scrollVelocity = 80;
  mh::listState = 3;
  frame();
  tapText("Near me");
  EXPECT_FLOAT_EQ(sm::scrollPosition.y, 0);
  EXPECT_FLOAT_EQ(sm::scrollVelocity, 0);
  EXPECT_EQ(mh::listState, 0);
  EXPECT_TRUE(ma::cfdl);
  EXPECT_TRUE(releaseResult);
  EXPECT_TRUE(ma::se.showNearMeWindow);
  EXPECT_TRUE(ma::se.showWindow);
  EXPECT_TRUE(ma::comesFromMap);
  EXPECT_TRUE(ma::nearmeIsOrigin);
  EXPECT_TRUE(mh::sortDistance);
}

TEST_F(Toolbar, MyPointsOpensTheFavouritesAndToolsTogglesTheOptionsBar) {
  // Set beforehand to show that the entry opens the window on the favourites and not on the user's
  // own points, although the entry itself is labelled "My points".
  mh::favMode = true;
  ma::editing = true;
  frame();
  tapText("My points");
  EXPECT_TRUE(releaseResult);
  EXPECT_TRUE(ma::se.showFavWindow);
  EXPECT_TRUE(ma::se.showWindow);
  EXPECT_FALSE(mh::favMode);
  // The favourites window from the first half would cover the map and its menu, so the second half
  // starts from cleared flags.
  resetFlags();
  ma::editing = true;
  frame();
  tapText("Tools");
  EXPECT_FALSE(releaseResult);  // the pending result: nothing pressed it
  EXPECT_TRUE(ma::se.showOptionsWindow);
  EXPECT_FALSE(ma::editing);
}

TEST_F(Toolbar, AReleaseNoControlTookClosesTheMenuLists) {
  // A control of a lower depth (drawn on top, seeing input first) takes releases
  // over the middle of the screen.
  callback([] { plat::GUI::button({60, 120, 80, 60}, "on top"); }, 0, "on top");
  // The button on top covers x 60 to 140 and y 120 to 180. The release at (100, 150) falls on it
  // and both lists stay open; the one at (150, 250) misses it, reaches the toolbar and closes
  // them.
  ma::editing = ma::editing2 = true;
  frame();
  press({100, 150});
  release({100, 150});
  EXPECT_TRUE(ma::editing);
  EXPECT_TRUE(ma::editing2);
  press({150, 250});
  release({150, 250});
  EXPECT_FALSE(ma::editing);
  EXPECT_FALSE(ma::editing2);
}

// With cityMode and backtoMain both set, the back button takes the menu button's corner. One press
// does two things: it closes the drop-down and the options bar, and it leaves the city guide for
// level 1 of the main menu, where its group is listed.
TEST_F(Toolbar, TheBackButtonStandsInForTheMenuButton) {
  ma::cityMode = ma::backtoMain = true;
  ma::mapON = true;
  ma::showCityMenu = false;
  MapInput::singleTap = true;  // no city button while a tap is pending
  frame();
  EXPECT_EQ(iconButton(33), nullptr);
  EXPECT_EQ(iconButton(29), nullptr);
  MapInput::singleTap = false;
  ma::se.showOptionsWindow = true;
  frame();
  ma::multidropOn = true;
  // The back button: (5, bt_spc, bw, bw5).
  tap({5 + 15, 10 + 7.5f});
  EXPECT_FALSE(ma::multidropOn);
  EXPECT_FALSE(ma::se.showOptionsWindow);
  // One step back out of the city guide: its group of the main menu.
  EXPECT_TRUE(ma::showMainMenu);
  EXPECT_FALSE(ma::cityMode);
  EXPECT_EQ(ma::menuLevel, 1);
}

TEST_F(Toolbar, TheCityButtonOpensTheCityMenu) {
  ma::cityMode = true;
  // State left behind by an earlier list and menu. Choosing an entry has to clear it, or the new
  // list would open on an old page or with another page's flags still set. The window flag stays
  // off, so the map's buttons are drawn although showMainMenu is on.
  app->oldValue = 3;
  app->currentPage = 2;
  sm::currentValue = sm::smoothValue = 1;
  sm::up = true;
  ma::showMainMenu = ma::nearByOn = ma::comesFromSubMenu = true;
  frame();
  tapIcon(29);
  EXPECT_TRUE(releaseResult);
  EXPECT_TRUE(ma::showCityMenu);
  frame();
  ASSERT_NE(GUIRecorder::find("Points"), nullptr);
  tapText("Routes");
  EXPECT_TRUE(releaseResult);
  EXPECT_EQ(ma::guideState, 1);
  EXPECT_TRUE(ma::showList);
  EXPECT_TRUE(ma::returnToCityList);
  EXPECT_FALSE(ma::showCityMenu);
  EXPECT_TRUE(ma::se.showWindow);
  EXPECT_FALSE(ma::mapON);
  // The list starts on its first page, at its top, with the pagers at rest.
  EXPECT_EQ(app->oldValue, 0);
  EXPECT_EQ(app->currentPage, 0);
  EXPECT_EQ(sm::currentValue, 0);
  EXPECT_FLOAT_EQ(sm::smoothValue, 0);
  EXPECT_FALSE(sm::up);
  EXPECT_FALSE(ma::showMainMenu);
  EXPECT_FALSE(ma::nearByOn);
  EXPECT_FALSE(ma::comesFromSubMenu);
}

// One flag at a time, starting from cleared flags, shows that any of the four bars hides the
// button on its own.
TEST_F(Toolbar, TheOptionsButtonOpensTheOptionsBarUnlessABarShows) {
  struct Case {
    const char* name;
    std::function<void()> set;
    bool button;
  } cases[] = {
      {"the bare map", [] {}, true},
      {"a road route", [] { ma::routeActive = true; }, false},
      {"a walking route", [] { ma::ggorgeActive = true; }, false},
      {"the weather bar", [] { ma::showWeather = true; }, false},
      {"the options bar itself", [] { ma::se.showOptionsWindow = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    c.set();
    frame();
    EXPECT_EQ(iconButton(38) != nullptr, c.button);
  }
  // The last row left the options bar open, which hides the button that is tapped next.
  resetFlags();
  ma::editing = true;
  frame();
  tapIcon(38);
  EXPECT_TRUE(releaseResult);
  EXPECT_TRUE(ma::se.showOptionsWindow);
  EXPECT_FALSE(ma::editing);
}

TEST_F(Toolbar, TheTappedMarkerLabelTakesThePlaceOfTheMenuButton) {
  ma::showTopLabel = true;
  frame();
  EXPECT_EQ(iconButton(33), nullptr);
  ma::showTopLabel = false;
  frame();
  EXPECT_NE(iconButton(33), nullptr);
}

// The result is true although the release hit no button: while the message shows, the call ends
// before the page is drawn, and the map gets nothing.
TEST_F(Toolbar, TheMessageOverTheMainMenuTakesEveryEvent) {
  ma::se.showWindow = true;
  ma::showMainMenu = true;
  app->showMessage = true;
  press({100, 150});
  release({100, 150});
  EXPECT_TRUE(releaseResult);
  EXPECT_EQ(GUIRecorder::find("Main menu", "Label"), nullptr);  // the page is not drawn
}

TEST_F(Toolbar, TheButtonsOverTheMapCloseTheOpenMenus) {
  // Every button over the map closes the drop-downs, the layer list and a pending
  // pin description; the menu button also holds back toasts and drops a pending tap.
  struct Case {
    const char* name;
    int icon;
    // The city button exists only in city mode, so its row switches that on. result is what the
    // release must return: the city and options buttons take it, the menu button does not.
    bool cityMode, result;
    bool menuOpen, toastHeld;
  } cases[] = {
      {"city button", 29, true, true, false, false},
      {"options button", 38, false, true, false, false},
      {"menu button", 33, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    ma::cityMode = c.cityMode;
    frame();
    // Set after the frame, so that the button is found where the plain map drew it and the flags
    // act from the tap onwards.
    ma::multidropOn = ma::editing2 = mg::getPinText = true;
    // Starts opposite to the expected state, as does releaseResult below, so that a button which
    // does nothing fails the row.
    ma::editing = !c.menuOpen;
    ma::toastCounter = 0;
    releaseResult = !c.result;
    tapIcon(c.icon);
    EXPECT_EQ(releaseResult, c.result);
    EXPECT_FALSE(ma::multidropOn);
    EXPECT_FALSE(ma::editing2);
    EXPECT_FALSE(mg::getPinText);
    EXPECT_EQ(ma::editing, c.menuOpen);
    EXPECT_EQ(ma::toastCounter, c.toastHeld ? 50 : 0);
  }
  // A second press of the menu button closes its list again.
  tapIcon(33);
  EXPECT_FALSE(ma::editing);
}

// The returned result decides whether the map sees the release. True keeps it with the label, so
// singleTap and showTopLabel survive; false passes it to the map's input, which clears both. Help
// mode lasts for one press: the button or entry then shows its help and leaves the menu as it was.
TEST_F(Toolbar, APressOnTheLabelsDriveMeMenuStaysWithTheLabel) {
  // The map's own input runs after the toolbar, as in the program: a release the
  // toolbar does not take is a tap on the map, which closes the label.
  rig->map->InputsEnabled = true;
  rig->map->inputDelegate = &MapInput::BasicTouchAndKeyboard;
  plat::SceneObject* o = plat::SceneObject::create("Chapel");
  Tilvar::Marker* mk = o->addComponent<Tilvar::Marker>();
  struct Case {
    const char* name;
    bool open, help;
    int icon;  // the button pressed: 41 the drive-me button, 42 an entry, 83 directions, -1 the map
    bool result, openAfter, labelAfter;
  } cases[] = {
      {"the button opens the menu", false, false, 41, true, true, true},
      {"the button closes it again", true, false, 41, true, false, true},
      {"help mode: the button shows its help", false, true, 41, true, false, true},
      {"help mode: an entry shows its help", true, true, 42, true, true, true},
      {"the directions entry", true, false, 83, true, false, true},
      {"a tap beside the label and the menu", true, false, -1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    // The rows press entries of the drop-down, so the route type is put back to the same starting
    // value for each.
    mrRouteChoice::waytype = 0;
    ma::mak = plat::handleOf(mk);
    MapInput::singleTap = ma::showTopLabel = true;
    MapInput::tapped = "Chapel";
    ma::multidropOn = c.open;
    ma::help = c.help;
    frame();
    // Preset to the wrong value, so that a result kept from the previous row cannot pass for this
    // one.
    releaseResult = !c.result;
    if (c.icon < 0) {
      // A point over the bare map, in the middle and two button widths above the bottom edge, away
      // from the label and its menu.
      tap({kW / 2.0f, kH - 2 * ma::bw});
    } else {
      tapIcon(c.icon);
    }
    EXPECT_EQ(releaseResult, c.result);
    EXPECT_EQ(ma::multidropOn, c.openAfter);
    EXPECT_EQ(MapInput::singleTap, c.labelAfter);
    EXPECT_EQ(ma::showTopLabel, c.labelAfter);
    // Checked in every row: it is cleared by the press in the help rows and must not be switched
    // on in the others.
    EXPECT_FALSE(ma::help);
  }
  // The marker handle is static, so it is emptied here together with the record of opened
  // addresses before other tests run.
  ma::mak = {};
  plat::native::clearOpenedUrls();
}

}  // namespace
