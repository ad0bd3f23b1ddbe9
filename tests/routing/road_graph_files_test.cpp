// ctest-label: routing
// link-libraries: tv_roadgraph
// The three road files read into the graph store and the router's crossing table:
// way membership and the connection list, car access, and the data errors that
// leave no graph; and the publication of store, router and locator as one unit.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/engine/worker.h"
#include "routing/graph/road_graph.h"
#include "state/road_graph_fields.h"
#include "support/road_graph_art.h"
#include "support/scratch_dir.h"

namespace {

using tvtest::RoadBytes;

// `n` nodes along a line (0.0001 degree apart).
std::string lineNodes(int n) {
  // The count comes first, then a latitude and longitude float per node. A node's id is its
  // position in the file, so ways may name 0 to n - 1. With n = 0 just the four count bytes are
  // written, which is still a valid file.
  RoadBytes b;
  b.i32(n);
  for (int k = 0; k < n; ++k) b.f32(43.7f).f32(7.4f + 0.0001f * static_cast<float>(k));
  return b.str();
}

// A way record before it is written. Bit 0 of the type is the car bit, so the default 5 (binary
// 101) carries cars. The one-way flag is a whole byte rather than a bool so that a test can write
// a value such as 2.
struct RawWay {
  std::vector<int32_t> refs;
  uint8_t type = 5;
  uint8_t onewayByte = 0;
};

// Each record is the one-way byte, the node count, the node ids, the type and a priority byte
// fixed at 7. After the last record come the roundabout count and the indices of the ways that are
// roundabouts. Nothing is checked here, so out-of-range ids reach the file as given.
std::string rawWays(const std::vector<RawWay>& ways, const std::vector<int32_t>& rounds = {}) {
  RoadBytes b;
  b.i32(static_cast<int32_t>(ways.size()));
  for (const RawWay& w : ways) {
    b.u8(w.onewayByte).i32(static_cast<int32_t>(w.refs.size()));
    for (int32_t r : w.refs) b.i32(r);
    b.u8(w.type).u8(7);
  }
  b.i32(static_cast<int32_t>(rounds.size()));
  for (int32_t r : rounds) b.i32(r);
  return b.str();
}

// One load from a scratch directory of its own, so files of one case can't be picked up by the
// next.
struct Loaded {
  tvtest::ScratchDir dir{"roads"};
  std::unique_ptr<RoadGraphUnit> unit;
  std::string error;
  void load(const std::string& nodes, const std::string& ways, const std::string& cross) {
    // An empty string means that the file is left out, which is not the same as a file that holds
    // no records: noCrossings() still writes a count of zero.
    if (!nodes.empty()) dir.write("nodes.nbf", nodes);
    if (!ways.empty()) dir.write("ways.wbf", ways);
    if (!cross.empty()) dir.write("cross.cbf", cross);
    unit = loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"), &error);
  }
};

// An empty crossing table.
std::string noCrossings() { return RoadBytes().i32(0).str(); }

TEST(RoadGraphMembership, SharedNodesAreListedInTheConnectionList) {
  // Node 12 lies on the ways named; every way also has a node of its own (way i: node i).
  struct Case {
    const char* name;
    // One inner list per way: {3, 3} makes way 3 name the node twice, while {3}, {7} are two ways
    // that name it once each.
    std::vector<std::vector<int>> through;  // ways through node 12, with repeats per way
    // The way's index when one way holds the node, kNoWay when none does, and minus the index of
    // its connection entry when several share it.
    int32_t wayId;
    // The way that reveals the sharing comes first, then the way found earlier, then later finds.
    // For {3}, {7, 7}: way 3 is noted, the first 12 in way 7 makes the entry {7, 3}, and the
    // second appends 7 again, giving {7, 3, 7}.
    std::vector<std::vector<int32_t>> connections;  // entries after the placeholder
  } cases[] = {
      {"ways 3 and 7", {{3}, {7}}, -1, {{7, 3}}},
      {"ways 3, 7 and 9", {{3}, {7}, {9}}, -1, {{7, 3, 9}}},
      {"one way only", {{3}}, 3, {}},
      {"twice in one way", {{3, 3}}, 3, {}},
      {"twice in the revealing way", {{3}, {7, 7}}, -1, {{7, 3, 7}}},
      {"on no way", {}, BinaryIBase::kNoWay, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RawWay> ways(10);
    // Nodes 0 to 9 belong to one way each. The check at the end of the loop shows that sharing
    // node 12 leaves their membership alone.
    for (int i = 0; i < 10; ++i) ways[static_cast<size_t>(i)].refs = {i};
    for (const std::vector<int>& w : c.through)
      for (int i : w) ways[static_cast<size_t>(i)].refs.push_back(12);
    Loaded g;
    g.load(lineNodes(13), rawWays(ways), noCrossings());
    ASSERT_TRUE(g.unit) << g.error;
    EXPECT_EQ(g.unit->BIOB.onode_array[12].way_id, c.wayId);
    const std::vector<BinaryIBase::way_lists>& cl = g.unit->MyAstar2.ConnectionList;
    if (c.connections.empty()) {
      EXPECT_TRUE(cl.empty()) << "no placeholder without a shared node";
    } else {
      // Entry 0 is an empty placeholder because its negated index would be 0, which already means
      // way 0. Real entries therefore start at 1, stored as -1.
      ASSERT_EQ(cl.size(), c.connections.size() + 1);
      EXPECT_TRUE(cl[0].way_id.empty());
      for (size_t k = 0; k < c.connections.size(); ++k)
        EXPECT_EQ(std::vector<int32_t>(cl[k + 1].way_id.begin(), cl[k + 1].way_id.end()), c.connections[k]);
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g.unit->BIOB.onode_array[static_cast<size_t>(i)].way_id, i);
  }
}

TEST(RoadGraphMembership, AnEntryGrowsAfterLaterEntriesAreMade) {
  // Node 10 lies on ways 0, 2 and 4, node 11 on ways 1 and 3: node 10's entry is
  // made at way 2, node 11's at way 3, and way 4 then adds to the first one.
  std::vector<RawWay> ways{{{0, 10}}, {{1, 11}}, {{2, 10}}, {{3, 11}}, {{4, 10}}};
  Loaded g;
  g.load(lineNodes(12), rawWays(ways), noCrossings());
  ASSERT_TRUE(g.unit) << g.error;
  EXPECT_EQ(g.unit->BIOB.onode_array[10].way_id, -1);
  EXPECT_EQ(g.unit->BIOB.onode_array[11].way_id, -2);
  const std::vector<BinaryIBase::way_lists>& cl = g.unit->MyAstar2.ConnectionList;
  ASSERT_EQ(cl.size(), 3u);
  EXPECT_TRUE(cl[0].way_id.empty());
  // Way 2 meets node 10 already held by way 0 and makes {2, 0}; way 4 finds -1 there and appends
  // to entry 1, although entry 2 has been made since.
  EXPECT_EQ(std::vector<int32_t>(cl[1].way_id.begin(), cl[1].way_id.end()), (std::vector<int32_t>{2, 0, 4}));
  EXPECT_EQ(std::vector<int32_t>(cl[2].way_id.begin(), cl[2].way_id.end()), (std::vector<int32_t>{3, 1}));
  // Indices 0 (the placeholder), 1 and 2 are taken, so the next entry would get 3.
  EXPECT_EQ(g.unit->MyAstar2.nextwayid, 3);
}

TEST(RoadGraphMembership, CarAccessOneWayFlagsAndEmptyRecords) {
  // Way 0: cars (type 5), through nodes 0 and 1; way 1: a type-0 roundabout through
  // nodes 1 and 2; way 2: no nodes; way 3: footway (type 2) with a one-way byte of 2.
  std::vector<RawWay> ways{{{0, 1}, 5, 0}, {{1, 2}, 0, 1}, {{}, 5, 0}, {{3}, 2, 2}};
  Loaded g;
  g.load(lineNodes(5), rawWays(ways, {1}), noCrossings());
  ASSERT_TRUE(g.unit) << g.error;
  const BinaryIBase& s = g.unit->BIOB;
  // Node 1 lies on both the car way and the type-0 way: one way with the car bit is enough, and a
  // later way without it does not take it back. Node 2 has just the type-0 way, node 3 a type
  // without bit 0, and node 4 no way.
  const bool byCar[] = {true, true, false, false, false};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.onode_array[static_cast<size_t>(k)].go_by_car, byCar[k]) << "node " << k;
  EXPECT_EQ(s.onode_array[4].way_id, BinaryIBase::kNoWay);
  // The record without nodes keeps its place in the list, so the footway after it is still way 3.
  EXPECT_TRUE(s.oway[2].refr.empty());
  EXPECT_TRUE(s.oway[3].oneway) << "a bool byte of 2 reads as true";
  EXPECT_TRUE(s.isRoundabout(1));
  EXPECT_FALSE(s.isRoundabout(0));
  EXPECT_EQ(s.ccc, 4);
  EXPECT_EQ(s.nodesnum, 5);
}

TEST(RoadGraphMembership, AnEmptyNodeFileGivesAnEmptyGraph) {
  Loaded g;
  // Zero counts in all three files are valid data and must give a unit, unlike a missing node or
  // way file.
  g.load(lineNodes(0), rawWays({}), noCrossings());
  ASSERT_TRUE(g.unit) << g.error;
  EXPECT_TRUE(g.unit->BIOB.onode_array.empty());
  EXPECT_EQ(g.unit->ctn.getNode(43.7f, 7.4f), -1) << "no node says none";
  EXPECT_EQ(g.unit->ctn.getStreetNode(), -1);
}

TEST(RoadGraphFiles, DataErrorsLeaveNoGraph) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // This is 27 bytes: 4 for the way count, 5 for the flag and node count, 12 for three ids, 2 for
  // type and priority, 4 for the roundabout count. Cutting 2 bytes therefore leaves half of the
  // roundabout count.
  const std::string goodWays = rawWays({{{0, 1, 2}, 5, 0}});
  // One crossing with one entry, 26 bytes in all: count, crossing id, entry count, neighbour, a
  // byte, the length, a byte, the way index. Cut to 20 bytes, it ends inside the length.
  auto cross = [](int32_t id, int32_t nb, float d, int32_t way) {
    return RoadBytes().i32(1).i32(id).i32(1).i32(nb).u8(5).f32(d).u8(8).i32(way).str();
  };
  // One file per row is bad and the other two are well formed, so a refusal can be traced to it.
  // Some counts fit the file and yet leave too little for what follows: of three declared ways the
  // first takes 23 bytes of the 27 after the count, and the 4 left can't hold two more records of
  // at least 7 bytes each.
  struct Case {
    const char* name;
    std::string nodes, ways, cross;
  } cases[] = {
      {"node count beyond the bytes", RoadBytes().i32(1000).f32(43).f32(7).str(), goodWays, noCrossings()},
      {"negative node count", RoadBytes().i32(-1).str(), goodWays, noCrossings()},
      {"a NaN latitude", RoadBytes().i32(3).f32(nan).f32(7).f32(43).f32(7).f32(43).f32(7).str(), goodWays, noCrossings()},
      {"an infinite longitude", RoadBytes().i32(3).f32(43).f32(inf).f32(43).f32(7).f32(43).f32(7).str(), goodWays, noCrossings()},
      {"way count beyond the bytes", lineNodes(3), RoadBytes().i32(50).u8(0).i32(0).u8(5).u8(7).str(), noCrossings()},
      {"a way's node count beyond the bytes", lineNodes(3), RoadBytes().i32(1).u8(0).i32(1 << 28).str(), noCrossings()},
      {"a way node out of range", lineNodes(3), rawWays({{{0, 3}, 5, 0}}), noCrossings()},
      {"a negative way node", lineNodes(3), rawWays({{{0, -1}, 5, 0}}), noCrossings()},
      {"a roundabout index out of range", lineNodes(3), rawWays({{{0, 1}, 5, 0}}, {1}), noCrossings()},
      {"ways cut before the roundabouts", lineNodes(3), goodWays.substr(0, goodWays.size() - 2), noCrossings()},
      {"a way's nodes in the bytes of the ways after it", lineNodes(3),
       RoadBytes().i32(3).u8(0).i32(4).i32(0).i32(1).i32(2).i32(0).u8(5).u8(7).i32(0).str(), noCrossings()},
      {"crossing count beyond the bytes", lineNodes(3), goodWays, RoadBytes().i32(9).i32(0).i32(0).str()},
      {"a crossing id out of range", lineNodes(3), goodWays, cross(3, 0, 10, 0)},
      {"a neighbour out of range", lineNodes(3), goodWays, cross(0, 7, 10, 0)},
      {"a way index out of range", lineNodes(3), goodWays, cross(0, 2, 10, 1)},
      {"a NaN edge length", lineNodes(3), goodWays, cross(0, 2, nan, 0)},
      {"an infinite edge length", lineNodes(3), goodWays, cross(0, 2, inf, 0)},
      {"a repeated crossing", lineNodes(3), goodWays, RoadBytes().i32(2).i32(0).i32(0).i32(0).i32(0).str()},
      {"a cut crossing file", lineNodes(3), goodWays, cross(0, 2, 10, 0).substr(0, 20)},
      {"an entry count beyond the bytes", lineNodes(3), goodWays, RoadBytes().i32(1).i32(0).i32(1000).str()},
      {"a crossing's entries in the bytes of the crossing after it", lineNodes(3), goodWays,
       RoadBytes().i32(2).i32(0).i32(1).i32(2).u8(5).f32(10).u8(8).i32(0).str()},
  };
  for (const Case& c : cases) {
    Loaded g;
    g.load(c.nodes, c.ways, c.cross);
    EXPECT_FALSE(g.unit) << c.name;
    EXPECT_FALSE(g.error.empty()) << c.name;
  }
}

