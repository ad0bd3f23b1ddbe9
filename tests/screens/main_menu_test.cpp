// ctest-label: menus
// The main menu: which rows are drawn as the page scrolls, the second level's hidden
// entries and picture slots, the NEW badge, missing pictures, the information button
// and page, level taps, tap acceptance, and the bottom bar's slots and drop-up with
// help mode and the location-service check.
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "platform/device/location.h"
#include "poi/records.h"
#include "screens/main_menu.h"
#include "state/lang.h"

namespace {

using menutest::namedPicture;

// Row k's row button on the 30-pixel bench: the column starts at x 10, rows are 60
// high below the 48-pixel title bar.
plat::Vector2 rowCentre(int k) { return {100, 50 + 60.0f * k + 30}; }

// All four name slots get the same text, so a row's label does not depend on which slot the menu
// reads. With the default cat of 0 the group matches none of the category entries these tests set
// up.
introRecords::SubMenu1 group(const std::string& name, int cat = 0) {
  introRecords::SubMenu1 g;
  g.levelName = {name, name, name, name};
  g.levelTex = "file:///menu/" + name + ".png";
  g.cat = cat;
  return g;
}
// An entry with hasMarkers false is left out of the second level, so the default of true gives a
// visible row.
introRecords::SubMenu2 entry(const std::string& name, bool hasMarkers = true) {
  introRecords::SubMenu2 e;
  e.levelName = {name, name, name, name};
  e.hasMarkers = hasMarkers;
  return e;
}

class MainMenu : public menutest::MenuBench {
 protected:
  // The base class sets up first, so nothing it does to these flags can undo the values the menu
  // needs.
  void SetUp() override {
    MenuBench::SetUp();
    ma::showMainMenu = true;
    ma::se.showWindow = true;
    // As the window frame draws it: only while the main menu is shown.
    panel = [] { return ma::showMainMenu && panels::mainMenu(); };
  }
};

// Six rows put the last top at 360, below the 300-pixel band at scroll 0. Both ends of the band
// are exclusive: at scroll 0 row 4 has its top at exactly 300 and is left out, while half a pixel
// of scroll moves the end to 300.5 and brings it in. At scroll 60 row 0, with its top at 60, is
// dropped in the same way.
TEST_F(MainMenu, ARowIsDrawnOnlyWhileItsTopLiesStrictlyInsideTheScreenBand) {
  for (int i = 0; i < 6; ++i) intro::ls.push_back(group("G" + std::to_string(i)));
  // A drawing surface taller than the 300-pixel screen the menu culls by, so that
  // what the menu draws below it is seen.
  testscene::ScreenSize tall{kW, 1000};
  // Row k's top is at 60 + 60 k; the band is (scroll, scroll + 300).
  struct Case {
    float scroll;
    int row;
    bool drawn;
  } cases[] = {
      {0, 0, true},  {59.5f, 0, true}, {60, 0, false}, {0, 3, true},
      {0, 4, false}, {0.5f, 4, true},  {240, 5, true}, {120, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scroll " + std::to_string(c.scroll) + " row " + std::to_string(c.row));
    sm::scrollPosition.y = c.scroll;
    frame();
    EXPECT_EQ(drawn("G" + std::to_string(c.row)).size(), c.drawn ? 1u : 0u);
  }
}

// Pictures are looked up by an entry's index in lsB, not by the row it lands on. Leaving out entry
// 1 moves "Churches" up to the second row, yet it must still show m2 and not m1.
TEST_F(MainMenu, AHiddenSecondLevelEntryMovesTheRowsUpButKeepsThePictureSlots) {
  auto g = group("Sights");
  g.lsB = {entry("Museums"), entry("Closed", false), entry("Churches")};
  intro::ls = {g};
  intro::menuTex = {namedPicture("m0"), namedPicture("m1"), namedPicture("m2")};
  ma::menuLevel = 1;
  // l1 is the index in intro::ls of the group whose entries level 1 shows; it has to be set by
  // hand because no row was pressed to get here.
  app_->l1 = 0;
  frame();
  EXPECT_TRUE(drawn("Closed").empty());
  EXPECT_TRUE(showing("m1").empty());
  const auto churches = drawn("Churches");
  const auto pic = showing("m2");
  ASSERT_EQ(churches.size(), 1u);
  ASSERT_EQ(pic.size(), 1u);
  // Second row (top 120); level-1 pictures are inset by a tenth of the 40-pixel size.
  EXPECT_FLOAT_EQ(pic[0].rect.y, 124);
  EXPECT_FLOAT_EQ(pic[0].rect.x, 16);
  EXPECT_FLOAT_EQ(pic[0].rect.width, 32);
  // The second row covers 120 to 180, so a label at 180 or below would mean that the hidden entry
  // still took up a row.
  EXPECT_GT(churches[0].rect.y, 110);
  EXPECT_LT(churches[0].rect.y, 180);
}

// The picture and the number are checked together: with a count of 0 neither the badge nor a text
// "0" may appear.
TEST_F(MainMenu, TheNewBadgeShowsItsCountAndNoneForZero) {
  struct Case {
    int NEW;
    size_t badges;
  } cases[] = {{0, 0}, {12, 1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.NEW);
    auto g = group("Beaches");
    g.NEW = c.NEW;
    intro::ls = {g};
    frame();
    EXPECT_EQ(showing("i74").size(), c.badges);
    EXPECT_EQ(drawn(std::to_string(c.NEW)).size(), c.badges);
  }
}

// The slots are tried as an empty list, as a list shorter than the three rows whose one slot is
// empty, and as a full list with gaps. A picture must be skipped both when its index is past the
// end and when its handle is empty.
TEST_F(MainMenu, MissingMenuPicturesDrawNothingAndTheRowsStay) {
  intro::ls = {group("A"), group("B"), group("C")};
  struct Case {
    const char* name;
    std::vector<plat::Handle<plat::Texture2D>> slots;
    size_t pictures;
  } cases[] = {
      {"no slots", {}, 0},
      {"an empty slot and too few", {plat::Handle<plat::Texture2D>{}}, 0},
      {"one of three", {{}, namedPicture("b"), {}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    intro::menuTex = c.slots;
    frame();
    size_t textures = 0;
    // The comparison adds 1 for each texture record and 0 for any other, so this counts the
    // pictures of the whole frame.
    for (const plat::GUIRecord& r : plat::GUIRecorder::records()) textures += r.kind == "DrawTexture";
    EXPECT_EQ(textures, c.pictures);
    EXPECT_EQ(drawn("A").size() + drawn("B").size() + drawn("C").size(), 3u);
  }
}

TEST_F(MainMenu, OnlyAnEntryWithInformationHasTheInformationButton) {
  intro::category = {{5, "Beaches", "Sandy\nplaces"}, {6, "Bare", "x"}};
  // The three rows cover a category with a longer text, one whose text is just "x", and a number
  // (7) that no category entry has; only the first may get a button.
  intro::ls = {group("WithInfo", 5), group("ShortText", 6), group("NoEntry", 7)};
  frame();
  const auto buttons = showing("i17");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].kind, "Button");
  // On row 0 (top 60), at 0.35 of the row below its top.
  EXPECT_FLOAT_EQ(buttons[0].rect.y, 81);
  EXPECT_FLOAT_EQ(buttons[0].rect.x, 154);
}

TEST_F(MainMenu, TheInformationButtonOpensThePageOnATapAndGoCatEntersTheEntry) {
  intro::category = {{5, "Beaches", "Sandy\nplaces"}};
  auto g = group("Coast", 5);
  g.lsB = {entry("North")};
  intro::ls = {g};
  frame();
  const auto button = showing("i17");
  ASSERT_EQ(button.size(), 1u);
  // A drag is no tap: nothing opens.
  app_->al = false;
  tap(centre(button[0].rect));
  EXPECT_FALSE(ma::showGeneralInfo);
  app_->al = true;
  // A scroll other than zero shows that the press really stores the position in scroll3, from
  // where it is checked below.
  sm::scrollPosition.y = 7;
  tap(centre(button[0].rect));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(ma::showGeneralInfo);
  EXPECT_EQ(ma::itex, 0);
  EXPECT_FLOAT_EQ(ma::scroll3, 7);
  EXPECT_EQ(mh::giName, "Beaches");
  // The single line break of the category text is doubled on its way to the page, which makes a
  // blank line between the parts.
  EXPECT_EQ(mh::giDesc, "Sandy\n\nplaces");
  // The page: its name, and GOCAT acting without a tap check.
  lang::GOCAT = "Go to category";
  // Cleared so that the next check of it speaks for the press on the page's button and not for the
  // one that opened the page.
  ended = false;
  frame();
  EXPECT_EQ(drawn("Beaches").size(), 1u);
  const plat::GUIRecord* go = plat::GUIRecorder::find("Go to category", "Button");
  ASSERT_NE(go, nullptr);
  app_->al = false;
  tap(centre(go->rect));
  EXPECT_TRUE(ended);
  EXPECT_FALSE(ma::showGeneralInfo);
  EXPECT_EQ(ma::menuLevel, 1);
  // The press ended its call, so the level it entered needs another frame to be drawn, unlike a
  // row press on a group.
  frame();
  EXPECT_EQ(drawn("North").size(), 1u);
}

// al tells whether the touch counts as a tap, and multidropOn stands for the open drop-down. Both
// must allow the press before the level or the list may change.
TEST_F(MainMenu, LevelTapsActOnlyOnATapAndNeverUnderAnOpenDropDown) {
  auto g = group("Sights");
  g.lsB = {entry("Museums")};
  auto points = group("Top 100");
  // This row has no second-level entries and a top100.png picture; pressing it must set showList
  // and top100 and leave the level at 0.
  points.levelTex = "file:///menu/top100.png";
  intro::ls = {g, points};
  struct Case {
    const char* name;
    bool al, dropDown;
    int row;
    int level;
    bool list, ended, levelOneDrawn;
  } cases[] = {
      {"a group enters level 1, drawn in the same frame", true, false, 0, 1, false, false, true},
      {"a drag enters nothing", false, false, 0, 0, false, false, false},
      {"an open drop-down takes no row press", true, true, 0, 0, false, false, false},
      {"a top list opens the list and ends the call", true, false, 1, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases change the level and the flags, so each one starts again from the top level
    // with the list closed.
    ma::menuLevel = 0;
    ma::showMainMenu = true;
    ma::showList = false;
    app_->al = c.al;
    ma::multidropOn = c.dropDown;
    ended = false;
    frame();
    tap(rowCentre(c.row));
    EXPECT_EQ(ma::menuLevel, c.level);
    EXPECT_EQ(ma::showList, c.list);
    EXPECT_EQ(ended, c.ended);
    // The records are read straight after the tap, with no frame() in between, so "Museums" can be
    // there only if the tap's own frames drew the new level.
    EXPECT_EQ(drawn("Museums").size(), c.levelOneDrawn ? 1u : 0u);
    if (c.list) EXPECT_TRUE(ma::top100);
  }
}

TEST_F(MainMenu, ALevelZeroPressMarksATownGuideAndResetsTheGuideState) {
  struct Case {
    bool townGuide;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.townGuide);
    auto g = group("Old Town");
    g.isguide = c.townGuide;
    g.lsB = {entry("Squares")};
    intro::ls = {g};
    ma::menuLevel = 0;
    // Starting from the opposite value makes both cases fail if the press leaves isguide alone;
    // the guideState of 3 does the same for the reset to 0.
    ma::isguide = !c.townGuide;
    ma::guideState = 3;
    frame();
    tap(rowCentre(0));
    ASSERT_EQ(ma::menuLevel, 1);
    EXPECT_EQ(ma::isguide, c.townGuide);
    EXPECT_EQ(ma::guideState, 0);
  }
}

// Level 2 draws the lsC of the entry picked by l1 and l2, here "Chapel" as its only row. A scroll
// of 5 is small enough to keep that row, with its top at 60, inside the drawn band.
TEST_F(MainMenu, ALevelTwoRowPressRemembersTheScroll) {
  auto g = group("Sights");
  auto sub = entry("Churches", true);
  introRecords::SubMenu3 leaf;
  leaf.levelName = {"Chapel", "Chapel", "Chapel", "Chapel"};
  sub.lsC = {leaf};
  g.lsB = {sub};
  intro::ls = {g};
  ma::menuLevel = 2;
  app_->l1 = 0;
  app_->l2 = 0;
  sm::scrollPosition.y = 5;
  frame();
  ASSERT_EQ(drawn("Chapel").size(), 1u);
  tap(rowCentre(0));
  EXPECT_FLOAT_EQ(ma::scroll3, 5);
}

// The tree holds one group without entries. The cases take l1 past the end and below zero at level
// 1, then at level 2 a valid l1 with l2 past the end, and an l1 past the end. Not a single record
// may be drawn for them.
TEST_F(MainMenu, EntryIndexesOutsideTheTreeDrawNoRows) {
  intro::ls = {group("Only")};
  struct Case {
    int level, l1, l2;
  } cases[] = {{1, 3, 0}, {1, -1, 0}, {2, 0, 4}, {2, 2, 0}};
  for (const Case& c : cases) {
    ma::menuLevel = c.level;
    app_->l1 = c.l1;
    app_->l2 = c.l2;
    frame();
    EXPECT_TRUE(plat::GUIRecorder::records().empty()) << c.level << " " << c.l1 << " " << c.l2;
  }
}

// The bottom bar on the 200-pixel bench: slots 36 wide, 4 apart, from y 262, 34 high;
// the drop-up's entries open upward: filter, settings, help.
class BottomBar : public menutest::MenuBench {
 protected:
  // The panel's result is a constant false, so the tests of the bar judge a press by the flags,
  // toasts and dialogs it leaves and not by ended.
  void SetUp() override {
    MenuBench::SetUp();
    ma::showMainMenu = true;
    ma::se.showWindow = true;
    // As the window frame draws it: only while the main menu is shown.
    panel = [] {
      if (ma::showMainMenu) panels::mainMenuBottomBar();
      return false;
    };
  }
  // Slot 0 runs from x 2 to 38 with its centre at 20, and slot 4, the drop-up button, has its
  // centre at 180. Half of the 34-pixel height below 262 gives y 279.
  static plat::Vector2 slot(int s) { return {2 + 40.0f * s + 18, 279}; }
  // k 0 is the drop-up button itself; 1, 2 and 3 are the entries above it at y 245, 211 and 177.
  static plat::Vector2 dropUp(int k) { return {180, 279 - 34.0f * k}; }
};

TEST_F(BottomBar, EachSlotOpensItsPage) {
  struct Case {
    const char* name;
    // Tapped in order: the drop-up's pages need a first tap to open it and a second one on the
    // entry.
    std::vector<plat::Vector2> taps;
    std::function<bool()> opened;
    bool menuStays = false;  // the search shows its results later, over the menu
    std::function<void()> before = [] {};  // state the press must clear
  } cases[] = {
      {"map",
       {slot(0)},
       [] { return ma::mapON && ma::genuineMap && !ma::se.showWindow && !ma::cityMode && !ma::isguide; },
       false,
       [] { ma::cityMode = ma::isguide = true; }},
      {"near me",
       {slot(1)},
       [] {
         return ma::se.showNearMeWindow && ma::backtoMain && ma::comesFromMainNearMe && ma::cfdl &&
                ma::nearmeIsOrigin && !ma::nearByOn && mh::sortDistance && mh::listState == 0 && !mh::comMode;
       },
       false,
       [] {
         // Each value is the opposite of what the page needs, so the check passes only if the
         // press itself sets all four.
         ma::nearByOn = mh::comMode = true;
         mh::sortDistance = false;
         mh::listState = 2;
       }},
      {"search",
       {slot(2)},
       [this] { return app_->searchFired && ma::startSearch2 && NativeDialogListener::promptReturn.empty(); },
       true},
      {"favourites", {slot(3)}, [] { return ma::se.showFavWindow && ma::cffw && ma::oldscroll == 12; }},
      {"filter",
       {dropUp(0), dropUp(1)},
       [] { return ma::se.showFilterWindow && !mh::filMode && ma::comesFromMainMenu; }},
      {"settings", {dropUp(0), dropUp(2)}, [] { return ma::se.showActionsWindow && ma::comesFromMainMenu; }},
      {"help", {dropUp(0), dropUp(3)}, [] { return ma::se.showHelpWindow; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menutest::resetFlags();
    ma::showMainMenu = ma::se.showWindow = true;
    // Near me opens its window only with the location service on; with it off the menu would stay
    // and that case would fail.
    ma::gpsON = true;
    // The filter entry must clear filMode, the search must empty the old prompt text, and
    // favourites must keep the scroll of 12 in oldscroll before it goes back to 0.
    mh::filMode = true;
    NativeDialogListener::promptReturn = "old";
    sm::scrollPosition.y = 12;
    c.before();
    for (plat::Vector2 p : c.taps) tap(p);
    EXPECT_EQ(ma::showMainMenu, c.menuStays);
    EXPECT_TRUE(c.opened());
    // The search leaves the menu on screen, so its scroll position is not expected to be reset.
    if (!c.menuStays) EXPECT_EQ(sm::scrollPosition.y, 0);
  }
}

// Help mode lasts for one press: the tap shows the slot's text, turns help off and leaves the menu
// as it was. It is therefore switched on again for each slot.
TEST_F(BottomBar, InHelpModeASlotToastsItsTextAndDoesNotAct) {
  struct Case {
    int slot;
    const std::string* text;
  } cases[] = {{0, &lang::_map}, {1, &lang::_nearme}, {2, &lang::_search}, {3, &lang::_fav2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.text);
    menutest::resetFlags();
    ma::showMainMenu = ma::se.showWindow = ma::gpsON = true;
    ma::help = true;
    tap(slot(c.slot));
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), *c.text);
    EXPECT_FALSE(ma::help);
    EXPECT_TRUE(ma::showMainMenu);
    EXPECT_FALSE(app_->searchFired);
    EXPECT_FALSE(ma::startSearch2);
  }
}

// The press must end in a dialog with an OK button, and the near-me window must stay closed.
TEST_F(BottomBar, NearMeWithTheLocationServiceOffKeepsTheMenu) {
  ma::gpsON = false;
  tap(slot(1));
  EXPECT_TRUE(ma::showMainMenu);
  EXPECT_FALSE(ma::se.showNearMeWindow);
  const auto& boxes = plat::native::Dialogs::instance().history();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().positive, lang::OK);
}

// One frame without a tap must clear them all. The map and near-me presses set genuineMap and
// backtoMain again, so the clearing has to come before the buttons act within the call.
TEST_F(BottomBar, EveryCallClearsTheOriginFlagsOfThePagesItOpens) {
  ma::backtoMain = ma::comesFromNearByWindow = ma::comesFromNearMeWindow = ma::comesFromMap = true;
  ma::fNearby = ma::genuineMap = sm::up = true;
  frame();
  EXPECT_FALSE(ma::backtoMain || ma::comesFromNearByWindow || ma::comesFromNearMeWindow || ma::comesFromMap);
  EXPECT_FALSE(ma::fNearby || ma::genuineMap || sm::up);
}

}  // namespace
