// ctest-label: map
// The map core: tile-zoom rule, zoom limits, scales, camera, re-centring, GPS
// following, heading and object registries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/map_rig.h"
#include "platform/gui/event.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/input/input.h"
#include "tilemap/gh.h"
#include "state/ma_map_fields.h"
#include "state/ma_page_fields.h"

using maprig::Rig;
using Tilvar::Map;

namespace {

// One step of the tile-zoom rule. `from` and `startTile` are written straight into the map's
// fields, so the rule itself runs once for a case, on the way to `to`.
struct ZoomStep {
  float from;      // the zoom set first (through the rule from tile zoom 0)
  int startTile;   // the tile zoom forced before the step
  float to;
  int expectTile;
};

}  // namespace

// Pins the band in which the tile zoom holds still: from tile zoom n it stays while the new zoom
// is less than 0.8 above n and no more than about 0.2 below it. From 12, both 12.5 and 11.8 keep
// 12, while 11.79 drops to 11. The band stops the tiles from flipping back and forth around one
// threshold: 10.8 is reached as 11 from below and still counts as 11 from above.
TEST(MapCore, TileZoomHysteresis) {
  maprig::resetMapState();
  Map* map = Map::Instance();
  const ZoomStep cases[] = {
      {10, 10, 10.79f, 10}, {10, 10, 10.8f, 11},   // upward step at n + 0.8
      {11, 11, 10.8f, 11},  {11, 11, 10.79f, 10},  // 10.8 - 11 is just above -0.2
      {10, 10, 12.3f, 13},                         // a jump upward: ceil
      {13, 13, 12.3f, 12},                         // and downward: floor
      {12, 12, 12.5f, 12},  {12, 12, 11.8f, 12},  {12, 12, 11.79f, 11},
  };
  for (const auto& c : cases) {
    map->currentZoom = c.from;
    map->roundedZoom = c.startTile;
    map->CurrentZoom(c.to);
    EXPECT_EQ(map->RoundedZoom(), c.expectTile) << c.startTile << " -> " << c.to;
    EXPECT_EQ(map->CurrentZoom(), c.to);
  }
}

TEST(MapCore, CreationTakesTheStartZoomThroughTheRule) {
  maprig::resetMapState();
  // Set between the reset and Instance(), because the map reads its start zoom when it is created.
  maMapMode::stZoom = 12.3f;
  Map* map = Map::Instance();
  EXPECT_EQ(map->RoundedZoom(), 13);  // from tile zoom 0 any value >= 0.8 gives ceil
  // A zero step keeps the zoom but runs the rule again, now from tile zoom 13: 12.3 lies 0.7 below
  // it, so the result is floor, 12.
  map->Zoom(0);
  EXPECT_EQ(map->RoundedZoom(), 12);
  EXPECT_FLOAT_EQ(map->CurrentZoom(), 12.3f);
}

// The limits here are 7 and 18.79. Values beyond them are pulled to the nearer limit whichever way
// they come in, by a zoom step or by a centring call.
TEST(MapCore, ZoomsOutsideTheLimitsAreClamped) {
  Rig rig;
  Map* map = rig.map;
  map->currentZoom = 18.7f;
  map->Zoom(30);  // 18.7 + 1 level: clamped to 18.79
  EXPECT_FLOAT_EQ(map->CurrentZoom(), 18.79f);
  EXPECT_EQ(map->RoundedZoom(), 18);  // never above floor(maxZoom)
  // The arguments are latitude, longitude, zoom, whereas the position arrays of the map hold
  // longitude first.
  map->centerOnCustomLocation1(43.74f, 7.42f, 25);
  EXPECT_FLOAT_EQ(map->CurrentZoom(), 18.79f);
  map->centerOnCustomLocation1(43.74f, 7.42f, 2);
  EXPECT_FLOAT_EQ(map->CurrentZoom(), 7);
  // NaN has no nearer limit, so it is ignored and the zoom stays at 7 from the step before.
  map->CurrentZoom(NAN);
  EXPECT_FLOAT_EQ(map->CurrentZoom(), 7);
  // A jump from 7 to the top of the range: ceil(18.79) would be 19.
  map->CurrentZoom(18.79f);
  EXPECT_EQ(map->RoundedZoom(), 18);
}

// The setters clamp and do not reject. The order of the calls matters, as each limit is held
// against the other one's current value: after MaxZoom(9), a minimum of 12 becomes 9, and with
// both at 9 a maximum of 8 becomes 9 too.
TEST(MapCore, ZoomLimitsStayInsideTheControllersLimits) {
  maprig::resetMapState();
  Map* map = Map::Instance();
  map->MinZoom(3);
  EXPECT_FLOAT_EQ(map->MinZoom(), 7);
  map->MaxZoom(25);
  EXPECT_FLOAT_EQ(map->MaxZoom(), 18.79f);
  map->MaxZoom(9);
  map->MinZoom(12);
  EXPECT_FLOAT_EQ(map->MinZoom(), 9);  // never above maxZoom
  map->MaxZoom(8);
  EXPECT_FLOAT_EQ(map->MaxZoom(), 9);  // never below minZoom
}

