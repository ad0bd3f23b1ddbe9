// ctest-label: routing
// link-libraries: tv_roadgraph
// The step-wise router on small drawn towns: cost multipliers by road class and
// route type, access masks, one-way goals and starts, parallel edges, bounded and
// unbounded steps, a start equal to the destination, the ferry only on foot, and
// the base class's neutral operations.
#include <gtest/gtest.h>

#include "routing/graph/road_graph.h"
#include "support/road_graph_art.h"
#include "support/scratch_dir.h"

namespace {

using tvtest::RoadArt;
using tvtest::RoadBytes;

// Turns a drawn town into a loaded road graph and runs the step-wise router over it. A test draws
// the picture, adds ways to `art`, calls `load()` to write the three graph files and read them
// back, then calls `route()` to get the path as letters. Ways have to be added before `load()`,
// because the router sees only what was written to the files. The router belongs to `unit`, so a
// reference returned by `load()` is valid only while the Town lives and is not loaded again.
struct Town {
  explicit Town(const char* picture) : art(picture) {}
  RoadArt art;
  tvtest::ScratchDir dir{"town"};
  std::unique_ptr<RoadGraphUnit> unit;
  Astar2& load() {
    art.write(dir.str());
    std::string error;
    unit = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
    EXPECT_TRUE(unit) << error;
    return unit->MyAstar2;
  }
  int id(char c) const { return art.id(c); }
  // The letters of the router's route.
  std::string letters() const {
    std::string out;
    // Maps each node id back to its letter by trying the characters from '0' to 'z'. That range
    // also holds punctuation, hence the alnum test. A node without a letter in the picture adds
    // nothing, so the string can be shorter than the route.
    for (int32_t n : unit->MyAstar2.route)
      for (char c = '0'; c <= 'z'; ++c)
        if (std::isalnum(static_cast<unsigned char>(c)) && hasLetter(c) && art.id(c) == n) out += c;
    return out;
  }
  bool hasLetter(char c) const {
    // `art.id` reports a letter that is not in the picture by throwing, so the exception is the
    // normal answer "no" here.
    try {
      art.id(c);
      return true;
    } catch (...) {
      return false;
    }
  }
  // Searches in steps of `perCall` expansions and traces; the route's letters, or
  // "-" when the search fails.
  std::string route(char from, char to, routeBase::routeType rt, int perCall = 150) {
    Astar2& r = unit->MyAstar2;
    r.ResetRoute();
    r.setRouteType(rt);
    int calls = 0;
    // The body must run at least once, because the first call is what starts the search. The cap
    // on calls keeps a search that never ends from hanging the test.
    do {
      r.StepCalcRoute(id(from), id(to), perCall);
    } while (r.isSteprunning() && ++calls < 100000);
    if (!r.getStepResult()) return "-";
    r.createRoute();
    return letters();
  }
};

// The rows for the highest classes show `fact1` applied on top of the route type's factor:
// CarShortest gives 3.0 for class 10 and 3.0 * 1.5 = 4.5 for class 12, CarFastest gives 18 for
// class 11 and 18 * 1.5 = 27 for class 255. With `ffac` 4, class 4 costs just `fact1`, 0.6, while
// class 5 stays at 3.0.
TEST(RouterCost, MultiplierByRoadClassAndRouteType) {
  struct Case {
    int rt;
    int ffac;
    float fact1;
    uint8_t cls;
    float expected;
  } cases[] = {
      {routeBase::Any, 3, 1.5f, 12, 1.5f},          {routeBase::Walk, 3, 1.5f, 9, 1.0f},
      {routeBase::Walk, 3, 1.5f, 13, 1.5f},         {routeBase::CarShortest, 3, 1.5f, 1, 1.0f},
      {routeBase::CarShortest, 3, 1.5f, 3, 1.0f},   {routeBase::CarShortest, 3, 1.5f, 8, 1.4f},
      {routeBase::CarShortest, 3, 1.5f, 10, 3.0f},  {routeBase::CarShortest, 3, 1.5f, 12, 4.5f},
      {routeBase::CarFastest, 3, 1.5f, 2, 1.5f},    {routeBase::CarFastest, 3, 1.5f, 3, 1.5f},
      {routeBase::CarFastest, 3, 1.5f, 4, 3.0f},    {routeBase::CarFastest, 3, 1.5f, 7, 3.0f},
      {routeBase::CarFastest, 3, 1.5f, 9, 6.0f},    {routeBase::CarFastest, 3, 1.5f, 11, 18.0f},
      {routeBase::CarFastest, 3, 1.5f, 255, 27.0f}, {routeBase::CarFastest, 4, 0.6f, 4, 0.6f},
      {routeBase::CarFastest, 4, 0.6f, 5, 3.0f},    {routeBase::CarHWay, 3, 1.5f, 0, 1.0f},
      {routeBase::CarHWay, 3, 1.5f, 2, 1.4f},       {routeBase::CarHHWay, 3, 1.5f, 12, 2.1f},
  };
  for (const Case& c : cases) {
    // A new router for every row, so that no parameters carry over from the row before.
    Astar2 r;
    r.ffac = c.ffac;
    r.fact1 = c.fact1;
    r.applyRouteType(c.rt);
    EXPECT_FLOAT_EQ(r.multiplier(c.cls), c.expected) << "type " << c.rt << " class " << int(c.cls) << " ffac " << c.ffac;
  }
}

TEST(RouterCost, ATypeOutsideTheTableKeepsTheParametersBefore) {
  Astar2 r;
  r.applyRouteType(7);
  EXPECT_EQ(r.type, 0) << "mask 0 after construction";
  // A valid type goes in first so that the checks after -1 can tell "kept" from "reset": the mask
  // is now 1, whereas a fresh router has 0.
  r.applyRouteType(routeBase::CarFastest);
  r.applyRouteType(-1);
  EXPECT_EQ(r.type, 1);
  EXPECT_FLOAT_EQ(r.factor4, 18.0f);
  EXPECT_TRUE(r.prefer_higways);
  EXPECT_FLOAT_EQ(r.prefer_higways_over, 2500.0f);
}

TEST(RouterCost, ALongTripsClassFourEdgeCostsSixTenthsOfItsLength) {
  struct Case {
    int ffac;
    float fact1;
    float factor;
  } cases[] = {{3, 1.5f, 3.0f}, {4, 0.6f, 0.6f}};
  for (const Case& c : cases) {
    Town t("a - - - b");
    t.art.way("ab", RoadArt::street().cls(4));
    Astar2& r = t.load();
    r.ffac = c.ffac;
    r.fact1 = c.fact1;
    ASSERT_TRUE(r.CalcRoute(t.id('a'), t.id('b'), routeBase::CarFastest));
    // The town has a single way, so the first entry at crossing a is the edge to b and holds its
    // unweighted length.
    const float len = r.crossing(t.id('a'))->distances[0];
    // No trace has run yet, so `getDistance` still gives the weighted cost of the search. For an
    // edge of length 100 that is 300 with `ffac` 3 and 60 with `ffac` 4.
    EXPECT_FLOAT_EQ(r.getDistance(), c.factor * len) << "ffac " << c.ffac;
  }
}

// One shared bit is enough to admit an edge. Bits 5 are 4 + 1: Walk refuses 1 but takes 5, so it
// enters through bit 4; CarShortest refuses 4 but takes 5, so it enters through bit 1.
TEST(RouterAccess, MasksAdmitEdgesByTheirBits) {
  struct Case {
    uint8_t bits;
    routeBase::routeType rt;
    bool admitted;
  } cases[] = {
      {5, routeBase::CarShortest, true}, {5, routeBase::Walk, true},   {2, routeBase::Walk, true},
      {2, routeBase::CarFastest, false}, {4, routeBase::CarShortest, false}, {1, routeBase::Walk, false},
      {8, routeBase::Walk, false},       {8, routeBase::Any, true},    {8, routeBase::CarHWay, false},
      {1, routeBase::CarHHWay, true},
  };
  for (const Case& c : cases) {
    Town t("a - b");
    t.art.way("ab", RoadArt::street().bits(c.bits));
    t.load();
    EXPECT_EQ(t.route('a', 'b', c.rt) != "-", c.admitted) << "bits " << int(c.bits) << " type " << c.rt;
  }
}

// A one-way street a -> b -> c on top; two-way streets c-e, e-d, d-a around.
const char* kOneWayTown = R"(
a   b       c
|           |
d --------- e
)";

