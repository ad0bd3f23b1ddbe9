// ctest-label: navigation
// The route controller on drawn streets: refused requests (no graph, no
// destination, no location service, closer than 100 m, no road node) each clear
// the request flag; an origin off the road 150 m or 50 m from its street node; the
// long-trip cost factors; the island flags; the destination boxes; the fallback
// from car fastest to car shortest to walking over frames with the same ends; the
// zoom to the route; the level-of-detail table; the clean-up run twice.
#include <gtest/gtest.h>

#include <limits>

#include "routing/graph/astar2.h"
#include "routing/graph/coordinates_to_node.h"
#include "routing/nav_list.h"
#include "state/lang.h"
#include "state/mh_fields.h"
#include "support/route_rig.h"

namespace {

using routerig::Rig;
using tvtest::RoadArt;

// One street a..c with a short foot way w-a (48 m) and a long one c-x-y-v (161 m).
//   w-----a-------------------------c-----x------y------v
RoadArt offRoadTown() {
  // One column of the drawing is about 8 m: w and a are 6 columns apart for 48 m, c and v 20
  // columns for 161 m. Changing the number of dashes therefore changes which side of the
  // walk-or-drive limit an origin falls on.
  RoadArt art("w-----a-------------------------c-----x------y------v");
  art.way("wa", RoadArt::footway());
  art.way("ac", RoadArt::street());
  art.way("cxyv", RoadArt::footway());
  return art;
}

// Two streets a-b and c-d, joined on foot by b-c only when `joined`.
RoadArt twoStreets(bool joined) {
  // The dots draw no way, so with joined false nothing links b to c and even a walk from w to d
  // must fail. With joined true the link is a foot way, which leaves both car types without a
  // route while walking gets through.
  RoadArt art("w-----a----b.......c----d");
  art.way("wa", RoadArt::footway());
  art.way("ab", RoadArt::street());
  art.way("cd", RoadArt::street());
  if (joined) art.way("bc", RoadArt::footway());
  return art;
}

// Degrees of longitude for `metres` east of (lat, lon).
float eastBy(float lat, float lon, float metres) {
  // The length of a degree of longitude shrinks away from the equator, so it is measured at the
  // given latitude over a sample of 0.01 degrees and scaled up, not taken as a constant.
  const float perDegree = DistanceHelpers::CalcDistanceH(lat, lon, lat, lon + 0.01f) / 0.01f;
  return lon + metres / perDegree;
}

// Fixture for the tests that need a map, a user and a controller. GoogleTest builds a new one per
// test, so rig exists before SetUp runs and is destroyed after the test body. The texts set here
// differ from one another, which lets a test tell from the toast or box title alone which branch
// was taken.
class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    lang::DROP1 = "no car route";
    lang::DROP2 = "no route";
    lang::BOUNDS = "outside";
    lang::CALCROUTE = "computing";
    lang::NEARME_FAILED1 = "no location";
  }
  // Dereferences the router pointer directly, so a test calls it after publishing a graph.
  Astar2& router() { return *mr::router(); }
  bool progressShown() { return plat::native::Dialogs::instance().progress().shown; }
  Rig rig;
};