// The multipliers turn projected metres into scene units and stay the same at every zoom, so 1000
// m is always about 0.5536 units. What changes is the half map scale, which halves with each zoom
// level.
TEST(MapCore, ScalesDoNotChangeWithTheZoom) {
  maprig::resetMapState();
  Map* map = Map::Instance();
  for (float z : {7.0f, 10.4f, 12.0f, 14.0f, 18.79f}) {
    map->CurrentZoom(z);
    EXPECT_NEAR(map->ScaleMultiplier(), 0.0005536417f, 1e-9f) << z;
    EXPECT_NEAR(map->RoundedScaleMultiplier(), 0.0005536417f, 1e-9f) << z;
    EXPECT_FLOAT_EQ(map->HalfMapScale(), Tilvar::GH::OsmZoomLevelToMapScale(z, 0, 256, 72) / 20000.0f);
    // Uses the tile zoom, not the exact one. The jump from 7 to 10.4 lands on tile zoom 11, so the
    // expected value there is 22187.2 / 2048, about 10.83.
    EXPECT_NEAR(map->RoundedHalfMapScale(), 22187.2f / std::exp2f(static_cast<float>(map->RoundedZoom())), 1e-3f);
  }
}

TEST(MapCore, ZoomRoundsToTwoDecimalsAndPlacesTheCamera) {
  maprig::Options o;
  // A factor other than 1, so that a camera height computed without the screen scale would fail
  // the test.
  o.screenScale = 1.6f;
  Rig rig(o);
  Map* map = rig.map;
  map->currentZoom = 12.123456f;
  map->Zoom(0);
  EXPECT_EQ(map->CurrentZoom(), 12.12f);
  // The height is the half map scale of the rounded zoom times the screen scale, about 7.98 units
  // for 12.12 and 1.6.
  const float h = Tilvar::GH::OsmZoomLevelToMapScale(12.12f, 0, 256, 72) / 20000.0f * 1.6f;
  EXPECT_FLOAT_EQ(rig.camObj->transform().position().y, h);
  EXPECT_NEAR(rig.camObj->transform().position().x, 0, 1e-6);
  EXPECT_NEAR(rig.camObj->transform().position().z, 0, 1e-6);
  // Zooming in while two fingers spread does not mark the map dirty.
  map->IsDirty(false);
  maZoomState::zoomin = true;
  map->Zoom(1);
  EXPECT_FALSE(map->IsDirty());
  // The spreading flag is still set here, so it is the direction of the step that makes the map
  // dirty again.
  map->Zoom(-1);
  EXPECT_TRUE(map->IsDirty());
}

// A new centre first moves the map object alone; the next frame's refresh puts that object back at
// the origin and passes the shift to every marker and node. The risk is a shift applied twice or
// not at all, which depends on whether an object hangs under the map and so has already moved with
// it.
TEST(MapCore, RecentringMovesEverythingOnceThroughTheRefresh) {
  Rig rig;
  Map* map = rig.map;
  Rig::frame();  // settle: the map object back at the origin
  ASSERT_EQ(map->transform().position(), plat::Vector3::zero());

  // A marker at the centre under the map object, one outside it, and a node.
  auto* under = map->CreateMarker<Tilvar::Marker>("under", map->CenterWGS84(),
                                                   plat::SceneObject::create("u", &map->transform()));
  // Has no parent, so the move of the map object does not carry it along; only the refresh can
  // shift it.
  auto* outside = map->CreateMarker<Tilvar::Marker>("outside", map->CenterWGS84(), plat::SceneObject::create("o"));
  auto* route = map->CreateRoute<Tilvar::Route>("route");
  auto* node = map->CreateNode<Tilvar::Node>("n0", map->CenterWGS84(), &route->sceneObject());
  Rig::frame();
  EXPECT_EQ(under->transform().position().x, 0);
  EXPECT_EQ(outside->transform().position().z, 0);

  const auto c = map->CenterEPSG();
  map->CenterEPSG({c[0] + 1000, c[1]});
  // Moving the centre 1000 m east moves the content west: -1000 times the scale multiplier
  // 0.0005536417.
  const float shift = -0.5536417f;
  EXPECT_NEAR(map->transform().position().x, shift, 1e-4);
  EXPECT_TRUE(map->IsDirty());
  Rig::frame();
  EXPECT_EQ(map->transform().position(), plat::Vector3::zero());
  // All three must show the same single shift, although the first had moved with its parent before
  // the refresh and the second had not.
  EXPECT_NEAR(under->transform().position().x, shift, 1e-4);
  EXPECT_NEAR(outside->transform().position().x, shift, 1e-4);
  EXPECT_NEAR(node->transform().position().x, shift, 1e-4);
  // Another frame with nothing dirty moves nothing.
  Rig::frame();
  EXPECT_NEAR(under->transform().position().x, shift, 1e-4);
  EXPECT_NEAR(outside->transform().position().x, shift, 1e-4);
  EXPECT_NEAR(node->transform().position().x, shift, 1e-4);
}

