// ctest-label: routing
// link-libraries: tv_roadgraph
// Tracing a found route: turn classes in both variants, which steps are
// announced (small crossings, road classes, roundabouts near and far, the far
// steps' counters), the lists a trace leaves and the route cursor.
#include <gtest/gtest.h>

#include <cmath>

#include "routing/graph/road_graph.h"
#include "support/road_graph_art.h"
#include "support/scratch_dir.h"

namespace {

using tvtest::RoadArt;
using tvtest::RoadBytes;
using D = routeBase::Directions;

TEST(TurnClasses, ThresholdsInBothVariants) {
  // Arriving eastwards at node 1 from node 0; node 2 + i lies at the case's bearing
  // (degrees counter-clockwise from east, so positive turns left).
  struct Case {
    float bearing;
    D::direction road, walking;
  } cases[] = {
      {0, D::Straight, D::Straight},         {11, D::Straight, D::SmallLeft},
      {-11, D::Straight, D::SmallRight},     {14, D::SmallLeft, D::SmallLeft},
      {-14, D::SmallRight, D::SmallRight},   {55, D::Left, D::SmallLeft},
      {-55, D::Right, D::SmallRight},        {70, D::Left, D::Left},
      {-70, D::Right, D::Right},             {140, D::SharpLeft, D::SharpLeft},
      {-140, D::SharpRight, D::SharpRight},  {180, D::Straight, D::SharpLeft},  // z = 0 turning back
  };
  const size_t n = sizeof cases / sizeof cases[0];
  RoadBytes nodes;
  nodes.i32(static_cast<int32_t>(n + 2)).f32(43.7f).f32(7.400f).f32(43.7f).f32(7.401f);
  for (const Case& c : cases) {
    const double r = c.bearing * 3.14159265358979 / 180.0;
    // Exact axis values for 0 and 180 keep z exactly 0.
    const float dLat = c.bearing == 0 || c.bearing == 180 ? 0.0f : static_cast<float>(0.001 * std::sin(r));
    const float dLon = c.bearing == 180 ? -0.001f : static_cast<float>(0.001 * std::cos(r));
    nodes.f32(43.7f + dLat).f32(7.401f + dLon);
  }
  tvtest::ScratchDir dir("turns");
  dir.write("nodes.nbf", nodes.str());
  dir.write("ways.wbf", RoadBytes().i32(0).i32(0).str());
  dir.write("cross.cbf", RoadBytes().i32(0).str());
  auto u = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"));
  ASSERT_TRUE(u);
  for (size_t i = 0; i < n; ++i) {
    float angle = -1;
    EXPECT_EQ(u->MyAstar2.classifyTurn(0, 1, static_cast<int32_t>(i + 2), false, &angle), cases[i].road)
        << "road, bearing " << cases[i].bearing;
    EXPECT_NEAR(angle, std::fabs(cases[i].bearing), 0.5f);
    EXPECT_EQ(u->MyAstar2.classifyTurn(0, 1, static_cast<int32_t>(i + 2), true, &angle), cases[i].walking)
        << "walking, bearing " << cases[i].bearing;
  }
  float angle = -1;
  u->MyAstar2.classifyTurn(0, 1, 1, false, &angle);  // a zero-length leaving edge
  EXPECT_FALSE(std::isnan(angle));
}

TEST(TraceDecisions, NearAndFarStepsAndTheirCounters) {
  using S = Astar2::TraceStep;
  using T = Astar2::TraceDecision;
  // Each row is one trace, a sequence of steps with the decision each must get.
  struct Row {
    const char* name;
    std::vector<std::pair<S, T>> steps;
  };
  auto step = [](int steps, bool important, bool wayChange, bool prevStraight = false, bool candStraight = false,
                 bool round = false, bool small = false) {
    S s;
    s.steps = steps;
    s.important = important;
    s.wayChange = wayChange;
    s.previousStraight = prevStraight;
    s.candidateStraight = candStraight;
    s.roundabout = round;
    s.smallCrossing = small;
    return s;
  };
  const Row rows[] = {
      {"near way changes are announced, straight ones too",
       {{step(0, false, true, true, true), T::Announce}, {step(3, true, true), T::Announce},
        {step(2, false, false), T::Silent}}},
      {"an important turn at a small crossing is dropped, near or far",
       {{step(1, true, true, false, false, false, true), T::Drop}, {step(6, true, true, false, false, false, true), T::Drop}}},
      {"roundabouts are announced on a way change at any step",
       {{step(1, true, true, false, false, true, true), T::Announce}, {step(9, false, true, true, true, true), T::Announce},
        {step(9, false, false, false, false, true), T::Silent}}},
      {"far unimportant way changes are dropped", {{step(4, false, true), T::Drop}, {step(7, false, true), T::Drop}}},
      {"the third important turn after straight announcements is dropped",
       {{step(4, true, true, true), T::Announce}, {step(5, true, true, true), T::Announce},
        {step(6, true, true, true), T::Drop}, {step(7, true, true, true), T::Announce}}},
      {"turns after a turn do not count",
       {{step(4, true, true, false), T::Announce}, {step(5, true, true, false), T::Announce},
        {step(6, true, true, false), T::Announce}, {step(7, true, true, true), T::Announce}}},
      {"the second important straight candidate is dropped",
       {{step(4, true, true, false, true), T::Announce}, {step(5, true, true, false, true), T::Drop},
        {step(6, true, true, false, true), T::Announce}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Astar2::TraceCounters c;
    for (size_t i = 0; i < row.steps.size(); ++i)
      EXPECT_EQ(Astar2::decideStep(row.steps[i].first, c), row.steps[i].second) << "step " << i;
  }
}

struct Town {
  explicit Town(const char* picture) : art(picture) {}
  RoadArt art;
  tvtest::ScratchDir dir{"trace"};
  std::unique_ptr<RoadGraphUnit> unit;
  Astar2& router() { return unit->MyAstar2; }
  void load() {
    art.write(dir.str());
    std::string error;
    unit = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
    ASSERT_TRUE(unit) << error;
  }
  bool trace(char from, char to, routeBase::routeType rt, bool walking = false) {
    Astar2& r = router();
    r.DirList.clear();
    r.DirList3.clear();
    r.skip = walking;
    if (!r.CalcRoute(art.id(from), art.id(to), rt)) return false;
    r.createRoute();
    return true;
  }
  // The announced crossings after the destination record, as letters.
  std::string announced() {
    std::string out;
    for (size_t i = 1; i < router().DirList3.size(); ++i) out += letter(router().DirList3[i].id);
    return out;
  }
  char letter(int32_t id) const {
    for (char c = '0'; c <= 'z'; ++c) {
      if (!std::isalnum(static_cast<unsigned char>(c))) continue;
      try {
        if (art.id(c) == id) return c;
      } catch (...) {
      }
    }
    return '?';
  }
};

TEST(RoadTrace, WhichTurnsAreAnnouncedAtACrossing) {
  // a -> b -> d, turning right at b; c is a side road or absent.
  struct Case {
    const char* name;
    uint8_t ab, bd;
    int bc;  // the side road's priority class, or -1 for none
    const char* announced;
    D::direction turn;
  } cases[] = {
      {"a two-entry crossing is silent", 7, 3, -1, "", D::Straight},
      {"roads of two classes meet", 7, 3, 7, "b", D::Right},
      {"the side road shares the arriving class", 7, 7, 7, "b", D::Right},
      {"only the side road is of another class", 7, 7, 3, "", D::Straight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Town t(R"(
a - - - b - - - c
        |
        d
)");
    t.art.way("ab", RoadArt::street().prio(c.ab));
    t.art.way("bd", RoadArt::street().prio(c.bd));
    if (c.bc >= 0) t.art.way("bc", RoadArt::street().prio(static_cast<uint8_t>(c.bc)));
    t.load();
    ASSERT_TRUE(t.trace('a', 'd', routeBase::CarShortest));
    Astar2& r = t.router();
    ASSERT_FALSE(r.DirList3.empty());
    EXPECT_EQ(r.DirList3[0].distanceToNextCross, 0);
    EXPECT_EQ(r.DirList3[0].distanceToTarget, 0);
    EXPECT_EQ(r.route3.front(), t.art.id('d')) << "the destination comes first";
    EXPECT_EQ(t.announced(), c.announced);
    if (!r.DirList3.empty() && std::string(c.announced) == "b") {
      const D& turn = r.DirList3[1];
      EXPECT_EQ(turn.wayToGo, c.turn);
      EXPECT_NEAR(turn.angle, 90, 1);
      EXPECT_EQ(turn.rid, (std::vector<int32_t>{t.art.id('d'), t.art.id('b')}));
      EXPECT_FLOAT_EQ(turn.distanceToNextCross, r.crossing(t.art.id('b'))->distances[r.crossing(t.art.id('b'))->neighbours_cross[0] == t.art.id('d') ? 0 : 1] );
    }
    EXPECT_EQ(r.route, (std::vector<int32_t>{t.art.id('a'), t.art.id('b'), t.art.id('d')}));
  }
}

// A one-way roundabout w -> n -> e -> o -> w between the approach a-w and the exit
// street e-x-y-z-q-s, whose crossings x, y, z, q have side roads.
const char* kRoundabout = R"(
      n
a - w   e - x - y - z - q - s
      o     1   2   3   4
)";

TEST(RoadTrace, RoundaboutsAreAnnouncedNearAndFar) {
  for (char dest : {'x', 's'}) {
    SCOPED_TRACE(dest);
    Town t(kRoundabout);
    t.art.way("aw", RoadArt::street());
    t.art.way("wneow", RoadArt::street().round());
    t.art.way("exyzqs", RoadArt::street());
    for (const char* side : {"x1", "y2", "z3", "q4"}) t.art.way(side, RoadArt::street());
    t.load();
    ASSERT_TRUE(t.trace('a', dest, routeBase::CarShortest));
    const std::vector<D>& dirs = t.router().DirList3;
    bool entered = false, left = false;
    for (const D& d : dirs) {
      if (d.id == t.art.id('w')) entered = d.roundEnter && !d.roundExit;
      if (d.id == t.art.id('e')) left = d.roundExit && !d.roundEnter;
    }
    EXPECT_TRUE(entered) << t.announced();
    EXPECT_TRUE(left) << t.announced();
    // The car goes round the way the roundabout runs: through n, not o.
    const std::vector<int32_t>& route = t.router().route;
    EXPECT_NE(std::find(route.begin(), route.end(), t.art.id('n')), route.end());
    EXPECT_EQ(std::find(route.begin(), route.end(), t.art.id('o')), route.end());
  }
}

const char* kGrid = R"(
a - b - c
|   |   |
d - e - f
|   |   |
g - h - i
)";

Town& grid(Town& t) {
  for (const char* w : {"abc", "def", "ghi", "adg", "beh", "cfi"}) t.art.way(w, RoadArt::street());
  t.load();
  return t;
}

TEST(RoadTrace, ListsAndLengths) {
  Town t(kGrid);
  grid(t);
  ASSERT_TRUE(t.trace('a', 'i', routeBase::CarShortest));
  Astar2& r = t.router();
  ASSERT_EQ(r.route.size(), 5u);
  EXPECT_EQ(r.route.front(), t.art.id('a'));
  EXPECT_EQ(r.route.back(), t.art.id('i'));
  EXPECT_EQ(r.route2.front(), t.art.id('i'));
  EXPECT_EQ(r.route2.back(), t.art.id('a'));
  // The trace's length is the sum of the edges between the route's nodes.
  float sum = 0;
  for (size_t k = 0; k + 1 < r.route.size(); ++k) {
    const Astar2::CrossNode* cn = r.crossing(r.route[k]);
    ASSERT_NE(cn, nullptr);
    for (size_t j = 0; j < cn->neighbours_cross.size(); ++j)
      if (cn->neighbours_cross[j] == r.route[k + 1]) sum += cn->distances[j];
  }
  EXPECT_FLOAT_EQ(r.getDistance(), sum);

  // The walking variant keeps one record per node of the chain, nothing dropped,
  // the one nearest the start with the whole length still to go.
  ASSERT_TRUE(t.trace('a', 'i', routeBase::Walk, true));
  EXPECT_EQ(r.DirList.size(), r.route2P.size());
  EXPECT_EQ(r.route2P.size(), 5u);
  EXPECT_FLOAT_EQ(r.DirList.back().distanceToTarget, r.getDistance());
  EXPECT_EQ(r.route.size(), 5u);
}

TEST(RoadTrace, TheCursorAfterAReset) {
  Town t(kGrid);
  grid(t);
  ASSERT_TRUE(t.trace('a', 'c', routeBase::CarShortest));
  Astar2& r = t.router();
  const std::vector<int32_t> route = r.route;
  ASSERT_EQ(route.size(), 3u);
  const int32_t expected[] = {route[1], route[2], route[0], route[0]};
  for (int32_t e : expected) EXPECT_EQ(r.TraceRoute(), e);
  r.ResetRoute();
  EXPECT_EQ(r.TraceRoute(), -1) << "no route after a reset";
}

TEST(RoadTrace, ALegWithoutACrossingEdgeCountsAHundredthBelowZero) {
  // s lies between crossings a and b of one way; the route s -> b has a lead-in leg.
  Town t("a - s - - - b - - - c");
  t.art.way("asb", RoadArt::street());
  t.art.way("bc", RoadArt::street());
  t.load();
  ASSERT_TRUE(t.trace('s', 'c', routeBase::CarShortest));
  Astar2& r = t.router();
  EXPECT_EQ(r.route, (std::vector<int32_t>{t.art.id('s'), t.art.id('b'), t.art.id('c')}));
  const float bc = r.crossing(t.art.id('b'))->distances.back();
  EXPECT_FLOAT_EQ(r.getDistance(), bc - 0.01f);
}

TEST(RoadTrace, BetweenCrossingsAOneWayJoinsTwiceACarCountsTheStretchItDrives) {
  // The one-way ring p -> b -> q -> a -> p joins p and q twice: the car from p
  // drives the longer stretch past b; a walker takes the shorter one past a.
  Town t(R"(
    a
p       q - - z


    b
)");
  t.art.way("pbqap", RoadArt::street().round());
  t.art.way("qz", RoadArt::street());
  t.load();
  auto metres = [&t](const char* letters) {
    float m = 0;
    for (const char* c = letters; c[1]; ++c)
      m += DistanceHelpers::CalcDistanceH(t.art.lat(c[0]), t.art.lon(c[0]), t.art.lat(c[1]), t.art.lon(c[1]));
    return m;
  };
  struct Case {
    routeBase::routeType rt;
    bool walking;
    const char* route;
  } cases[] = {{routeBase::CarShortest, false, "pbqz"}, {routeBase::Walk, true, "paqz"}, {routeBase::Walk, false, "paqz"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rt) + (c.walking ? " walking trace" : " road trace"));
    ASSERT_TRUE(t.trace('p', 'z', c.rt, c.walking));
    std::string letters;
    for (int32_t n : t.router().route) letters += t.letter(n);
    EXPECT_EQ(letters, c.route);
    EXPECT_NEAR(t.router().getDistance(), metres(c.route), 0.01f) << "the length of the stretch the route takes";
  }
}

}  // namespace