// The rows are ordered: the first needs a state without a graph, and the graph published by the
// second stays for the rest. Two refusals come before the previous route is cleared and two after
// it, which routeRemoved records.
TEST_F(Controller, EveryRefusedRequestLeavesNoSearchAndClearsTheRequestFlag) {
  const RoadArt art = offRoadTown();
  struct Case {
    const char* name;
    bool publish, gps, destination;
    float metres;           // from the user to the destination
    const char* toast;      // nullptr: none
    bool routeRemoved;      // the previous route was cleared
  } cases[] = {
      {"graph not published", false, true, true, 300, nullptr, false},
      {"no destination", true, true, false, 300, nullptr, false},
      {"no location service", true, false, true, 300, nullptr, true},
      {"99 m away", true, true, true, 99, "Distance too small ...", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Publishes once, in the first row that wants a graph; later rows find the router present and
    // skip it.
    if (c.publish && !introRoadGraph::MyAstar2()) ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
    Rig::quiet();
    plat::native::Dialogs::instance().clearHistory();
    const size_t toastsBefore = Rig::toasts().size();
    // State left by an earlier request is faked here, so that the checks below can tell a request
    // that cleared it from one that returned before touching it.
    ma::routeActive = true;  // a route of an earlier request
    mr::rNV3 = {{0, 1, 1}};
    mr::dor = true;
    // Set just for the rows that clear the old route. The check below expects no running search in
    // any row, and a request refused before the clearing would leave this flag as it was.
    ma::startPathing = c.routeRemoved;  // a walk of the earlier request still searching
    ma::gpsON = c.gps;
    rig.lm->WGS84({art.lon('a'), art.lat('a')});
    Tilvar::Marker* m = c.destination ? rig.marker("m", art.lat('a'), eastBy(art.lat('a'), art.lon('a'), c.metres)) : nullptr;
    mr::MakeRoute(m, false);
    EXPECT_FALSE(mr::dor);
    EXPECT_FALSE(ma::startRoading || ma::startPathing);
    EXPECT_FALSE(progressShown());
    // The old route must survive an early refusal untouched: with no destination, routeActive
    // stays true and rNV3 keeps its one entry.
    EXPECT_EQ(ma::routeActive, !c.routeRemoved);
    EXPECT_EQ(mr::rNV3.empty(), c.routeRemoved);
    if (c.toast) {
      ASSERT_GT(Rig::toasts().size(), toastsBefore);
      EXPECT_EQ(Rig::toasts().back(), c.toast);
    } else {
      EXPECT_EQ(Rig::toasts().size(), toastsBefore);
    }
    if (!c.gps) {
      ASSERT_FALSE(plat::native::Dialogs::instance().history().empty()) << "the location check shows its box";
      EXPECT_EQ(plat::native::Dialogs::instance().history().back().title, "no location");
    }
  }
  // 101 m is far enough.
  ma::gpsON = true;
  // The user still stands at a from the last row and the graph is still published, so the 2 m
  // between 99 and 101 are what changes the outcome. Which of the two searches starts does not
  // matter here.
  mr::MakeRoute(rig.marker("m", art.lat('a'), eastBy(art.lat('a'), art.lon('a'), 101)), false);
  EXPECT_TRUE(mr::dor);
  EXPECT_TRUE(ma::startRoading || ma::startPathing);
  EXPECT_TRUE(progressShown());
}

TEST_F(Controller, AGraphWithoutNodesGivesNoRouteAndHidesTheProgress) {
  // An empty drawing still publishes, so the request passes the graph check and fails later, when
  // no road node is found. The two points are 0.01 degrees of longitude apart, about 800 m at this
  // latitude, so the 100 m limit is not what refuses it.
  ASSERT_TRUE(routerig::publish(RoadArt(""), rig.dir.str()));
  rig.user(43.73f, 7.42f);
  mr::MakeRoute(rig.marker("m", 43.73f, 7.43f), false);
  EXPECT_FALSE(mr::dor);
  EXPECT_FALSE(ma::startRoading || ma::startPathing);
  EXPECT_FALSE(progressShown());
  ASSERT_FALSE(Rig::toasts().empty());
  EXPECT_EQ(Rig::toasts().back(), "no route");
}

// From v the nearest street node is c, 161 m away, so the request becomes a walk and waytype drops
// from 1 to 0. From w it is a, 48 m away, so the car search starts and waytype stays 1. The near
// row must stay last, because the code after the loop runs its search to the end.
TEST_F(Controller, AnOriginOffTheRoadWalksFromFarAndDrivesFromNear) {
  const RoadArt art = offRoadTown();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  struct Case {
    const char* name;
    char user, destination;
    bool roading, pathonly;
    int waytype;
  } cases[] = {
      {"150 m from its street node", 'v', 'w', false, true, 0},
      {"50 m from its street node", 'w', 'v', true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mr::waytype = 1;
    rig.user(art.lat(c.user), art.lon(c.user));
    mr::MakeRoute(rig.marker("m", art.lat(c.destination) - 0.00002f, art.lon(c.destination)), false);
    EXPECT_EQ(ma::startRoading, c.roading);
    EXPECT_EQ(ma::startPathing, !c.roading);
    EXPECT_EQ(mr::pathonly, c.pathonly);
    EXPECT_EQ(mr::waytype, c.waytype);
    // rOrigin holds the node nearest to the user in both rows, even when the car leg starts
    // elsewhere: from w it is w, although the route found below begins at a.
    EXPECT_EQ(ma::rOrigin, art.id(c.user));
  }
  // The near origin drives from its street node a to c, then walks on to v.
  ASSERT_TRUE(rig.framesUntil([] { return !ma::startRoading; }));
  // Stops the test before front and back are read from an empty route.
  ASSERT_GE(router().route.size(), 2u);
  EXPECT_EQ(router().route.front(), art.id('a'));
  EXPECT_EQ(router().route.back(), art.id('c'));
  // The walk from c to v is a second search that ends after the car search, so it needs its own
  // wait.
  ASSERT_TRUE(rig.framesUntil([] { return ma::pathActive && !ma::startPathing; }));
  EXPECT_TRUE(ma::roadActive);
  EXPECT_TRUE(mr::fir);
  // The nodes c, x, y and v lie on one line, so the straight distance from c to v equals the
  // length of the walk; half a metre absorbs the rounding of the summed pieces.
  EXPECT_NEAR(mr::dist2, DistanceHelpers::CalcDistanceH(art.lat('c'), art.lon('c'), art.lat('v'), art.lon('v')), 0.5);
  EXPECT_GT(mr::dist1, mr::dist2);
  EXPECT_FALSE(mr::dor) << "a finished route hides the progress";
}

// The second and third rows each change one condition of the first: the type from fastest (2) to
// shortest (1), or the distance from 8000 m to 6000 m. Either change brings back 3 and 1.5, so
// both conditions are needed for 4 and 0.6.
TEST_F(Controller, LongCarTripsChargeRoadClassesTwoToFourLessOnlyWhenFastest) {
  const RoadArt art = offRoadTown();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  const struct {
    int waytype;
    float metres;
    int ffac;
    float fact1;
  } cases[] = {{2, 8000, 4, 0.6f}, {1, 8000, 3, 1.5f}, {2, 6000, 3, 1.5f}};
  for (const auto& c : cases) {
    mr::waytype = c.waytype;
    rig.user(art.lat('a'), art.lon('a'));
    // The marker lies kilometres beyond the drawn town, which is under half a kilometre long, so
    // the trip length that counts is the one to the marker, not to the node found for it. The
    // factors are set by the request itself; no frame has to run.
    mr::MakeRoute(rig.marker("far", art.lat('a'), eastBy(art.lat('a'), art.lon('a'), c.metres)), false);
    EXPECT_EQ(router().ffac, c.ffac) << c.waytype << " " << c.metres;
    EXPECT_FLOAT_EQ(router().fact1, c.fact1) << c.waytype << " " << c.metres;
  }
}

// Being outside is not a refusal: the user gets the toast, but the search starts from the node at
// defaultOrigin and the request flag stays set. NaN counts as outside because every ordered
// comparison with it is false.
TEST_F(Controller, AnOriginOutsideTheWorldBoxStartsAtTheDefaultOrigin) {
  const RoadArt art = offRoadTown();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  mrRegion::defaultOrigin = {art.lat('c'), art.lon('c')};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    float lat, lon;
    bool marker;  // the map has a location marker
  } cases[] = {
      {"south of the world box", 39.5f, 7.5f, true},
      {"a location without a position", nan, nan, true},
      {"no location marker", 0, 0, false},
  };
  const plat::Handle<Tilvar::LM> location = rig.map->locationMarker;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig::quiet();
    // Reset per row, otherwise the c found by the previous row would satisfy the check below.
    ma::rOrigin = -1;
    rig.user(c.lat, c.lon);
    if (!c.marker) rig.map->locationMarker = {};
    mr::MakeRoute(rig.marker("m", art.lat('a'), art.lon('a')), false);
    // Put back before the assertions, so the next row starts with a marker again.
    rig.map->locationMarker = location;
    ASSERT_FALSE(Rig::toasts().empty());
    EXPECT_EQ(Rig::toasts().back(), "outside");
    EXPECT_EQ(ma::rOrigin, art.id('c'));
    EXPECT_TRUE(ma::startRoading);
    EXPECT_TRUE(mr::dor);
  }
  // This is static state that outlives the fixture, so it is emptied for the tests that follow.
  mrRegion::defaultOrigin = {};
}