TEST(RouterOneWay, GoalsAndSeedsOnAOneWayStreet) {
  struct Case {
    char from, to;
    routeBase::routeType rt;
    const char* route;
  } cases[] = {
      {'e', 'b', routeBase::CarShortest, "edab"},  // not against the street from c
      {'e', 'b', routeBase::Walk, "ecb"},
      {'b', 'd', routeBase::CarShortest, "bced"},  // only the forward crossing is seeded
      {'b', 'd', routeBase::Walk, "bad"},
      {'a', 'c', routeBase::CarShortest, "abc"},
      {'c', 'a', routeBase::CarShortest, "ceda"},
      {'c', 'a', routeBase::Walk, "cba"},
  };
  for (const Case& c : cases) {
    Town t(kOneWayTown);
    // b belongs to this way alone, so it is a node between the crossings a and c. A car can reach
    // b only from a and leave it only towards c, which forces the detours "edab" and "bced".
    // Walkers ignore the direction and take the short side.
    t.art.way("abc", RoadArt::street().oneWay());
    t.art.way("ce", RoadArt::street());
    t.art.way("ed", RoadArt::street());
    t.art.way("da", RoadArt::street());
    t.load();
    EXPECT_EQ(t.route(c.from, c.to, c.rt), c.route) << c.from << " to " << c.to << " type " << c.rt;
  }
}