TEST(MapCore, MarkerEastOfTheCentreAtEveryZoom) {
  Rig rig;
  Map* map = rig.map;
  const auto c = map->CenterEPSG();
  // The start position does not matter, as the loop sets a new one before each check.
  auto* m = map->CreateMarker<Tilvar::Marker>("east", {0, 0}, plat::SceneObject::create("e"));
  for (float z : {7.0f, 9.5f, 12.0f, 14.0f, 16.3f, 18.79f}) {
    map->CurrentZoom(z);
    m->CoordinatesEPSG({c[0] + 1000, c[1]});
    EXPECT_NEAR(m->transform().position().x, 0.5536417f, 1e-5) << z;
    EXPECT_EQ(m->transform().position().z, 0) << z;  // a zero offset gives exactly 0
  }
  // The WGS 84 form of the same position places it alike.
  const auto w = m->WGS84();
  auto* m2 = map->CreateMarker<Tilvar::Marker>("east2", w, plat::SceneObject::create("e2"));
  EXPECT_NEAR(m2->transform().position().x, 0.5536417f, 1e-5);
}

// The size is the marker's own scale times the shared factor, 0.5 * 0.05 = 0.025. Three frames
// show that it is set afresh: multiplying the previous size again would give 0.00125 in the
// second.
TEST(MapCore, MarkersTakeTheirSizeEveryFrame) {
  Rig rig;
  maZoomState::hft = 0.05f;
  maZoomState::hftV = {0.05f, 0.05f, 0.05f};
  auto* m = rig.map->CreateMarker<Tilvar::Marker>("m", rig.map->CenterWGS84(), plat::SceneObject::create("m"));
  m->scale = 0.5f;
  for (int i = 0; i < 3; ++i) {
    Rig::frame();
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 0.025f);
    EXPECT_FLOAT_EQ(m->transform().localScale().z, 0.025f);
  }
}

// Removal works only for objects the map has registered. Others are refused with a status that
// names the argument, and both the object and the lists stay as they were.
TEST(MapCore, RemovingObjects) {
  Rig rig;
  Map* map = rig.map;
  auto* m = map->CreateMarker<Tilvar::Marker>("m", map->CenterWGS84(), plat::SceneObject::create("m"));
  plat::SceneObject* strayObj = plat::SceneObject::create("stray");
  // Attached by hand and not through CreateMarker, so the map's list does not hold it.
  auto* stray = strayObj->addComponent<Tilvar::Marker>();

  auto s = map->RemoveMarker(stray);
  EXPECT_EQ(s.kind, Tilvar::Status::Kind::OutOfRange);
  EXPECT_EQ(s.param, "m");
  EXPECT_FALSE(strayObj->isDestroyed());
  EXPECT_EQ(map->markers.size(), 1u);
  s = map->RemoveMarker(nullptr);
  EXPECT_EQ(s.kind, Tilvar::Status::Kind::NullArgument);
  EXPECT_EQ(s.param, "m");

  // The handle is taken while the marker still exists. After the removal the plain pointer must
  // not be used, but the handle can still be asked and tests false.
  auto mh = plat::handleOf(m);
  EXPECT_TRUE(map->RemoveMarker(m).ok());
  EXPECT_FALSE(mh);
  EXPECT_TRUE(map->markers.empty());

  auto* route = map->CreateRoute<Tilvar::Route>("route");
  EXPECT_EQ(route->transform().parent(), &rig.layer->transform());
  // Created with the route's scene object as parent, which ties both nodes to the route for the
  // removal below.
  auto* n0 = map->CreateNode<Tilvar::Node>("n0", map->CenterWGS84(), &route->sceneObject());
  auto* n1 = map->CreateNode<Tilvar::Node>("n1", map->CenterWGS84(), &route->sceneObject());
  auto n0h = plat::handleOf(n0), n1h = plat::handleOf(n1);
  plat::SceneObject* otherRouteObj = plat::SceneObject::create("other");
  s = map->RemoveRoute(otherRouteObj->addComponent<Tilvar::Route>());
  EXPECT_EQ(s.param, "r");
  EXPECT_EQ(s.kind, Tilvar::Status::Kind::OutOfRange);
  // Refusing an unknown route must not touch the nodes of the known one.
  EXPECT_EQ(map->nodes.size(), 2u);
  s = map->RemoveNode(otherRouteObj->addComponent<Tilvar::Node>());
  EXPECT_EQ(s.param, "n");

  // Removing a route takes its nodes with it, out of the scene and out of the node list.
  EXPECT_TRUE(map->RemoveRoute(route).ok());
  EXPECT_FALSE(n0h);
  EXPECT_FALSE(n1h);
  EXPECT_TRUE(map->routes.empty());
  EXPECT_TRUE(map->nodes.empty());
}