TEST_F(Controller, AFailedWalkEndsTheRequestWithoutPathFiguresOrZoom) {
  const RoadArt art = twoStreets(false);
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  mr::waytype = 0;
  rig.user(art.lat('w'), art.lon('w'));
  rig.map->currentZoom = 12;
  rig.map->Zoom(0);
  const float zoom = rig.map->currentZoom;
  ma::tranquilCounter = 0;
  // A length cannot be -1, so finding it unchanged proves that no path figures were written. The
  // counter set to 0 above works the same way, since a zoom to the route sets it to 5.
  rig.controller->pthln = -1;
  mr::MakeRoute(rig.marker("m", art.lat('d'), art.lon('d')), false);
  ASSERT_TRUE(ma::startPathing);
  ASSERT_TRUE(mr::pathonly);
  EXPECT_TRUE(progressShown());
  Rig::quiet();
  ASSERT_TRUE(rig.framesUntil([] { return !ma::startPathing; }));
  ASSERT_FALSE(Rig::toasts().empty());
  EXPECT_EQ(Rig::toasts().back(), "no route");
  EXPECT_FALSE(ma::startRoading);
  EXPECT_FALSE(progressShown());
  EXPECT_FALSE(mr::dor);
  EXPECT_FALSE(ma::pathActive);
  EXPECT_EQ(mr::dist1, 0);
  EXPECT_EQ(mr::dist2, 0);
  EXPECT_EQ(rig.controller->pthln, -1);
  EXPECT_EQ(ma::tranquilCounter, 0);
  EXPECT_FLOAT_EQ(rig.map->currentZoom, zoom);
}