TEST(RouterEdges, TheCheaperOfTwoParallelEntriesWinsOnlyWhenStrictlyCheaper) {
  struct Case {
    float first, second;
    int way;
    float g;
  } cases[] = {{100, 50, 1, 50}, {50, 100, 0, 50}, {50, 50, 0, 50}};
  for (const Case& c : cases) {
    tvtest::ScratchDir dir("parallel");
    dir.write("nodes.nbf", RoadBytes().i32(2).f32(43.7f).f32(7.4f).f32(43.7f).f32(7.4003f).str());
    dir.write("ways.wbf", RoadBytes().i32(2).u8(0).i32(2).i32(0).i32(1).u8(5).u8(7)
                              .u8(0).i32(2).i32(0).i32(1).u8(5).u8(7).i32(0).str());
    // Crossing 0 gets two entries to node 1, the first over way 0 and the second over way 1, with
    // the lengths of the case. Crossing 1 has no entries, so nothing leads back.
    dir.write("cross.cbf", RoadBytes().i32(2)
                               .i32(0).i32(2).i32(1).u8(5).f32(c.first).u8(0).i32(0).i32(1).u8(5).f32(c.second).u8(0).i32(1)
                               .i32(1).i32(0).str());
    auto u = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"));
    ASSERT_TRUE(u);
    Astar2& r = u->MyAstar2;
    ASSERT_TRUE(r.CalcRoute(0, 1, routeBase::CarShortest));
    // The way id is what decides the tie: with 50 and 50 the distance is the same whichever entry
    // wins, but way 0 shows that the entry met first was kept.
    EXPECT_EQ(r.record(1)->way_id, c.way) << c.first << " then " << c.second;
    EXPECT_FLOAT_EQ(r.getDistance(), c.g);
    r.createRoute();
    EXPECT_FLOAT_EQ(r.getDistance(), c.g) << "the trace counts the shorter entry";
  }
}

// A grid town of 5 x 5 crossings with a footway across the middle and a ferry
// from the islet's jetty j to the port p; the islet has its own foot path j-k.
const char* kGridTown = R"(
a - b - c - d - e
|   |   |   |   |
f - g - h - i - l
|   |   |   |   |
m - n - o - p - q
|   |   |   |   |
r - s - t - u - v
|   |   |   |   |
w - x - y - z - 0

                  1 - 2
)";

// Draws the streets as five rows and five columns, so each grid letter is a crossing of two ways.
// The ferry z-1 is the only link to the islet, and the footway 1-2 lies beyond it. Returns its
// argument, already loaded, so that calls can be chained.
Town& gridTown(Town& t) {
  for (const char* row : {"abcde", "fghil", "mnopq", "rstuv", "wxyz0"}) t.art.way(row, RoadArt::street());
  for (const char* col : {"afmrw", "bgnsx", "choty", "dipuz", "elqv0"}) t.art.way(col, RoadArt::street());
  t.art.way("z1", RoadArt::ferry());
  t.art.way("12", RoadArt::footway());
  t.load();
  return t;
}