namespace {
// One location fix, latitude first, and whether the map may follow it.
struct FixCase {
  float lat, lon;
  bool usable;
};
}  // namespace

// A fix with NaN, a latitude beyond 90 or a longitude beyond 180 degrees must move neither the
// centre nor the location marker, while the rest of the frame's work goes on.
TEST(MapCore, BadFixesSkipOnlyTheLocationSteps) {
  Rig rig;
  Map* map = rig.map;
  maprig::startLocation(std::make_shared<maprig::SetFix>(43.74f, 7.42f));
  Rig::frame();
  // Sets the field directly, since the service is already running with the test's own fix;
  // UseLocation(true) would start it itself.
  map->useLocation = true;
  auto* lmObj = plat::SceneObject::create("arrow");
  auto* lm = map->SetLM<Tilvar::LM>(lmObj);
  EXPECT_TRUE(map->IsLMActive());
  EXPECT_EQ(lmObj->transform().parent(), &lm->transform());
  // Turns on following, without which the centre would stay put for the usable fix as well.
  map->CenterOnLocation();
  Rig::frame();

  const FixCase cases[] = {
      {NAN, 7.43f, false}, {43.75f, NAN, false}, {91, 7.43f, false},  {-90.5f, 7.43f, false},
      {43.75f, 181, false}, {43.75f, -180.5f, false}, {43.75f, 7.43f, true},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, so a refused fix is compared with the state just before it.
    const auto centre = map->CenterWGS84();
    const auto lmPos = lm->WGS84();
    // A fresh service whose first fix is the case's.
    maprig::startLocation(std::make_shared<maprig::SetFix>(c.lat, c.lon));
    map->IsDirty(true);  // a refresh is due whatever the fix
    Rig::frame();
    ASSERT_EQ(plat::Location::status(), plat::LocationStatus::Running);
    // A cleared flag proves that the refresh ran in the same frame, even when the fix was refused.
    EXPECT_FALSE(map->IsDirty()) << c.lat << "," << c.lon;
    if (c.usable) {
      // The fix is given in floats and the centre kept in doubles, so the comparison goes back to
      // float.
      EXPECT_FLOAT_EQ(static_cast<float>(map->CenterWGS84()[1]), c.lat);
      EXPECT_FLOAT_EQ(static_cast<float>(lm->WGS84()[0]), c.lon);
      // A followed fix leaves the counter at 2. While it is above zero, nodes place themselves
      // again in the frame, as the moved-node case further down uses.
      EXPECT_EQ(maZoomState::tranquilCounter, 2);
    } else {
      EXPECT_EQ(map->CenterWGS84(), centre) << c.lat << "," << c.lon;
      EXPECT_EQ(lm->WGS84(), lmPos) << c.lat << "," << c.lon;
    }
  }
}

// The camera turns by 360 minus the heading, so 270 gives 90 degrees, about the vertical through
// the centre.
TEST(MapCore, HeadingTurnsTheCameraAboutTheCentre) {
  Rig rig;
  Map* map = rig.map;
  map->CameraFollowsOrientation(true);
  maZoomState::heading = 270;  // a = 90
  Rig::frame();
  EXPECT_FLOAT_EQ(map->lastCameraOrientation, 90);
  // The camera still looks straight down; its up axis (the top of the screen) has
  // turned from north to east.
  const plat::Vector3 up = rig.camObj->transform().up();
  EXPECT_NEAR(up.x, 1, 1e-5);
  EXPECT_NEAR(up.z, 0, 1e-5);
  EXPECT_NEAR(rig.camObj->transform().forward().y, -1, 1e-5);
  // The turn is the difference from the last orientation. If the full 90 degrees were applied
  // again, the up axis would point south and its x would be 0.
  maZoomState::heading = 270;
  Rig::frame();  // no further turn for the same heading
  EXPECT_NEAR(rig.camObj->transform().up().x, 1, 1e-5);
}

TEST(MapCore, LocationUseStartsAndStopsTheService) {
  maprig::resetMapState();
  Map* map = Map::Instance();
  map->UseLocation(true);
  // Starting only begins the process: no frame has run yet, so the service cannot be in its
  // running state.
  EXPECT_EQ(plat::Location::status(), plat::LocationStatus::Initializing);
  EXPECT_EQ(plat::Location::desiredAccuracy(), 2);
  EXPECT_EQ(plat::Location::updateDistance(), 1);
  map->UseLocation(false);
  EXPECT_EQ(plat::Location::status(), plat::LocationStatus::Stopped);
}

