// ctest-label: routing
// link-libraries: tv_pack tv_roadgraph
// Who may use which road, from the tags of drawn maps built by the package builder
// and read by the graph load: a track carries cars only where its tags say so, a
// barrier that stops cars takes the car bit off the edges that touch it (walkers
// pass), a walk starts on a way open to walking and a drive on one open to cars,
// never on a small piece joined to nothing; unknown access bits and barriers off
// the roads change nothing.
#include <gtest/gtest.h>

#include "routing/graph/road_graph.h"
#include "support/osm_road_art.h"
#include "support/road_graph_art.h"
#include "support/route_search.h"
#include "support/scratch_dir.h"

namespace {

using tvtest::OsmRoadArt;
using KeyValues = OsmRoadArt::KeyValues;

const KeyValues kResidential{{"highway", "residential"}};

// A drawn map built and loaded.
struct Built {
  explicit Built(const char* picture) : art(picture) {}
  OsmRoadArt art;
  tvtest::ScratchDir dir{"access"};
  std::unique_ptr<RoadGraphUnit> unit;
  bool load() {
    std::string error;
    EXPECT_TRUE(art.write(dir.str(), &error)) << error;
    unit = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
    EXPECT_TRUE(unit) << error;
    return unit != nullptr;
  }
  // The letters of the route from `from` to `to` (the route controller's stepping
  // and the road trace), or "-" when there is none.
  std::string route(char from, char to, routeBase::routeType rt) {
    if (tvtest::searchAndTrace(unit->MyAstar2, art.id(from), art.id(to), rt) < 0) return "-";
    return art.letters(unit->MyAstar2.route);
  }
};

// Two streets joined in the west by a third and in the east by the way b-t-e.
const char* kTwoStreets = R"(
a - - - - - - - - b
|                 |
|                 t
|                 |
d - - - - - - - - e
)";

TEST(RoadAccess, ATrackCarriesCarsOnlyWhereItsTagsSaySo) {
  struct Case {
    const char* name;
    KeyValues extra;  // on top of highway=track
    const char* car;  // CarShortest from b to e
  } cases[] = {
      {"no access tags", {}, "bade"},
      {"a gravel surface", {{"surface", "gravel"}}, "bade"},
      {"motor_vehicle=yes", {{"motor_vehicle", "yes"}}, "bte"},
      {"motorcar=destination", {{"motorcar", "destination"}}, "bte"},
      {"access=permissive", {{"access", "permissive"}}, "bte"},
      {"access=yes but vehicle=no", {{"access", "yes"}, {"vehicle", "no"}}, "bade"},
      {"vehicle=yes alone", {{"vehicle", "yes"}}, "bade"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Built b(kTwoStreets);
    b.art.way("ab", kResidential);
    b.art.way("de", kResidential);
    b.art.way("ad", kResidential);
    KeyValues track{{"highway", "track"}};
    track.insert(track.end(), c.extra.begin(), c.extra.end());
    b.art.way("bte", track);
    ASSERT_TRUE(b.load());
    EXPECT_EQ(b.route('b', 'e', routeBase::CarShortest), c.car);
    EXPECT_EQ(b.route('b', 'e', routeBase::Walk), "bte") << "walkers take the track";
  }
}

// The same streets; the east one passes the node x.
const char* kBarrierStreet = R"(
a - - - - - - - - b
|                 |
|                 x
|                 s
|                 |
d - - - - - - - - e
)";

TEST(RoadAccess, ABarrierThatStopsCarsTakesTheCarBitOffTheEdgesThatTouchIt) {
  struct Case {
    const char* name;
    KeyValues onX;    // tags of node x
    const char* car;  // CarShortest from b to e
  } cases[] = {
      {"a bollard", {{"barrier", "bollard"}}, "bade"},
      {"barrier=yes", {{"barrier", "yes"}}, "bade"},
      {"a block", {{"barrier", "block"}}, "bade"},
      {"a bollard cars may pass", {{"barrier", "bollard"}, {"motor_vehicle", "yes"}}, "bxse"},
      {"a gate", {{"barrier", "gate"}}, "bxse"},
      {"a lift gate", {{"barrier", "lift_gate"}}, "bxse"},
      {"no barrier", {}, "bxse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Built b(kBarrierStreet);
    b.art.way("ab", kResidential);
    b.art.way("de", kResidential);
    b.art.way("ad", kResidential);
    b.art.way("bxse", kResidential);
    if (!c.onX.empty()) b.art.node('x', c.onX);
    ASSERT_TRUE(b.load());
    EXPECT_EQ(b.route('b', 'e', routeBase::CarShortest), c.car);
    EXPECT_EQ(b.route('b', 'e', routeBase::Walk), "bxse") << "walkers pass";
  }
}

// A footway p-q-w above the road m-n-o, joined to it at o by the footway o-w.
const char* kFootwayAboveARoad = R"(
p - - - - q - - - - w
                    |
m - - - - n - - - - o
)";

