// ctest-label: menus
// The windows the main menu opens and the message over it: the settings window's
// rounding, touch rule, font sizes, toggles and orientation buttons; the help
// legend's rows; the message overlay's rectangles, link label, link schemes, style
// restoring and close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu_fixture.h"
#include "platform/device/screen.h"
#include "screens/help_legend.h"
#include "screens/message_overlay.h"
#include "screens/settings_window.h"
#include "state/lang.h"
#include "tilemap/map.h"

namespace {

using menutest::namedPicture;

// The settings come in pairs, a current value and the last applied one (`old...`). A test changes
// the current value as a slider would and draws a frame; the window compares the pair, limits and
// applies the new value and brings the old one level. SetUp makes the pairs equal, so a frame with
// nothing changed applies nothing.
class Settings : public menutest::MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    // The map is a singleton: dropping the old instance gives each test a fresh one. map_ does not
    // own it and is dead once TearDown resets the instance.
    Tilvar::Map::instance.reset();
    map_ = Tilvar::Map::Instance();
    app_->map = plat::handleOf(map_);
    // This frame has to come before the scales are set, so that the map's start does not run in
    // the middle of a test.
    frame();  // the map's own start
    map_->screenScale = 1.6f;
    ma::SScale = 1.6f;
    ma::scaleProp = 1;
    ma::istablet = false;
    ma::mapResolution = mg::oldmapResolution = 0;
    ma::markerScale = mg::oldmarkerScale = 0.12f;
    ma::screenSleep = mg::oldSleep = false;
    ma::screenFullscreen = mg::oldFullscreen = false;
    introStartState::_fsize = 15;
    introStartState::fsize = 15;
    introStartState::fsize2 = 20;
    mg::currentFsize = mg::oldFsize = 15;
    mg::styl1 = nullptr;
    ma::se.showActionsWindow = true;
    panel = [] {
      mg::actionWindow();
      return false;
    };
  }
  void TearDown() override {
    // The style reference may point at a local of the test that has just ended, so it is dropped
    // before anything can draw with it.
    mg::styl1 = nullptr;
    app_->map = {};
    Tilvar::Map::instance.reset();
    MenuBench::TearDown();
  }
  Tilvar::Map* map_ = nullptr;
};