// The GUI callback is asked first, and its answer is handed to the input callback, which can then
// leave a press alone that a control has taken.
TEST(MapCore, GuiCallbackVerdictReachesTheInput) {
  maprig::resetMapState();
  Map* map = Map::Instance();
  int guiCalls = 0;
  std::vector<bool> verdicts;
  // True on odd calls only. Of the three passes below, the first and third reach the input
  // callback, so it sees two true verdicts; the second pass uses up the false one.
  map->guiDelegate = [&](Map&) { return ++guiCalls % 2 == 1; };
  map->inputDelegate = [&](Map&, bool taken) { verdicts.push_back(taken); };
  map->GuiPass(true);  // GUI controls not shown, inputs off: nothing
  EXPECT_EQ(guiCalls, 0);
  EXPECT_TRUE(verdicts.empty());
  map->ShowGUIControls = map->InputsEnabled = true;
  map->GuiPass(true);
  map->GuiPass(false);  // not a pointer event: the GUI callback only
  map->GuiPass(true);
  EXPECT_EQ(guiCalls, 3);
  EXPECT_EQ(verdicts, (std::vector<bool>{true, true}));
}

// Order within a zoom step: clamp, round to two decimals, then the rule. For 30 the rule is shown
// 18.79 and lowers it to 16.5, and nothing afterwards puts the zoom back.
TEST(MapCore, ZoomRuleRunsAfterEachZoomStepAndMayLowerTheZoom) {
  Rig rig;
  // The rule sees the zoom already clamped and rounded, and what it sets stays.
  struct Case {
    float start, speed;
    bool withRule;
    float seen, expect;
  };
  const Case cases[] = {
      {17.2f, 0, true, 17.2f, 16.5f},     // the rule lowers the zoom
      {30.0f, 0, true, 18.79f, 16.5f},    // clamped to the limit before the rule runs
      {12.344f, 0, true, 12.34f, 12.34f}, // rounded to two decimals first; below the rule's cap
      {17.2f, 0, false, 0, 17.2f},        // no rule: the limits alone
  };
  for (const auto& c : cases) {
    std::vector<float> seen;
    // The rule is static and shared by all maps, so each case must clear the one left by the case
    // before. That one also refers to a `seen` vector that no longer exists.
    Map::zoomRule = nullptr;
    if (c.withRule)
      Map::zoomRule = [&](Map& m) {
        seen.push_back(m.currentZoom);
        if (m.currentZoom > 16.5f) m.currentZoom = 16.5f;
      };
    rig.map->currentZoom = c.start;
    // The speed is 0 in every case, so only the limits, the rounding and the rule can change the
    // zoom.
    rig.map->Zoom(c.speed);
    EXPECT_FLOAT_EQ(rig.map->currentZoom, c.expect) << c.start;
    if (c.withRule) {
      // Exactly one call: writing the zoom inside the rule does not set off the rule again.
      ASSERT_EQ(seen.size(), 1u) << c.start;
      EXPECT_FLOAT_EQ(seen[0], c.seen) << c.start;
    }
  }
  Map::zoomRule = nullptr;
}

// Checks the parsed transform against the spherical formula and then against its own inverse.
// Positions are longitude, latitude in degrees; longitude 7.42 gives about 825990.6 m east.
TEST(MapCore, ProjectionIsTheSphericalMercatorOfItsText) {
  maprig::resetMapState();
  Map* map = Map::Instance();
  const auto& t = map->WGS84ToEPSGTransform();
  // The transform is built from a text, so a failed parse has to stop the test before any number
  // is compared.
  ASSERT_TRUE(t.parsed());
  const double R = 6378137.0, pi = 3.141592653589793;
  for (auto [lon, lat] : {std::pair{7.42, 43.74}, std::pair{-120.0, -60.0}, std::pair{0.0, 0.0}}) {
    const auto e = t.Transform({lon, lat});
    EXPECT_NEAR(e[0], R * lon * pi / 180, 1e-6);
    EXPECT_NEAR(e[1], R * std::log(std::tan(pi / 4 + lat * pi / 360)), 1e-6);
    const auto back = t.Inverse(e);
    EXPECT_NEAR(back[0], lon, 1e-9);
    EXPECT_NEAR(back[1], lat, 1e-9);
  }
}

