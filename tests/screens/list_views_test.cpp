// ctest-label: menus
// The list views: the rows' name cut by screen, which views count a view of the
// opened point, the comment form armed anew by every row (the search rows too), the
// banner offset of a near-me row, help on the sort bar's keys, the menu entries that
// open a list (an offers entry keeps it), the ticket button with and without a
// connection, the close button, the guide-state drop-down and the tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "list_panels_rig.h"
#include "poi/lists.h"
#include "poi/mh_gui.h"
#include "screens/panels.h"
#include "screens/search_panel.h"
#include "state/lang.h"
#include "state/mr_fields.h"

namespace {

using listrig::ListPanels;
using plat::GUIRecorder;

// A favourites row is drawn at four screen sizes with a name longer than the cut. 720x1280 keeps
// 39 characters and 320x480 keeps 30, while 1280x720 and 480x800 show all 45. The comparison is on
// the exact label, so a name cut one character early or late fails.
TEST_F(ListPanels, RowNamesAreCutOnPortraitScreensOnly) {
  // 45 characters, one of them two bytes long, so a cut by bytes shows.
  const std::string name = "\xCE\xA9" + std::string(44, 'a');
  // Builds the expected label by characters. The first character takes two bytes, so 39 characters
  // are 40 bytes, and a cut at 39 bytes would leave only 38 characters and match nothing.
  auto chars = [&](size_t n) { return std::string(plat::utf8::prefix(name, n)); };
  point(1, 500, 1, 0, name);
  build();
  mh::fv = refs({1});
  // The metrics are read inside the lambda on each draw, so the row follows the screen size that
  // the loop sets after the panel is assigned.
  panel = [] { return ma::drawFav(0, 0.97f * ma::sw, 0.4f * ma::bw, 0, "", 0, 0); };
  struct Case {
    int w, h;
    std::string shown;
  } cases[] = {{720, 1280, chars(39)}, {1280, 720, name}, {320, 480, chars(30)}, {480, 800, name}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    resize(c.w, c.h);
    frame();
    // Looks through all records, because a row laid out for 1280 pixels can fall outside the small
    // test surface.
    EXPECT_NE(rowAnywhere(c.shown), nullptr);
  }
}

// Each view opens one point by a tap, and the size of offViews tells whether that counted as a
// view. Favourites and category rows add one entry; near-me rows and own pins add none.
TEST_F(ListPanels, ViewsAreCountedFromFavouritesAndCategoriesNotNearMe) {
  point(1, 300);
  point(2, 600);
  build();
  rig->markerOf(2)->custom = true;  // an own pin
  // The fill step puts the point into the array its view draws from: cm for near-me, fv for
  // favourites, mp for own pins and mark for a category. The category case must stay last, because
  // the checks after the loop read the state it leaves.
  struct Case {
    const char* name;
    std::function<bool()> draw;
    std::function<void()> fill;
    int uid;
    bool counted;
  } cases[] = {
      {"near-me", [] { return ma::drawNear(0, 0.97f * ma::sw, 12, 0, "", 0, 0); }, [&] { mh::cm = refs({1}); }, 1,
       false},
      {"favourites", [] { return ma::drawFav(0, 0.97f * ma::sw, 12, 0, "", 0, 0); }, [&] { mh::fv = refs({1}); }, 1,
       true},
      {"own pin", [] { return ma::drawFav(-ma::sw, 0.97f * ma::sw, 12, 0, "", 1, 0); }, [&] { mh::mp = refs({2}); }, 2,
       false},
      {"category", [] { return ma::drawList(0, 0.97f * ma::sw, 40, 5, 80, 12, 0, 0, 0); },
       [&] { ma::mark = refs({1}); }, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the expected size is 0 or 1 and not a running total.
    intro::offViews.clear();
    ma::showList = true;
    ma::comesFromNearMeWindow = ma::comesFromFavWindow = ma::comesFromSubMenu = false;
    c.fill();
    panel = c.draw;
    // The bench only ever sets this flag to true when a panel returns true, so a press from the
    // case before would otherwise pass for this one.
    acted = false;
    frame();
    tapRecord(row(rig->markerOf(c.uid)->sceneObject().name()));
    EXPECT_TRUE(acted);
    EXPECT_EQ(ma::mak.get(), rig->markerOf(c.uid));
    EXPECT_EQ(intro::offViews.size(), c.counted ? 1u : 0u);
  }
  // Holds only after the category case, the last to run; the loop set showList to true and
  // comesFromSubMenu to false just before it.
  EXPECT_FALSE(ma::showList);  // the category row leaves the list for the page
  EXPECT_TRUE(ma::comesFromSubMenu);
}

// Five views share one rule: opening a point clears the submitted flag, the score and the text,
// and sets getCommentFired. Each case first puts all four into the opposite state, so a view that
// skips the reset fails on its own.
TEST_F(ListPanels, EveryRowOpensItsPointWithTheCommentFormArmedAgain) {
  // The form as the page last shown left it: rated, submitted, text typed.
  point(1, 300);
  build();
  struct Case {
    const char* name;
    std::function<bool()> draw;
    std::function<void()> fill;
  } cases[] = {
      {"near-me", [] { return ma::drawNear(0, 0.97f * ma::sw, 12, 0, "", 0, 0); }, [&] { mh::cm = refs({1}); }},
      {"favourites", [] { return ma::drawFav(0, 0.97f * ma::sw, 12, 0, "", 0, 0); }, [&] { mh::fv = refs({1}); }},
      {"category", [] { return ma::drawList(0, 0.97f * ma::sw, 40, 5, 80, 12, 0, 0, 0); },
       [&] { ma::mark = refs({1}); }},
      {"search window", [] { return panels::searchWindow(); },
       [&] {
         // The search window takes its rows from mrk, while the results list below takes them from
         // mark; both also need scount to match the number of rows.
         ma::mrk = refs({1});
         ma::scount = 1;
         ma::comesFromSearchWindow = false;
       }},
      {"search results list", [] { return searchpanel::resultsList(); },
       [&] {
         ma::mark = refs({1});
         ma::scount = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::submitted = true;
    ma::myscore = 4;
    ma::comment = "lovely";
    ma::getCommentFired = false;
    // Cleared so that the check on mak after the tap proves this row opened the point, not the one
    // in the case before.
    ma::mak = {};
    c.fill();
    panel = c.draw;
    frame();
    tapRecord(row("p1"));
    ASSERT_EQ(ma::mak.get(), rig->markerOf(1));
    EXPECT_FALSE(ma::submitted);  // the submit button shows again with stars chosen
    EXPECT_EQ(ma::myscore, -1);
    EXPECT_EQ(ma::comment, "");
    EXPECT_TRUE(ma::getCommentFired);
  }
  // The bench's state reset does not cover scount, so it is put back here for the tests that
  // follow.
  ma::scount = 0;
}

// The same row is drawn under two titles. Under the near-me title the opened point is kept in
// mak3; under a title with the nearby word it is kept in mak2 and isNearBy is set. The two must
// not both be filled.
TEST_F(ListPanels, ANearMeRowRemembersItsPointByTheWindowTitle) {
  point(1, 300);
  build();
  lang::NEARME = "Near me";
  lang::NEARBY = "Nearby";
  struct Case {
    std::string title;
    bool nearMe, nearBy;
  } cases[] = {{"Near me", true, false}, {"Nearby: Harbour", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Both references start empty in each case, since the check is also that the other one stays
    // empty.
    ma::mak2 = ma::mak3 = {};
    ma::isNearBy = ma::comesFromNearMeWindow = false;
    mh::cm = refs({1});
    panel = [&c] { return ma::drawNear(0, 0.97f * ma::sw, 12, 0, c.title, 0, 0); };
    frame();
    tapRecord(row("p1"));
    EXPECT_TRUE(ma::comesFromNearMeWindow);
    EXPECT_EQ(ma::mak3.get() != nullptr, c.nearMe);
    EXPECT_EQ(ma::isNearBy, c.nearBy);
    EXPECT_EQ(ma::mak2.get() != nullptr, c.nearBy);
    EXPECT_TRUE(ma::cfdl3);
  }
}

TEST_F(ListPanels, TheBannerMovesEveryPartOfANearMeRow) {
  point(1, 400, 1, 3);
  build();
  mh::cm = refs({1});
  panel = [] { return ma::drawNear(0, 0.97f * ma::sw, 12, 0, "", 0, ma::bannerOffset); };
  struct Parts {
    float button, star, distance, arrow;
  };
  // Draws a frame and returns the y positions of the four parts as plain numbers, so the first
  // layout can still be compared after the second frame. ASSERT macros cannot be used in a lambda
  // that returns a value, hence the EXPECT followed by an early return that avoids using a missing
  // record.
  auto parts = [&] {
    frame();
    const plat::GUIRecord* b = row("p1");
    const plat::GUIRecord* d = GUIRecorder::find(plat::codec::formatFloat(rig->markerOf(1)->distance) + " km");
    const auto star = icons(46);
    const auto arrow = icons(24);
    EXPECT_TRUE(b && d && star.size() == 1 && arrow.size() == 1);
    if (!b || !d || star.empty() || arrow.empty()) return Parts{};
    return Parts{b->rect.y, star[0]->rect.y, d->rect.y, arrow[0]->rect.y};
  };
  // The bench reset leaves bannerOffset at 0, so this is the layout without a banner.
  const Parts before = parts();
  ma::bannerOffset = 25;
  const Parts after = parts();
  EXPECT_FLOAT_EQ(after.button - before.button, 25);
  EXPECT_FLOAT_EQ(after.star - before.star, 25);
  EXPECT_FLOAT_EQ(after.distance - before.distance, 25);
  // The arrow is allowed a hundredth of a pixel, where the other parts must agree to float
  // precision.
  EXPECT_NEAR(after.arrow - before.arrow, 25, 0.01);
}

// In help mode a press on each of the four sort keys must show that key's text, end help mode and
// leave both the order and the list state as they were. The last step presses the distance key
// without help to show that it does sort.
TEST_F(ListPanels, HelpModeOnASortKeyShowsItsTextAndDoesNotSort) {
  point(1, 900);
  point(2, 300);
  build();
  ma::se.showNearMeWindow = true;
  ma::se.showWindow = true;
  mh::fillNearMeArray(false);
  // The near-me window has a tab bar, and dex is the offset that makes room for it; the picture
  // tests set the same value for this window.
  ma::dex = ma::bw12;
  panel = [] {
    mh::poiGui();
    return false;
  };
  // The table holds pointers to the texts, not copies, because the strings are assigned only after
  // it is built.
  struct Case {
    int icon;
    const std::string* help;
  } cases[] = {{40, &lang::_srtalpha}, {60, &lang::_srtthumb}, {32, &lang::_srtstars}, {36, &lang::_srtdist}};
  lang::_srtalpha = "help name";
  lang::_srtthumb = "help importance";
  lang::_srtstars = "help stars";
  lang::_srtdist = "help distance";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    // Set again in each round, as the press itself turns help mode off.
    ma::help = true;
    ma::toastCounter = 0;
    plat::native::Dialogs::instance().clearHistory();
    // A copy taken before the press, so that a sort done in place would show as a difference.
    const MarkerList order = mh::cm;
    const int state = mh::listState;
    frame();
    ASSERT_EQ(icons(c.icon).size(), 1u);
    tapRecord(icons(c.icon)[0]);
    EXPECT_FALSE(ma::help);
    ASSERT_FALSE(plat::native::Dialogs::instance().toastHistory().empty());
    EXPECT_EQ(plat::native::Dialogs::instance().toastHistory().back(), *c.help);
    EXPECT_EQ(mh::cm, order);
    EXPECT_EQ(mh::listState, state);
  }
  // Out of help mode the distance key reverses the near-me order.
  ma::toastCounter = 0;
  frame();
  tapRecord(icons(36)[0]);
  // Point 1 is 900 m away and point 2 is 300 m away, so this order is farthest first.
  EXPECT_EQ(mh::cm, refs({1, 2}));
}

// The entry's picture name and marker flag decide what a press does. Opening a list hides the main
// menu and returns true; a plain group returns false and moves to menu level 1.
TEST_F(ListPanels, MenuEntriesOpenTheirListsAndAnOffersEntryKeepsIt) {
  point(1, 300, 4);
  point(2, 600, 5);
  build();
  struct Case {
    const char* tex;
    bool hasMarkers;
    bool opened;
    MarkerList list;  // the list afterwards
  } cases[] = {
      {"museums.png", true, true, refs({1})},
      {"offers.png", true, true, refs({2})},  // kept as it was
      {"top100.png", false, true, {}},        // no point is in the top 100
      {"group.png", false, false, refs({2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tex);
    intro::ls.clear();
    intro::SubMenu1 e;
    e.mid = 4;
    e.levelTex = c.tex;
    e.levelHasMarker = c.hasMarkers;
    e.lsB.resize(3);
    intro::ls.push_back(e);
    // The list starts with point 2 of type 5, while the entry has type 4. A refill therefore gives
    // point 1, an empty result gives nothing, and only an untouched list still holds point 2.
    ma::mark = refs({2});
    ma::showList = false;
    ma::showMainMenu = true;
    ma::menuLevel = 0;
    EXPECT_EQ(ma::ll0(0), c.opened);
    EXPECT_EQ(ma::mark, c.list);
    EXPECT_EQ(ma::showList, c.opened);
    EXPECT_EQ(ma::showMainMenu, !c.opened);
    if (!c.opened) {
      EXPECT_EQ(ma::menuLevel, 1);
      // The height comes from the group's three sub-entries: with th at 60 it is 60 * 3 + 10 =
      // 190.
      EXPECT_FLOAT_EQ(ma::tpf, ma::th * 3 + 10);
    }
  }
}

// One group holds three kinds of entry: index 0 has a third level, index 1 is a category and index
// 2 is a town with coordinates. The calls run in order on shared state, since ll2 works on the
// entry that ll1(0) stored in l2.
TEST_F(ListPanels, SecondAndThirdLevelEntries) {
  point(1, 300, 4);
  build();
  intro::SubMenu1 g;
  g.levelTex = "lodgingrestaurants.png";
  intro::SubMenu2 sub, list, town;
  sub.lsC.resize(2);
  sub.lsC[1].levelHasMarker = true;
  sub.lsC[1].mid = 4;
  sub.lsC[1].levelName[1] = "Hotels";
  list.levelHasMarker = true;
  list.mid = 4;
  town.levelHasMarker = true;
  town.mid = 4;
  town.lat = 45.5f;
  town.lon = 3.5f;
  town.levelName[1] = "Old Town";
  g.lsB = {sub, list, town};
  intro::ls = {g};
  rig->app->Towns.resize(3);
  rig->app->Towns[2].box = {46, 3, 45, 4};  // north, west, south, east
  int centred = 0;
  ma::up.townCenter = [&] { ++centred; };
  // Stands in for the app's bounds test, with the box read as north, west, south, east. The town
  // at 45.5, 3.5 lies inside 46, 3, 45, 4, which is how ctown becomes 2.
  ma::up.isInBounds2 = [](const plat::Vector4& b, float lat, float lon) {
    return lat <= b.x && lon >= b.y && lat >= b.z && lon <= b.w;
  };
  ma::l1 = 0;

  EXPECT_FALSE(ma::ll1(0));  // a sub-group: the third level
  EXPECT_EQ(ma::menuLevel, 2);
  EXPECT_EQ(ma::l2, 0);
  EXPECT_FALSE(ma::ll2(0));  // an entry without points does nothing
  EXPECT_TRUE(ma::ll2(1));
  EXPECT_EQ(ma::mark, refs({1}));
  EXPECT_TRUE(ma::showList);
  EXPECT_EQ(ma::listState, -1);
  EXPECT_TRUE(ma::topDouble);
  EXPECT_EQ(rig->app->cityName, "Hotels");

  ma::showList = false;
  EXPECT_TRUE(ma::ll1(1));  // a category of the group: its list
  EXPECT_EQ(ma::mark, refs({1}));
  EXPECT_EQ(ma::l2, 1);

  EXPECT_FALSE(ma::ll1(2));  // a town: its guide on the map
  EXPECT_EQ(centred, 1);
  EXPECT_FLOAT_EQ(mr::tlat, 45.5f);
  EXPECT_FLOAT_EQ(mr::tlon, 3.5f);
  EXPECT_EQ(ma::ctown, 2);
  EXPECT_TRUE(ma::mapON);
  EXPECT_FALSE(ma::showList);
  EXPECT_TRUE(ma::isguide && ma::cityMode && ma::showCityMenu && ma::backtoMain);
  EXPECT_EQ(ma::menuLevel, 1);
  EXPECT_EQ(rig->app->cityName, "Old Town");
  // The town opens at zoom 15, or at the map's own maximum if that is lower.
  EXPECT_FLOAT_EQ(rig->map->currentZoom, std::min(15.0f, rig->map->MaxZoom()));
  // The first hook holds a reference to the local counter, so both are removed before the test
  // returns.
  ma::up.townCenter = nullptr;
  ma::up.isInBounds2 = nullptr;
  ma::isguide = ma::cityMode = ma::showCityMenu = ma::backtoMain = false;
  intro::ls.clear();
}

// A press on the ticket icon opens the page in the web view when online and shows the
// no-connection message when offline. In both cases the press must belong to the icon and not to
// the row beneath it.
TEST_F(ListPanels, ATicketRowOpensTheTicketPageOnlyOnline) {
  point(1, 300);
  build();
  intro::markers[0].enS = "https://tickets.example/en/1";
  intro::markers[0].elS = "https://tickets.example/el/1";
  ma::topTickets = true;
  ma::showList = true;
  ma::mark = refs({1});
  panel = [] { return ma::drawList(0, 0.97f * ma::sw, 40, 3, 80, 12, 0, 0, 0); };
  struct Case {
    bool online;
    bool box, web;
    // Online first: the offline press starts a connectivity probe whose answer would
    // turn `internet` off under a later case.
  } cases[] = {{true, false, true}, {false, true, false}};
  lang::INET = "no connection";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.online);
    ma::internet = c.online;
    ma::showWebView = false;
    // The view and the dialog history outlive a case, so both are cleared; otherwise the page
    // opened online would still count as open in the offline case.
    plat::native::WebView::instance().close();
    plat::native::Dialogs::instance().clearHistory();
    frame();
    ASSERT_EQ(icons(77).size(), 1u);
    tapRecord(icons(77)[0]);
    const auto& boxes = plat::native::Dialogs::instance().history();
    EXPECT_EQ(!boxes.empty() && boxes.back().message == lang::INET, c.box);
    EXPECT_EQ(plat::native::WebView::instance().isOpen(), c.web);
    EXPECT_EQ(ma::showWebView, c.web);
    if (c.web) EXPECT_EQ(plat::native::WebView::instance().url(), intro::markers[0].enS);
    EXPECT_EQ(ma::mak.get(), nullptr);  // the row itself did not open
  }
}

TEST_F(ListPanels, TheCloseButtonShowsOnlyWhileAMarkerIsTappedAndActsAsTheBackKey) {
  ma::xbu = nullptr;
  panel = [] {
    mh::poiGui();
    return false;
  };
  // The button has no text, so it is recognised by its place: one bw12 in from the right edge, at
  // the top spacing.
  auto closeButtons = [] {
    std::vector<const plat::GUIRecord*> out;
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "Button" && r.text.empty() && r.rect.x == ma::sw - ma::bw12 && r.rect.y == ma::bt_spc)
        out.push_back(&r);
    return out;
  };
  frame();
  EXPECT_TRUE(closeButtons().empty());
  Tilvar::Input::MapInput::singleTap = true;
  frame();
  ASSERT_EQ(closeButtons().size(), 1u);
  tapRecord(closeButtons()[0]);
  EXPECT_TRUE(mh::escapeSignal);
}

TEST_F(ListPanels, TheGuideStateDropDownShowsOnATownGuideListAndReportsAChoice) {
  panel = [] {
    mh::poiGui();
    return false;
  };
  // The first case meets every condition, and each of the others changes exactly one flag from it,
  // so a failure names the condition that was ignored.
  struct Case {
    const char* name;
    bool guide, bar, menu;
    bool shown;
  } cases[] = {
      {"town guide list", true, true, false, true},
      {"plain list", false, true, false, false},
      {"sort bar not up", true, false, false, false},
      {"main menu", true, true, true, false},
  };
  ma::se.showWindow = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::isguide = c.guide;
    ma::gact = c.bar;
    ma::showMainMenu = c.menu;
    ma::guideState = 0;
    frame();
    EXPECT_EQ(icons(39).size(), c.shown ? 1u : 0u);  // the button shows the state's icon
  }
  // The last case left the main menu showing, which hides the button, so the flags are put back
  // before it is tapped.
  ma::isguide = ma::gact = true;
  ma::showMainMenu = false;
  frame();
  tapRecord(icons(39)[0]);
  // The first tap only unfolds the choices; guideState changes with the second tap, which also
  // folds them up again.
  ASSERT_TRUE(ma::multidropOn);
  frame();
  tapRecord(icons(41)[0]);  // state 1, above the button
  EXPECT_EQ(ma::guideState, 1);
  EXPECT_TRUE(mh::ghFired);
  EXPECT_FALSE(ma::multidropOn);
}

TEST_F(ListPanels, TheTabsOfEachWindow) {
  lang::POINTS = "Points";
  lang::FAVORITES = "Favourites";
  lang::MYPOINTS = "My points";
  lang::FAV2 = "Importance";
  lang::FAV1 = "Types";
  panel = [] {
    mh::poiGui();
    return false;
  };
  // The window is given as a pointer to a member of the flags record, so one loop can raise a
  // different flag in each case. The mode pointer names the flag that the second tab switches.
  struct Case {
    const char* name;
    bool maRecords::c::*window;
    std::vector<std::string> tabs;
    bool* mode;
  } cases[] = {
      {"near-me", &maRecords::c::showNearMeWindow, {"Points"}, &mh::comMode},
      {"favourites", &maRecords::c::showFavWindow, {"Favourites", "My points"}, &mh::favMode},
      {"filter", &maRecords::c::showFilterWindow, {"Importance", "Types"}, &mh::filMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::se = {};
    ma::se.*c.window = true;
    frame();
    // All five names are checked in every window, so a tab that belongs to another window is
    // noticed as well as a missing one.
    for (const char* t : {"Points", "Favourites", "My points", "Importance", "Types"}) {
      const bool want = std::find(c.tabs.begin(), c.tabs.end(), t) != c.tabs.end();
      EXPECT_EQ(GUIRecorder::find(t, "Button") != nullptr, want) << t;
    }
    // Near-me has a single tab and so nothing to switch to. In the other two windows the second
    // tab, My points or Types, must set the window's mode flag.
    if (c.tabs.size() == 2) {
      tapRecord(GUIRecorder::find(c.tabs[1], "Button"));
      EXPECT_TRUE(*c.mode);
      EXPECT_EQ(sm::currentValue, 1);  // the two-page window slides to the tab's page
    }
  }
}

}  // namespace
