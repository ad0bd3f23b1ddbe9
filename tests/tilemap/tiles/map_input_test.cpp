// ctest-label: tiles
// The map's touch input: taps on markers, drags that move the map with the finger,
// the two-finger zoom, the bottom band and a covering page.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "support/map_rig.h"
#include "tilemap/map_input.h"
#include "state/ma_map_fields.h"
#include "state/ma_page_fields.h"
#include "state/ma_screen_fields.h"
#include "state/ma_service_fields.h"
#include "state/startup_state.h"

using Tilvar::Input::MapInput;
using plat::Input;
using plat::Vector2;

namespace {

constexpr int kTileLayer = 4;
constexpr int kMarkerLayer = 10;

// A map on a 720 x 1280 portrait screen at zoom 12, and the input callback run
// after each frame the way the map's GUI pass runs it.
class MapTouch : public ::testing::Test {
 protected:
  std::unique_ptr<maprig::Rig> rig;

  void SetUp() override {
    maMapMode::msk = kTileLayer;
    maMapMode::Tmask = 1 << kTileLayer;
    maMapMode::Mmask = 1 << kMarkerLayer;
    maWindowState::se = {};
    maMarkerCollections::lm.clear();
    maRouteState::ggorgeActive = maRouteState::routeActive = maWindowState::showWeather = false;
    maRouteState::nvf = 0;
    maPanelGeometry::optH = 0;
    maScreenMetrics::sh = 1280;
    maPanelGeometry::slideAllow = 1280;
    maWindowState::showTopLabel = false;
    maprig::Options o;
    o.aspect = 0;  // the screen's: 720 x 1280
    rig = std::make_unique<maprig::Rig>(o);
    maZoomState::hft = 1;  // markers keep their own size
    maZoomState::hftV = {1, 1, 1};
  }
  void TearDown() override {
    maMarkerCollections::lm.clear();
    maSelectedMarkers::mak.reset();
    introStartState::tempMaterial.reset();
    rig.reset();
    maprig::resetMapState();
  }