// One flag is for a destination on the island, the other for an origin there; with both ends on it
// neither is set. The fourth row repeats the first on foot and loses the flag, and the last has no
// end on the island.
TEST_F(Controller, TheIslandFlagsHoldOnlyForOneEndAndNotOnFoot) {
  const RoadArt art = offRoadTown();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  const plat::GeoBox saved = mrRegion::offshoreIsland;
  // The order is west, south, east, north. Node c lies exactly on the western edge, and the row
  // from v to c passes because the edge counts as inside; otherwise fromVastri would be set.
  mrRegion::offshoreIsland = {art.lon('c'), art.lat('c') - 0.001, art.lon('v'), art.lat('c') + 0.001};
  const struct {
    char destination, user;
    int waytype;
    bool vastri, fromVastri;
  } cases[] = {{'v', 'w', 1, true, false}, {'w', 'v', 1, false, true}, {'c', 'v', 1, false, false},
               {'v', 'w', 0, false, false}, {'w', 'a', 2, false, false}};
  for (const auto& c : cases) {
    mr::waytype = c.waytype;
    rig.user(art.lat(c.user), art.lon(c.user));
    mr::checkVastri(rig.marker("m", art.lat(c.destination), art.lon(c.destination)));
    EXPECT_EQ(mr::vastri, c.vastri) << c.destination << " from " << c.user << " way " << c.waytype;
    EXPECT_EQ(mr::fromVastri, c.fromVastri) << c.destination << " from " << c.user << " way " << c.waytype;
  }
  mrRegion::offshoreIsland = saved;
}