TEST(RoadGraphFiles, MissingFiles) {
  const std::string nodes = lineNodes(3), ways = rawWays({{{0, 1, 2}, 5, 0}});
  // Crossings 0 and 2 point at each other along way 0, length 20 each way. Node 1 lies between
  // them and is no crossing.
  const std::string cross = RoadBytes().i32(2).i32(0).i32(1).i32(2).u8(5).f32(20).u8(8).i32(0)
                                .i32(2).i32(1).i32(0).u8(5).f32(20).u8(8).i32(0).str();
  {
    Loaded g;
    g.load("", ways, cross);
    EXPECT_FALSE(g.unit) << "no nodes";
  }
  {
    Loaded g;
    g.load(nodes, "", cross);
    EXPECT_FALSE(g.unit) << "no ways";
  }
  {
    // The control: the pair 0 to 2 routes when the table is there, so the failures below come from
    // the missing file and not from the nodes or ways.
    Loaded with;
    with.load(nodes, ways, cross);
    ASSERT_TRUE(with.unit) << with.error;
    EXPECT_TRUE(with.unit->MyAstar2.CalcRoute(0, 2, routeBase::CarShortest)) << "the same graph with its crossings routes";
    Loaded g;
    g.load(nodes, ways, "");
    ASSERT_TRUE(g.unit) << "no crossings: still a graph";
    EXPECT_EQ(g.unit->BIOB.onode_array[1].way_id, 0) << "the membership pass ran";
    EXPECT_TRUE(g.unit->BIOB.onode_array[1].go_by_car);
    for (int rt : {routeBase::Walk, routeBase::CarShortest, routeBase::CarFastest})
      EXPECT_FALSE(g.unit->MyAstar2.CalcRoute(0, 2, rt)) << "type " << rt;
  }
}