  // One frame, then the input callback.
  void frame(bool intercepted = false) {
    maprig::Rig::frame();
    MapInput::BasicTouchAndKeyboard(*rig->map, intercepted);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // A touch of `frames` frames (1/30 s each) from `from` to `to`, moving evenly.
  void touch(Vector2 from, Vector2 to, int frames) {
    Input::injectFingerDown(0, from);
    frame();
    for (int i = 1; i < frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
      Input::injectFingerMove(0, from + (to - from) * t);
      frame();
    }
    Input::injectFingerUp(0, to);
    frame();
  }

  // A tappable marker object at scene position (x, z), not placed by the map.
  Tilvar::Marker* marker(const std::string& name, float x, float z) {
    plat::SceneObject* go = plat::SceneObject::create(name);
    go->setLayer(kMarkerLayer);
    go->transform().setPosition({x, 0, z});
    auto* c = go->addComponent<plat::BoxCollider>();
    c->size = {0.2f, 0.2f, 0.2f};
    c->setEnabled(false);
    Tilvar::Marker* m = go->addComponent<Tilvar::Marker>();
    maMarkerCollections::lm.push_back(plat::handleOf(m));
    return m;
  }

  // Scene units per screen pixel on the map plane.
  double unitsPerPixel() const {
    const float h = rig->camObj->transform().position().y;
    return 2.0 * h * std::tan(rig->cam->fieldOfView * 0.5 * M_PI / 180.0) / 1280.0;
  }
  Vector2 screenOf(float x, float z) const {
    return {static_cast<float>(360 + x / unitsPerPixel()), static_cast<float>(640 + z / unitsPerPixel())};
  }
};

}  // namespace

TEST_F(MapTouch, AShortTouchOnAMarkerSelectsIt) {
  Tilvar::Marker* m = marker("pt42", 1.0f, 0.5f);
  touch(screenOf(1.0f, 0.5f), screenOf(1.0f, 0.5f), 9);  // 0.3 s
  EXPECT_EQ(MapInput::tapped, "pt42");
  EXPECT_TRUE(MapInput::singleTap);
  EXPECT_TRUE(maWindowState::showTopLabel);
  EXPECT_TRUE(maWindowState::checkdistOnce);
  EXPECT_EQ(MapInput::hitInfo1.sceneObject(), &m->sceneObject());
  EXPECT_FALSE(m->sceneObject().getComponent<plat::BoxCollider>()->enabled());  // off again

  // The screens highlight the selected marker, keeping its normal material; a short
  // touch beside it clears the selection and gives the material back.
  auto* r = m->sceneObject().addComponent<plat::MeshRenderer>();
  introStartState::tempMaterial = plat::makeAsset<plat::Material>();
  r->setMaterial(plat::makeAsset<plat::Material>());
  maSelectedMarkers::mak = plat::handleOf(m);
  touch(screenOf(-2, -2), screenOf(-2, -2), 9);
  EXPECT_EQ(MapInput::tapped, "");
  EXPECT_FALSE(MapInput::singleTap);
  EXPECT_FALSE(maWindowState::showTopLabel);
  EXPECT_EQ(r->material(), introStartState::tempMaterial);
}

TEST_F(MapTouch, AShortTouchThatMovedIsATapAtItsEnd) {
  marker("pt7", 0.3f, 0.3f);
  const Vector2 end = screenOf(0.3f, 0.3f);
  touch(end + Vector2{0, -200}, end, 9);
  EXPECT_EQ(MapInput::tapped, "pt7");
  EXPECT_TRUE(MapInput::singleTap);
}

TEST_F(MapTouch, ALongTouchSelectsNothing) {
  Tilvar::Marker* m = marker("pt9", 0, 0);
  touch(screenOf(0, 0), screenOf(0, 0), 9);
  ASSERT_TRUE(MapInput::singleTap);
  MapInput::hitInfo1 = {};
  touch(screenOf(0, 0), screenOf(0, 0), 21);  // 0.7 s on the marker
  EXPECT_FALSE(MapInput::singleTap);
  EXPECT_EQ(MapInput::tapped, "");
  EXPECT_FALSE(MapInput::hitInfo1.collider);  // no tap test ran
  EXPECT_FALSE(m->sceneObject().getComponent<plat::BoxCollider>()->enabled());
}

TEST_F(MapTouch, ADragMovesTheMapWithTheFinger) {
  const auto before = rig->map->CenterEPSG();
  // 100 px east, 200 px north, slowly (no tap). It starts off the screen's centre:
  // the point under the centre is the scene origin, which counts as no point.
  touch({300, 600}, {400, 800}, 21);
  const auto after = rig->map->CenterEPSG();
  // The ground under the finger follows it: the centre goes the other way.
  const double metresPerPixel = unitsPerPixel() / rig->map->RoundedScaleMultiplier();
  EXPECT_NEAR(after[0] - before[0], -100 * metresPerPixel, metresPerPixel);
  EXPECT_NEAR(after[1] - before[1], -200 * metresPerPixel, metresPerPixel);
  EXPECT_FALSE(MapInput::isMoving);  // the touch ended
  EXPECT_EQ(MapInput::tapped, "");
}

TEST_F(MapTouch, TwoFingersZoomByTheChangeOfTheirSpread) {
  const float z0 = rig->map->CurrentZoom();
  Input::injectFingerDown(0, {260, 640});
  Input::injectFingerDown(1, {460, 640});  // each 100 px from their centre
  frame();
  EXPECT_EQ(MapInput::zoomDir, 0);  // the first event only records the spread (20)
  EXPECT_TRUE(maZoomState::zoomin);
  EXPECT_EQ(maZoomState::justZoomed, 25);
  Input::injectFingerMove(0, {230, 640});
  Input::injectFingerMove(1, {490, 640});  // 130 px: spread 26
  frame();
  EXPECT_FLOAT_EQ(MapInput::zoomDir, 6);
  EXPECT_NEAR(rig->map->CurrentZoom(), z0 + 6.0f / 30.0f, 0.006);
  EXPECT_FALSE(MapInput::isZooming);  // lowered before the call returns

  // The second finger lifts while the first stays: the map is refreshed.
  rig->map->IsDirty(false);
  Input::injectFingerUp(1, {490, 640});
  frame();
  EXPECT_FALSE(maZoomState::zoomin);
  EXPECT_TRUE(rig->map->IsDirty());
  EXPECT_EQ(MapInput::zoomDir, 0);
}

TEST_F(MapTouch, FingersInTheBottomBandDoNotMoveTheMap) {
  maRouteState::routeActive = true;
  maRouteState::nvf = 100;
  maPanelGeometry::slideAllow = 1180;
  const auto before = rig->map->CenterEPSG();
  Input::injectFingerDown(0, {360, 60});
  frame();
  for (int i = 1; i <= 20; ++i) {
    Input::injectFingerMove(0, {360.0f + 10 * i, 60});
    rig->map->IsDirty(false);
    frame();
    EXPECT_TRUE(rig->map->IsDirty());
  }
  Input::injectFingerUp(0, {560, 60});
  frame();
  EXPECT_EQ(rig->map->CenterEPSG(), before);

  // One finger above and one in the band: the centre is half the upper finger's
  // position (the band finger counts in the divisor), which sets the spread.
  Input::injectFingerDown(0, {400, 600});
  Input::injectFingerDown(1, {400, 50});
  frame();
  Input::injectFingerMove(0, {400, 700});
  frame();
  auto spread = [](Vector2 c, Vector2 a, Vector2 b) { return ((a - c).magnitude() + (b - c).magnitude()) / 10; };
  const float expected = spread({200, 350}, {400, 700}, {400, 50}) - spread({200, 300}, {400, 600}, {400, 50});
  EXPECT_NEAR(MapInput::zoomDir, expected, 1e-3);
}

TEST_F(MapTouch, NothingChangesUnderAPageOrAnInterceptedEvent) {
  Tilvar::Marker* m = marker("pt1", 0, 0);
  (void)m;
  const auto before = rig->map->CenterEPSG();
  maWindowState::se.showWindow = true;
  touch({360, 640}, {460, 840}, 21);
  touch(screenOf(0, 0), screenOf(0, 0), 9);
  EXPECT_EQ(rig->map->CenterEPSG(), before);
  EXPECT_EQ(MapInput::tapped, "");
  maWindowState::se.showWindow = false;

  Input::injectFingerDown(0, screenOf(0, 0));
  frame(true);
  Input::injectFingerUp(0, screenOf(0, 0));
  frame(true);
  EXPECT_EQ(MapInput::tapped, "");
  EXPECT_EQ(rig->map->CenterEPSG(), before);
}

TEST_F(MapTouch, ATapOnAShownBottomBarPicksNoMarker) {
  // The bars take the bottom 100 px of the 1280 px screen.
  maRouteState::nvf = 100;
  maPanelGeometry::slideAllow = 1180;
  const float z = static_cast<float>((50 - 640) * unitsPerPixel());  // 50 px above the bottom edge
  marker("low", 0, z);
  struct Case {
    const char* what;
    bool* bar;  // the bar shown, none for the bare map
    const char* expectTapped;
  };
  const Case cases[] = {
      {"walking-route bar", &maRouteState::ggorgeActive, ""},
      {"navigation bar", &maRouteState::routeActive, ""},
      {"weather bar", &maWindowState::showWeather, ""},
      {"no bar", nullptr, "low"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    maRouteState::ggorgeActive = maRouteState::routeActive = maWindowState::showWeather = false;
    if (c.bar) *c.bar = true;
    MapInput::hitInfo1 = {};
    maWindowState::showTopLabel = false;
    touch(screenOf(0, z), screenOf(0, z), 9);  // 0.3 s
    EXPECT_EQ(MapInput::tapped, c.expectTapped);
    EXPECT_EQ(MapInput::singleTap, c.bar == nullptr);
    EXPECT_EQ(maWindowState::showTopLabel, c.bar == nullptr);
    EXPECT_EQ(static_cast<bool>(MapInput::hitInfo1.collider), c.bar == nullptr);  // no ray on a bar
  }
  maRouteState::ggorgeActive = maRouteState::routeActive = maWindowState::showWeather = false;
}

TEST_F(MapTouch, AFingerOnTheMapJustAfterAToolbarPressStopsFollowingTheFix) {
  struct Case {
    const char* what;
    Vector2 at;         // where the finger goes down and moves
    bool intercepted;   // the GUI took the event
    bool page;          // a page covers the map
    bool stopsFollowing;
  };
  const Case cases[] = {
      {"a drag on the map", {300, 600}, false, false, true},
      {"a finger inside the bottom band", {360, 40}, false, false, false},
      {"an event the toolbar took", {300, 600}, true, false, false},
      {"a page over the map", {300, 600}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    maRouteState::routeActive = true;  // a band of 100 px at the bottom
    maRouteState::nvf = 100;
    maPanelGeometry::slideAllow = 1180;
    maWindowState::se.showWindow = c.page;
    rig->map->UpdateCenterWithLocation(true);
    maWindowState::justPressed = true;
    Input::injectFingerDown(0, c.at);
    frame(c.intercepted);
    Input::injectFingerMove(0, c.at + Vector2{40, 40});
    frame(c.intercepted);
    Input::injectFingerUp(0, c.at + Vector2{40, 40});
    frame(c.intercepted);
    EXPECT_EQ(rig->map->UpdateCenterWithLocation(), !c.stopsFollowing);
    EXPECT_EQ(maWindowState::justPressed, !c.stopsFollowing);
  }
  maWindowState::se.showWindow = false;
  maRouteState::routeActive = false;
  maWindowState::justPressed = false;
}