TEST_F(Settings, TheMapResolutionIsRoundedToTwoDecimalsWithinItsRangeAndAppliedToTheMap) {
  struct Case {
    const char* name;
    bool tablet;
    float moved;
    float want;
    float screenScale, scaleProp;
  } cases[] = {
      {"phone 0.456", false, 0.456f, 0.46f, 2.06f, 1.29f},
      {"phone above its range", false, 1.2f, 0.8f, 2.4f, 1.5f},
      {"phone below its range", false, -0.7f, -0.4f, 1.2f, 0.75f},
      {"tablet 1.2", true, 1.2f, 1.2f, 2.8f, 1.75f},
      {"tablet below its range", true, -0.3f, 0.0f, 1.6f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::istablet = c.tablet;
    mg::oldmapResolution = 0.5f;  // a value no case ends on
    sm::locked2 = false;
    ma::mapResolution = c.moved;
    frame();
    EXPECT_FLOAT_EQ(ma::mapResolution, c.want);
    EXPECT_FLOAT_EQ(mg::oldmapResolution, c.want);
    EXPECT_FLOAT_EQ(map_->screenScale, c.screenScale);
    EXPECT_FLOAT_EQ(ma::scaleProp, c.scaleProp);
    EXPECT_TRUE(sm::locked2);
  }
}

// The range is 0.08 to 0.16, and values beyond it end on the nearer limit. The last case equals
// the applied value, so it is no change and leaves the scroll free.
TEST_F(Settings, AMarkerScaleChangeIsKeptWithinItsRangeAndHoldsTheScroll) {
  struct Case {
    float moved, want;
    bool locked;
  } cases[] = {{0.14f, 0.14f, true}, {0.3f, 0.16f, true}, {0.01f, 0.08f, true}, {0.12f, 0.12f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    mg::oldmarkerScale = 0.12f;
    sm::locked2 = false;
    ma::markerScale = c.moved;
    frame();
    EXPECT_FLOAT_EQ(ma::markerScale, c.want);
    EXPECT_FLOAT_EQ(mg::oldmarkerScale, c.want);
    EXPECT_EQ(sm::locked2, c.locked);
  }
}

// From 14 touched frames on, a change is neither rounded nor applied; it stays pending. With 13
// the same value goes through, which fixes the limit between the two.
TEST_F(Settings, AResolutionChangeAfterFourteenTouchedFramesWaitsForANewTouch) {
  ma::mapResolution = 0.456f;
  sm::framesTouched = 14;
  frame();
  EXPECT_FLOAT_EQ(ma::mapResolution, 0.456f);
  EXPECT_FLOAT_EQ(map_->screenScale, 1.6f);
  EXPECT_FALSE(sm::locked2);
  sm::framesTouched = 13;
  frame();
  EXPECT_FLOAT_EQ(ma::mapResolution, 0.46f);
  EXPECT_FLOAT_EQ(map_->screenScale, 2.06f);
}

// The slider's value is cut, not rounded, and kept within 9 to 21: 17.9 gives 17 and 17 + 5 = 22,
// 30 gives 21, and 2 gives 9.
TEST_F(Settings, TheFontSliderSetsTheTruncatedSizeAndTheBigOneFiveAbove) {
  struct Case {
    float moved;
    int fsize, fsize2;
  } cases[] = {{17.9f, 17, 22}, {9.5f, 9, 14}, {30, 21, 26}, {2, 9, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    mg::oldFsize = 15;
    sm::locked2 = false;
    mg::currentFsize = c.moved;
    frame();
    EXPECT_EQ(introStartState::fsize, c.fsize);
    EXPECT_EQ(introStartState::fsize2, c.fsize2);
    EXPECT_TRUE(sm::locked2);
  }
  // An unchanged slider changes nothing.
  introStartState::fsize = 4;
  // 4 lies outside the slider's range, so if it is still there after the frame, the size was not
  // written again.
  frame();
  EXPECT_EQ(introStartState::fsize, 4);
}

TEST_F(Settings, TheNavigationBarToggleLeavesAndEntersFullScreen) {
  // The flag runs against its name: true means the navigation bar shows and the screen is not
  // full. Starting in full screen matches the false flag from SetUp.
  plat::Screen::setFullScreen(true);
  // The height is 4.5 * 30 + 30 + 7 = 172, a point on the toggle's row with the 30-pixel unit.
  const plat::Vector2 toggle{100, 4.5f * 30 + 30 + 7};
  tap(toggle);
  EXPECT_TRUE(ma::screenFullscreen);
  EXPECT_FALSE(plat::Screen::fullScreen());
  tap(toggle);
  EXPECT_FALSE(ma::screenFullscreen);
  EXPECT_TRUE(plat::Screen::fullScreen());
}

TEST_F(Settings, TheFirstOpeningAppliesTheSleepSettingOnceMoreWhenItIsOn) {
  struct Case {
    bool sleep;
    int before, after;
  } cases[] = {{true, plat::SleepTimeout::SystemSetting, plat::SleepTimeout::NeverSleep}, {false, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sleep);
    // The case before may have brought oldSleep level, so it is cleared to make each case a first
    // opening again.
    mg::oldSleep = false;
    ma::screenSleep = c.sleep;
    plat::Screen::setSleepTimeout(c.before);
    frame();
    EXPECT_EQ(plat::Screen::sleepTimeout(), c.after);
    // Applied once: a system change afterwards stays.
    plat::Screen::setSleepTimeout(c.before);
    frame();
    EXPECT_EQ(plat::Screen::sleepTimeout(), c.before);
  }
}

TEST_F(Settings, AnOrientationButtonSetsTheModeAndTheCurrentOneIsHighlighted) {
  // A 20-pixel button unit puts the buttons on the screen: at y 240, from x 10, 32
  // apart (1.6 units on a screen at most 320 wide), the highlighted one 24 square,
  // 2 up and left.
  ma::bw = 20;
  ma::bw2 = 40;
  ma::bw12 = 24;
  ma::bw5 = 10;
  // The reference does not own this local style, so the style has to outlive every frame drawn
  // below.
  plat::GUIStyle highlight("style1");
  mg::styl1 = plat::StyleRef::unowned(&highlight);
  struct Case {
    int button;
    plat::ScreenOrientation setting;
    const char* icon;
  } cases[] = {{2, plat::ScreenOrientation::Portrait, "i16"},
               {1, plat::ScreenOrientation::LandscapeLeft, "i34"},
               {3, plat::ScreenOrientation::LandscapeRight, "i35"},
               {0, plat::ScreenOrientation::AutoRotation, "i51"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    // None of the buttons sets upside-down portrait, so each tap has to change the setting to
    // pass.
    plat::Screen::setOrientationSetting(plat::ScreenOrientation::PortraitUpsideDown);
    frame();
    // Upside-down portrait counts as mode 0.
    tap({10 + 32.0f * c.button + 10, 250});
    EXPECT_EQ(ma::screenMode, c.button);
    EXPECT_EQ(plat::Screen::orientationSetting(), c.setting);
    EXPECT_EQ(mg::getOrientation(), c.button);
    // The highlight follows the mode at drawing time, so one more frame is drawn after the tap.
    // Button 2 starts at 10 + 64 = 74 and is tapped at x 84; highlighted, it starts at 72.
    frame();
    const auto shown = showing(c.icon);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].style, "style1");
    EXPECT_FLOAT_EQ(shown[0].rect.width, 24);
    EXPECT_FLOAT_EQ(shown[0].rect.x, 8 + 32.0f * c.button);
    EXPECT_FLOAT_EQ(shown[0].rect.y, 238);
  }
}

// Starting from upside-down portrait, which no mode selects, shows that modes 4 and -1 write
// nothing: the setting is still the starting one.
TEST_F(Settings, AScreenModeSetsItsOrientationAndAnUnknownModeLeavesTheSetting) {
  using O = plat::ScreenOrientation;
  struct Case {
    int mode;
    O want;
    int readBack;  // upside-down portrait reads as mode 0
  } cases[] = {{0, O::AutoRotation, 0},         {1, O::LandscapeLeft, 1},       {2, O::Portrait, 2},
               {3, O::LandscapeRight, 3},       {4, O::PortraitUpsideDown, 0}, {-1, O::PortraitUpsideDown, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    plat::Screen::setOrientationSetting(O::PortraitUpsideDown);
    mg::setSceenMode(c.mode);
    EXPECT_EQ(plat::Screen::orientationSetting(), c.want);
    EXPECT_EQ(mg::getOrientation(), c.readBack);
  }
}

TEST_F(Settings, TheStartTakesTheLastAppliedValuesFromTheController) {
  ma::mapResolution = 0.3f;
  ma::markerScale = 0.14f;
  mg::currentFsize = 18;
  // Zero differs from all three current values, so equality afterwards can only come from
  // takeSettings.
  mg::oldmapResolution = mg::oldmarkerScale = mg::oldFsize = 0;
  app_->mySkin2 = plat::makeAsset<plat::GUISkin>();
  app_->mySkin2->customStyles.push_back(plat::GUIStyle("style1"));
  mg::takeSettings(*app_);
  EXPECT_FLOAT_EQ(mg::oldmapResolution, 0.3f);
  EXPECT_FLOAT_EQ(mg::oldmarkerScale, 0.14f);
  EXPECT_FLOAT_EQ(mg::oldFsize, 18);
  ASSERT_NE(mg::styl1, nullptr);
  EXPECT_EQ(mg::styl1->name, "style1");
  // Nothing was changed since, so nothing is applied.
  introStartState::fsize = 4;
  frame();
  EXPECT_EQ(introStartState::fsize, 4);
  EXPECT_FALSE(sm::locked2);
}

class HelpLegend : public menutest::MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    ma::se.showHelpWindow = true;
    panel = [] { return panels::help(); };
  }
};

TEST_F(HelpLegend, TheTwentyThreeRowsStandWhereTheirHeightsPutThem) {
  // The last row ends at 1348 + 40 = 1388, so the bench's usual 300 pixels would not hold the
  // legend.
  testscene::ScreenSize tall{kW, 1500};
  // The title bar is 48 high: the rows start at 48 + 10 + 60 + 30 = 148; each text
  // label lies 10 below its row's top.
  struct Row {
    std::string text;
    // A text row takes its height plus 10: 158 + 60 + 10 = 228, then 228 + 70 = 298, then 298 + 40
    // = 338. The last three rows are 40 high and 55 apart: 1238, 1293, 1348.
    float y, h;
  } rows[] = {
      {lang::_map + " / " + lang::_showme, 158, 60},
      {lang::_filt, 228, 60},
      {lang::_search, 298, 30},
      {lang::_weath, 338, 60},
      {lang::_set, 408, 30},
      {lang::_lay, 448, 30},
      {lang::_gyro, 488, 60},
      {lang::_3d, 558, 30},
      {lang::_lock, 598, 30},
      {lang::_nearme, 638, 30},
      {lang::_nearby, 678, 30},
      {lang::_pointme, 718, 60},
      {lang::_drvWalk, 788, 30},
      {lang::_drvShort, 828, 60},
      {lang::_drvFast, 898, 60},
      {lang::_fav + " / " + lang::_fav2, 968, 60},
      {lang::_comm + " / " + lang::_srtstars, 1038, 60},
      {lang::_srtthumb, 1108, 30},
      {lang::_srtdist, 1148, 30},
      {lang::_srtalpha, 1188, 30},
      {lang::_sat, 1238, 40},
      {lang::RAY, 1293, 40},
      {"Google Maps", 1348, 40},
  };
  frame();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const auto found = drawn(r.text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FLOAT_EQ(found[0].rect.y, r.y);
    EXPECT_FLOAT_EQ(found[0].rect.height, r.h);
    EXPECT_FLOAT_EQ(found[0].rect.x, 50);
  }
  const auto header = drawn(lang::HLP);
  ASSERT_EQ(header.size(), 1u);
  EXPECT_FLOAT_EQ(header[0].rect.y, 68);
}

TEST_F(HelpLegend, ATouchOnTheLegendActsOnNothing) {
  frame();
  const auto search = drawn(lang::_search);
  ASSERT_EQ(search.size(), 1u);
  // A copy, not a reference, so it keeps the state from before the tap.
  const maRecords::c before = ma::se;
  tap(centre(search[0].rect));
  EXPECT_FALSE(ended);
  EXPECT_EQ(ma::se.showHelpWindow, before.showHelpWindow);
  EXPECT_EQ(ma::showMainMenu, false);
  EXPECT_TRUE(toasts().empty());
}

// The message starts out complete, with picture, text in two languages and colours; each test
// takes away or changes the part it is about.
class Overlay : public menutest::MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    ma::showMainMenu = true;
    ma& m = *app_;
    m.showMessage = true;
    m.mtex = namedPicture("message");
    m.mtexLoaded = true;
    m.hasText = true;
    m.mLang = {"Γεια", "Welcome", "", ""};
    // The shares of picture and text along the longer side. In portrait 0.6 * 300 = 180 less 10
    // leaves the picture 170 high, and 0.4 * 300 = 120 less 15 leaves the text 105. In landscape
    // the same shares divide the width.
    m.icov = 0.6f;
    m.tcov = 0.4f;
    m.mFColor = plat::Color::rgba8(200, 10, 10);
    m.mFoff = 31;
    m.mLColor = plat::Color::rgba8(10, 200, 10);
    m.mLFoff = 27;
    link_.fontSize = 13;
    ma::link = plat::StyleRef::unowned(&link_);
    panel = [] {
      toolbar::messageOverlay();
      return false;
    };
  }
  void TearDown() override {
    // ma::link is static and refers to this fixture's link_, so it is cleared before the fixture
    // goes.
    ma::link = nullptr;
    MenuBench::TearDown();
  }
  plat::GUIStyle link_{"link"};
};