TEST(RoadGraphFiles, TheStarFallbackLogsAndSkipsTheMembershipPass) {
  // This load puts the files on disk and shows that they are good. The store below is then read
  // from them by hand, without the steps loadRoadGraph adds.
  Loaded g;
  g.load(lineNodes(3), rawWays({{{0, 1, 2}, 5, 0}}), noCrossings());
  ASSERT_TRUE(g.unit);
  BinaryIBase store;
  ASSERT_EQ(store.readNodesBin(g.dir.file("nodes.nbf")), BinaryIBase::ReadResult::Read);
  ASSERT_EQ(store.readWaysBin(g.dir.file("ways.wbf")), BinaryIBase::ReadResult::Read);
  std::vector<std::string> log;
  routeBase::logSink = [&log](const std::string& l) { log.push_back(l); };
  Astar2 router;
  router.SetMyBase(store);
  router.CustomInitialization("*");
  // The sink is shared by all routers and holds a reference to the local log, so it must be
  // cleared before the log goes out of scope.
  routeBase::logSink = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"Custom falls to Default", "routeBase initialize"}));
  // The ways were read, yet node 1 still has its initial values; after a full load of such files
  // it would be on way 0 and open to cars.
  EXPECT_EQ(store.onode_array[1].way_id, BinaryIBase::kNoWay);
  EXPECT_FALSE(store.onode_array[1].go_by_car);
}

