// ctest-label: pages
// The page frame: tap acceptance, the close button, the panel icon and content height
// of each panel, the category list's paging and page counter, the title in landscape,
// the title box over the options panels, the background picture, a point's rating
// and distance on the title bar, the end-of-touch rule for drop-downs and the advert
// banner on point pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "page_rig.h"
#include "platform/device/screen.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_fixture.h"
#include "platform/native/adverts.h"
#include "platform/render/texture.h"
#include "screens/point_page.h"
#include "screens/sm.h"
#include "screens/window.h"
#include "startup/intro.h"
#include "tilemap/marker.h"

namespace {

using plat::GUIRecord;
using plat::GUIRecorder;

// Runs the page frame alone: the fixture owns a controller, publishes it through ma::mApp and
// calls Window for each GUI event. Tests set the static flags, run a frame and read what the
// recorder noted.
class Frame : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    pagerig::setMetrics(kW, kH);
    app = std::make_shared<ma>();
    ma::mApp = plat::Handle<ma>(app);
    app->bw8 = 24;
    app->bw45 = 13.5f;
    // The vertical travel at which a touch in the main menu stops being a tap; the tap test checks
    // 11.9 and 12 against it.
    app->smdy = 12;
    app->icongroup = {pagerig::namedIcons()};
    resetFlags();
    callback([this] {
      // Window reads this flag, so it has to be set from the current event before each call.
      ma::repaint = plat::Event::current().type == plat::EventType::Repaint;
      // The title is read at each call, so a test can change the member between two frames.
      app->Window(title);
    });
  }
  void TearDown() override {
    resetFlags();
    // The published handle is emptied before the controller it refers to is released.
    ma::mApp = {};
    app.reset();
    // Tests change the screen's size through setMetrics, so the phone profile is put back for
    // whatever runs next.
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    GuiTest::TearDown();
  }
  // All of this is static state that outlives a test. Tests with a table call it again before each
  // row, so that a panel opened by one row cannot decide the icon or height of the next. It also
  // empties the lists, which a row must then fill itself.
  static void resetFlags() {
    ma::se = {};
    ma::showMainMenu = ma::showList = ma::showSearch2 = ma::showPointMe = ma::showGeneralInfo = false;
    ma::mapON = ma::ispoi = ma::nearByOn = ma::multidropOn = ma::routeActive = false;
    ma::isguide = ma::topDouble = ma::topTickets = ma::sublistBool = false;
    ma::showDistrictList = ma::showPrefecturetList = ma::showProvinceList = false;
    ma::menuLevel = ma::l1 = ma::l2 = 0;
    ma::guideState = 0;
    ma::scount = 0;
    ma::tpf = 0;
    mh::giH = 0;
    ma::bannerOffset = 0;
    ma::dtit.clear();
    ma::bim = {};
    ma::mak = {};
    ma::mark.clear();
    mh::cm.clear();
    mh::dn.clear();
    mh::fv.clear();
    mh::mp.clear();
    mh::filMode = mh::comMode = mh::favMode = false;
    intro::ls.clear();
    intro::mo.clear();
    intro::mhash1.clear();
    intro::district.clear();
    intro::province.clear();
    sm::framesTouched = 0;
    sm::dy = 0;
    sm::cr = 0;
    sm::fullScreen = false;
    sm::scrollPosition = {};
    ma::hasStars = ma::hasStarCount = 0;
    ma::hasSocialLinks = false;
    DBCommentsFields::comments.clear();
    // The title bar as the toolbar lays it out for a panel page.
    ma::bwe = 60;
    ma::ex = 0;
    ma::dex = 0;
    // The page takes the screen below the 60 px title bar. Tests that change the screen's size set
    // this rectangle again, as it does not follow by itself.
    ma::windowRect = {0, 60, float(kW), float(kH) - 60};
  }
  // Records of a kind whose picture is `image`.
  static std::vector<const GUIRecord*> pictures(const std::string& image) {
    std::vector<const GUIRecord*> out;
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "DrawTexture" && r.image == image) out.push_back(&r);
    return out;
  }
  // The title bar's panel icon: the picture drawn at (4, bannerOffset + 4).
  static std::string panelIcon() {
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "DrawTexture" && r.rect.x == 4 && r.rect.y == ma::bannerOffset + 4) return r.image;
    return "";
  }
  // Creates a scene object that carries the marker and returns a plain pointer; tests wrap it with
  // plat::handleOf before they store it in ma::mak.
  Tilvar::Marker* marker(const std::string& name, uint8_t type = 1) {
    Tilvar::Marker* m = plat::SceneObject::create(name)->addComponent<Tilvar::Marker>();
    m->type = type;
    return m;
  }

  std::shared_ptr<ma> app;
  std::string title = "Title";
};