TEST(RoadAccess, AWalkStartsOnAWayOpenToWalkingADriveOnOneOpenToCars) {
  struct Case {
    const char* name;
    KeyValues road;      // tags of m-n-o
    char walkNode;       // the nearest node of a lookup at n
    const char* walk;    // the walk from there to w
  } cases[] = {
      {"a tunnel closed to walkers", {{"highway", "primary"}, {"tunnel", "yes"}, {"foot", "no"}}, 'q', "qw"},
      {"a motorway", {{"highway", "motorway"}}, 'q', "qw"},
      {"a motorway link", {{"highway", "motorway_link"}}, 'q', "qw"},
      {"a street", kResidential, 'n', "now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Built b(kFootwayAboveARoad);
    b.art.way("pqw", {{"highway", "footway"}});
    b.art.way("ow", {{"highway", "footway"}});
    b.art.way("mno", c.road);
    ASSERT_TRUE(b.load());
    CoordinatesToNode& ctn = b.unit->ctn;
    ctn.SetCoordinates(b.art.lat('n'), b.art.lon('n'));
    EXPECT_EQ(ctn.nodeid, b.art.id(c.walkNode)) << "where the walk starts";
    EXPECT_EQ(ctn.streetnodeid, b.art.id('n')) << "a drive starts on the road";
    EXPECT_EQ(b.route(c.walkNode, 'w', routeBase::Walk), c.walk);
  }
}

// Four streets round a block; i-j, drawn inside it, joins none of them.
const char* kBlockWithAStrayWay = R"(
a - - - - - - - - b
|    i - j        |
|                 |
|                 |
d - - - - - - - - e
)";

TEST(RoadAccess, AWayJoinedToNothingIsNoPlaceToStartOrEnd) {
  // As the Palace's footpath at Monaco's default position: a route from there
  // found nothing, whatever the destination.
  struct Case {
    const char* name;
    KeyValues stray;  // tags of i-j
  } cases[] = {
      {"a footway", {{"highway", "footway"}}},
      {"a path", {{"highway", "path"}, {"foot", "designated"}}},
      {"a service road", {{"highway", "service"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Built b(kBlockWithAStrayWay);
    for (const char* street : {"ab", "de", "ad", "be"}) b.art.way(street, kResidential);
    b.art.way("ij", c.stray);
    ASSERT_TRUE(b.load());
    CoordinatesToNode& ctn = b.unit->ctn;
    ctn.SetCoordinates(b.art.lat('i'), b.art.lon('i'));
    EXPECT_EQ(ctn.nodeid, b.art.id('a')) << "the walk starts on the streets";
    EXPECT_EQ(ctn.streetnodeid, b.art.id('a')) << "so does the drive";
    EXPECT_EQ(b.route('a', 'e', routeBase::Walk), "abe");
  }
}

TEST(RoadAccess, UnknownAccessBitsAreIgnored) {
  // Ways of a drawn map read as the load reads any file: bits 4 to 7 mean nothing.
  struct Case {
    uint8_t bits;
    bool car, walk;  // a search of that kind from a to c finds a route
  } cases[] = {
      {0xF5, true, true}, {0xF1, true, false}, {0xF2, false, true}, {0xF4, false, true},
      {0xF0, false, false}, {0x08, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.bits));
    tvtest::RoadArt art("a - b - c");
    art.way("abc", tvtest::RoadArt::street().bits(c.bits));
    tvtest::ScratchDir dir("bits");
    art.write(dir.str());
    std::string error;
    auto u = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
    ASSERT_TRUE(u) << error;
    EXPECT_EQ(tvtest::searchAndTrace(u->MyAstar2, art.id('a'), art.id('c'), routeBase::CarShortest) > 0, c.car);
    EXPECT_EQ(tvtest::searchAndTrace(u->MyAstar2, art.id('a'), art.id('c'), routeBase::Walk) > 0, c.walk);
    u->ctn.SetCoordinates(art.lat('b'), art.lon('b'));
    EXPECT_EQ(u->ctn.nodeid, c.walk ? art.id('b') : -1) << "a walk starts only on a way open to walking";
    EXPECT_EQ(u->ctn.streetnodeid, c.car ? art.id('b') : -1);
  }
}

TEST(RoadAccess, ABarrierOnNoRoadChangesNothing) {
  auto build = [](bool stray, std::vector<uint8_t> files[3]) {
    OsmRoadArt art(kTwoStreets);
    art.way("ab", kResidential);
    art.way("de", kResidential);
    art.way("ad", kResidential);
    art.way("be", kResidential);
    if (stray) {
      art.node('t', {{"barrier", "bollard"}});                        // drawn, on no way
      art.looseNode(99, 43.7, 7.4, {{"barrier", "yes"}});              // not even drawn
    }
    std::string error;
    ASSERT_TRUE(art.build(&error)) << error;
    files[0] = tvpack::encodeNodes(art.graph());
    files[1] = tvpack::encodeWays(art.graph());
    files[2] = tvpack::encodeCrossings(art.graph());
  };
  std::vector<uint8_t> plain[3], withBarriers[3];
  build(false, plain);
  build(true, withBarriers);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(plain[f], withBarriers[f]) << "file " << f;
}

}  // namespace
