// ctest-label: markers
// The main screen's settings store: what a first run, a pause and the next start read
// and write, and how stored values that are wrong are taken.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mainscreen/ma.h"
#include "platform/device/prefs.h"
#include "platform/device/screen.h"
#include "platform/device/settings.h"
#include "platform/engine/frame_loop.h"
#include "screens/screen_mode.h"
#include "startup/intro.h"
#include "support/scratch_data_folder.h"
#include "support/scratch_dir.h"
#include "tilemap/map.h"

namespace {

// The controller's disable step writes the offline view queue into the data folder.
const auto* const kDataFolder = tvtest::scratchDataFolder("settings-data");

using plat::Prefs;

// Most settings are static members, so they outlive a controller and would carry over between
// tests. Each test therefore starts with a new map, an empty store and the defaults set by hand.
class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old frame loop state and the old map go first. The controller made below then gets the
    // new map that Instance() creates.
    plat::FrameLoop::resetForTest();
    Tilvar::Map::instance.reset();
    // The start zoom and the two zoom limits. The expected values 12, 7 and 18.79 in the tests
    // come from here.
    ma::stZoom = 12;
    ma::minz = 7;
    ma::maxz = 18.79f;
    Prefs::open(dir_.file("prefs.xml"));
    Prefs::deleteAll();
    controller_ = std::make_shared<ma>();
    controller_->map = plat::handleOf(Tilvar::Map::Instance());
    ma::markerScale = 0.12f;
    ma::mapResolution = 0;
    ma::enableToolTip = false;
    ma::screenSleep = true;
    intro::ls.clear();
    intro::filt.clear();
    intro::fco = 0;
  }
  void TearDown() override {
    // The controller still holds its handle to the map at this point, so map() must not be used
    // after this line.
    Tilvar::Map::instance.reset();
    plat::FrameLoop::resetForTest();
    intro::ls.clear();
  }
  Tilvar::Map& map() { return *controller_->map; }

  tvtest::ScratchDir dir_{"settings"};
  std::shared_ptr<ma> controller_;
};

TEST_F(SettingsStore, FirstRunOpensAtTheDefaultCentreWithTheSceneDefaults) {
  // Set to the other mode first, so that NeverSleep below is known to come from readPrefs.
  plat::Screen::setSleepTimeout(plat::SleepTimeout::SystemSetting);
  ma::markerScale = 0.12f;
  controller_->readPrefs();
  const auto& c = maRegion::defaultCenter;
  EXPECT_DOUBLE_EQ(map().CenterWGS84()[0], c.longitude);
  EXPECT_DOUBLE_EQ(map().CenterWGS84()[1], c.latitude);
  EXPECT_FLOAT_EQ(map().currentZoom, 12);
  EXPECT_TRUE(ma::screenSleep);
  EXPECT_EQ(plat::Screen::sleepTimeout(), plat::SleepTimeout::NeverSleep);
  EXPECT_FALSE(ma::enableToolTip);
  EXPECT_EQ(ma::mapResolution, 0);
  EXPECT_FLOAT_EQ(ma::markerScale, 0.12f);
  EXPECT_TRUE(controller_->views.empty());
  // vpoint is the index of the newest view, so an empty history gives -1.
  EXPECT_EQ(controller_->vpoint, -1);
}

TEST_F(SettingsStore, ThePausedZoomIsClampedAndStoredWithTwoDecimals) {
  const struct {
    float live, stored, liveAfter;
  } cases[] = {{19.2f, 18.79f, 18.79f}, {13.456f, 13.46f, 13.456f}, {5.0f, 7.0f, 7.0f}};
  for (const auto& c : cases) {
    map().currentZoom = c.live;
    controller_->savePrefs();
    EXPECT_FLOAT_EQ(Prefs::getFloat("zoom"), c.stored) << c.live;
    EXPECT_FLOAT_EQ(map().currentZoom, c.liveAfter) << c.live;
  }
}