// The limits depend on the page. In the main menu a touch must stay under 10 frames and under smdy
// of travel, and the pager does not count. Elsewhere it may last 13 frames and travel any
// distance, but the pager must be less than 0.04 off its page.
TEST_F(Frame, ATouchIsATapOnlyWhileItIsShortAndStill) {
  struct Case {
    const char* name;
    bool mainMenu;
    int frames;
    float dy, cr;
    bool tap;
  } cases[] = {
      {"main menu: 9 frames", true, 9, 0, 0, true},
      {"main menu: 10 frames", true, 10, 0, 0, false},
      {"main menu: travelled smdy", true, 2, 12, 0, false},
      {"main menu: just under smdy", true, 2, 11.9f, 0, true},
      {"main menu: the pager is not consulted", true, 2, 0, 0.5f, true},
      {"page: 13 frames", false, 13, 0, 0, true},
      {"page: 14 frames", false, 14, 0, 0, false},
      {"page: the vertical travel is not consulted", false, 2, 400, 0, true},
      {"page: pager 0.04 off its page", false, 2, 0, 0.04f, false},
      {"page: pager just settling", false, 2, 0, 0.039f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::showMainMenu = c.mainMenu;
    sm::framesTouched = c.frames;
    sm::dy = c.dy;
    sm::cr = c.cr;
    // Starts from the opposite of the expected result, so the check fails if Window does not write
    // the value at all.
    app->al = !c.tap;
    frame();
    EXPECT_EQ(app->al, c.tap);
  }
}

TEST_F(Frame, TheCloseButtonGoesBackAlsoAfterALongTouch) {
  ma::se.showWindow = true;
  ma::showPointMe = true;
  ma::se.showOptionsWindow = true;
  // Well past the 13 frames a page allows, so al is false; the close button must not depend on it.
  sm::framesTouched = 40;  // no panel button would act
  frame();
  EXPECT_FALSE(app->al);
  // The close button at (W - bw12, bt_spc + bw5 / 2, bw, bw5 + 5).
  tap({kW - 36 + 15, 10 + 7.5f + 10});
  EXPECT_FALSE(ma::showPointMe);  // one step back: the point-me page closed
  EXPECT_FALSE(ma::se.showOptionsWindow);
}

// Several flags can be up at once, so the rows also fix which panel wins. Rows of 36 px explain
// many of the heights: three favourites give 3 * 36 + 56 = 164 and four search hits give 4 * 36 +
// 80 = 224.
TEST_F(Frame, EachPanelHasItsIconAndContentHeight) {
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* icon;
    float height;
  } cases[] = {
      {"filter, importance tab: a row per group with importance",
       [this] {
         ma::se.showFilterWindow = true;
         app->filco = 2;
       },
       "i15", 240},
      {"filter, type tab: a row per present type",
       [] {
         ma::se.showFilterWindow = true;
         mh::filMode = true;
       },
       "i15", 248},
      {"filter before settings",
       [] {
         // Both panels are open, and the filter's icon and height must win over the 420 of the
         // settings.
         ma::se.showFilterWindow = ma::se.showActionsWindow = true;
         mh::filMode = true;
       },
       "i15", 248},
      {"search window: a row per hit",
       [] {
         ma::se.showSearchWindow = true;
         ma::scount = 4;
       },
       "i14", 224},
      {"search-results list before the category list", [] { ma::showSearch2 = ma::showList = true; }, "i14", 80},
      {"settings", [] { ma::se.showActionsWindow = true; }, "i12", 420},
      {"settings under a banner",
       [] {
         // The banner pushes the content down, so its 50 px are added to the 420.
         ma::se.showActionsWindow = true;
         ma::bannerOffset = 50;
       },
       "i12", 470},
      {"help", [] { ma::se.showHelpWindow = true; }, "i17", 1370},
      {"near me: a row per point",
       [] {
         ma::se.showNearMeWindow = true;
         mh::cm.resize(5);
       },
       "i56", 260},
      {"near a point",
       [] {
         // The second flag changes the icon alone; the height still follows the five points.
         ma::se.showNearMeWindow = ma::nearByOn = true;
         mh::cm.resize(5);
       },
       "i58", 260},
      {"near me, second tab",
       [] {
         // Both lists are filled with different counts. Measuring the first tab's five points by
         // mistake would give 260 instead of 200.
         ma::se.showNearMeWindow = mh::comMode = true;
         mh::dn.resize(2);
         mh::cm.resize(5);
       },
       "i56", 200},
      {"favourites",
       [] {
         ma::se.showFavWindow = true;
         // This row and the next hold the same two lists, three favourites and one own point, so
         // 164 against 92 shows which list was counted.
         mh::fv.resize(3);
         mh::mp.resize(1);
       },
       "i25", 164},
      {"own points",
       [] {
         ma::se.showFavWindow = mh::favMode = true;
         mh::fv.resize(3);
         mh::mp.resize(1);
       },
       "i27", 92},
      {"main menu, top level", [] { ma::showMainMenu = true; }, "i21", 250},
      {"main menu, a group",
       [] {
         ma::showMainMenu = true;
         ma::menuLevel = 1;
         // Inside a group the height is taken over from tpf unchanged; any odd number shows this.
         ma::tpf = 123;
       },
       "i21", 123},
      {"main menu, a sub-group",
       [] {
         ma::showMainMenu = true;
         ma::menuLevel = 2;
         // Indices count from 0, so this is the second group's second sub-group, the one with
         // three entries: 3 * 60 + 10 = 190. The top level follows the same sum with its four
         // groups, 250.
         ma::l1 = 1;
         ma::l2 = 1;
       },
       "i21", 190},
      {"main menu, a sub-group that does not exist",
       [] {
         ma::showMainMenu = true;
         ma::menuLevel = 2;
         // There are four groups, so index 9 lies outside the list. The frame must not read there
         // and is left with the bare 10 px of an empty menu.
         ma::l1 = 9;
       },
       "i21", 10},
      {"main menu, category information",
       [] {
         ma::showMainMenu = ma::showGeneralInfo = true;
         mh::giH = 100;
       },
       "i21", 196},
      {"category list: the screen below the title", [] { ma::showList = true; }, "i21", 200},
      {"place list: the province list open last wins",
       [] {
         ma::showList = ma::sublistBool = true;
         // Two place lists are flagged together. The provinces have five entries and the districts
         // two, so the height tells which list was measured.
         ma::showDistrictList = ma::showProvinceList = true;
       },
       "i21", 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the sample lists as well, which is why they are built again for every row, before
    // open() runs.
    resetFlags();
    // Four top groups; group 1 has two sub-groups, the second with three entries;
    // four marker types of which three occur.
    intro::ls.resize(4);
    intro::ls[1].lsB.resize(2);
    intro::ls[1].lsB[1].lsC.resize(3);
    intro::mo.resize(4);
    // The fourth type stays absent and must not add a row to the filter's type tab.
    for (int i = 0; i < 3; ++i) intro::mo[static_cast<size_t>(i)].present = true;
    intro::district = {"a", "b"};
    intro::province = {"a", "b", "c", "d", "e"};
    c.open();
    if (ma::showMainMenu) ma::ex = 36;  // the main menu's bottom bar, as the toolbar lays it out
    // No panel has a negative height, so a frame that fails to set it cannot pass by keeping the
    // value of the row before.
    ma::txHeight = -1;
    frame();
    EXPECT_EQ(panelIcon(), c.icon);
    EXPECT_FLOAT_EQ(ma::txHeight, c.height);
  }
}

TEST_F(Frame, NearMeSetsWhereItsPagerTakesTouches) {
  ma::se.showNearMeWindow = true;
  ma::dex = 36;
  frame();
  // The bottom margin dex is taken off, which leaves 84.
  EXPECT_FLOAT_EQ(ma::slideAllow, 60 + 60 - 36);
}

TEST_F(Frame, APointsPageKeepsItsOwnHeightAndShowsItsTypeIcon) {
  intro::mo.resize(2);
  intro::mo[1].stex = plat::makeAsset<plat::Texture2D>(4, 4);
  intro::mo[1].stex->setName("typeIcon");
  // A marker's type is not an index into mo: it is looked up here first, so type 7 leads to entry
  // 1 and its icon.
  intro::mhash1[7] = 1;
  ma::mak = plat::handleOf(marker("Lighthouse", 7));
  app->ist = true;
  // A value that no page would compute, so that the check below proves it was replaced.
  ma::txHeight = 777;
  frame();
  EXPECT_EQ(panelIcon(), "typeIcon");
  // The height is the one the point's page sets for itself, not one of the frame's.
  EXPECT_FLOAT_EQ(ma::txHeight, ma::bannerOffset + 10 + ma::dhm + pointpage::layoutPage().height);
  EXPECT_TRUE(ma::ispoi);
  // A type without an entry draws no icon and nothing breaks.
  ma::mak = plat::handleOf(marker("Unknown", 99));
  frame();
  EXPECT_EQ(panelIcon(), "");
}

// The comments page adds 90 above and 150 below the measured text, and 30 more when the point has
// social links. The list of comments is empty here, so commH keeps the 200 given to it.
TEST_F(Frame, TheCommentsAndThePointMePageSizeTheirContent) {
  app->ist = true;
  ma::mak = plat::handleOf(marker("Chapel"));
  ma::se.showCommentsWindow = true;
  app->commH = 200;
  frame();
  EXPECT_FLOAT_EQ(ma::txHeight, 90 + 200 + 150);
  ma::hasSocialLinks = true;
  frame();
  EXPECT_FLOAT_EQ(ma::txHeight, 90 + 200 + 150 + 30);
  ma::se.showCommentsWindow = false;
  ma::showPointMe = true;
  frame();
  // The screen's 300 less the 60 px title bar and 10 px of spacing.
  EXPECT_FLOAT_EQ(ma::txHeight, 300 - 60 - 10);
}

// The text is measured only when the orientation differs from the stored one and there are
// comments. The test goes through both conditions separately.
TEST_F(Frame, TheCommentsAreMeasuredAgainWhenTheScreenTurns) {
  app->ist = true;
  ma::mak = plat::handleOf(marker("Chapel"));
  ma::se.showCommentsWindow = true;
  DBCommentsFields::data d;
  d.comment_text = "A fine view";
  DBCommentsFields::comments = {d};
  // The orientation the comments were last measured for is not the screen's.
  app->oldOrientation = plat::ScreenOrientation::LandscapeLeft;
  // With 0 as the start, a height of 40 or more can only come from a new measurement.
  app->commH = 0;
  frame();
  const float measured = app->commH;
  EXPECT_GE(measured, 40);  // bt_spc + bw + the text's height
  EXPECT_EQ(app->oldOrientation, plat::Screen::orientation());
  EXPECT_FLOAT_EQ(ma::txHeight, 90 + measured + 150);
  // Same orientation: not measured again (each measure appends a line break).
  frame();
  // Exactly one line break after two frames: the first frame measured the text and the second did
  // not.
  EXPECT_EQ(DBCommentsFields::comments[0].comment_text, "A fine view\n");
  // Turned without comments: the height stays.
  DBCommentsFields::comments.clear();
  app->oldOrientation = plat::ScreenOrientation::LandscapeLeft;
  frame();
  EXPECT_FLOAT_EQ(app->commH, measured);
}

// With the gallery open, Window leaves ispoi and the height untouched and draws neither stars nor
// buttons. Closing it brings the title bar back in the next frame.
TEST_F(Frame, TheFullScreenGalleryHasNoTitleBar) {
  Tilvar::Marker* m = marker("Bay");
  ma::mak = plat::handleOf(m);
  app->ist = true;
  ma::hasStars = 2;
  sm::fullScreen = true;
  ma::windowRect = {0, 0, float(kW), float(kH)};
  // An arbitrary height that must still be there after the frame.
  ma::txHeight = 555;
  frame();
  EXPECT_FALSE(ma::ispoi);  // as the last call left it
  EXPECT_FLOAT_EQ(ma::txHeight, 555);
  EXPECT_TRUE(pictures("i32").empty());
  for (const auto& r : GUIRecorder::records()) EXPECT_NE(r.kind, "Button") << "no close button";
  sm::fullScreen = false;
  ma::windowRect = {0, 60, float(kW), float(kH) - 60};
  frame();
  EXPECT_TRUE(ma::ispoi);
  // One filled star for each point of the rating, which is 2 here.
  EXPECT_EQ(pictures("i32").size(), 2u);
}

// The page is counted from 0 and shown from 1. With 5 rows to a page, 23 points need 5 pages, so
// page 9 is lowered to 4 and the counter reads 5/5. Seven points in double rows, 3 to a page, need
// 3 pages. No points still make one page, not zero.
TEST_F(Frame, TheCategoryListIsPagedAndCounted) {
  struct Case {
    const char* name;
    int screenHeight;
    int points;
    bool doubleLine;
    int page;
    const char* counter;
    int pageAfter;
  } cases[] = {
      // 200 px of content: 5 rows of 36 + 1 px, or 3 double rows of 61 px.
      {"no points: one page", 300, 0, false, 0, "1/1", 0},
      {"one full page", 300, 5, false, 0, "1/1", 0},
      {"one more point: a second page", 300, 6, false, 1, "2/2", 1},
      {"a page past the end is lowered to the last", 300, 23, false, 9, "5/5", 4},
      {"double-line rows", 300, 7, true, 0, "1/3", 0},
      // 20 px of content: not even one row fits, the list is one page.
      {"lower than one row", 120, 10, false, 3, "1/1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    pagerig::setMetrics(kW, static_cast<float>(c.screenHeight));
    // 100 px of the screen's height are not content, 60 of them the title bar: a height of 300
    // leaves 200 and a height of 120 leaves 20.
    ma::windowRect = {0, 60, float(kW), c.screenHeight - 60.0f};
    ma::showList = true;
    ma::topDouble = c.doubleLine;
    ma::mark.resize(static_cast<size_t>(c.points));
    app->currentPage = c.page;
    // The list pager stands on the page (the category list takes its page from it).
    sm::currentValue = c.page;
    // Both values stand on the same page, so the pager is at rest and does not slide during the
    // frame.
    sm::smoothValue = static_cast<float>(c.page);
    frame();
    EXPECT_EQ(app->currentPage, c.pageAfter);
    EXPECT_NE(GUIRecorder::find(c.counter, "Label"), nullptr);
  }
  // Place lists and search results have no counter.
  resetFlags();
  pagerig::setMetrics(kW, kH);
  ma::showList = ma::sublistBool = true;
  ma::showDistrictList = true;  // the place list the category list then shows
  frame();
  EXPECT_EQ(GUIRecorder::find("1/1", "Label"), nullptr);
  ma::showDistrictList = false;
}

// A row takes its height and 1 px more, so 36 px hold no row of 36 and 37 px hold one. With no
// rows on a page lastPage must not divide by them and returns 0. A full last page opens no further
// one: 8 points at 4 a page end on page 1, 9 on page 2.
TEST_F(Frame, PagingFiguresForDegenerateLists) {
  EXPECT_EQ(window::rowsPerPage(36, 36), 0);
  EXPECT_EQ(window::rowsPerPage(37, 36), 1);
  EXPECT_EQ(window::rowsPerPage(-10, 36), 0);
  EXPECT_EQ(window::lastPage(10, 0), 0);
  EXPECT_EQ(window::lastPage(0, 4), 0);
  EXPECT_EQ(window::lastPage(8, 4), 1);
  EXPECT_EQ(window::lastPage(9, 4), 2);
}

TEST_F(Frame, TheTitleIsOneLineInLandscape) {
  title = "Old\nTown";
  ma::showMainMenu = true;
  frame();
  EXPECT_NE(GUIRecorder::find("Old\nTown", "Label"), nullptr);
  // Width and height change places, which turns the screen to landscape; the line break in the
  // title is then replaced by a space.
  pagerig::setMetrics(kH, kW);
  frame();
  EXPECT_NE(GUIRecorder::find("Old Town", "Label"), nullptr);
  EXPECT_EQ(GUIRecorder::find("Old\nTown", "Label"), nullptr);
}

TEST_F(Frame, TheTitleBoxIsShorterOverTheOptionsPanels) {
  struct Case {
    const char* name;
    std::function<void()> open;
    float height;
  } cases[] = {
      {"favourites", [] { ma::se.showFavWindow = true; }, 60},
      {"options bar", [] { ma::se.showOptionsWindow = true; }, 40},
      {"help", [] { ma::se.showHelpWindow = true; }, 40},
      {"settings", [] { ma::se.showActionsWindow = true; }, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    c.open();
    frame();
    // The loop does not stop at the first hit, so of several boxes at the top edge the one drawn
    // last is measured.
    const GUIRecord* box = nullptr;
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "Box" && r.rect.y == 0) box = &r;
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->rect.height, c.height);
  }
}

// The subtitle stays set while the main menu is open and is merely not drawn there, so leaving the
// menu needs no new text.
TEST_F(Frame, TheListSubtitleShowsOnTheCategoryListOnly) {
  ma::dtit = "NORTH DISTRICT";
  ma::showMainMenu = true;
  frame();
  EXPECT_EQ(GUIRecorder::find("NORTH DISTRICT", "Label"), nullptr);
  ma::showMainMenu = false;
  ma::showList = true;
  frame();
  EXPECT_NE(GUIRecorder::find("NORTH DISTRICT", "Label"), nullptr);
}

TEST_F(Frame, TheBackgroundPictureFillsThePageButNotThePointMePage) {
  ma::bim = plat::makeAsset<plat::Texture2D>(8, 8);
  ma::bim->setName("bim");
  ma::showMainMenu = true;
  // The banner moves the picture down but does not make it smaller: it starts at 20 and keeps the
  // full screen height, so its foot lies below the screen.
  ma::bannerOffset = 20;
  frame();
  auto shown = pictures("bim");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->rect.y, 20);
  EXPECT_EQ(shown[0]->rect.width, kW);
  EXPECT_EQ(shown[0]->rect.height, kH);
  // The main menu's flag is still up, so this also shows that the point-me page decides about the
  // picture.
  ma::showPointMe = true;
  frame();
  EXPECT_TRUE(pictures("bim").empty());
}