TEST_F(Controller, TheDestinationBoxesReplaceTheRoadLegsEndLaterBoxesWinning) {
  const RoadArt art = offRoadTown();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  // Half a side is 0.0002 degrees, at most about 22 m, while the nearest neighbour of w or v is
  // some 48 m away or more, so a box holds just its own node.
  auto box = [&](char n) {
    return plat::GeoBox{art.lon(n) - 0.0002, art.lat(n) - 0.0002, art.lon(n) + 0.0002, art.lat(n) + 0.0002};
  };
  auto at = [&](char n) { return plat::GeoPoint{art.lat(n), art.lon(n)}; };
  mrRegion::destinationBox1 = box('w');
  mrRegion::destinationThresholdLongitude = art.lon('a');
  mrRegion::destinationEast = at('c');
  mrRegion::destinationWest = at('a');
  mrRegion::destinationBox2 = box('v');
  mrRegion::destination2 = at('c');
  mrRegion::destinationBox3 = {};
  const struct {
    const char* name;
    char destination;
    float userLon;
    bool box3OverBox2;
    char expected;  // 0: unchanged
  } cases[] = {
      {"box 1, user east of the threshold", 'w', art.lon('v'), false, 'c'},
      {"box 1, user west of the threshold", 'w', art.lon('w'), false, 'a'},
      {"box 2", 'v', art.lon('w'), false, 'c'},
      {"box 3 over box 2", 'v', art.lon('w'), true, 'a'},
      {"no box", 'a', art.lon('w'), false, 0},
  };
  for (const auto& c : cases) {
    // Box 3 covers the same ground as box 2 but leads to a instead of c, so the result shows which
    // box had the last word.
    mrRegion::destinationBox3 = c.box3OverBox2 ? box('v') : plat::GeoBox{};
    mrRegion::destination3 = at('a');
    rig.user(art.lat('a') + 0.01f, c.userLon);
    // A value that is no node id, so the row outside the boxes can prove that nothing was written.
    ma::rDestination = -7;
    mr::checkOtherCustom(rig.marker("m", art.lat(c.destination), art.lon(c.destination)));
    EXPECT_EQ(ma::rDestination, c.expected ? art.id(c.expected) : -7) << c.name;
  }
  mrRegion::destinationBox1 = mrRegion::destinationBox2 = mrRegion::destinationBox3 = {};
}

TEST_F(Controller, AFailedCarSearchRestartsOneTypeLowerFromTheNearestNodeInTheSameFrame) {
  for (bool joined : {true, false}) {
    SCOPED_TRACE(joined ? "joined on foot" : "apart");
    // Both passes share one fixture, so the state of the first search has to be wiped before the
    // second.
    routerig::resetRouteState();
    const RoadArt art = twoStreets(joined);
    tvtest::ScratchDir dir("fallback");
    ASSERT_TRUE(routerig::publish(art, dir.str()));
    // The types step down with the number: 2 is car fastest, 1 car shortest, 0 walking. The user
    // at w is 48 m from the street node a, near enough for the request to start by car.
    mr::waytype = 2;
    rig.user(art.lat('w'), art.lon('w'));
    mr::MakeRoute(rig.marker("m", art.lat('d'), art.lon('d')), false);
    ASSERT_TRUE(ma::startRoading);
    Astar2& r = router();
    // Frame 1 initialises car fastest from the street node a; frame 2 exhausts it
    // and restarts car shortest from w in the same call.
    mr::drawRoute();
    EXPECT_EQ(r.getRouteType(), routeBase::CarFastest);
    EXPECT_TRUE(r.isOpen(art.id('a')));
    Rig::quiet();
    mr::drawRoute();
    EXPECT_EQ(r.getRouteType(), routeBase::CarShortest);
    EXPECT_TRUE(r.isSteprunning());
    EXPECT_TRUE(r.isOpen(art.id('w'))) << "the restart begins at the nearest node";
    EXPECT_EQ(mr::waytype, 1);
    EXPECT_EQ(Rig::toasts().back(), "no car route");
    Rig::quiet();
    mr::drawRoute();
    EXPECT_EQ(r.getRouteType(), routeBase::Walk);
    EXPECT_EQ(r.destination, art.id('d')) << "every step goes to the same destination";
    EXPECT_EQ(mr::waytype, 0);
    // The limit of 10 frames turns a search that does not end into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 10 && ma::startRoading; ++frame) {
      Rig::quiet();
      mr::drawRoute();
    }
    EXPECT_FALSE(ma::startRoading);
    EXPECT_FALSE(progressShown());
    EXPECT_FALSE(mr::dor);
    if (joined) {
      ASSERT_FALSE(r.route.empty());
      EXPECT_EQ(r.route.front(), art.id('w'));
      EXPECT_EQ(r.route.back(), art.id('d'));
    } else {
      EXPECT_EQ(Rig::toasts().back(), "no route");
    }
    // Withdraws the graph while its scratch directory still exists, since dir is removed at the
    // end of this pass, and lets the next pass publish its own drawing.
    resetRoadGraphForTest();
  }
}