// ---- publication -------------------------------------------------------------------

bool waitForLoad() {
  // Polls up to 1000 times with 5 ms sleeps, at least 5 seconds before it gives up. The flag is
  // read once more afterwards, so a timeout returns false and a load that ends during the last
  // sleep still counts.
  for (int i = 0; i < 1000 && introRoadGraph::roadGraphLoading(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !introRoadGraph::roadGraphLoading();
}

// Either nothing is published or all three objects of one unit are.
void expectWholeOrNothing() {
  BinaryIBase* s = introRoadGraph::BIOB();
  Astar2* r = introRoadGraph::MyAstar2();
  CoordinatesToNode* l = introRoadGraph::ctn();
  if (!s) {
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(l, nullptr);
    return;
  }
  ASSERT_NE(r, nullptr);
  ASSERT_NE(l, nullptr);
  // Comparing addresses catches a mix of units: a router or locator left from an earlier load
  // would point at another store, even one with equal contents.
  EXPECT_EQ(r->rc, s);
  EXPECT_EQ(l->rc, s);
  // The locator keeps its own copy of the nodes, which must be as long as the store it came from.
  EXPECT_EQ(l->nodes.size(), s->onode_array.size());
}

TEST(RoadGraphPublication, OneUnitOnceCompleteAndALaterLoadReplacesItWhole) {
  // The published unit is global to the process, so whatever an earlier test left has to go first.
  resetRoadGraphForTest();
  tvtest::ScratchDir dir("publish");
  auto files = [&dir](const std::string& sub) {
    return std::vector<std::string>{dir.file(sub + "/nodes.nbf"), dir.file(sub + "/ways.wbf"), dir.file(sub + "/cross.cbf")};
  };
  // Three nodes here against five in the big graph: the node count alone tells which unit is
  // published.
  tvtest::RoadArt small("a-b-c");
  small.way("abc", tvtest::RoadArt::street());
  tvtest::RoadArt big("a-b-c-d-e");
  big.way("abcde", tvtest::RoadArt::street());
  std::filesystem::create_directories(dir.file("small"));
  std::filesystem::create_directories(dir.file("big"));
  std::filesystem::create_directories(dir.file("broken"));
  small.write(dir.file("small"));
  big.write(dir.file("big"));
  big.write(dir.file("broken"));
  // The nodes and ways stay those of the big graph; just the crossing table is bad, announcing
  // five crossings and holding none. Had any of this load been published, the store would show
  // five nodes instead of three.
  dir.write("broken/cross.cbf", RoadBytes().i32(5).str());

  EXPECT_EQ(introRoadGraph::MyAstar2(), nullptr) << "nothing before a load";
  std::vector<std::string> f = files("small");
  startRoadGraphLoad(f[0], f[1], f[2]);
  // The load may still be running here, so both outcomes are accepted; a partly published unit is
  // not.
  expectWholeOrNothing();
  ASSERT_TRUE(waitForLoad());
  // The helper also accepts an empty state, so this line is what demands a published unit before
  // its size is read.
  ASSERT_NE(introRoadGraph::BIOB(), nullptr);
  expectWholeOrNothing();
  EXPECT_EQ(introRoadGraph::BIOB()->onode_array.size(), 3u);

  f = files("broken");
  startRoadGraphLoad(f[0], f[1], f[2]);
  ASSERT_TRUE(waitForLoad());
  ASSERT_NE(introRoadGraph::BIOB(), nullptr);
  EXPECT_EQ(introRoadGraph::BIOB()->onode_array.size(), 3u) << "a failed load keeps the unit before it";

  f = files("big");
  startRoadGraphLoad(f[0], f[1], f[2]);
  ASSERT_TRUE(waitForLoad());
  expectWholeOrNothing();
  EXPECT_EQ(introRoadGraph::BIOB()->onode_array.size(), 5u);
  // The ids come from the big drawing, so the route shows that the router works on the new store
  // too, not just that the store was swapped.
  EXPECT_TRUE(introRoadGraph::MyAstar2()->CalcRoute(big.id('a'), big.id('e'), routeBase::CarShortest));
  // Workers are stopped before the reset, and both happen before the scratch directory is removed
  // at the end of the scope.
  plat::shutdownWorkers();
  resetRoadGraphForTest();
}

}  // namespace