TEST(RouterSteps, BoundedCallsFindWhatOneUnboundedCallFinds) {
  for (routeBase::routeType rt : {routeBase::Walk, routeBase::CarShortest, routeBase::CarFastest}) {
    Town t(kGridTown);
    gridTown(t);
    // A step size of -1 sets no bound, so this run gives the reference for the bounded ones.
    const std::string once = t.route('a', '0', rt, -1);
    const int64_t expansions = t.unit->MyAstar2.expansions;
    const float length = t.unit->MyAstar2.getDistance();
    // The grid has many equally short routes, so matching letters also prove that ties are broken
    // the same way after each pause. The equal expansion count shows that resuming neither repeats
    // nor skips work, even when every call expands a single node.
    for (int perCall : {1, 3, 150}) {
      EXPECT_EQ(t.route('a', '0', rt, perCall), once) << perCall;
      EXPECT_EQ(t.unit->MyAstar2.expansions, expansions);
      EXPECT_FLOAT_EQ(t.unit->MyAstar2.getDistance(), length);
    }
    EXPECT_EQ(once.front(), 'a');
    EXPECT_EQ(once.back(), '0');
    // Opposite corners are 4 + 4 = 8 edges apart, which makes 9 crossings on any shortest route.
    EXPECT_EQ(once.size(), 9u) << "a shortest way through the grid: " << once;
  }
}

TEST(RouterSteps, TheFirstCallOnlyInitialises) {
  Town t(kGridTown);
  Astar2& r = gridTown(t).unit->MyAstar2;
  r.ResetRoute();
  r.setRouteType(routeBase::CarShortest);
  // Even without a bound, this call only seeds the open list. The start is itself a crossing, so
  // there is one seed; the next call expands it, closing a and opening its neighbours b and f.
  r.StepCalcRoute(t.id('a'), t.id('0'), -1);
  EXPECT_TRUE(r.isSteprunning());
  EXPECT_FALSE(r.getStepResult());
  EXPECT_EQ(r.expansions, 0);
  EXPECT_EQ(r.openCount(), 1u);
  EXPECT_EQ(r.destination, t.id('0'));
  r.StepCalcRoute(t.id('a'), t.id('0'), 1);
  EXPECT_EQ(r.expansions, 1);
  EXPECT_TRUE(r.isClosed(t.id('a')));
  EXPECT_TRUE(r.isOpen(t.id('b')));
  EXPECT_TRUE(r.isOpen(t.id('f')));
}

TEST(RouterSteps, AStartEqualToTheDestinationIsAOneNodeRoute) {
  Town t("a - b - c - d");
  t.art.way("abcd", RoadArt::street());
  Astar2& r = t.load();
  for (char at : {'a', 'b'}) {  // a crossing (a way's end) and a node between crossings
    r.ResetRoute();
    r.DirList3.clear();  // the route controller's part of a new request
    r.setRouteType(routeBase::CarShortest);
    r.StepCalcRoute(t.id(at), t.id(at), 150);
    // Here a single call is enough, unlike a normal search, which is still running after its first
    // call.
    EXPECT_FALSE(r.isSteprunning()) << at;
    ASSERT_TRUE(r.getStepResult()) << at;
    r.createRoute();
    EXPECT_EQ(r.route, std::vector<int32_t>{t.id(at)}) << at;
    EXPECT_EQ(r.DirList3.size(), 1u);
  }
}

TEST(RouterSteps, ARouterGivenALargerStoreSearchesAllOfIt) {
  // The search records are made at a router's first search, for the store it has
  // then; given a store of more nodes it searches that one whole.
  Town small("a - b");
  small.art.way("ab", RoadArt::street());
  Astar2& r = small.load();
  EXPECT_EQ(r.record(small.id('a')), nullptr) << "no search records before the first search";
  ASSERT_TRUE(r.CalcRoute(small.id('a'), small.id('b'), routeBase::CarShortest));
  Town big("a - b - c - d - e - f - g - h");
  big.art.way("abcdefgh", RoadArt::street());
  big.art.write(big.dir.str());
  BinaryIBase store;
  ASSERT_EQ(store.readNodesBin(big.dir.file("nodes.nbf")), BinaryIBase::ReadResult::Read);
  ASSERT_EQ(store.readWaysBin(big.dir.file("ways.wbf")), BinaryIBase::ReadResult::Read);
  // Both halves of the graph have to be exchanged before the next search: nodes and ways through
  // the store, then the crossing table from its own file.
  r.SetMyBase(store);
  r.CustomInitialization(big.dir.file("cross.cbf"));
  // The earlier search made records for two nodes only, so this one succeeds only if they grow
  // with the store. The route from b to h has seven nodes.
  ASSERT_TRUE(r.CalcRoute(big.id('b'), big.id('h'), routeBase::CarShortest));
  r.createRoute();
  EXPECT_EQ(r.route.size(), 7u);
  EXPECT_EQ(r.route.back(), big.id('h'));
}