namespace {

// The nodes a call of `add` appends to an emptied route, as letters.
template <typename Add>
std::string appended(Town& t, Add add) {
  Astar2& r = t.router();
  r.route.clear();
  add(r);
  std::string out;
  for (int32_t n : r.route) out += t.letter(n);
  return out;
}

TEST(NodesBetweenCrossings, AlongAGivenWayCrossingsEndTheScan) {
  // One long street a..c with a side street b-s: a, b, c and s are crossings.
  Town t(R"(
    a - p - q - b - r - c
                |
                s
  )");
  const int32_t main = t.art.way("apqbrc", RoadArt::street());
  const int32_t side = t.art.way("bs", RoadArt::street());
  t.load();
  struct Case {
    char start, stop;
    int32_t way;
    const char* nodes;
  } cases[] = {
      {'a', 'b', main, "pq"},  // forward
      {'b', 'a', main, "qp"},  // backward, after the forward scan met crossing c
      {'a', 'c', main, ""},    // crossing b lies between
      {'p', 'c', main, ""},    // from a plain node: b ends the forward scan, a the backward
      {'a', 's', main, ""},    // the stop is not on the way
      {'b', 's', side, ""},    // neighbours
      {'a', 'b', 99, ""},      // no such way
      {'a', 'b', -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.start) + c.stop + " way " + std::to_string(c.way));
    EXPECT_EQ(appended(t, [&](Astar2& r) { r.addNextNodes(t.art.id(c.start), t.art.id(c.stop), c.way); }), c.nodes);
  }
}