// Where a square picture lands when it is scaled to fit `r`: as large as the
// shorter side, centred.
plat::Rect fitSquare(const plat::Rect& r) {
  // For {2, 2, 196, 170} the side is 170 and the spare width 26, so the picture lands at x 2 + 13
  // = 15, y 2.
  const float side = std::min(r.width, r.height);
  return {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
}

TEST_F(Overlay, PictureAndTextTakeTheirSharesOfTheScreen) {
  testscene::ScreenSize wide{300, 300};
  // A negative width marks a part that must not be drawn; the checks below test for it.
  const plat::Rect none{-1, -1, -1, -1};
  struct Case {
    const char* name;
    float sw, sh;
    bool picture;
    std::array<std::string, 4> texts;
    plat::Rect pictureRect, textRect;
  } cases[] = {
      {"portrait, both", 200, 300, true, {"", "Welcome", "", ""}, {2, 2, 196, 170}, {10, 185, 180, 105}},
      {"landscape, both", 300, 200, true, {"", "Welcome", "", ""}, {5, 5, 170, 190}, {190, 30, 100, 170}},
      {"text in another language only", 200, 300, true, {"Γεια", "", "", ""}, {2, 2, 196, 296}, none},
      {"no text", 200, 300, true, {"", "", "", ""}, {2, 2, 196, 296}, none},
      {"text only", 200, 300, false, {"", "Welcome", "", ""}, none, {10, 30, 180, 270}},
      {"text only, landscape", 300, 200, false, {"", "Welcome", "", ""}, none, {10, 30, 280, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::sw = c.sw;
    ma::sh = c.sh;
    // Without a loaded picture the text gets the whole screen, and without a text in the current
    // language the picture does. Text in another language does not count.
    app_->mtexLoaded = c.picture;
    app_->mLang = c.texts;
    frame();
    const auto pic = showing("message");
    if (c.pictureRect.width < 0) {
      EXPECT_TRUE(pic.empty());
    } else {
      ASSERT_EQ(pic.size(), 1u);
      EXPECT_EQ(pic[0].rect, fitSquare(c.pictureRect));
    }
    const auto text = drawn("Welcome");
    if (c.textRect.width < 0) {
      EXPECT_TRUE(text.empty());
      EXPECT_TRUE(drawn("Γεια").empty());
    } else {
      ASSERT_EQ(text.size(), 1u);
      EXPECT_EQ(text[0].rect, c.textRect);
    }
  }
}

TEST_F(Overlay, TheLinkShowsItsLabelOrTheUrlAndTheStylesComeBack) {
  // A reference to the live skin style. The overlay changes font size and colour while it draws,
  // so recognisable values are set here to show that it puts them back.
  plat::GUIStyle& label = plat::GUI::skin().label;
  label.fontSize = 11;
  label.normal.textColor = plat::Color::rgba8(1, 2, 3);
  link_.normal.textColor = plat::Color::rgba8(4, 5, 6);
  struct Case {
    const char* name;
    std::string label;
    std::string shown;
  } cases[] = {{"no label", "", "https://example.org/offer"}, {"a label", "See the offer", "See the offer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->mLink = "https://example.org/offer";
    // With an empty label for the current language the button shows the URL; it does not fall back
    // to the Greek label.
    app_->mLinkLang = {"Προσφορά", c.label, "", ""};
    frame();
    const plat::GUIRecord* b = plat::GUIRecorder::find(c.shown, "Button");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->style, "link");
    // Bottom right: it ends at the screen's right edge, 10 above the bottom.
    EXPECT_FLOAT_EQ(b->rect.xMax(), 200);
    EXPECT_FLOAT_EQ(b->rect.yMax(), 290);
    EXPECT_EQ(label.fontSize, 11);
    EXPECT_EQ(label.normal.textColor, plat::Color::rgba8(1, 2, 3));
    EXPECT_EQ(link_.fontSize, 13);
    EXPECT_EQ(link_.normal.textColor, plat::Color::rgba8(4, 5, 6));
  }
  // The label is still set here, so the button depends on the link and not on its label.
  app_->mLink.clear();
  frame();
  EXPECT_EQ(plat::GUIRecorder::find("See the offer", "Button"), nullptr);
}

// The button is drawn for any of these links, and the scheme is judged when it is tapped: http,
// https, mailto and tel are opened, the other four are ignored.
TEST_F(Overlay, OnlyWebMailAndTelephoneLinksAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  } cases[] = {{"https://example.org/a", true},  {"http://example.org/b", true}, {"mailto:info@example.org", true},
               {"tel:+37700000000", true},       {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
               {"market://details?id=x", false}, {"intent://open", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    plat::native::clearOpenedUrls();
    app_->mLink = c.url;
    // Without labels the button's text is the URL itself, which is how it is found below.
    app_->mLinkLang = {};
    frame();
    const plat::GUIRecord* b = plat::GUIRecorder::find(c.url, "Button");
    ASSERT_NE(b, nullptr);
    tap(centre(b->rect));
    const auto opened = plat::native::openedUrls();
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
    // EXPECT_EQ does not stop the test, so the list is checked again before its first element is
    // read.
    if (c.opened && !opened.empty()) EXPECT_EQ(opened[0].url, c.url);
  }
}

// showMessage stays true while the main menu is off, so the message returns with the menu. The
// close button clears the flag itself, and after that the menu alone does not bring it back.
TEST_F(Overlay, OffTheMainMenuNothingIsDrawnAndTheCloseButtonTakesTheMessageDown) {
  ma::showMainMenu = false;
  frame();
  EXPECT_TRUE(plat::GUIRecorder::records().empty());
  ma::showMainMenu = true;
  frame();
  EXPECT_FALSE(showing("message").empty());
  tap({165 + 15, 5 + 7});
  EXPECT_FALSE(app_->showMessage);
  frame();
  EXPECT_TRUE(plat::GUIRecorder::records().empty());
}

}  // namespace