TEST(RouterSteps, FailuresEndTheSearch) {
  Town t(kGridTown);
  gridTown(t);
  struct Case {
    char from, to;
    routeBase::routeType rt;
    bool found;
  } cases[] = {
      {'2', 'a', routeBase::Walk, true},          // from the islet across the ferry
      {'2', 'a', routeBase::CarShortest, false},  // no car crosses the ferry
      {'a', '1', routeBase::CarFastest, false},
      {'a', '1', routeBase::Walk, true},
  };
  // All cases share one loaded town, so the last one also shows that a walk is found after two
  // failed searches on the same router.
  for (const Case& c : cases) {
    const std::string r = t.route(c.from, c.to, c.rt);
    EXPECT_EQ(r != "-", c.found) << c.from << " to " << c.to << " type " << c.rt << ": " << r;
    EXPECT_FALSE(t.unit->MyAstar2.isSteprunning());
    if (c.found) EXPECT_TRUE(r.find("z1") != std::string::npos || r.find("1z") != std::string::npos) << r;
  }
}

TEST(RouterBase, TheBaseClassSearchesNothingAndSaysSo) {
  std::vector<std::string> log;
  // The sink is static and captures the local `log` by reference. It has to be cleared before this
  // test returns, or a later message would be written to a vector that no longer exists.
  routeBase::logSink = [&log](const std::string& l) { log.push_back(l); };
  routeBase b;
  BinaryIBase store;
  b.SetMyBase(store);
  b.Initialize();
  EXPECT_FALSE(b.CalcRoute(1, 2, 3));
  EXPECT_FALSE(b.CalcRoute(1, 2));
  EXPECT_EQ(b.getDistance(), -1);
  b.createRoute();
  EXPECT_EQ(b.TraceRoute(), 0);
  b.StepCreateRoute();
  b.StepCalcRoute(1, 2, 150);
  b.CustomInitialization("x");
  b.CreateCustomInitFile("x");
  EXPECT_EQ(b.findnextcros(5, true), 0);
  routeBase::logSink = nullptr;
  // `TraceRoute` and `findnextcros` were called too but leave no line here: they return 0
  // silently.
  EXPECT_EQ(log, (std::vector<std::string>{"routeBase SetMyBase", "routeBase initialize", "routeBase CalcRoute",
                                           "routeBase CalcRoute", "routeBase getDistance", "routeBase createRoute",
                                           "routeBase StepCreateRoute", "routeBase StepCalcRoute",
                                           "routeBase CustomInitialization!", "routeBase CreateCustomInitFile!"}));
  EXPECT_FALSE(b.isSteprunning());
  // The base class never searches, so the flags are set by hand to show that a result counts only
  // once the running flag is down.
  b.mStepResult = true;
  EXPECT_TRUE(b.getStepResult());
  b.mStepRunning = true;
  EXPECT_FALSE(b.getStepResult()) << "no result while a search runs";
  EXPECT_EQ(b.CalcDistance(43.7f, 7.4f, 43.71f, 7.41f), DistanceHelpers::CalcDistanceH(43.7f, 7.4f, 43.71f, 7.41f));
}

TEST(RouterBase, CalcRouteRunsAWholeSearchInOneCall) {
  Town t(kGridTown);
  Astar2& r = gridTown(t).unit->MyAstar2;
  ASSERT_TRUE(r.CalcRoute(t.id('a'), t.id('0'), routeBase::CarShortest));
  EXPECT_GT(r.getDistance(), 0);
  // The trace from the neighbour examined last ends there.
  const int32_t last = r.currdest;
  r.StepCreateRoute();
  ASSERT_FALSE(r.route.empty());
  EXPECT_EQ(r.route.back(), last);
  EXPECT_EQ(r.route.front(), t.id('a'));
  EXPECT_FALSE(r.CalcRoute(t.id('a'), t.id('1'), routeBase::CarShortest));
}

}  // namespace