TEST(NodesBetweenCrossings, WithoutAWayTheNodesOwnWaysAreTriedAndCrossingsDoNotStop) {
  Town t(R"(
    a - p - q - b - r - c
                |
                s
  )");
  t.art.way("apqbrc", RoadArt::street());
  t.art.way("bs", RoadArt::street());
  t.load();
  ASSERT_LT(t.unit->BIOB.onode_array[static_cast<size_t>(t.art.id('b'))].way_id, 0) << "b lies on both ways";
  struct Case {
    char start, stop;
    const char* nodes;
  } cases[] = {
      {'a', 'c', "pqbr"},  // past crossing b
      {'c', 'a', "rbqp"},
      {'b', 'a', "qp"},    // b's ways in turn: the side street holds no a, the main street does
      {'b', 's', ""},      // found at once on the side street
      {'s', 'c', ""},      // s's single way does not reach c
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.start) + c.stop);
    EXPECT_EQ(appended(t, [&](Astar2& r) { r.addNextNodes(t.art.id(c.start), t.art.id(c.stop)); }), c.nodes);
  }
}

TEST(RoadTrace, AStartAndDestinationBetweenTheSameTwoCrossingsJoinThroughOne) {
  // s and t lie between the crossings a and b of one street; t is nearer b, so
  // the search meets b first and the route runs s .. b and back to t.
  Town t("a - s - u - t - b");
  t.art.way("asutb", RoadArt::street());
  t.load();
  for (bool walking : {false, true}) {
    SCOPED_TRACE(walking ? "walking" : "road");
    ASSERT_TRUE(t.trace('s', 't', walking ? routeBase::Walk : routeBase::CarShortest, walking));
    std::string letters;
    for (int32_t n : t.router().route) letters += t.letter(n);
    EXPECT_EQ(letters, "sutbt");
  }
}