// routeZoomFor takes kilometres and returns -1 from 400 km on, meaning that the view stays. dist1
// is in metres, so 1500 asks for zoom 16, limited by the map's own maximum, and 500000 leaves the
// map at 12.
TEST_F(Controller, TheRouteZoomFollowsTheLengthAndAReRouteKeepsTheView) {
  const struct {
    float km, zoom;  // zoom < 0: unchanged
  } cases[] = {{1.5f, 16}, {2, 15}, {29.9f, 12.5f}, {150, 8.9f}, {399, 8}, {400, -1}, {500, -1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(mr::routeZoomFor(c.km), c.zoom) << c.km;
  rig.map->currentZoom = 12;
  rig.map->Zoom(0);
  mr::dist1 = 1500;
  mr::recalc = true;
  mr::makeRouteZoom();
  EXPECT_FLOAT_EQ(rig.map->currentZoom, 12) << "a re-route never zooms";
  mr::recalc = false;
  mr::makeRouteZoom();
  EXPECT_FLOAT_EQ(rig.map->currentZoom, std::min(16.0f, rig.map->MaxZoom()));
  EXPECT_EQ(ma::tranquilCounter, 5);
  mr::dist1 = 500000;
  rig.map->currentZoom = 12;
  mr::makeRouteZoom();
  EXPECT_FLOAT_EQ(rig.map->currentZoom, 12);
}

TEST_F(Controller, TheBoxTestsAreInclusiveAndTheWorldAndTownBoxesComeWithTheScene) {
  const struct {
    float lat, lon;
    bool in;
  } cases[] = {{45, 7.5f, true}, {50, 7.5f, true}, {40, 7.5f, true}, {45, 7, true}, {45, 8, true},
               {50.001f, 7.5f, false}, {45, 6.999f, false}, {39.999f, 7.5f, false}, {NAN, 7.5f, false}};
  for (const auto& c : cases) {
    // The argument orders differ: here north, south, east, west, but in the box form below north,
    // west, south, east. One table serves all three functions because the rig's world box has the
    // same edges.
    EXPECT_EQ(mr::isInBounds(50, 40, 8, 7, c.lat, c.lon), c.in) << c.lat << "," << c.lon;
    EXPECT_EQ(mr::isInBounds2({50, 7, 40, 8}, c.lat, c.lon), c.in) << c.lat << "," << c.lon;
    EXPECT_EQ(mr::isInWorldBounds(c.lat, c.lon), c.in) << "the rig's world box " << c.lat << "," << c.lon;
  }
  maRecords::towns a, b;
  a.box = {45.2f, 7.1f, 45.1f, 7.2f};
  b.box = {46.2f, 7.5f, 46.1f, 7.6f};
  rig.app->Towns = {a, b};
  EXPECT_TRUE(mr::isInAnyTown(45.15f, 7.15f));
  EXPECT_TRUE(mr::isInAnyTown(46.2f, 7.6f)) << "the second box, at its corner";
  // The latitude fits the first town and the longitude the second, so this fails if the edges of
  // different boxes are mixed.
  EXPECT_FALSE(mr::isInAnyTown(45.15f, 7.55f));
  rig.app->Towns.clear();
  EXPECT_FALSE(mr::isInAnyTown(45.15f, 7.15f));
  mr::tlat = 45.3f;
  mr::tlon = 7.35f;
  mr::townCenter();
  EXPECT_NEAR(rig.map->CenterWGS84()[0], 7.35, 1e-5);
  EXPECT_NEAR(rig.map->CenterWGS84()[1], 45.3, 1e-5);
}

// Needs no rig, as the level depends on the zoom number alone. Level 0 is the answer on both sides
// of the range 7 to 18.
TEST(LevelOfDetail, TheZoomTableHasItsEdgesAndNothingOutsideIt) {
  const struct {
    int zoom, level;
  } cases[] = {{-1, 0}, {6, 0}, {7, 4}, {9, 4}, {10, 3}, {11, 3}, {12, 2}, {13, 2}, {14, 1}, {18, 1}, {19, 0}};
  for (const auto& c : cases) EXPECT_EQ(mr::zrefAt(c.zoom), c.level) << c.zoom;
}

TEST_F(Controller, TheCleanUpRunTwiceFindsEverySlotEmptyTheSecondTime) {
  const RoadArt art = offRoadTown();
  ASSERT_TRUE(routerig::publish(art, rig.dir.str()));
  rig.user(art.lat('w'), art.lon('w'));
  // From w to v the trip has a car leg and a walk, so the clean-up meets a real finished route as
  // well as the filler objects below.
  mr::MakeRoute(rig.marker("m", art.lat('v') - 0.00002f, art.lon('v')), false);
  ASSERT_TRUE(rig.framesUntil([] { return ma::pathActive && !ma::startPathing; }));
  ASSERT_NE(ma::r.get(), nullptr);
  // Every kind of slot holds an object, the pick mesh too.
  for (auto* slots : {&introRouteObjects::nr, &introRouteObjects::np, &introRouteObjects::gp}) {
    // Growing the list adds empty handles, and just the empty ones are filled, so the objects made
    // by the route keep their slots.
    slots->resize(5);
    for (auto& h : *slots)
      if (!h) h = plat::SceneObject::create("extra")->handle();
  }
  introRouteObjects::colR = plat::SceneObject::create("c")->handle();
  int restored = 0;
  ma::up.restoreMaterial = [&] { ++restored; };
  // The second run meets empty slots and must end in the same state, with delay set to 2 again
  // rather than added to.
  for (int run = 0; run < 2; ++run) {
    mh::destroyPaths();
    EXPECT_EQ(ma::r.get(), nullptr) << run;
    EXPECT_EQ(introRouteObjects::colR.get(), nullptr) << run;
    for (auto* slots : {&introRouteObjects::nr, &introRouteObjects::np, &introRouteObjects::gp})
      for (const auto& h : *slots) EXPECT_EQ(h.get(), nullptr) << run;
    EXPECT_FALSE(ma::routeActive || ma::roadActive || ma::pathActive || ma::gorgeActive) << run;
    EXPECT_EQ(mh::delay, 2) << run;
  }
  // Two runs with two calls each make 4.
  EXPECT_EQ(restored, 4) << "the material goes back before and after, the label being closed";
  // Without a published graph the router is not touched.
  resetRoadGraphForTest();
  mh::destroyPaths();
  EXPECT_EQ(ma::r.get(), nullptr);
}

}  // namespace