// The location marker is an object named "lm" under the map that carries two pictures, the flat
// one and the arrow. Without a running location service it starts hidden, but it can be shown and
// given another arrow.
TEST(MapCore, LocationMarkerWithoutAFixStartsHiddenAndCarriesItsArrow) {
  Rig rig;
  Map* map = rig.map;
  plat::SceneObject* flat = plat::SceneObject::create("flat");
  plat::SceneObject* arrow = plat::SceneObject::create("arrow");
  auto* lm = map->SetLM<Tilvar::LM>(flat, arrow);
  EXPECT_EQ(lm->sceneObject().name(), "lm");
  EXPECT_EQ(lm->transform().parent(), &map->transform());
  EXPECT_FALSE(map->IsLMActive());  // the location service is not running
  EXPECT_FALSE(flat->activeSelf());
  EXPECT_EQ(arrow->transform().parent(), &lm->transform());
  EXPECT_EQ(arrow->transform().localPosition(), plat::Vector3::zero());
  // Showing it by hand overrides the hidden start and switches both pictures on together.
  map->ShowLM(true);
  EXPECT_TRUE(map->IsLMActive());
  EXPECT_TRUE(arrow->activeSelf() && flat->activeSelf());
  plat::SceneObject* other = plat::SceneObject::create("other");
  lm->OrientationMarker(&other->transform());
  EXPECT_EQ(arrow->transform().parent(), nullptr);  // the previous one is detached
  EXPECT_EQ(lm->OrientationMarker(), &other->transform());
  // Following can be asked for before there is a fix; the request is kept for when one arrives.
  map->CenterOnLocation();
  EXPECT_TRUE(map->UpdateCenterWithLocation());
}

// Runs the callbacks through real frames with an injected press, where
// GuiCallbackVerdictReachesTheInput calls the pass directly.
TEST(MapCore, GuiPassOfAFrame) {
  std::string error;
  // The GUI events of a frame come from this installation, so it must precede the first frame.
  ASSERT_TRUE(plat::installRenderAndGui(&error)) << error;
  // Has to be on before the frame is drawn, or the label looked up at the end would not be on
  // record.
  plat::GUIRecorder::setEnabled(true);
  Rig rig;
  Map* map = rig.map;
  map->ShowGUIControls = map->InputsEnabled = true;
  std::vector<plat::EventType> guiEvents, inputEvents;
  std::vector<bool> verdicts;
  map->guiDelegate = [&](Map&) {
    guiEvents.push_back(plat::Event::current().type);
    return plat::Event::current().type == plat::EventType::MouseDown;  // the overlay takes presses
  };
  map->inputDelegate = [&](Map&, bool taken) {
    inputEvents.push_back(plat::Event::current().type);
    verdicts.push_back(taken);
  };
  // Injected before the frame so that the same frame turns it into a MouseDown event.
  plat::Input::injectFingerDown(0, {100, 200});
  Rig::frame();
  // The press goes to both callbacks with the overlay's verdict; the Repaint only to
  // the GUI callback.
  ASSERT_FALSE(inputEvents.empty());
  EXPECT_EQ(inputEvents.front(), plat::EventType::MouseDown);
  EXPECT_TRUE(verdicts.front());
  EXPECT_EQ(guiEvents.back(), plat::EventType::Repaint);
  EXPECT_EQ(std::count(inputEvents.begin(), inputEvents.end(), plat::EventType::Repaint), 0);
  const plat::GUIRecord* dot = plat::GUIRecorder::find(".", "Label");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->rect, (plat::Rect{0, 0, 1, 1}));
  // The recorder is global; it is switched off again for the tests that follow.
  plat::GUIRecorder::setEnabled(false);
}

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Which call receives the bad value: a zoom, a move of an existing object in degrees or metres, or
// the creation of a new one.
enum class Target { Zoom, MarkerMoved, MarkerNew, MarkerMetres, NodeMoved, NodeNew };
struct NonFiniteCase {
  const char* what;
  Target target;
  double a, b;  // lon, lat (or x, y metres; or the zoom in a)
};
}  // namespace