// The rating is a row of five pictures: for 3 stars, three of i32 and then two of i23. Own pins
// and cheap entries lose the stars and the count beside them but keep distance and arrow.
TEST_F(Frame, APointsTitleBarShowsItsRatingDistanceAndArrow) {
  struct Case {
    const char* name;
    bool custom, cheap, pointMe;
    std::vector<std::string> stars;
    bool arrow;
  } cases[] = {
      {"a guide point", false, false, false, {"i32", "i32", "i32", "i23", "i23"}, true},
      {"an own pin: no rating", true, false, false, {}, true},
      {"a plain commercial entry: no rating", false, true, false, {}, true},
      {"the point-me page: no arrow", false, false, true, {"i32", "i32", "i32", "i23", "i23"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    Tilvar::Marker* m = marker("Tower");
    m->custom = c.custom;
    m->cheap = c.cheap;
    ma::mak = plat::handleOf(m);
    app->ist = true;
    ma::showPointMe = c.pointMe;
    ma::hasStars = 3;
    ma::hasStarCount = 7;
    app->distCounter = 0;
    ma::gpsON = false;
    frame();
    std::vector<std::string> stars;
    // The stars are picked out by their place, 38 px down and 21 px wide, and kept in drawing
    // order, so the comparison also checks that the filled ones come first.
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "DrawTexture" && r.rect.y == 60 - 24 + 2 && r.rect.width == 21) stars.push_back(r.image);
    EXPECT_EQ(stars, c.stars);
    EXPECT_EQ(GUIRecorder::find("(7)", "Label") != nullptr, !c.stars.empty());
    // Without a GPS fix the distance is -1.
    EXPECT_NE(GUIRecorder::find("[-1 Km]", "Label"), nullptr);
    EXPECT_EQ(pictures("i24").size(), c.arrow ? 1u : 0u);
  }
}

TEST_F(Frame, AReleaseNoControlTookClosesTheDropDowns) {
  // A button at a lower depth takes the release at (100, 200) before the frame sees it.
  bool taken = false;
  callback(
      [&] {
        if (plat::GUI::button({80, 180, 40, 40}, "taker")) taken = true;
      },
      -1, "taker");
  ma::multidropOn = true;
  // A frame without any touch must leave the drop-downs open.
  frame();
  EXPECT_TRUE(ma::multidropOn);
  press({100, 200});
  EXPECT_TRUE(ma::multidropOn);  // a press keeps it
  release({100, 200});
  EXPECT_TRUE(taken);
  EXPECT_TRUE(ma::multidropOn);  // the release was used by the button
  // This point lies outside the taker's rectangle, which spans 80 to 120 across and 180 to 220
  // down, so the release reaches the frame unused.
  tap({30, 250});
  EXPECT_FALSE(ma::multidropOn);  // a release on nothing closes it, whatever the page
}

TEST_F(Frame, TheBannerShowsOnPointPagesOnly) {
  // The banner needs this switch, a loaded view and an open point page. The steps below take away
  // the page, then the loading, and then open the map.
  app->useBanner = true;
  app->bannerView = plat::native::BannerView::create("test-banner", plat::native::AdPosition::Top);
  app->bannerLoaded = true;
  ma::mak = plat::handleOf(marker("Harbour"));
  app->ist = true;
  frame();
  EXPECT_TRUE(app->bannerShow);
  // Leaving the page hides it at the next repaint.
  app->ist = false;
  ma::showMainMenu = true;
  frame();
  EXPECT_FALSE(app->bannerShow);
  // The content moves back up as well; otherwise a gap of the banner's height would remain at the
  // top.
  EXPECT_FLOAT_EQ(ma::bannerOffset, 0);
  // A banner that has not loaded is not shown.
  app->bannerLoaded = false;
  app->ist = true;
  ma::showMainMenu = false;
  frame();
  EXPECT_FALSE(app->bannerShow);
  // On the map it is hidden, loaded or not.
  app->bannerShow = true;
  // The flag was raised by hand just before, so the frame has to lower it and not merely leave it
  // down.
  ma::mapON = true;
  frame();
  EXPECT_FALSE(app->bannerShow);
}

// The largest scroll position is the content's height less the visible height, and 0 if all of it
// fits. For the settings that is 420 - 236 = 184. Near me and the search window take the screen
// below the title bar, 240, even where the window's own height is 200.
TEST_F(Frame, TheScrollViewShowsTheContentBelowTheTitleBar) {
  // The scroll view keeps its position within the content: scrolled far down, it
  // stops where the content's bottom meets the visible rectangle's, so the stored
  // position tells both heights apart (content txHeight - banner, visible
  // vh - 4 - dex - banner).
  struct Case {
    const char* name;
    std::function<void()> open;
    float windowHeight, dex, banner;
    float maxScroll;
  } cases[] = {
      {"settings: 420 of content in 236", [] { ma::se.showActionsWindow = true; }, 240, 0, 0, 420 - 236},
      {"settings under a banner", [] { ma::se.showActionsWindow = true; }, 240, 0, 50, (470 - 50) - (236 - 50)},
      {"settings over a bottom bar: the window's height", [] { ma::se.showActionsWindow = true; }, 200, 0, 0,
       420 - 196},
      {"near me: the screen below the title bar, less the bottom margin",
       [] {
         ma::se.showNearMeWindow = true;
         mh::cm.resize(10);
       },
       200, 36, 0, 440 - (240 - 4 - 36)},
      {"search window: the screen below the title bar",
       [] {
         ma::se.showSearchWindow = true;
         ma::scount = 10;
       },
       200, 0, 0, 440 - 236},
      {"content shorter than the view: no scrolling", [] { ma::se.showFavWindow = true; }, 240, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    c.open();
    ma::windowRect = {0, 60, float(kW), c.windowHeight};
    ma::dex = c.dex;
    ma::bannerOffset = c.banner;
    // Cleared so that the limit must come from the height this frame works out, not from one left
    // over.
    ma::txHeight = 0;
    // Far past any content here, so the position that remains is the limit itself.
    sm::scrollPosition = {0, 100000};
    frame();
    EXPECT_FLOAT_EQ(sm::scrollPosition.y, c.maxScroll);
  }
}

// The icon is a square of side ns, and the title starts 20 px after ns and ends 40 px before the
// right edge. A portrait page with an 80 px title bar has ns = 80 - 30 = 50, so its title starts
// at 70 and is 200 - 50 - 60 = 90 wide.
TEST_F(Frame, TheTitleStandsRightOfThePanelIcon) {
  // The title inset ns: the icon's size and the title's offset.
  struct Case {
    const char* name;
    int w, h;
    bool mainMenu;
    float wy, ns;
  } cases[] = {
      {"a page in portrait: the title bar less a button", 200, 300, false, 80, 50},
      {"a page in landscape: a button", 300, 200, false, 80, 30},
      {"the main menu in portrait: its bottom bar's height", 200, 300, true, 48, 36},
      {"the main menu in landscape: a button", 300, 200, true, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    pagerig::setMetrics(static_cast<float>(c.w), static_cast<float>(c.h));
    ma::showMainMenu = c.mainMenu;
    ma::se.showHelpWindow = !c.mainMenu;
    // Only the main menu has a bottom bar. Its height shortens the window below and, in portrait,
    // also serves as the icon's size.
    ma::ex = c.mainMenu ? 36 : 0;
    ma::windowRect = {0, c.wy, float(c.w), c.h - ma::ex - c.wy};
    frame();
    const GUIRecord* label = GUIRecorder::find("Title", "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->rect.x, c.ns + 20);
    EXPECT_FLOAT_EQ(label->rect.width, c.w - c.ns - 60);
    const auto icon = pictures(c.mainMenu ? "i21" : "i17");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0]->rect, (plat::Rect{4, 4, c.ns, c.ns}));
    // The main menu's bottom bar lies behind its buttons at the screen's foot.
    bool bottomBar = false;
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "Box" && r.rect == plat::Rect{0, c.h - 36.0f - 5, float(c.w), 41}) bottomBar = true;
    EXPECT_EQ(bottomBar, c.mainMenu);
  }
}

// In landscape the height is the screen's height times the whole part of width by height. A 400 x
// 150 screen is 2.67 times as wide as high, so the picture is 2 * 150 = 300 high and runs off the
// foot of the screen. At 300 x 200 the factor is 1.
TEST_F(Frame, TheBackgroundPictureCoversALandscapeScreenByWholeScreenHeights) {
  struct Case {
    const char* name;
    int w, h;
    plat::Rect rect;
  } cases[] = {
      {"portrait: the screen", 200, 300, {0, 0, 200, 300}},
      {"landscape under twice as wide: one screen height", 300, 200, {0, 0, 300, 200}},
      {"landscape over twice as wide: two screen heights", 400, 150, {0, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    pagerig::setMetrics(static_cast<float>(c.w), static_cast<float>(c.h));
    ma::windowRect = {0, 60, float(c.w), c.h - 60.0f};
    ma::bim = plat::makeAsset<plat::Texture2D>(8, 8);
    ma::bim->setName("bim");
    ma::se.showHelpWindow = true;
    frame();
    const auto shown = pictures("bim");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->rect, c.rect);
  }
}

// The close button hides the banner only when a route is active and the map is on. The panel
// closes in all three cases, so a missing banner change cannot be blamed on a tap that missed the
// button.
TEST_F(Frame, TheCloseButtonHidesTheBannerOverARouteOnTheMap) {
  struct Case {
    const char* name;
    bool route, mapOn, hidden;
  } cases[] = {
      {"a route on the map", true, true, true},
      {"no route", false, true, false},
      {"the map is off", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetFlags();
    app->useBanner = false;  // the banner's upkeep at the end of the call stays out of it
    app->bannerView = plat::native::BannerView::create("test-banner", plat::native::AdPosition::Top);
    // Raised before each row, because the first row's tap lowers it and the others expect to find
    // it still up.
    app->bannerShow = true;
    ma::routeActive = c.route;
    ma::mapON = c.mapOn;
    ma::se.showHelpWindow = true;
    frame();
    tap({kW - 36 + 15, 10 + 7.5f + 10});
    EXPECT_FALSE(ma::se.showHelpWindow);  // one step back in every case
    EXPECT_EQ(app->bannerShow, !c.hidden);
  }
}

}  // namespace