TEST_F(SettingsStore, PausingResumingAndDisablingTheControllerEachSaveTheStore) {
  const struct {
    const char* name;
    void (*step)(ma&);
  } cases[] = {
      {"pause", [](ma& c) { c.onPause(true); }},
      {"resume", [](ma& c) { c.onPause(false); }},
      {"disable", [](ma& c) { c.onDisable(); }},
  };
  for (const auto& c : cases) {
    Prefs::deleteAll();
    // Writes the emptied store out, so that the file holds nothing from the case before.
    Prefs::save();
    map().currentZoom = 19.2f;
    ma::markerScale = 0.3f;
    c.step(*controller_);
    // Reopening drops what is only in memory. The values are found again only if the step itself
    // saved the file.
    Prefs::open(Prefs::path());  // what is on disk
    EXPECT_FLOAT_EQ(Prefs::getFloat("zoom"), 18.79f) << c.name;
    EXPECT_FLOAT_EQ(Prefs::getFloat("markerScale"), 0.3f) << c.name;
    EXPECT_FLOAT_EQ(map().currentZoom, 18.79f) << c.name;
  }
}

TEST_F(SettingsStore, SavedCentreZoomAndSettingsComeBackAtTheNextStart) {
  map().CenterWGS84({7.4301, 43.7402});
  map().currentZoom = 15.25f;
  ma::markerScale = 0.2f;
  ma::mapResolution = 0.5f;
  ma::enableToolTip = true;
  ma::screenSleep = false;
  // The order is latitude, longitude, zoom, the reverse of the longitude, latitude pair
  // CenterWGS84 takes.
  controller_->views = {{43.7f, 7.4f, 12}, {43.71f, 7.41f, 14.5f}};
  controller_->savePrefs();
  Prefs::open(Prefs::path());  // what the next start finds on disk

  // The statics go back to their defaults, since otherwise the checks below would find the values
  // still in memory without anything having been read.
  ma::markerScale = 0.12f;
  ma::mapResolution = 0;
  ma::enableToolTip = false;
  ma::screenSleep = true;
  auto next = std::make_shared<ma>();
  next->map = controller_->map;
  // The new controller shares the old map, so its centre and zoom are moved away for the same
  // reason.
  map().CenterWGS84({0, 0});
  map().currentZoom = 12;
  next->readPrefs();
  // The centre is stored in single precision, which near 43.74 is exact only to a few millionths
  // of a degree.
  EXPECT_NEAR(map().CenterWGS84()[0], 7.4301, 1e-5);
  EXPECT_NEAR(map().CenterWGS84()[1], 43.7402, 1e-5);
  EXPECT_FLOAT_EQ(map().currentZoom, 15.25f);
  EXPECT_FLOAT_EQ(ma::markerScale, 0.2f);
  EXPECT_FLOAT_EQ(ma::mapResolution, 0.5f);
  EXPECT_TRUE(ma::enableToolTip);
  EXPECT_FALSE(ma::screenSleep);
  EXPECT_EQ(plat::Screen::sleepTimeout(), plat::SleepTimeout::SystemSetting);
  ASSERT_EQ(next->views.size(), 2u);
  EXPECT_FLOAT_EQ(next->views[1].lat, 43.71f);
  EXPECT_FLOAT_EQ(next->views[1].lon, 7.41f);
  EXPECT_FLOAT_EQ(next->views[1].zoom, 14.5f);
  // The history opens at its newest entry, index 1 of two.
  EXPECT_EQ(next->vpoint, 1);
}

// n stored views "i^i+0.5^10": the view i carries lat i.
std::string storedViews(int n) {
  // For n = 2 this gives "0^0.5^10|1^1.5^10", with no bar before the first view.
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? "|" : "") + std::to_string(i) + "^" + std::to_string(i) + ".5^10";
  return s;
}

