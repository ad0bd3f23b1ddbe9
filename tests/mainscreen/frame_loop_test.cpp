// ctest-label: frameloop
// link-libraries: tv_routing
// The main screen's frame step: touches turned into the view history, double taps,
// long presses; the route meshes' level of detail; rotation; a stuck progress
// dialog; the GPS movement step, the heading arrow and route following; the back
// chain over the origin flags; the hidden corner hold of the main menu, the
// location-service check and the camera tilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/native/dialogs.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/engine/task.h"
#include "routing/distance.h"
#include "screens/mailbox.h"
#include "state/lang.h"
#include "startup/download/progress.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "state/mr_fields.h"
#include "state/notices.h"
#include "state/picture_limits.h"
#include "support/marker_rig.h"
#include "support/scratch_dir.h"
#include "tilemap/map_input.h"

namespace {

using markerrig::Rig;
using Tilvar::Input::MapInput;

// Every origin flag, window flag and counter the frame step and the back chain read.
void resetNavigation() {
  // These values are statics that outlive a fixture, so a flag left set by one test would steer
  // the next one. SetUp and TearDown both come through here, and the table-driven back-chain tests
  // call it again before each case.
  ma::se = {};
  ma::showMainMenu = ma::showList = ma::showMenuList = ma::mapON = ma::genuineMap = ma::ispoi = false;
  ma::showPointMe = ma::showTopLabel = ma::showWeather = ma::multidropOn = ma::justPressed = false;
  ma::pinFired = ma::isPin = ma::help = ma::newTouch = false;
  ma::menuLevel = 0;
  ma::cityMode = ma::editing = ma::editing2 = ma::showGeneralInfo = ma::showSubList = false;
  ma::showMenuSubList = ma::comesFromMainMenu = ma::comesFromSubMenu = ma::comesFromFavWindow = false;
  ma::comesFromSearchWindow = ma::comesFromSearchNearBy = ma::cfrnb1 = ma::cfrnb2 = false;
  ma::comesFromNearByWindow = ma::comesFromMainNearMe = ma::backtoMain = ma::comesFromMap = false;
  ma::comesFromOptions = ma::cffw = ma::cffw2 = ma::fNearby = ma::isNearBy = ma::nearmeIsOrigin = false;
  ma::returnToSubMenu = ma::returnToCityList = ma::switch1 = ma::returnToNearme = false;
  ma::retf1 = ma::retf2 = ma::comesFromNearMeWindow = ma::comesFromDriveMe = false;
  ma::showWebView = ma::routeActive = ma::ggorgeActive = ma::roadActive = ma::pathActive = false;
  ma::gorgeActive = ma::loc = ma::isLocked = ma::firstLock = ma::gpsON = false;
  ma::startRoading = ma::startPathing = false;
  ma::showDistrictList = ma::showPrefecturetList = ma::showProvinceList = ma::listIsPartial = false;
  ma::nearByOn = false;
  ma::listState = 0;
  ma::sortDistance = false;
  ma::mark.clear();
  ma::fromList = {};
  ma::mak = ma::mak2 = ma::mak3 = {};
  ma::nvmak = {};
  // A running count holds things back: the double-tap cases expect no zoom while toastCounter is
  // 50 or justZoomed is 25.
  ma::toastCounter = ma::justZoomed = 0;
  ma::hasDescription.clear();
  // The callbacks in up are mostly lambdas holding references to a test's locals. Dropping them
  // keeps a later frame from calling into a stack frame that has ended. It also means a case that
  // resets must install its callbacks afterwards.
  ma::up = {};
  ma::opensOnMap = false;
  MapInput::singleTap = false;
  MapInput::isMoving = MapInput::isZooming = false;
  mh::tapCount = 0;
  mh::tap1 = mh::tap2 = {};
  mh::escapeSignal = false;
  mh::delay = 0;
  mg::customDrive = false;
  mr::dor = mr::fir = mr::np = mr::nr = false;
  mr::rNV3.clear();
  mr::distTrav = mr::travSpeed = 0;
  mr::trvcnt = 0;
  // No page has the index -1, so the first page looked at counts as a change, page 0 included.
  mr::oldnvp = -1;
  smFields::currentValue2 = smFields::maxValue = 0;
  smFields::fullScreen = false;
  smFields::scrollPosition = {};
  gui1Progress::prFired = false;
  intro::nr.clear();
  intro::hasGyro = intro::hasCompass = false;
  plat::Input::reset();
  // The toast history belongs to a shared instance. Tests that expect it empty, or compare its
  // whole content, rely on this.
  plat::native::Dialogs::instance().clearHistory();
}

// Each test gets a freshly built app and map from the rig and a preference file of its own. The
// navigation state is shared statics, which is why it is reset on both sides of a test.
class FrameLoop : public ::testing::Test {
 protected:
  // The preferences are opened on a file in the scratch folder and emptied before the rig is
  // built, so settings from another test cannot reach this one. The back-chain test that looks for
  // the saved "views" key depends on that.
  void SetUp() override {
    plat::Prefs::open(dir_.file("prefs.xml"));
    plat::Prefs::deleteAll();
    resetNavigation();
    rig_ = std::make_unique<Rig>();
    app().disMap = false;
    ma::SScale = 1.6f;
    ma::bw5 = 20;
    // The long-press cases are built on this height: with the bar open, y 150 counts as inside it
    // and y 250 as above it.
    ma::optH = 200;
    map().currentZoom = 12;
    // Map coordinates are longitude first, latitude second, so 45.5 is the latitude that the
    // movement tests shift.
    map().CenterWGS84({1.5, 45.5});
    map().Zoom(0);
  }
  // The rig goes first, so whatever its destruction still writes to the statics is cleared by the
  // reset after it. The location service and enabledByUser are not covered by resetNavigation and
  // are put back here.
  void TearDown() override {
    rig_.reset();
    resetNavigation();
    plat::Location::reset();
    intro::enabledByUser = false;
    ma::opensOnMap = false;
  }
  ma& app() { return *rig_->app; }
  Tilvar::Map& map() { return *rig_->map; }
  // One frame of `dt` seconds: the engine's clocks and input, then the frame step.
  void frame(double dt = 1.0 / 30) {
    // The step has to come first: it makes the injected input and the new time current, and update
    // then works on them. A gesture's length is therefore set by the dt of the frames run while
    // the finger is down.
    plat::FrameLoop::step(dt);
    app().update();
  }
  // A tap: finger down, then up `hold` seconds later.
  void tap(plat::Vector2 p, double hold = 0.1) {
    // A tap costs two frames, one of 1/30 s for the touch and one of `hold` seconds that carries
    // the release. Tests that count frames, such as the toast countdown below, depend on this.
    plat::Input::injectFingerDown(0, p);
    frame();
    plat::Input::injectFingerUp(0, p);
    frame(hold);
  }
  // Declared before the rig and so destroyed after it: the folder with the preference file
  // outlasts the app.
  tvtest::ScratchDir dir_{"frameloop"};
  std::unique_ptr<Rig> rig_;
};

// Degrees of latitude for `metres` north along a meridian on the routing sphere.
double northDegrees(double metres) { return metres / 6371009.0 * 180.0 / M_PI; }

TEST_F(FrameLoop, ATouchEndRecordsAViewOnlyAfterAMoveOrAZoomChange) {
  // The cases sit on both sides of 2000 m and of the zoom limit, where a change of exactly 0.5 is
  // not yet enough. 2001 m north is 2001 / 6371009 * 180 / pi, about 0.0180 degrees, so the centre
  // goes from 45.5 to about 45.5180.
  const struct {
    const char* name;
    double metres;
    float zoomChange;
    bool recorded;
  } cases[] = {{"1999 m", 1999, 0, false}, {"2001 m", 2001, 0, true},
               {"zoom 0.75", 0, 0.75f, true}, {"zoom 0.5", 0, 0.5f, false}};
  for (const auto& c : cases) {
    app().views.clear();
    // Records the reference view at zoom 12 and latitude 45.5, so the list starts with one entry
    // and a recorded touch end makes it two.
    app().recordView();
    map().CenterWGS84({1.5, 45.5 + northDegrees(c.metres)});
    map().currentZoom = 12 + c.zoomChange;
    tap({300, 600});
    EXPECT_EQ(app().views.size(), c.recorded ? 2u : 1u) << c.name;
    // vpoint is the index of the view being shown and moves to the newest one on recording: 1 with
    // two views, 0 with one.
    EXPECT_EQ(app().vpoint, static_cast<int>(app().views.size()) - 1) << c.name;
    // The reference view of the next case is taken from the current centre and zoom, so both go
    // back to their start values.
    map().currentZoom = 12;
    map().CenterWGS84({1.5, 45.5});
  }
}

TEST_F(FrameLoop, TheThirtyFirstViewDropsTheOldestAndAViewIconPressRecordsNothing) {
  app().views.clear();
  // The centres lie 0.1 degrees apart, about 11 km and far beyond the 2000 m limit, so each tap
  // records a view. The 31 latitudes run from 40.0 to 43.0; with 30 kept, 40.0 drops out, 40.1
  // becomes the front and the newest has index 29.
  for (int i = 0; i < 31; ++i) {
    map().CenterWGS84({1.5, 40.0 + i * 0.1});
    tap({300, 600});
  }
  ASSERT_EQ(app().views.size(), 30u);
  EXPECT_NEAR(app().views.front().lat, 40.1f, 1e-4);
  EXPECT_EQ(app().vpoint, 29);
  // A view icon: its own touch end is swallowed and ends the frame, the next records nothing.
  app().viewFired = true;
  ma::justPressed = true;
  ma::toastCounter = 5;
  map().CenterWGS84({3.0, 45.5});
  // The first of the two frames counts the toast down from 5 to 4. The second carries the touch
  // end, clears justPressed and stops before the countdown, so 4 remains and viewFired is still
  // set for the next tap.
  tap({300, 600});
  EXPECT_FALSE(ma::justPressed);
  EXPECT_EQ(ma::toastCounter, 4) << "the frame that swallowed the touch end did not count the toast down";
  EXPECT_TRUE(app().viewFired);
  tap({300, 600});
  EXPECT_FALSE(app().viewFired);
  // The centre is now at 45.5, far from the last view, so without the icon press this tap would
  // have added a view. The newest one is still the 43.0 of the loop above.
  EXPECT_NEAR(app().views.back().lat, 43.0f, 1e-4) << "no view was recorded";
}

TEST_F(FrameLoop, TwoTapsCloserThanTwentyPixelsZoom) {
  // A double tap takes zoom 12 to 15, while zoom 13 goes down to 11, so 13 already belongs to the
  // upper side. The last two rows hold the taps close enough together but leave a toast or a pinch
  // counter running, and the zoom stays.
  const struct {
    const char* name;
    float dx, startZoom, zoom;
    int toast, pinch;
  } cases[] = {{"19 px below 13", 19, 12, 15, 0, 0}, {"19 px at 13", 19, 13, 11, 0, 0},
               {"20 px", 20, 12, 12, 0, 0},          {"after a toast", 5, 12, 12, 50, 0},
               {"after a pinch", 5, 12, 12, 0, 25}};
  for (const auto& c : cases) {
    map().currentZoom = c.startZoom;
    map().Zoom(0);
    ma::toastCounter = c.toast;
    ma::justZoomed = c.pinch;
    // The two taps are written straight into the tap history instead of being made with touches,
    // so one frame is enough to evaluate them and no timing is involved.
    mh::tapCount = 2;
    mh::tap1 = {300, 600};
    // The second tap is off by dx on both axes. With 19 that is a straight-line distance of about
    // 26.9 pixels and still a double tap, so the limit of 20 applies to each axis and not to the
    // distance.
    mh::tap2 = {300 + c.dx, 600 - c.dx};
    frame();
    EXPECT_FLOAT_EQ(map().currentZoom, c.zoom) << c.name;
  }
}

TEST_F(FrameLoop, AStillFingerHoldsHelpModeAndOffersPinsOutsideTheOptionsBar) {
  // The app asks this callback whether a pin may be offered. It agrees throughout, so a case
  // without a pin is refused by the frame step's own conditions.
  ma::up.isPin = [] { return true; };
  const struct {
    const char* name;
    plat::Vector2 at;
    bool options, move;
    double hold;
    bool help, pin;
  } cases[] = {{"above the bar", {300, 600}, false, false, 0.6, true, true},
               {"inside the open options bar", {300, 150}, true, false, 0.6, true, false},
               {"above the open options bar", {300, 250}, true, false, 0.6, true, true},
               {"at the bottom edge", {300, 10}, false, false, 0.6, false, false},
               {"too short", {300, 600}, false, false, 0.4, false, false},
               {"moving", {300, 600}, false, true, 0.6, false, false}};
  for (const auto& c : cases) {
    ma::pinFired = ma::help = ma::isPin = false;
    ma::se.showOptionsWindow = c.options;
    plat::Input::injectFingerDown(0, c.at);
    frame();
    if (c.move) {
      // A single move of 5 pixels is enough to spoil the long press, although the finger then
      // rests for another 0.6 s.
      plat::Input::injectFingerMove(0, {c.at.x + 5, c.at.y});
      frame(0.05);
    }
    // The time since the touch frame ends at 0.6 + 1/30, about 0.63 s, for a long press and at 0.4
    // + 1/30, about 0.43 s, for the short case, one on each side of the limit.
    frame(c.hold);
    frame();
    EXPECT_EQ(ma::help, c.help) << c.name;
    EXPECT_EQ(ma::pinFired, c.pin) << c.name;
    EXPECT_EQ(ma::isPin, c.pin) << c.name;
    // Held on well past the long press: the touch does not start timing again.
    if (c.help) {
      frame(0.7);
      frame();
    }
    // The release is the press of the control under the finger: help mode stays for
    // it, and goes when the next touch begins.
    plat::Input::injectFingerUp(0, c.at);
    frame();
    EXPECT_EQ(ma::help, c.help) << c.name << ": the release";
    // Help mode has to end when a touch begins, not when one ends; otherwise the release of the
    // long press would clear it before the control under the finger could use it.
    plat::Input::injectFingerDown(0, c.at);
    frame();
    EXPECT_FALSE(ma::help) << c.name << ": the next touch";
    plat::Input::injectFingerUp(0, c.at);
    frame();
    ma::se.showOptionsWindow = false;
  }
}

TEST_F(FrameLoop, TheRouteMeshIsSwappedOnceWhenTheLevelChanges) {
  ma::roadActive = true;
  // The five objects stand for the route's levels of detail. The higher the index, the lower the
  // zoom at which it is expected: 4 up to zoom 9, 3 at 10, 2 at 13 and 1 at 15.
  for (int i = 0; i < 5; ++i) intro::nr.push_back(plat::SceneObject::create("nr" + std::to_string(i))->handle());
  auto shown = [] {
    std::vector<int> on;
    for (int i = 0; i < 5; ++i)
      if (intro::nr[static_cast<size_t>(i)]->activeSelf()) on.push_back(i);
    return on;
  };
  const struct {
    float zoom;
    std::vector<int> on;
  } cases[] = {{8, {4}}, {9, {4}}, {10, {3}}, {13, {2}}, {15, {1}}};
  for (const auto& c : cases) {
    map().currentZoom = c.zoom;
    map().Zoom(0);
    frame();
    EXPECT_EQ(shown(), c.on) << c.zoom;
  }
  // Same level next frame: nothing is switched again.
  intro::nr[2]->setActive(true);
  frame();
  EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
}

TEST_F(FrameLoop, RotatingResetsTheScreenScaleToTheOrientationsBase) {
  app().tileDensity = 1.6f;
  ma::screenProportion = 1.5f;
  plat::Screen::setSize(720, 1280);
  // The first frame must not take the new size for a rotation, so the remembered orientation is
  // set to the current one.
  app().oldOrientation = plat::Screen::orientation();
  frame();
  // A scale that neither orientation has as its base. After turning to landscape it must be the
  // tile density, 1.6, and after turning back to portrait 1.6 * 1.5 = 2.4.
  map().screenScale = 3;
  plat::Screen::setSize(1280, 720);
  frame();
  EXPECT_FLOAT_EQ(map().screenScale, 1.6f);
  plat::Screen::setSize(720, 1280);
  frame();
  EXPECT_FLOAT_EQ(map().screenScale, 1.6f * 1.5f);
}

TEST_F(FrameLoop, AStuckProgressDialogIsHiddenUnlessARouteIsComputed) {
  const struct {
    const char* name;
    bool dor;
    double age;
    bool hidden;
  } cases[] = {{"16 s", false, 16, true}, {"14 s", false, 14, false}, {"16 s while routing", true, 16, false}};
  for (const auto& c : cases) {
    // The history keeps growing over the cases, so a new toast is recognised by its length as well
    // as by its text.
    const size_t toastsBefore = plat::native::Dialogs::instance().toastHistory().size();
    ma::toastCounter = 0;
    ma::flickrFired = true;
    gui1Progress::showProgress("", "");
    mr::dor = c.dor;
    // Ages the dialog without running frames. The limit lies between 14 and 16 s, and a route
    // being computed (dor) suspends it.
    plat::Time::advanceVirtualRealtime(c.age);
    frame();
    EXPECT_EQ(!gui1Progress::prFired, c.hidden) << c.name;
    EXPECT_EQ(!ma::flickrFired, c.hidden) << c.name;
    const auto& toasts = plat::native::Dialogs::instance().toastHistory();
    EXPECT_EQ(toasts.size() > toastsBefore && toasts.back() == "...", c.hidden) << c.name;
    // In the two cases where the dialog stays, it is still open here and would carry over into the
    // next case.
    gui1Progress::hideProgress();
  }
  mr::dor = true;
  gui1Progress::hideProgress();
  EXPECT_FALSE(mr::dor) << "hiding the dialog ends the route request's hold on it";
}

TEST_F(FrameLoop, ARefusedPictureIsToldInAToastOncePerUseAndVisit) {
  // What has already been told is kept outside the state that resetNavigation clears, so this test
  // resets it before and after itself.
  notices::reset();
  auto& dialogs = plat::native::Dialogs::instance();
  auto toasts = [&] { return dialogs.toastHistory(); };
  // Two uses refused (the photo twice): two toasts, each once the one before it ran out.
  picturelimits::noteRefused(picturelimits::Use::Photo);
  picturelimits::noteRefused(picturelimits::Use::Tile);
  picturelimits::noteRefused(picturelimits::Use::Photo);
  // Two frames bring the count to 1 and no toast may appear yet. The third brings it to 0 and
  // shows the first notice.
  ma::toastCounter = 3;
  for (int i = 0; i < 2; ++i) frame();
  EXPECT_TRUE(toasts().empty()) << "a toast shown before the last one ran out";
  frame();
  EXPECT_EQ(toasts().size(), 1u);
  // Sixty frames are enough for the first toast to run out and the second to appear. The photo was
  // refused twice but is told once, and the order is that of the first refusals.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(toasts(), (std::vector<std::string>{"A photo could not be shown.", "A map tile could not be shown."}));
  // Told once in this visit; the next visit tells again.
  picturelimits::noteRefused(picturelimits::Use::Tile);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(toasts().size(), 2u);
  // A new visit forgets which uses were told. The same tile refusal that stayed silent a moment
  // ago now produces the third toast.
  notices::newVisit();
  picturelimits::noteRefused(picturelimits::Use::Tile);
  for (int i = 0; i < 60; ++i) frame();
  ASSERT_EQ(toasts().size(), 3u);
  EXPECT_EQ(toasts().back(), "A map tile could not be shown.");
  notices::reset();
}

// ---- GPS movement, heading, route following ----

class Gps : public FrameLoop {
 protected:
  // A fix change `seconds` after the last one.
  void fix(float lat, float lon, double seconds) {
    // The clock moves before the fix arrives, so the fix is `seconds` younger than the previous
    // one. gpsMovement is called directly and not through frame(), which would add its own time
    // and blur the speeds the tests compute.
    plat::Time::advanceVirtualRealtime(seconds);
    plat::Location::injectFix(lat, lon);
    plat::Location::step();
    app().gpsMovement();
  }
  void SetUp() override {
    // The base set-up has to run first, because it resets the flags; gpsON would be switched off
    // again if it were set before.
    FrameLoop::SetUp();
    plat::Location::reset();
    plat::Location::setEnabledByUser(true);
    // With no start delay, the single step after start is enough to bring the service up.
    plat::Location::setStartDelay(0);
    plat::Location::start(2, 1);
    plat::Location::step();
    ma::gpsON = true;
  }
};

TEST_F(Gps, TheFirstTwoFixesAddNoDistanceAndTheRingAveragesThreeSamples) {
  fix(45.5f, 1.5f, 1);
  fix(45.5001f, 1.5f, 1);
  EXPECT_EQ(mr::distTrav, 0) << "the first two fixes only set the last position";
  EXPECT_EQ(mr::trvcnt, 2);
  // One sample of 9 km/h and two empty slots average 3 km/h: the bearing stays.
  app().bearing = 123;
  // 9 km/h is 2.5 m/s, and the fix comes one second later. The speed ring then holds 9, 0 and 0
  // and averages 3 km/h, below the 4 km/h at which the bearing starts to follow. The travelled
  // distance is 2.5 m; the 11 m between the first two fixes are not in it.
  const float metres = 9 / 3.6f;
  fix(static_cast<float>(45.5001 + northDegrees(metres)), 1.5f, 1);
  // Fixes are passed as floats, whose steps near 45.5 are about 0.4 m on the ground, so speed and
  // distance are compared with a tolerance.
  EXPECT_NEAR(app().nvrg[0], 9, 0.2);
  EXPECT_EQ(app().nvrg[1], 0);
  EXPECT_NEAR(mr::travSpeed, 3, 0.1);
  EXPECT_NEAR(mr::distTrav, metres, 0.2);
  EXPECT_EQ(app().bearing, 123);
}

TEST_F(Gps, TwoFixesInTheSameInstantGiveNoSpeed) {
  fix(45.5f, 1.5f, 1);
  fix(45.5001f, 1.5f, 1);
  fix(45.5002f, 1.5f, 1);
  const float before = mr::travSpeed;
  // A jump of about 11 km in zero seconds: dividing by the elapsed time would give an infinite
  // speed, which would then stay in the average. The sample has to be left out and the speed kept.
  fix(45.6f, 1.5f, 0);
  EXPECT_TRUE(std::isfinite(mr::travSpeed));
  EXPECT_EQ(mr::travSpeed, before);
}

TEST_F(Gps, TheFirstMovementAboveSixKmhLocksOnceAndTheBearingFollowsAboveFour) {
  ma::up.getBearing = [](float olon, float olat, float tlon, float tlat) {
    return static_cast<float>(std::atan2(tlon - olon, tlat - olat) * 180 / M_PI);
  };
  ma::routeActive = true;
  fix(45.5f, 1.5f, 1);
  fix(45.5001f, 1.5f, 1);
  // 30 km/h eastwards: above 6 after the first sample.
  float lon = 1.5f;
  // A degree of longitude is shorter than one of latitude by the cosine of the latitude, so the
  // 8.33 m covered in a second at 30 km/h are divided by cos(45.5°), about 0.70. The first sample
  // already averages 30 / 3 = 10 km/h, above the 6 that lock the view.
  const float step = static_cast<float>(northDegrees(30 / 3.6) / std::cos(45.5 * M_PI / 180));
  lon += step;
  fix(45.5001f, lon, 1);
  EXPECT_GT(mr::travSpeed, 6);
  EXPECT_TRUE(ma::firstLock);
  EXPECT_TRUE(ma::isLocked);
  EXPECT_FLOAT_EQ(map().currentZoom, 16.79f);
  EXPECT_NEAR(app().bearing, 90, 1);
  // Moves the zoom away from the locked 16.79, so that a second lock would be visible. The next
  // fix raises the average to about 20 km/h and must still leave the zoom alone.
  map().currentZoom = 12;
  lon += step;
  fix(45.5001f, lon, 1);
  EXPECT_FLOAT_EQ(map().currentZoom, 12) << "the lock happens once per route";
}

TEST_F(Gps, AboveFourKmhTheArrowFollowsTheTravelBearing) {
  app().LocationArrow = plat::SceneObject::create("arrow")->handle();
  intro::hasCompass = true;
  ma::routeActive = true;
  app().bearing = 90;  // target -90: turns the negative way
  const struct {
    float speed;
    bool followsBearing;
  } cases[] = {{3, false}, {5, true}};
  for (const auto& c : cases) {
    // The arrow is turned by smoothing that carries a velocity over frames. Both the rotation and
    // yvel start from zero in each case, so the sign of the heading depends on that case's target
    // alone.
    app().LocationArrow->transform().setRotation(plat::Quaternion::identity());
    app().yvel = 0;
    mr::travSpeed = c.speed;
    plat::FrameLoop::step(0.1);
    app().headingArrow();
    // The compass reads 0 here, so its target is -180, reached the positive way.
    EXPECT_EQ(ma::heading < 0, c.followsBearing) << c.speed << " km/h, heading " << ma::heading;
  }
}

class Route : public Gps {
 protected:
  void SetUp() override {
    Gps::SetUp();
    ma::routeActive = true;
    // Six points with the indexes 0 to 5, each 0.01 degrees further north and east. The expected
    // segments, pages and latitudes below refer to these indexes.
    for (int i = 0; i < 6; ++i) mr::rNV3.push_back({i, 45.5 + i * 0.01, 1.5 + i * 0.01});
    plat::SceneObject* dm = plat::SceneObject::create("dm");
    ma::drmk = plat::handleOf(dm->addComponent<Tilvar::Marker>());
    // The mask selects layer 9, the layer pickMesh puts its quad on. If the two differ, the
    // projection finds nothing.
    app().mask3 = 1 << 9;
  }
  // A pick quad under the origin whose texture x is `x`, and the location marker on it.
  void pickMesh(float x) {
    // The quad and the location marker are made once per test. Later calls just exchange the
    // texture coordinates, so there are never two quads on top of each other.
    if (pick_) {
      pick_->setUV({{x, 0}, {x, 1}, {x, 1}, {x, 0}});
      return;
    }
    plat::SceneObject* go = plat::SceneObject::create("pick");
    go->setLayer(9);
    auto mesh = plat::makeAsset<plat::Mesh>("pick");
    // A square of 10 by 10 around the origin, with its corners ordered so that the surface faces
    // up to the marker 0.1 above it. All four corners carry the same texture x, so the value read
    // does not depend on where the quad is hit.
    mesh->setVertices({{5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {-5, 0, 5}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    mesh->setUV({{x, 0}, {x, 1}, {x, 1}, {x, 0}});
    pick_ = mesh;
    go->addComponent<plat::MeshCollider>()->setSharedMesh(mesh);
    plat::SceneObject* lmGo = plat::SceneObject::create("location");
    Tilvar::LM* lm = map().SetLM<Tilvar::LM>(lmGo);
    lm->sceneObject().setActive(true);
    lm->transform().setPosition({0, 0.1f, 0});
  }
  // Holds the argument of the last getPropDist call; -1 means that it was not called, which a
  // segment of 0 could not express.
  int pageCalls = -1;
  plat::Handle<plat::Mesh> pick_;
};

TEST_F(Route, TheProjectionRunsAtZeroAndFifteenAfterAMove) {
  pickMesh(3);
  ma::up.getPropDist = [this](int k) { pageCalls = k; };
  // Both conditions are needed: the counter at 0 or 15 and a movement since the last time. Counter
  // 7 and the unmoved case leave the segment at 0 and make no distance call.
  const struct {
    int counter;
    bool moved, projects;
  } cases[] = {{0, true, true}, {15, true, true}, {7, true, false}, {0, false, false}};
  for (const auto& c : cases) {
    ma::navSegment = 0;
    pageCalls = -1;
    app().distCounter = c.counter;
    ma::moving3 = c.moved;
    app().routeFollow();
    EXPECT_EQ(ma::navSegment, c.projects ? 3 : 0) << c.counter;
    EXPECT_EQ(pageCalls, c.projects ? 3 : -1) << c.counter;
    if (c.projects) {
      EXPECT_TRUE(ma::navON);
      // The page is one below the segment: segment 3 belongs to page 2.
      EXPECT_EQ(smFields::currentValue2, 2);
    }
  }
}

TEST_F(Route, AHitOutsideTheNavigationPointsSelectsNothing) {
  // Valid points are 0 to 5. The value 5.7 is cut down to 5 and gives page 4; rounding would give
  // 6, one past the end. Values of 6, 1e9 and -4 would index outside the list and must leave
  // segment and page at 0.
  const struct {
    float x;
    int segment, page;
  } cases[] = {{0, 0, 0}, {1e9f, 0, 0}, {-4, 0, 0}, {6, 0, 0}, {5.7f, 5, 4}};
  for (const auto& c : cases) {
    ma::navSegment = 0;
    smFields::currentValue2 = 0;
    mr::oldnvp = 0;
    pickMesh(c.x);
    pageCalls = -1;
    ma::up.getPropDist = [this](int k) { pageCalls = k; };
    app().distCounter = 0;
    ma::moving3 = true;
    app().routeFollow();
    EXPECT_EQ(ma::navSegment, c.segment) << c.x;
    EXPECT_EQ(smFields::currentValue2, c.page) << c.x;
    EXPECT_EQ(pageCalls, c.segment) << "the remaining distance is updated, hit or not; x " << c.x;
  }
}

TEST_F(Route, AfterTwoHundredMetresAndAMinuteOffTheRouteItIsComputedAgain) {
  plat::SceneObject* a = plat::SceneObject::create("a");
  plat::SceneObject* b = plat::SceneObject::create("b");
  ma::nvmak = plat::handleOf(a->addComponent<Tilvar::Marker>());
  ma::dmak = plat::handleOf(b->addComponent<Tilvar::Marker>());
  // Both limits must be passed, 200 m and 60 s: 199 m or 59 s alone keeps the old route. With a
  // custom drive the request goes to the drive-to-here marker and is not flagged as a
  // recalculation.
  const struct {
    const char* name;
    float travelled;
    double off;
    bool custom;
    Tilvar::Marker* target;
    bool recal;
  } cases[] = {{"to the destination", 201, 61, false, ma::nvmak.get(), true},
               {"to the drive-to-here marker", 201, 61, true, ma::dmak.get(), false},
               {"199 m", 199, 61, false, nullptr, false},
               {"59 s", 201, 59, false, nullptr, false}};
  for (const auto& c : cases) {
    // The drive-to-here case leaves nvmak pointing at the other marker, so each case starts again
    // from the first one.
    ma::nvmak = plat::handleOf(a->getComponent<Tilvar::Marker>());
    Tilvar::Marker* asked = nullptr;
    bool recal = false;
    ma::up.makeRoute = [&](Tilvar::Marker* m, bool r) {
      asked = m;
      recal = r;
    };
    mg::customDrive = c.custom;
    mr::distTrav = c.travelled;
    // navOut is the time at which the position left the route. It is stamped with the current time
    // and the clock is then moved on, which makes the time off the route equal to `off`. No pick
    // quad exists in this test, so the projection has nothing to hit.
    app().navOut = plat::Time::realtimeSinceStartup();
    plat::Time::advanceVirtualRealtime(c.off);
    app().distCounter = 0;
    ma::moving3 = true;
    // The return value tells the caller whether to go on with the frame's route work: false once a
    // new route has been asked for.
    const bool goesOn = app().routeFollow();
    EXPECT_EQ(asked, c.target) << c.name;
    EXPECT_EQ(recal, c.recal) << c.name;
    EXPECT_EQ(goesOn, c.target == nullptr) << c.name;
    if (c.target) EXPECT_EQ(ma::nvmak.get(), c.target) << c.name;
  }
}

TEST_F(Route, TheNavigationBarPagePutsTheMarkerOnTheNextPoint) {
  // The marker goes to the point after the page, at most to maxValue: page 3 gives point 4 at
  // latitude 45.54, page 0 gives point 1, and page 5 stays at point 5, the last in the list.
  const struct {
    int page, maxValue, point;
  } cases[] = {{3, 5, 4}, {5, 5, 5}, {0, 5, 1}};
  for (const auto& c : cases) {
    ma::gpsON = ma::loc = false;
    smFields::currentValue2 = c.page;
    smFields::maxValue = c.maxValue;
    // The bar is acted on when its page differs from the remembered one, so the memory is cleared
    // to a value that also differs from page 0.
    mr::oldnvp = -1;
    app().routeFollow();
    EXPECT_NEAR(ma::drmk->WGS84()[1], mr::rNV3[static_cast<size_t>(c.point)].lat, 1e-9) << c.page;
    EXPECT_NEAR(map().CenterWGS84()[1], mr::rNV3[static_cast<size_t>(c.point)].lat, 1e-6) << c.page;
    EXPECT_EQ(mr::oldnvp, c.page);
  }
}

// ---- Page mode ----

TEST_F(FrameLoop, ListThumbnailsStartOneEverySecondFrame) {
  std::vector<Tilvar::Marker*> asked;
  // With ma::bw at 40 the width asked for is 100.
  ma::up.retrieveThumb = [&](Tilvar::Marker* m, float width) {
    asked.push_back(m);
    EXPECT_FLOAT_EQ(width, 2.5f * ma::bw);
  };
  ma::bw = 40;
  ma::colist.clear();
  for (int i = 0; i < 3; ++i)
    ma::colist.push_back(plat::handleOf(plat::SceneObject::create("row")->addComponent<Tilvar::Marker>()));
  ma::doColist = true;
  ma::colcc = ma::colCount = 0;
  ma::se.showWindow = true;
  std::vector<size_t> perFrame;
  for (int f = 0; f < 7; ++f) {
    frame();
    perFrame.push_back(asked.size());
  }
  // Requests go out in frames 1, 3 and 5. The list is then exhausted, and the remaining frames
  // must neither ask again nor run past its three rows.
  EXPECT_EQ(perFrame, (std::vector<size_t>{1, 1, 2, 2, 3, 3, 3}));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2], ma::colist[2].get());
  EXPECT_FALSE(ma::doColist);
}

TEST_F(FrameLoop, TheSearchPromptStartsTheSearchOrIsCancelled) {
  // A cancel outweighs a text that arrived with it, as the last row shows. An empty answer without
  // a cancel means that the prompt is still open, so searchFired has to stay set.
  const struct {
    const char* name;
    std::string answer;
    bool cancel, searched, stillOpen;
  } cases[] = {{"answered", "port", false, true, false},
               {"cancelled", "", true, false, false},
               {"still open", "", false, false, true},
               {"answer then cancel", "port", true, false, false}};
  for (const auto& c : cases) {
    int searches = 0;
    ma::up.startSearch = [&] { ++searches; };
    app().searchFired = true;
    NativeDialogListener::promptReturn = c.answer;
    NativeDialogListener::promptCancel = c.cancel;
    frame();
    EXPECT_EQ(searches, c.searched ? 1 : 0) << c.name;
    EXPECT_EQ(app().searchFired, c.stillOpen) << c.name;
    // A handled cancel must also be consumed. If promptCancel stayed set, it would cancel the next
    // prompt as soon as that opened.
    EXPECT_FALSE(NativeDialogListener::promptCancel && !c.stillOpen && !c.searched) << c.name;
  }
  // The dialog answers are statics that resetNavigation does not touch, so the test clears them
  // itself.
  NativeDialogListener::promptReturn.clear();
  NativeDialogListener::promptCancel = false;
}

TEST_F(FrameLoop, AnOnlinePhotoBatchNeverAsksForAnIndexAboveNine) {
  ma::se.showWindow = true;
  ma::ispoi = true;
  ma::internet = true;
  ma::flickrCount = 15;
  ma::texLength = 5;
  mh::flickrFull = false;
  std::vector<int> asked;
  int bound = 0;
  // This download counts the photo in flco but never reports the batch as complete, so the limit
  // has to come from the index itself. Over twenty frames it must stop at 9, with the bound of 10
  // being one past the last index.
  ma::up.getF = [&](int index, int b) {
    asked.push_back(index);
    bound = b;
    ++mg::flco;
  };
  app().flickrFired2 = true;
  // Together with flickrFired2 this plays the user's yes to the question whether to fetch the
  // online photos.
  NativeDialogListener::messageBoxReturned = lang::YES;
  for (int f = 0; f < 20; ++f) frame();
  EXPECT_EQ(asked, (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(bound, 10) << "15 online, 5 shown: 11 to fetch, at most 10";
  NativeDialogListener::messageBoxReturned.clear();
  ma::internet = false;
  ma::flickrFired = ma::flickrFired2 = ma::gettingFlickr = false;
}

TEST_F(FrameLoop, AnOnlinePhotoBatchEndsWithItsToastAndAFreshGallery) {
  struct Case {
    const char* name;
    int shown, listed;  // texLength, flickrCount
    std::vector<int> asked;
  } cases[] = {
      {"one photo shown", 1, 3, {1, 2}},
      {"two photos shown", 2, 3, {2}},
      {"more listed than the gallery holds", 5, 15, {5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The toast history runs on over the cases, so the test compares the count before and after a
    // batch.
    auto oks = [] {
      const auto toasts = plat::native::Dialogs::instance().toastHistory();
      return std::count(toasts.begin(), toasts.end(), "Flickr: ok");
    };
    const auto oksBefore = oks();
    ma::se.showWindow = true;
    ma::ispoi = true;
    ma::internet = true;
    ma::toastCounter = 0;
    ma::flickrCount = c.listed;
    ma::texLength = c.shown;
    ma::flickrFired = ma::gotFlickr = mh::flickrFull = false;
    std::vector<int> asked;
    int reloads = 0;
    // The download as the photo step makes it: the batch is complete with photo end - 1.
    ma::up.getF = [&](int index, int end) {
      asked.push_back(index);
      ++mg::flco;
      // The comma makes both assignments depend on the condition. For an end of 3 it is photo 2
      // that completes the batch, for an end of 10 photo 9.
      if (end == index + 1) ma::gotFlickr = true, ma::gettingFlickr = false;
    };
    ma::up.retrievePhotos = [&](int) { ++reloads; };
    app().flickrFired2 = true;
    NativeDialogListener::messageBoxReturned = lang::YES;
    for (int f = 0; f < 20; ++f) frame();
    EXPECT_EQ(asked, c.asked);
    // The gallery is reloaded once, after the whole batch and not after each photo.
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(ma::flickrFired);
    EXPECT_EQ(oks() - oksBefore, 1);
  }
  // The callbacks refer to variables of the loop body, which no longer exist here.
  ma::up.getF = nullptr;
  ma::up.retrievePhotos = nullptr;
  NativeDialogListener::messageBoxReturned.clear();
  ma::internet = false;
  ma::flickrFired = ma::flickrFired2 = ma::gettingFlickr = false;
}

// ---- The back chain ----

class BackChain : public FrameLoop {};

TEST_F(BackChain, EachPressClosesTheTopMostStateAndReturnsToItsOrigin) {
  plat::SceneObject* o = plat::SceneObject::create("point");
  const auto point = plat::handleOf(o->addComponent<Tilvar::Marker>());
  int fills = 0;
  // Each row sets a state on top of a clean reset and names what must hold after a single press.
  // Rows that set several flags check the order of the chain: just the topmost state may close,
  // and the ones beneath it stay.
  const struct {
    const char* name;
    std::function<void()> set;
    std::function<bool()> after;
  } cases[] = {
      {"web view: nothing", [] { ma::showWebView = true; ma::showMainMenu = true; ma::menuLevel = 2; },
       [] { return ma::menuLevel == 2 && ma::showWebView; }},
      {"message overlay first", [this] { app().showMessage = true; ma::showMainMenu = true; ma::menuLevel = 2; },
       [this] { return !app().showMessage && ma::menuLevel == 2; }},
      {"menu level 2 to 1", [] { ma::showMainMenu = true; ma::menuLevel = 2; smFields::scrollPosition.y = 9; ma::scroll2 = 4; },
       [] { return ma::menuLevel == 1 && smFields::scrollPosition.y == 4; }},
      {"menu level 1 to 0", [] { ma::showMainMenu = true; ma::menuLevel = 1; ma::scroll1 = 7; },
       [] { return ma::menuLevel == 0 && smFields::scrollPosition.y == 7; }},
      {"fromList back to its page", [&] { app().showMap(); ma::fromList = point; },
       [&] { return ma::mak == point && !ma::fromList && ma::se.showWindow && !ma::mapON; }},
      {"map to the main menu", [this] { app().showMap(); },
       [] { return ma::showMainMenu && ma::se.showWindow && ma::menuLevel == 0 && !ma::mapON; }},
      {"route stops first", [this] { app().showMap(); ma::routeActive = true; ma::loc = ma::isLocked = true; },
       [] { return ma::mapON && !ma::loc && !ma::isLocked; }},
      {"district list", [] { ma::se.showWindow = true; ma::showDistrictList = ma::showPrefecturetList = true; },
       [] { return !ma::showDistrictList && ma::showPrefecturetList; }},
      {"prefecture list", [] { ma::se.showWindow = true; ma::showPrefecturetList = ma::showProvinceList = true; },
       [] { return !ma::showPrefecturetList && ma::showProvinceList; }},
      {"province list", [] { ma::se.showWindow = true; ma::showProvinceList = true; },
       [] { return !ma::showProvinceList && ma::se.showWindow; }},
      {"partial list to the whole list", [&] { ma::listIsPartial = true; ma::up.fillList = [&](bool, const std::string&) { ++fills; }; },
       [&] { return !ma::listIsPartial && fills == 1; }},
      {"the drive-me state also on a page", [] { ma::se.showWindow = ma::ispoi = true; ma::comesFromDriveMe = true; },
       [] { return !ma::comesFromDriveMe && ma::se.showWindow && ma::ispoi; }},
      {"a press no row takes keeps the scroll position",
       [] { ma::se.showWindow = ma::isNearBy = true; smFields::scrollPosition.y = 120; },
       [] { return smFields::scrollPosition.y == 120 && ma::se.showWindow && !ma::mapON; }},
      {"partial list from a sub-menu stays", [&] { fills = 0; ma::listIsPartial = ma::comesFromSubMenu = true; ma::se.showWindow = true; ma::showList = true; },
       [&] { return ma::listIsPartial && fills == 0; }},
  };
  for (const auto& c : cases) {
    resetNavigation();
    c.set();
    app().checkEscape();
    EXPECT_TRUE(c.after()) << c.name;
    // None of these states is the top of the menu, so a press may not leave the scene.
    EXPECT_FALSE(app().leftScene) << c.name;
  }
}

TEST_F(BackChain, AtTheTopMenuLevelTheSceneIsLeftWithTheSettingsSaved) {
  ma::showMainMenu = true;
  ma::menuLevel = 0;
  ma::se.showWindow = true;
  // Confirms that nothing has saved the settings before, so the key found below must come from
  // this press.
  ASSERT_FALSE(plat::Prefs::hasKey("views"));
  app().checkEscape();
  EXPECT_TRUE(app().leftScene);
  EXPECT_TRUE(plat::Prefs::hasKey("views"));
}

TEST_F(BackChain, ReturningToADistanceSortedListSortsItAgain) {
  std::vector<Tilvar::Marker*> ms;
  for (int i = 0; i < 3; ++i) {
    plat::SceneObject* o = plat::SceneObject::create("m" + std::to_string(i));
    Tilvar::Marker* m = o->addComponent<Tilvar::Marker>();
    m->uid = i;
    ms.push_back(m);
  }
  const float km[] = {5, 1, 3};
  // List state 2 is sorted by distance again: with 5, 1 and 3 km for the ids 0, 1 and 2, nearest
  // first gives 1, 2, 0 and farthest first 0, 2, 1. List state 1 keeps the order it had.
  const struct {
    int listState;
    bool nearest;
    std::vector<int> order;
  } cases[] = {{2, true, {1, 2, 0}}, {2, false, {0, 2, 1}}, {1, true, {0, 1, 2}}};
  for (const auto& c : cases) {
    resetNavigation();
    // The reset has emptied the list, so it is filled again in id order; otherwise a case could
    // inherit the order sorted by the one before.
    for (auto* m : ms) ma::mark.push_back(plat::handleOf(m));
    // The distance comes back through the static ma::dist and not as a return value, so the sort
    // has to read it after each call, before the next marker overwrites it.
    ma::up.getDistSmall = [&](const Tilvar::Marker& m) { ma::dist = km[m.uid]; };
    ma::listState = c.listState;
    ma::sortDistance = c.nearest;
    ma::comesFromSubMenu = ma::comesFromMainMenu = true;
    ma::se.showWindow = true;
    ma::ispoi = true;
    app().checkEscape();  // a point page of a category list: back to the list
    std::vector<int> order;
    for (const auto& h : ma::mark) order.push_back(h->uid);
    EXPECT_EQ(order, c.order) << c.listState << c.nearest;
    EXPECT_TRUE(ma::showList);
    EXPECT_FLOAT_EQ(ms[0]->distance, 5);
  }
}

TEST_F(BackChain, AThousandPressesEndInTheStartScene) {
  // Together with disMap this makes the first frame open the map, which is where the presses
  // start.
  ma::opensOnMap = true;
  app().disMap = true;
  frame();
  ASSERT_TRUE(ma::mapON);
  int presses = 0;
  // The bound ends the test if the chain runs in a circle, for example from the map to the menu
  // and back.
  while (!app().leftScene && presses < 1000) {
    plat::Input::injectKeyDown(plat::KeyCode::Escape);
    frame();
    // The key has to come up between presses, since a key that is held down is not a new press.
    plat::Input::injectKeyUp(plat::KeyCode::Escape);
    frame();
    ++presses;
  }
  EXPECT_TRUE(app().leftScene);
  EXPECT_EQ(presses, 2) << "map, then the main menu, then the start scene";
}


// ---- The hidden corner hold of the main menu ----

// Brings the location service to `s`, with the device setting `allowed` afterwards.
void serviceTo(plat::LocationStatus s, bool allowed) {
  // Starting from a reset service, only the requested state is built up; for Stopped nothing more
  // is needed.
  plat::Location::reset();
  plat::Location::setStartDelay(0);
  if (s == plat::LocationStatus::Running) {
    plat::Location::setEnabledByUser(true);
    plat::Location::injectFix(45.5, 1.5);
    plat::Location::start(10, 10);
    plat::Location::step();
  } else if (s == plat::LocationStatus::Failed) {
    plat::Location::setEnabledByUser(true);
    // The failure switch is set for this one start and taken back below, so that a start made
    // later by the code under test is not made to fail as well.
    plat::Location::setFailOnStart(true);
    plat::Location::start(10, 10);
    plat::Location::step();
    plat::Location::setFailOnStart(false);
  }
  // The device setting goes in last because the start above is made with it switched on. This way
  // a service state can be combined with either setting.
  plat::Location::setEnabledByUser(allowed);
  // A failed ASSERT leaves just this helper. The calling test runs on, with the failure recorded.
  ASSERT_EQ(plat::Location::status(), s);
}

TEST_F(FrameLoop, AFingerHeldStillInTheTopLeftCornerForFiveSecondsFetchesTheMessage) {
  plat::Screen::setSize(720, 1280);  // sh 1280: the corner is x <= 45, y > 1245 with ns 40
  // A loopback URL keeps the request on this machine. The test looks at which URL was requested
  // and not at a reply.
  const char* url = "http://127.0.0.1:9/corner-message";
  const struct {
    const char* name;
    // y counts from the bottom edge, so the top-left corner has a small x and a y close to 1280.
    plat::Vector2 at;
    double hold;
    bool gps, mainMenu, map, point, moving, second;
    bool fired;
  } cases[] = {
      {"in the corner, 5.1 s", {45, 1246}, 5.1, true, true, false, false, false, false, true},
      {"4.9 s", {45, 1246}, 4.9, true, true, false, false, false, false, false},
      {"one pixel right of the corner", {46, 1246}, 5.1, true, true, false, false, false, false, false},
      {"on the corner's lower line", {45, 1245}, 5.1, true, true, false, false, false, false, false},
      {"location service off", {10, 1270}, 5.1, false, true, false, false, false, false, false},
      {"main menu not shown", {10, 1270}, 5.1, true, false, false, false, false, false, false},
      {"map shown", {10, 1270}, 5.1, true, true, true, false, false, false, false},
      {"point page shown", {10, 1270}, 5.1, true, true, false, true, false, false, false},
      {"moving every frame", {10, 1270}, 5.1, true, true, false, false, true, false, false},
      {"a second finger restarts the timing", {10, 1270}, 5.1, true, true, false, false, false, true, false},
  };
  for (const auto& c : cases) {
    resetNavigation();
    ma::se.showWindow = true;
    app().ns = 40;
    app().message = url;
    app().mww = {};
    app().hinFired = false;
    app().newTouch2 = false;
    // A position far off the screen marks that no hold is running. A touch in the corner replaces
    // it with the finger's position.
    app().tmpvec2 = {10000, 10000};
    app().distCounter = 1;  // no location-service check during the hold
    // The check once per 31 frames keeps gpsON in step with the service.
    serviceTo(c.gps ? plat::LocationStatus::Running : plat::LocationStatus::Stopped, c.gps);
    ma::gpsON = c.gps;
    ma::showMainMenu = c.mainMenu;
    ma::mapON = c.map;
    ma::ispoi = c.point;
    plat::Input::injectFingerDown(0, c.at);
    frame();
    if (c.gps && c.mainMenu && !c.map && !c.point)
      EXPECT_EQ(app().tmpvec2, c.at) << c.name << ": the hold starts where the finger went down";
    // The hold in steps of 0.1 s, moving 3 px to and fro every step when `moving`.
    plat::Vector2 p = c.at;
    // Rounding matters, since 5.1 * 10 need not come out as exactly 51 and cutting it off could
    // lose a step. The holds are 51 and 49 steps of 0.1 s, one on each side of five seconds.
    const int steps = static_cast<int>(std::lround(c.hold * 10));
    for (int i = 0; i < steps; ++i) {
      // The second finger comes at step 25 of 51, so about 2.5 s lie before it and about 2.5 s
      // after it. Neither part reaches five seconds, though the first finger is down for longer
      // than that in total.
      if (c.second && i == steps / 2) {
        plat::Input::injectFingerDown(1, {300, 600});
        frame(0.1);
        plat::Input::injectFingerUp(1, {300, 600});
        continue;
      }
      if (c.moving) {
        // x swings between 10 and 13 and stays inside the corner, so it is the movement that
        // prevents the message and not a finger leaving the area.
        p.x += (i % 2 == 0) ? 3 : -3;
        plat::Input::injectFingerMove(0, p);
      }
      frame(0.1);
    }
    EXPECT_EQ(app().hinFired, c.fired) << c.name;
    EXPECT_EQ(app().mww.url() == url, c.fired) << c.name << ": the message is fetched again for display";
    plat::Input::injectFingerUp(0, p);
    frame();
    // Ends a request that may still be running before the next case replaces the request object.
    app().mww.abort();
  }
}

TEST_F(FrameLoop, ACornerTouchLiftedBeforeFiveSecondsIsForgotten) {
  plat::Screen::setSize(720, 1280);
  serviceTo(plat::LocationStatus::Running, true);
  ma::se.showWindow = ma::showMainMenu = ma::gpsON = true;
  app().ns = 40;
  app().message = "http://127.0.0.1:9/corner-message";
  app().distCounter = 1;
  plat::Input::injectFingerDown(0, {10, 1270});
  frame();
  // One long frame of four seconds, short of the five that are needed.
  frame(4);
  plat::Input::injectFingerUp(0, {10, 1270});
  frame();
  EXPECT_EQ(app().tmpvec2, (plat::Vector2{10000, 10000}));
  // A finger put down elsewhere afterwards and held does not fire for the corner.
  plat::Input::injectFingerDown(0, {300, 600});
  frame();
  // 5.5 s would be long enough if the corner's position or start time were still remembered from
  // the first touch.
  frame(5.5);
  frame();
  EXPECT_FALSE(app().hinFired);
  plat::Input::injectFingerUp(0, {300, 600});
  frame();
}

// ---- The location-service check ----

class GpsStatus : public FrameLoop {
 protected:
  void SetUp() override {
    FrameLoop::SetUp();
    plat::Location::reset();
    intro::enabledByUser = false;
    plat::SceneObject* lmGo = plat::SceneObject::create("location");
    // The check shows and hides the location marker, so the map needs one.
    map().SetLM<Tilvar::LM>(lmGo);
  }
};

TEST_F(GpsStatus, TheCheckSwitchesTheLocationAndItsMarkerOnAndOff) {
  using S = plat::LocationStatus;
  const struct {
    const char* name;
    S status;
    bool allowed, enabledBefore, markerBefore;
    bool gpsON, enabledAfter, markerAfter, useLocation;
    S statusAfter;
  } cases[] = {
      {"running, allowed, not yet on: switched on", S::Running, true, false, false, true, true, true, true, S::Running},
      {"stopped, allowed: started", S::Stopped, true, false, false, false, false, false, false, S::Initializing},
      {"stopped, not allowed: left", S::Stopped, false, false, false, false, false, false, false, S::Stopped},
      {"running, already on: left", S::Running, true, true, false, true, true, false, false, S::Running},
      {"failed with the marker shown: switched off", S::Failed, true, true, true, false, false, false, false, S::Failed},
      {"stopped with the marker shown: switched off", S::Stopped, false, true, true, false, false, false, false,
       S::Stopped},
      {"stopped, allowed, marker shown: started, marker off", S::Stopped, true, false, true, false, false, false,
       false, S::Initializing},
      {"running with the marker shown: kept", S::Running, true, true, true, true, true, true, false, S::Running},
  };
  for (const auto& c : cases) {
    serviceTo(c.status, c.allowed);
    intro::enabledByUser = c.enabledBefore;
    // Starts from the opposite of the expected value, so the check has to write gpsON in each case
    // and cannot pass by leaving it alone.
    ma::gpsON = !c.gpsON;
    map().ShowLM(c.markerBefore);
    app().gpsStatus();
    EXPECT_EQ(ma::gpsON, c.gpsON) << c.name;
    EXPECT_EQ(intro::enabledByUser, c.enabledAfter) << c.name;
    EXPECT_EQ(map().IsLMActive(), c.markerAfter) << c.name;
    EXPECT_EQ(map().UseLocation(), c.useLocation) << c.name;
    EXPECT_EQ(plat::Location::status(), c.statusAfter) << c.name;
    if (c.statusAfter == S::Initializing && c.status == S::Stopped) {
      // The service must be started with an accuracy of 2 and an update distance of 1, not with
      // the 10 and 10 that serviceTo uses.
      EXPECT_FLOAT_EQ(plat::Location::desiredAccuracy(), 2) << c.name;
      EXPECT_FLOAT_EQ(plat::Location::updateDistance(), 1) << c.name;
    }
    // The map is shared by the cases, and this switch would otherwise still be on when the next
    // one checks it.
    map().UseLocation(false);
  }
}

TEST_F(GpsStatus, TheCheckRunsOncePerThirtyOneFrames) {
  serviceTo(plat::LocationStatus::Running, true);
  app().distCounter = 0;
  std::vector<int> on;
  for (int f = 1; f <= 64; ++f) {
    // Cleared before each frame, so a true value afterwards shows that the check ran in that very
    // frame. From counter 0 it does so in frames 31 and 62; 64 frames cover both and show that
    // nothing comes directly after.
    ma::gpsON = false;
    frame();
    if (ma::gpsON) on.push_back(f);
  }
  EXPECT_EQ(on, (std::vector<int>{31, 62}));
}

// ---- The camera tilt ----

TEST(AngleMath, InterpolationAndSmoothingTakeTheShorterArc) {
  // The result continues from the start angle and is not wrapped into 0 to 360: from 350 to 10 the
  // shorter way is +20, so halfway is 360, and from 0 to 330 it is -30, so halfway is -15.
  // Fractions outside 0 to 1 are clamped, so 2 gives 30 and -1 gives 0.
  const struct {
    float a, b, t, lerped;
  } cases[] = {{0, 30, 0.5f, 15}, {0, -30, 0.2f, -6}, {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},
               {0, 330, 0.5f, -15}, {0, 30, 2, 30}, {0, 30, -1, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(plat::mathf::lerpAngle(c.a, c.b, c.t), c.lerped, 1e-4) << c.a << " to " << c.b << " at " << c.t;
  // Following 10 degrees from 350 goes up through 360, not down through 180.
  float v = 0, y = 350;
  // Ten seconds at a smoothing time of 0.6 s leave the angle practically at its goal, which is 370
  // rather than 10 because the angle is not wrapped. No single frame may turn back.
  for (int i = 0; i < 300; ++i) {
    const float next = plat::mathf::smoothDampAngle(y, 10, v, 0.6f, 1.0f / 30);
    ASSERT_GE(next, y) << "frame " << i;
    y = next;
  }
  EXPECT_NEAR(y, 370, 0.05);
}

class Tilt : public FrameLoop {
 protected:
  // The map's camera, looking straight down from above the origin, is the main camera.
  void SetUp() override {
    FrameLoop::SetUp();
    plat::SceneObject* go = plat::SceneObject::create("cam");
    app().mainCamera = plat::handleOf(go->addComponent<plat::Camera>());
    // Without this the first frame could take the orientation for a change and reset the screen
    // scale.
    app().oldOrientation = plat::Screen::orientation();
    frame();  // the map starts and the clocks run
    map().cam = app().mainCamera;
    map().screenScale = 1.6f;  // the map refresh places the camera at a real height
    level();
  }
  void level() {
    cam().setPositionAndRotation({0, 100, 0}, plat::Quaternion::euler(90, 0, 0));
  }
  plat::Transform& cam() { return app().mainCamera->transform(); }
  // Degrees between the camera's view and straight down.
  float tiltDegrees() {
    // Rounding can push the dot product slightly above 1, for which acos returns NaN, so it is
    // capped.
    const float c = plat::Vector3::dot(cam().forward().normalized(), {0, -1, 0});
    return static_cast<float>(std::acos(std::min(1.0f, c)) * 180 / M_PI);
  }
};

TEST_F(Tilt, TheCameraTurnsAboutTheOriginInHalfASecondAndComesBack) {
  const struct {
    const char* name;
    float from, destination;
    bool gyr, persp;
  } cases[] = {{"tilting", 0, 30, false, true}, {"levelling", 30, -30, false, false},
               {"tilting with the gyroscope mode", 0, 30, true, false}};
  for (const auto& c : cases) {
    level();
    // Turning the view direction by -90 degrees about the camera's up gives its sideways axis.
    // Rotating about that axis through the origin tilts the camera by `from` and keeps its
    // distance of 100.
    if (c.from != 0) cam().rotateAround({0, 0, 0}, plat::Quaternion::angleAxis(-90, cam().up()) * cam().forward(), c.from);
    ASSERT_NEAR(tiltDegrees(), c.from, 0.05) << c.name;
    app().gyr = c.gyr;
    app().persp = c.persp;
    ma::perspON = false;
    app().destinationAngle = c.destination;
    app().currentAngle = 0;
    // The turn is timed from this moment, so the animation frames below see 0.1, 0.2, 0.3 and 0.4
    // s of its half second.
    app().animationStartTime = plat::Time::time();
    // Frames of 0.1 s: the angle so far is the interpolation at the elapsed fraction.
    for (int i = 1; i <= 4; ++i) {
      // Cleared before each frame, so the turning itself has to report the movement.
      map().HasMoved(false);
      frame(0.1);
      // In the second frame 0.2 of 0.5 s have passed: 30 * 0.4 = 12 degrees when tilting, while
      // levelling from 30 has reached 30 - 12 = 18.
      const float expected = c.destination * (plat::Time::time() - app().animationStartTime) / 0.5f;
      EXPECT_NEAR(app().currentAngle, expected, 0.01) << c.name << " frame " << i;
      EXPECT_NEAR(tiltDegrees(), std::fabs(c.from + expected), 0.05) << c.name << " frame " << i;
      EXPECT_NEAR(plat::Vector3::distance(cam().position(), {0, 0, 0}), 100, 0.01) << c.name;
      EXPECT_TRUE(map().HasMoved()) << c.name;
      EXPECT_TRUE(ma::perspON) << c.name << ": the view counts as tilted while it turns";
    }
    // The frame after the half second lands exactly on the destination and settles.
    map().IsDirty(false);
    map().HasMoved(false);
    const size_t tasks = plat::Tasks::count();
    // The time is now 0.55 s, for which plain interpolation would give 33 degrees. The turn has to
    // stop at exactly 30, and both angles return to 0, which marks that no turn is pending.
    frame(0.15);
    EXPECT_NEAR(tiltDegrees(), std::fabs(c.from + c.destination), 0.05) << c.name;
    EXPECT_EQ(app().destinationAngle, 0) << c.name;
    EXPECT_EQ(app().currentAngle, 0) << c.name;
    EXPECT_TRUE(map().IsDirty()) << c.name;
    EXPECT_TRUE(map().HasMoved()) << c.name;
    EXPECT_EQ(plat::Tasks::count(), tasks + (c.gyr ? 0 : 1)) << c.name << ": the map refresh unless the gyroscope mode";
    // During the turn the view counts as tilted whatever the mode. Once settled it depends on the
    // mode, so levelling ends with perspON off.
    EXPECT_EQ(ma::perspON, c.gyr || c.persp) << c.name;
    // Settled: later frames turn the camera no further.
    for (int i = 0; i < 3; ++i) frame(0.1);  // the refresh runs out
    EXPECT_NEAR(tiltDegrees(), std::fabs(c.from + c.destination), 0.05) << c.name;
  }
}

TEST_F(Tilt, TiltingLooksTowardsTheTopOfTheScreen) {
  // The camera drops towards the bottom edge (south) and looks on towards the top
  // (north), the way a tilted map shows the road ahead.
  app().destinationAngle = 30;
  app().animationStartTime = plat::Time::time();
  // 0.7 s of frames, more than the half second the turn takes.
  for (int i = 0; i < 7; ++i) frame(0.1);
  // Turned by 30 degrees from a height of 100, the camera should end near z = -50 and y = 87, with
  // a forward z of about 0.5. The loose bounds test the direction; the angle is checked below.
  EXPECT_LT(cam().position().z, -1);
  EXPECT_GT(cam().forward().z, 0.1);
  EXPECT_NEAR(tiltDegrees(), 30, 0.05);
}

}  // namespace
