// ctest-label: routing
// link-libraries: tv_roadgraph
// The node locator: its longitude-sorted copy of the nodes, the window of sorted
// positions a lookup scans, the nearest
// node and the street node (direct, through a crossing, by levels of crossings, by
// the window), and the router's walk along a way to the next crossing.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "routing/graph/road_graph.h"
#include "support/road_graph_art.h"
#include "support/scratch_dir.h"

namespace {

using tvtest::RoadArt;
using tvtest::RoadBytes;

std::unique_ptr<RoadGraphUnit> loadFrom(const tvtest::ScratchDir& dir) {
  std::string error;
  auto u = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
  EXPECT_TRUE(u) << error;
  return u;
}

std::unique_ptr<RoadGraphUnit> loadArt(const RoadArt& art, tvtest::ScratchDir& dir) {
  art.write(dir.str());
  return loadFrom(dir);
}

// `n` nodes along a line of longitude 0.0001 degree apart, on one footway (open
// to walking, closed to cars) without crossings.
std::unique_ptr<RoadGraphUnit> lineGraph(int n, tvtest::ScratchDir& dir) {
  RoadBytes nodes, ways;
  nodes.i32(n);
  ways.i32(1).u8(0).i32(n);
  for (int k = 0; k < n; ++k) {
    nodes.f32(43.7f).f32(7.4f + 0.0001f * static_cast<float>(k));
    ways.i32(k);
  }
  ways.u8(2).u8(10).i32(0);
  dir.write("nodes.nbf", nodes.str());
  dir.write("ways.wbf", ways.str());
  dir.write("cross.cbf", RoadBytes().i32(0).str());
  return loadFrom(dir);
}

TEST(NodeLocator, TheSortedCopyHoldsEveryNodeOnceByLongitude) {
  // Longitudes that order differently: already in order (copied as they are), in
  // reverse, one region's spread (the low digits of the sort), both sides of the
  // meridian over the whole globe (sign, exponent and every digit), repeated
  // values, and the two zeros.
  auto spread = [](int n, float west, float east) {
    std::vector<float> lon;
    uint32_t x = 12345;
    for (int k = 0; k < n; ++k) {
      x = x * 1103515245u + 12345u;
      lon.push_back(west + (east - west) * static_cast<float>(x >> 8) / static_cast<float>(1u << 24));
    }
    return lon;
  };
  auto line = [](int n, float from, float step) {
    std::vector<float> lon;
    for (int k = 0; k < n; ++k) lon.push_back(from + step * static_cast<float>(k));
    return lon;
  };
  std::vector<float> repeated;
  for (int k = 0; k < 400; ++k) repeated.push_back(7.4f + 0.001f * static_cast<float>((k * 7) % 5));
  struct Case {
    const char* name;
    std::vector<float> lon;
  } cases[] = {
      // clang-format off
      {"in order", line(300, 7.3f, 0.0005f)},
      {"in reverse", line(300, 7.5f, -0.0005f)},
      {"one region", spread(3000, 7.35f, 7.49f)},
      {"the whole globe", spread(3000, -179.9f, 179.9f)},
      {"repeated longitudes", repeated},
      {"the two zeros", {0.0f, -0.0f, 0.001f, -0.001f, 0.0f, -0.0f}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tvtest::ScratchDir dir("sorted");
    RoadBytes nodes;
    nodes.i32(static_cast<int32_t>(c.lon.size()));
    for (size_t k = 0; k < c.lon.size(); ++k) nodes.f32(43.7f + 0.00001f * static_cast<float>(k)).f32(c.lon[k]);
    dir.write("nodes.nbf", nodes.str());
    dir.write("ways.wbf", RoadBytes().i32(0).i32(0).str());
    dir.write("cross.cbf", RoadBytes().i32(0).str());
    auto u = loadFrom(dir);
    ASSERT_TRUE(u);
    const std::vector<BinaryIBase::o_nodes>& sorted = u->ctn.nodes;
    ASSERT_EQ(sorted.size(), c.lon.size());
    std::vector<bool> seen(sorted.size(), false);
    for (size_t p = 0; p < sorted.size(); ++p) {
      const BinaryIBase::o_nodes& s = sorted[p];
      ASSERT_TRUE(s.id >= 0 && static_cast<size_t>(s.id) < sorted.size());
      ASSERT_FALSE(seen[static_cast<size_t>(s.id)]) << "node " << s.id << " twice";
      seen[static_cast<size_t>(s.id)] = true;
      const BinaryIBase::o_nodes& n = u->BIOB.onode_array[static_cast<size_t>(s.id)];
      ASSERT_EQ(std::memcmp(&s.lon, &n.lon, 4), 0);
      ASSERT_EQ(s.lat, n.lat);
      if (p == 0) continue;
      const BinaryIBase::o_nodes& before = sorted[p - 1];
      ASSERT_LE(before.lon, s.lon) << "position " << p;
      if (std::memcmp(&before.lon, &s.lon, 4) == 0) ASSERT_LT(before.id, s.id) << "equal longitudes keep id order";
    }
  }
}

TEST(NodeLocator, WindowEndsAndSmallGraphs) {
  struct Case {
    const char* name;
    int nodes;
    float lon;
    long b, a;   // the window of sorted positions
    int nearest;
  } cases[] = {
      {"west of 200 nodes", 200, 7.3f, 1, 150, 1},
      {"east of 200 nodes", 200, 7.5f, 49, 199, 198},
      {"amid 200 nodes", 200, 7.4f + 0.0001f * 120, 0, 0, 120},
      {"west of 151 nodes", 151, 7.3f, 1, 150, 1},
      {"east of 151 nodes", 151, 7.5f, 0, 150, 149},
      {"west of 150 nodes", 150, 7.3f, 0, 150, 0},
      {"east of 150 nodes", 150, 7.5f, 0, 150, 149},
      {"one node", 1, 7.5f, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tvtest::ScratchDir dir("window");
    auto u = lineGraph(c.nodes, dir);
    ASSERT_TRUE(u);
    if (c.b != 0 || c.a != 0) {
      long b = -1, a = -1;
      u->ctn.window(c.lon, &b, &a);
      EXPECT_EQ(b, c.b);
      EXPECT_EQ(a, c.a);
    }
    EXPECT_EQ(u->ctn.getNode(43.7f, c.lon), c.nearest);
    EXPECT_EQ(u->ctn.getStreetNode(), -1) << "no car way: no street node, and none is not node 0";
  }
}

TEST(NodeLocator, TheWindowSizeCoordinatesAndTheLookingUpConstruction) {
  tvtest::ScratchDir dir("size");
  auto u = lineGraph(200, dir);
  ASSERT_TRUE(u);
  u->ctn.setTotSearch(20);
  long b = -1, a = -1;
  u->ctn.window(7.5f, &b, &a);
  EXPECT_EQ(b, 189);
  EXPECT_EQ(a, 199);
  EXPECT_FLOAT_EQ(u->ctn.getLonById(7), 7.4f + 0.0001f * 7);
  EXPECT_FLOAT_EQ(u->ctn.getLatById(7), 43.7f);
  CoordinatesToNode looked(u->BIOB, 43.7f, 7.4f + 0.0001f * 42);
  EXPECT_EQ(looked.getNode(), 42);
  EXPECT_EQ(looked.totsearch, 300);
}

TEST(NodeLocator, APositionFarFromEveryNodeFindsNone) {
  tvtest::ScratchDir dir("far");
  auto u = lineGraph(20, dir);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->ctn.getNode(43.7f, 7.4f), 0);
  EXPECT_EQ(u->ctn.getNode(-40.0f, 7.4f), -1) << "not the node of the lookup before";
  EXPECT_EQ(u->ctn.getNode(), -1);
  // Non-finite positions and ids off the graph find nothing and read nothing.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float positions[][2] = {{nan, 7.4f}, {43.7f, nan}, {43.7f, inf}, {-inf, 7.4f}};
  for (const auto& p : positions) {
    EXPECT_EQ(u->ctn.getNode(p[0], p[1]), -1) << p[0] << " " << p[1];
    EXPECT_EQ(u->ctn.getStreetNode(), -1);
  }
  for (int id : {-1, 20, 1 << 30}) {
    EXPECT_EQ(u->ctn.findNeigbhourNodeAccesibleByCar(id, 7), -1) << id;
    EXPECT_EQ(u->ctn.getLatById(id), 0) << id;
  }
}

// Foot ways m-n-a and a chain of foot-way crossings a..l; y is a one-node street
// right below n, nearer to n than any other car node. A case adds one street.
const char* kFootChain = R"(
m n a b c d e f g h i j k l
  y s     q       p   r
)";

TEST(NodeLocator, StreetNodeDirectByCrossingByLevelsAndByWindow) {
  struct Case {
    const char* name;
    const char* street;  // the extra car way
    char at;             // the looked-up node
    char expected;
  } cases[] = {
      {"on a car way", "dq", 'y', 'y'},
      {"the forward crossing is a car node", "as", 'n', 'a'},
      {"three edges beyond the own crossings", "dq", 'n', 'd'},
      {"seven edges beyond", "hp", 'n', 'h'},
      {"more than seven edges: the window decides", "ir", 'n', 'y'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadArt art(kFootChain);
    art.way("mna", RoadArt::footway());
    const std::string chain = "abcdefghijkl";
    for (size_t i = 0; i + 1 < chain.size(); ++i) art.way(chain.substr(i, 2), RoadArt::footway());
    art.way("y", RoadArt::street());
    art.way(c.street, RoadArt::street());
    tvtest::ScratchDir dir("street");
    auto u = loadArt(art, dir);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->ctn.getStreetNode(art.lat(c.at), art.lon(c.at)), art.id(c.expected));
    EXPECT_EQ(u->ctn.getNode(), art.id(c.at));
  }
}

TEST(NodeLocator, TheCrossingSearchMeasuresFromTheNodeAndDoesNotAddABackwardCrossingTwice) {
  // n lies on a loop way a-n-...-a whose both walks end at crossing a.
  RoadArt art(R"(
a n o
  y
)");
  art.way("anoa", RoadArt::footway());
  art.way("y", RoadArt::street());
  tvtest::ScratchDir dir("loop");
  auto u = loadArt(art, dir);
  ASSERT_TRUE(u);
  Astar2& r = u->MyAstar2;
  EXPECT_EQ(r.findnextcros(art.id('n'), true), art.id('a'));
  EXPECT_EQ(r.findnextcros(art.id('n'), false), art.id('a'));
  EXPECT_EQ(u->ctn.findNeigbhourNodeAccesibleByCar(art.id('n'), 7), -1) << "no car crossing around";
  EXPECT_EQ(u->ctn.getStreetNode(art.lat('n'), art.lon('n')), art.id('y'));
}

TEST(WalkToNextCrossing, AlongTheFirstWayToACrossingOrTheEnd) {
  // Nodes 0..4 on a line; way 0 = [0, 1, 2], way 1 = [4, 2, 3]; only 0 and 4 are
  // crossings (a hand-made table).
  tvtest::ScratchDir dir("walk");
  dir.write("nodes.nbf", tvtest::nodesOnALine(5));
  dir.write("ways.wbf", RoadBytes().i32(2).u8(1).i32(3).i32(0).i32(1).i32(2).u8(5).u8(7)
                            .u8(0).i32(3).i32(4).i32(2).i32(3).u8(5).u8(7).i32(0).str());
  dir.write("cross.cbf", RoadBytes().i32(2).i32(0).i32(0).i32(4).i32(0).str());
  auto u = loadFrom(dir);
  ASSERT_TRUE(u);
  Astar2& r = u->MyAstar2;
  const BinaryIBase::o_nodes* n = u->BIOB.onode_array.data();
  auto d = [&](int a, int b) { return DistanceHelpers::CalcDistanceH(n[a].lat, n[a].lon, n[b].lat, n[b].lon); };
  struct Case {
    const char* name;
    int from;
    bool forward;
    int expected;
    float crossdist;
    bool oneway;
  } cases[] = {
      {"backward along the first way of a shared node", 2, false, 0, d(2, 1) + d(1, 0), true},
      {"forward past the end of the first way", 2, true, -1, 1e12f, false},
      {"forward from the way's start", 1, false, 0, d(1, 0), true},
      {"on no crossing way's end", 3, true, -1, 1e12f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.oneway = !c.oneway;
    EXPECT_EQ(r.findnextcros(c.from, c.forward), c.expected);
    EXPECT_FLOAT_EQ(r.crossdist, c.crossdist);
    EXPECT_EQ(r.oneway, c.oneway);
  }
  // A crossing is its own next crossing, and the side results stay as they were.
  r.crossdist = 5;
  r.oneway = true;
  EXPECT_EQ(r.findnextcros(4, true), 4);
  EXPECT_EQ(r.crossdist, 5);
  EXPECT_TRUE(r.oneway);
}

}  // namespace