// Of 31 views the oldest is dropped, leaving 1 to 30; of 100000 the last thirty remain, 99970 to
// 99999. A piece that does not parse, has fewer than three parts or is not finite is skipped
// alone, and its neighbours are kept.
TEST_F(SettingsStore, TheStoredViewHistoryGivesItsNewestThirtyAndSkipsBadPieces) {
  const struct {
    std::string name, stored;
    std::vector<float> lats;  // of the views read, oldest first
  } cases[] = {
      {"31 views", storedViews(31), {}},
      {"100000 views", storedViews(100000), {}},
      {"a bad middle view", "1^2^3|x1^2^3|4^5^6", {1, 4}},
      {"too few parts", "1^2|3^4^5", {3}},
      {"a fourth part is ignored", "1^2^3^junk", {1}},
      {"not finite", "NaN^2^3|1^Infinity^3|7^8^9", {7}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    Prefs::setString("views", c.stored);
    controller_->views.clear();
    controller_->readPrefs();
    std::vector<float> want = c.lats;
    // The long lists are filled in here, since the table leaves them empty.
    if (c.name == "31 views")
      for (int i = 1; i <= 30; ++i) want.push_back(static_cast<float>(i));
    if (c.name == "100000 views")
      for (int i = 99970; i < 100000; ++i) want.push_back(static_cast<float>(i));
    std::vector<float> got;
    for (const auto& v : controller_->views) got.push_back(v.lat);
    EXPECT_EQ(got, want) << c.name;
    EXPECT_EQ(controller_->vpoint, static_cast<int>(want.size()) - 1) << c.name;
  }
}

// The key is the group's first name with each line break turned into "^". Levels are read for both
// groups, but a group without types is not written back.
TEST_F(SettingsStore, GroupLevelsAreReadForEveryGroupAndWrittenOnlyWithTypes) {
  intro::ls.resize(2);
  intro::ls[0].levelName[0] = "Food\nand\ndrink";
  intro::ls[0].hasct = true;
  intro::ls[0].ct = {3, 4};
  intro::ls[1].levelName[0] = "Sights";
  intro::ls[1].hasct = false;
  Prefs::setInt("Food^and^drink", 40);
  Prefs::setInt("Sights", 70);
  controller_->readPrefs();
  EXPECT_EQ(intro::ls[0].filc, 40);
  EXPECT_EQ(intro::ls[1].filc, 70);
  // The filter rows follow the levels read.
  ASSERT_EQ(intro::fco, 2);
  // A row is a level and a type, one for each type of a group. "Sights" has no types and adds
  // none, which is why fco is 2.
  EXPECT_EQ(intro::filt[0], (std::array<int, 2>{40, 3}));
  EXPECT_EQ(intro::filt[1], (std::array<int, 2>{40, 4}));

  Prefs::deleteAll();
  intro::ls[0].filc = 55;
  intro::ls[1].filc = 65;
  controller_->savePrefs();
  // The default of -1 tells a missing key from a stored level.
  EXPECT_EQ(Prefs::getInt("Food^and^drink", -1), 55);
  EXPECT_FALSE(Prefs::hasKey("Sights"));
}

// Each case starts in full screen with the flag off. A stored 1 turns both round, while 0 asks for
// just this state and 2 and -1 are ignored.
TEST_F(SettingsStore, TheNavigationBarModeSwitchesFullScreenOnlyForOneOrZero) {
  const struct {
    int stored;
    bool fullScreenAfter, flagAfter;
  } cases[] = {{1, false, true}, {0, true, false}, {2, true, false}, {-1, true, false}};
  for (const auto& c : cases) {
    plat::Screen::setFullScreen(true);
    ma::screenFullscreen = false;
    Prefs::setInt("navigatorBar", c.stored);
    controller_->readPrefs();
    EXPECT_EQ(plat::Screen::fullScreen(), c.fullScreenAfter) << c.stored;
    EXPECT_EQ(ma::screenFullscreen, c.flagAfter) << c.stored;
  }
  plat::Screen::setFullScreen(false);
  controller_->savePrefs();
  // Saving goes by the actual state of the screen: not full screen is stored as 1.
  EXPECT_EQ(Prefs::getInt("navigatorBar", -1), 1);
  plat::Screen::setFullScreen(true);
}

// Values outside 0 to 3 leave the orientation as it was, but screenMode still takes the number as
// stored.
TEST_F(SettingsStore, TheStoredScreenModeSetsTheOrientationOnlyForItsFourValues) {
  using plat::ScreenOrientation;
  const struct {
    int stored;
    ScreenOrientation setting;
  } cases[] = {{0, ScreenOrientation::AutoRotation},
               {1, ScreenOrientation::LandscapeLeft},
               {2, ScreenOrientation::Portrait},
               {3, ScreenOrientation::LandscapeRight},
               {4, ScreenOrientation::PortraitUpsideDown},
               {-1, ScreenOrientation::PortraitUpsideDown}};
  for (const auto& c : cases) {
    // An orientation none of the four values gives, so a change shows.
    plat::Screen::setOrientationSetting(ScreenOrientation::PortraitUpsideDown);
    Prefs::setInt("screenMode", c.stored);
    controller_->readPrefs();
    EXPECT_EQ(ma::screenMode, c.stored);
    EXPECT_EQ(plat::Screen::orientationSetting(), c.setting) << c.stored;
  }
  plat::Screen::setOrientationSetting(ScreenOrientation::AutoRotation);
}

// Each key holds a wrong type or a value that is not finite, and nothing is converted: the text
// "15" does not become zoom 15, nor the whole number 3 a marker scale.
TEST_F(SettingsStore, AValueOfTheWrongTypeOrNotFiniteKeepsTheDefault) {
  intro::fsize = 17;
  mg::currentFsize = 17;
  Prefs::setString("zoom", "15");
  Prefs::setInt("markerScale", 3);
  Prefs::setFloat("fsize", 30.0f);
  Prefs::setFloat("mapResolution", std::nanf(""));
  Prefs::setString("tooltip", "1");
  // Longitude alone is valid here. The centre is taken only as a pair, so it stays at the default
  // and does not move to 7.5.
  Prefs::setFloat("globalPosX", 7.5f);
  Prefs::setString("globalPosY", "43.7");
  controller_->readPrefs();
  EXPECT_FLOAT_EQ(map().currentZoom, 12);
  EXPECT_FLOAT_EQ(ma::markerScale, 0.12f);
  EXPECT_EQ(intro::fsize, 17);
  EXPECT_EQ(mg::currentFsize, 17);
  EXPECT_EQ(ma::mapResolution, 0);
  EXPECT_FALSE(ma::enableToolTip);
  EXPECT_DOUBLE_EQ(map().CenterWGS84()[0], maRegion::defaultCenter.longitude);
}

// A zoom from the store passes the same limits as a live one: 25 becomes 18.79 and 3 becomes 7.
// The one key "fsize" fills two fields, which have to stay equal.
TEST_F(SettingsStore, ARestoredZoomIsClampedAndFontSizesReachTheirFields) {
  Prefs::setFloat("zoom", 25);
  Prefs::setInt("fsize", 21);
  Prefs::setInt("fsize2", 27);
  Prefs::setInt("messageID", 9);
  controller_->readPrefs();
  EXPECT_FLOAT_EQ(map().currentZoom, 18.79f);
  EXPECT_EQ(intro::fsize, 21);
  EXPECT_EQ(mg::currentFsize, 21);
  EXPECT_EQ(intro::fsize2, 27);
  EXPECT_EQ(controller_->messageID, 9);
  Prefs::setFloat("zoom", 3);
  controller_->readPrefs();
  EXPECT_FLOAT_EQ(map().currentZoom, 7);
}

TEST_F(SettingsStore, FavouritesAndFilterFlagsAreWrittenAndStaleFavouritesDropped) {
  intro::markers.resize(2);
  intro::markers[0].uid = 501;
  intro::markers[0].heart = true;
  intro::markers[1].uid = 502;
  // A favourite left from an earlier run for a point whose heart is now off. Saving has to remove
  // the key, not just skip it.
  Prefs::setInt("f502", 1);
  intro::mo.resize(2);
  intro::mo[0].filter = true;
  intro::mo[1].filter = false;
  controller_->savePrefs();
  EXPECT_EQ(Prefs::getInt("f501", 0), 1);
  EXPECT_FALSE(Prefs::hasKey("f502"));
  // The filter flags are keyed by the position in intro::mo and written as 1 or 0, so an off
  // filter is stored too.
  EXPECT_EQ(Prefs::getInt("flt0", -1), 1);
  EXPECT_EQ(Prefs::getInt("flt1", -1), 0);
  // TearDown clears only the groups, so the points and types added here have to be removed by the
  // test itself.
  intro::markers.clear();
  intro::mo.clear();
}

}  // namespace