TEST(RouterBase, TheRouterInheritsTheBaseOperationsItDoesNotReplace) {
  std::vector<std::string> log;
  routeBase::logSink = [&log](const std::string& l) { log.push_back(l); };
  Astar2 r;
  r.Initialize();
  r.CreateCustomInitFile("x");
  EXPECT_FALSE(r.CalcRoute(1, 2)) << "the two-argument search is the base's";
  routeBase::logSink = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"routeBase initialize", "routeBase CreateCustomInitFile!", "routeBase CalcRoute"}));
}

}  // namespace

namespace {

TEST(RoadTrace, AStartOrDestinationOnTwoWaysFollowsTheWayItsWalkTook) {
  // a, s and b lie on both ways 0 (through m) and 1 (through n), but only a, b and
  // c are crossings (a hand-made table). The walk from s to its crossing goes along
  // way 0, the first in way order, so the node list passes m, not n.
  enum : int32_t { a, s, m, n, b, c };
  tvtest::ScratchDir dir("two-ways");
  RoadBytes nodes;
  nodes.i32(6);
  const float lon[] = {7.400f, 7.401f, 7.402f, 7.402f, 7.403f, 7.404f};
  const float lat[] = {43.700f, 43.700f, 43.700f, 43.7005f, 43.700f, 43.700f};
  for (int k = 0; k < 6; ++k) nodes.f32(lat[k]).f32(lon[k]);
  dir.write("nodes.nbf", nodes.str());
  RoadBytes ways;
  ways.i32(3);
  for (const std::vector<int32_t>& refs : {std::vector<int32_t>{a, s, m, b}, {a, s, n, b}, {b, c}}) {
    ways.u8(0).i32(static_cast<int32_t>(refs.size()));
    for (int32_t r : refs) ways.i32(r);
    ways.u8(5).u8(7);
  }
  dir.write("ways.wbf", ways.i32(0).str());
  auto entry = [](RoadBytes& bytes, int32_t to, float metres, int32_t way) {
    bytes.i32(to).u8(5).f32(metres).u8(8).i32(way);
  };
  RoadBytes cross;
  cross.i32(3).i32(a).i32(1);
  entry(cross, b, 245, 0);
  cross.i32(b).i32(2);
  entry(cross, a, 245, 0);
  entry(cross, c, 80, 2);
  cross.i32(c).i32(1);
  entry(cross, b, 80, 2);
  dir.write("cross.cbf", cross.str());
  std::string error;
  auto u = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
  ASSERT_TRUE(u) << error;
  Astar2& r = u->MyAstar2;
  ASSERT_LT(u->BIOB.onode_array[s].way_id, 0) << "s lies on both ways";
  ASSERT_FALSE(r.isCrossing(s));
  struct Case {
    const char* name;
    int32_t from, to;
    routeBase::routeType rt;
    bool walking;
    std::vector<int32_t> route;
  } cases[] = {
      {"from s by car", s, c, routeBase::CarShortest, false, {s, m, b, c}},
      {"to s by car", c, s, routeBase::CarShortest, false, {c, b, m, s}},
      {"from s on foot", s, c, routeBase::Walk, true, {s, m, b, c}},
      {"to s on foot", c, s, routeBase::Walk, true, {c, b, m, s}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    r.skip = k.walking;
    ASSERT_TRUE(r.CalcRoute(k.from, k.to, k.rt));
    r.createRoute();
    EXPECT_EQ(r.route, k.route);
  }
}

}  // namespace