// Refusal has two forms. An existing object or zoom keeps its last good value and its setter
// returns false; a new object has no good value to keep, so it is created but hidden.
TEST(MapCore, NonFiniteZoomsAndPositionsAreRefused) {
  const NonFiniteCase cases[] = {
      {"zoom NaN", Target::Zoom, kNaN, 0},
      {"zoom +inf", Target::Zoom, kInf, 0},
      {"zoom -inf", Target::Zoom, -kInf, 0},
      {"marker lon NaN", Target::MarkerMoved, kNaN, 43.74},
      {"marker lat NaN", Target::MarkerMoved, 7.42, kNaN},
      {"marker lon inf", Target::MarkerMoved, kInf, 43.74},
      {"marker lat beyond the pole", Target::MarkerMoved, 7.42, 91},
      {"marker metres NaN", Target::MarkerMetres, kNaN, 0},
      {"marker metres -inf", Target::MarkerMetres, 0, -kInf},
      {"new marker NaN", Target::MarkerNew, kNaN, kNaN},
      {"new marker lat inf", Target::MarkerNew, 7.42, kInf},
      {"node lat NaN", Target::NodeMoved, 7.42, kNaN},
      {"new node lon -inf", Target::NodeNew, -kInf, 43.74},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    Map* map = rig.map;
    Rig::frame();
    const std::array<double, 2> at{7.425, 43.745};
    switch (c.target) {
      case Target::Zoom: {
        map->CurrentZoom(13.5f);
        // A zero step places the camera for 13.5, which gives a settled height to compare with.
        map->Zoom(0);
        const float height = rig.camObj->transform().position().y;
        // A good position with a bad zoom: each part is judged by itself, so the move is carried
        // out and the zoom dropped.
        map->centerOnCustomLocation1(43.75f, 7.43f, static_cast<float>(c.a));
        EXPECT_FLOAT_EQ(map->CurrentZoom(), 13.5f);
        EXPECT_FLOAT_EQ(rig.camObj->transform().position().y, height);
        EXPECT_TRUE(std::isfinite(map->HalfMapScale()));
        EXPECT_FLOAT_EQ(static_cast<float>(map->CenterWGS84()[1]), 43.75f);  // the centre still moves
        break;
      }
      case Target::MarkerMoved:
      case Target::MarkerMetres: {
        auto* m = map->CreateMarker<Tilvar::Marker>("m", at, plat::SceneObject::create("m"));
        Rig::frame();
        const plat::Vector3 before = m->transform().position();
        const auto epsg = m->CoordinatesEPSG();
        // Two overloads reach the same marker, one in degrees and one in projected metres; both
        // must report the refusal.
        const bool accepted = c.target == Target::MarkerMoved ? m->WGS84({c.a, c.b}) : m->CoordinatesEPSG({c.a, c.b});
        EXPECT_FALSE(accepted);
        // Another frame, so that a bad value stored for later use would show up in the position.
        Rig::frame();
        EXPECT_EQ(m->WGS84(), at);
        EXPECT_EQ(m->CoordinatesEPSG(), epsg);
        EXPECT_EQ(m->transform().position(), before);
        EXPECT_TRUE(m->sceneObject().activeSelf());
        break;
      }
      case Target::MarkerNew: {
        auto* m = map->CreateMarker<Tilvar::Marker>("m", {c.a, c.b}, plat::SceneObject::create("m"));
        Rig::frame();
        EXPECT_FALSE(m->sceneObject().activeSelf());
        EXPECT_FALSE(m->on);
        // Hidden is not enough: a NaN in the transform would remain there for whatever shows the
        // object later, so the position must be finite as well.
        EXPECT_TRUE(std::isfinite(m->transform().position().x) && std::isfinite(m->transform().position().z));
        break;
      }
      case Target::NodeMoved: {
        auto* route = map->CreateRoute<Tilvar::Route>("route");
        auto* n = map->CreateNode<Tilvar::Node>("n", at, &route->sceneObject());
        Rig::frame();
        const plat::Vector3 before = n->transform().position();
        EXPECT_FALSE(n->WGS84({c.a, c.b}));
        // Without the counter the node would not be placed again, and its unchanged position would
        // prove nothing.
        maZoomState::tranquilCounter = 1;  // nodes re-place themselves this frame
        Rig::frame();
        maZoomState::tranquilCounter = 0;
        EXPECT_EQ(n->WGS84(), at);
        EXPECT_EQ(n->transform().position(), before);
        break;
      }
      case Target::NodeNew: {
        auto* route = map->CreateRoute<Tilvar::Route>("route");
        auto* n = map->CreateNode<Tilvar::Node>("n", {c.a, c.b}, &route->sceneObject());
        Rig::frame();
        EXPECT_FALSE(n->sceneObject().activeSelf());
        EXPECT_TRUE(std::isfinite(n->transform().position().x));
        break;
      }
    }
  }
}

// The middle is the mean in degrees, not in projected metres. For latitudes 43.72 and 43.76 the
// mean of the projected values would lie a few millionths of a degree north of 43.74, enough to
// fail the exact comparison.
TEST(MapCore, CentreBetweenTwoPoints) {
  struct Case {
    std::array<double, 2> p, q, mid;
  };
  const Case cases[] = {
      {{7.40, 43.72}, {7.44, 43.76}, {7.42, 43.74}},
      {{7.42, 43.74}, {7.42, 43.74}, {7.42, 43.74}},  // the same point twice
      {{-0.5, -1.0}, {0.5, 1.0}, {0.0, 0.0}},         // either side of both zero lines
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.map->centerOnCustomLocation2(c.p, c.q);
    EXPECT_DOUBLE_EQ(rig.map->CenterWGS84()[0], c.mid[0]);
    EXPECT_DOUBLE_EQ(rig.map->CenterWGS84()[1], c.mid[1]);
    // The centre is held in both systems, and setting one must bring the other along.
    const auto e = rig.map->WGS84ToEPSGTransform().Transform(c.mid);
    EXPECT_NEAR(rig.map->CenterEPSG()[0], e[0], 1e-6);
    EXPECT_NEAR(rig.map->CenterEPSG()[1], e[1], 1e-6);
    EXPECT_TRUE(rig.map->IsDirty());
  }
}