namespace {

TEST(RouterSteps, EndsWithoutCrossingsAndIdsOffTheGraphFailSoftly) {
  // Way 0 = [0, 1] holds no crossing; way 1 = [2, 3] joins crossings 2 and 3 (a
  // hand-made table).
  tvtest::ScratchDir dir("no-crossing");
  dir.write("nodes.nbf", tvtest::nodesOnALine(4));
  dir.write("ways.wbf", RoadBytes().i32(2).u8(0).i32(2).i32(0).i32(1).u8(5).u8(7)
                            .u8(0).i32(2).i32(2).i32(3).u8(5).u8(7).i32(0).str());
  // Crossings 2 and 3 each get one entry to the other, 80 long, over way 1. Nodes 0 and 1 exist
  // and lie on a way but have no place in this table, which is what the failing cases rely on.
  dir.write("cross.cbf", RoadBytes().i32(2).i32(2).i32(1).i32(3).u8(5).f32(80).u8(8).i32(1)
                             .i32(3).i32(1).i32(2).u8(5).f32(80).u8(8).i32(1).str());
  std::string error;
  auto u = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
  ASSERT_TRUE(u) << error;
  Astar2& r = u->MyAstar2;
  struct Case {
    const char* name;
    int start, dest;
    bool found;
  } cases[] = {
      {"between two crossings", 3, 2, true},
      {"a start whose way has no crossing seeds nothing", 0, 3, false},
      {"a destination whose way has no crossing is never reached", 3, 1, false},
      {"no start node", -1, 3, false},
      {"no destination node", 3, -1, false},
      {"ids past the graph", 4, 1000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int rt : {routeBase::Walk, routeBase::CarShortest}) {
      r.ResetRoute();
      r.setRouteType(static_cast<routeBase::routeType>(rt));
      int calls = 0;
      do {
        r.StepCalcRoute(c.start, c.dest, 150);
      } while (r.isSteprunning() && ++calls < 10);
      EXPECT_FALSE(r.isSteprunning()) << "the search ends";
      EXPECT_EQ(r.getStepResult(), c.found);
      // `calls` grows only when a call leaves the search running, because `&&` skips the increment
      // once it has ended. A search that ends in its second call therefore leaves 1 here.
      EXPECT_LE(calls, 2) << "the initialisation and at most one step";
      // Called after failed searches as well, to show that a trace without a result does no harm;
      // the route is compared only when one was found.
      r.createRoute();
      if (c.found) EXPECT_EQ(r.route, (std::vector<int32_t>{c.start, c.dest}));
      // Runs on the same router without a reset in between, so it must not depend on what the
      // stepped search and the trace left behind.
      EXPECT_EQ(r.CalcRoute(c.start, c.dest, rt), c.found) << "in one call";
    }
  }
}

}  // namespace

namespace {

TEST(RouterSeeds, AStartNextToItsDestinationCrossingGoesStraightThere) {
  // s lies between the crossings a and b of one street; the destination is one of
  // them, or the crossing c beyond b.
  struct Case {
    char to;
    routeBase::routeType rt;
    const char* route;
  } cases[] = {
      {'a', routeBase::CarShortest, "sa"},  // the backward crossing
      {'a', routeBase::Walk, "sa"},
      {'b', routeBase::CarShortest, "sb"},  // the forward crossing
      {'c', routeBase::CarShortest, "sbc"},
  };
  for (const Case& c : cases) {
    Town t("a - s - - - - - b - c");
    t.art.way("asb", RoadArt::street());
    t.art.way("bc", RoadArt::street());
    t.load();
    EXPECT_EQ(t.route('s', c.to, c.rt), c.route) << "to " << c.to << " type " << c.rt;
    Astar2& r = t.unit->MyAstar2;
    // The town is drawn on one line, so the straight distance equals the length along the street
    // and can serve as the expected value.
    const float direct = DistanceHelpers::CalcDistanceH(t.art.lat('s'), t.art.lon('s'), t.art.lat(c.to), t.art.lon(c.to));
    // The search's length, before a trace replaces it: the walk along the street.
    ASSERT_TRUE(r.CalcRoute(t.id('s'), t.id(c.to), c.rt));
    if (c.to != 'c') EXPECT_NEAR(r.getDistance(), direct, 0.5f) << "to " << c.to;
  }
}

}  // namespace