namespace {
// A layer that counts its refreshes.
struct CountingLayer : Tilvar::OSM {
  int refreshes = 0;
  void UpdateContent() override { ++refreshes; }
};
// A marker and a node that count their dirty-pass shifts.
struct CountingMarker : Tilvar::Marker {
  // The counting overrides do not call the base class, so these objects record that the refresh
  // reached them without being moved by it.
  int shifts = 0;
  void UpdateMarker() override { ++shifts; }
};
struct CountingNode : Tilvar::Node {
  int shifts = 0;
  void UpdateNode() override { ++shifts; }
};
}  // namespace

// A refresh reaches a layer only if its object is active, its component enabled and the map's zoom
// within its own limits; markers and nodes are likewise skipped when hidden. Every skipped object
// has a counterpart that must be reached once, so a refresh that never ran would fail too.
TEST(MapCore, TheRefreshSkipsInactiveDisabledAndOutOfRangeObjects) {
  Rig rig;
  Map* map = rig.map;
  Rig::frame();
  auto* inRange = map->CreateLayer<CountingLayer>("in");
  auto* above = map->CreateLayer<CountingLayer>("above");
  above->MinZoom(13);  // the map stands at 12
  auto* below = map->CreateLayer<CountingLayer>("below");
  below->MaxZoom(11.5f);
  auto* hiddenLayer = map->CreateLayer<CountingLayer>("hidden");
  // Hides the scene object, while the next layer stays active and has only its component disabled.
  // These are separate switches, and either one must be enough to skip it.
  hiddenLayer->sceneObject().setActive(false);
  auto* offLayer = map->CreateLayer<CountingLayer>("off");
  offLayer->setEnabled(false);
  auto* shown = map->CreateMarker<CountingMarker>("shown", map->CenterWGS84(), plat::SceneObject::create("s"));
  auto* hidden = map->CreateMarker<CountingMarker>("hidden", map->CenterWGS84(), plat::SceneObject::create("h"));
  hidden->sceneObject().setActive(false);
  auto* disabled = map->CreateMarker<CountingMarker>("disabled", map->CenterWGS84(), plat::SceneObject::create("d"));
  disabled->setEnabled(false);
  auto* route = map->CreateRoute<Tilvar::Route>("route");
  auto* node = map->CreateNode<CountingNode>("n0", map->CenterWGS84(), &route->sceneObject());
  auto* hiddenNode = map->CreateNode<CountingNode>("n1", map->CenterWGS84(), &route->sceneObject());
  hiddenNode->sceneObject().setActive(false);

  Rig::frame();  // the creators marked the map dirty: one refresh
  // Many creations marked the map dirty, yet the count is 1: the mark is a flag and not a queue.
  EXPECT_EQ(inRange->refreshes, 1);
  EXPECT_EQ(above->refreshes, 0);
  EXPECT_EQ(below->refreshes, 0);
  EXPECT_EQ(hiddenLayer->refreshes, 0);
  EXPECT_EQ(offLayer->refreshes, 0);
  EXPECT_EQ(shown->shifts, 1);
  EXPECT_EQ(hidden->shifts, 0);
  EXPECT_EQ(disabled->shifts, 0);
  EXPECT_EQ(node->shifts, 1);
  EXPECT_EQ(hiddenNode->shifts, 0);

  // Nothing dirty: no refresh. A zoom that brings the upper layer into range does.
  Rig::frame();
  EXPECT_EQ(inRange->refreshes, 1);
  // 13.2 is above the minimum of 13 of one layer and still beyond the maximum of 11.5 of the
  // other, so only the first joins the refresh.
  map->CurrentZoom(13.2f);
  map->IsDirty(true);
  Rig::frame();
  EXPECT_EQ(inRange->refreshes, 2);
  EXPECT_EQ(above->refreshes, 1);
  EXPECT_EQ(below->refreshes, 0);
  // While a two-finger event is evaluated the refresh waits.
  map->IsDirty(true);
  Tilvar::Input::MapInput::isZooming = true;
  Rig::frame();
  // The flag is global, so it is cleared right after the frame it was meant for.
  Tilvar::Input::MapInput::isZooming = false;
  EXPECT_EQ(inRange->refreshes, 2);
  // The map stays dirty, so the refresh is put off and not lost; the next frame carries it out.
  EXPECT_TRUE(map->IsDirty());
  Rig::frame();
  EXPECT_EQ(inRange->refreshes, 3);
}
