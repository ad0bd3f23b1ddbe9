// ctest-label: routing
// ctest-fixtures: sample-package monaco-package
// The road graphs of the built packages: on the sample island a walk from the
// islet crosses the ferry and no car does, and cars keep to one-way streets; on
// the Monaco extract the benchmark's pairs route. After the start button the graph
// is read on a worker while the frames go on; a cut crossing file publishes
// nothing and the app runs on. On the benchmark's pairs no car route leaves the
// ways with the car bit and every walk routes there and back. The loaded Monaco
// graph, and a random one too large for the cache, hold their files as a plain
// reading of them does.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/engine/worker.h"
#include "routing/graph/road_graph.h"
#include "startup/startscreen/start_screen_fixture.h"
#include "support/monaco_route_pairs.h"
#include "support/package_install.h"
#include "support/road_graph_art.h"
#include "support/scratch_dir.h"
#include "tools/pack/package_reader.h"

namespace {

std::unique_ptr<RoadGraphUnit> packageGraph(const std::string& package, tvtest::ScratchDir& dir) {
  const std::string data = tvtest::builtPackage(package) + "/data/";
  if (!std::filesystem::exists(data + "nodes.nbf")) {
    // The road files may travel packed; unpack them as a download does.
    std::string error;
    plat::Prefs::open(dir.file("prefs.xml"));
    if (!tvtest::installPackage(tvtest::builtPackage(package), dir.str(), &error)) return nullptr;
    return loadRoadGraph(dir.file("nodes.nbf"), dir.file("ways.wbf"), dir.file("cross.cbf"));
  }
  return loadRoadGraph(data + "nodes.nbf", data + "ways.wbf", data + "cross.cbf");
}

bool search(Astar2& r, int from, int to, routeBase::routeType rt) {
  r.ResetRoute();
  r.DirList.clear();
  r.DirList3.clear();
  r.setRouteType(rt);
  for (int calls = 0; calls < 100000; ++calls) {
    r.StepCalcRoute(from, to, 150);
    if (!r.isSteprunning()) break;
  }
  if (!r.getStepResult()) return false;
  r.createRoute();
  return true;
}

TEST(SampleRoads, TheFerryIsForWalkersAndOneWayStreetsForwardOnly) {
  tvtest::ScratchDir dir("sampleroads");
  if (!std::filesystem::exists(tvtest::builtPackage("sample-package") + "/data"))
    GTEST_SKIP() << "the sample package was not built";
  auto u = packageGraph("sample-package", dir);
  ASSERT_TRUE(u);
  Astar2& r = u->MyAstar2;
  const BinaryIBase& g = u->BIOB;
  // The ferry: the one way of priority class 11, from the port to the islet's jetty.
  const BinaryIBase::o_way* ferry = nullptr;
  for (const BinaryIBase::o_way& w : g.oway)
    if (w.type_priority == 11) ferry = &w;
  ASSERT_NE(ferry, nullptr);
  const int32_t port = ferry->refr.front(), jetty = ferry->refr.back();
  // A path on the islet: another way through the jetty; its far end.
  int32_t islet = -1;
  for (const BinaryIBase::o_way& w : g.oway)
    if (&w != ferry && !w.refr.empty() && (w.refr.front() == jetty || w.refr.back() == jetty))
      islet = w.refr.front() == jetty ? w.refr.back() : w.refr.front();
  ASSERT_NE(islet, -1);
  // A car node of the island near the port.
  const int32_t town = u->ctn.getStreetNode(g.onode_array[static_cast<size_t>(port)].lat,
                                            g.onode_array[static_cast<size_t>(port)].lon);
  ASSERT_GE(town, 0);
  ASSERT_TRUE(search(r, islet, town, routeBase::Walk));
  const std::set<int32_t> walked(r.route.begin(), r.route.end());
  EXPECT_TRUE(walked.count(jetty) && walked.count(port)) << "the walk takes the ferry";
  EXPECT_TRUE(walked.count(ferry->refr[1])) << "the node list follows the ferry's line";
  for (routeBase::routeType rt : {routeBase::CarShortest, routeBase::CarFastest})
    EXPECT_FALSE(search(r, islet, town, rt)) << "no car crosses the ferry, type " << rt;

  // Cars drive one-way streets only in their order; walkers may go against it.
  std::set<std::pair<int32_t, int32_t>> against;
  std::vector<const BinaryIBase::o_way*> oneways;
  for (const BinaryIBase::o_way& w : g.oway) {
    if (!w.oneway || !(w.type & 1) || w.refr.size() < 2) continue;
    oneways.push_back(&w);
    for (size_t i = 0; i + 1 < w.refr.size(); ++i) against.insert({w.refr[i + 1], w.refr[i]});
  }
  ASSERT_FALSE(oneways.empty());
  int walkedAgainst = 0, carRoutes = 0;
  for (size_t k = 0; k < oneways.size() && k < 8; ++k) {
    const int32_t from = oneways[k]->refr.back(), to = oneways[k]->refr.front();
    if (search(r, from, to, routeBase::CarShortest)) {
      ++carRoutes;
      for (size_t i = 0; i + 1 < r.route.size(); ++i)
        EXPECT_FALSE(against.count({r.route[i], r.route[i + 1]})) << "against a one-way street at node " << r.route[i];
    }
    if (search(r, from, to, routeBase::Walk))
      for (size_t i = 0; i + 1 < r.route.size(); ++i) walkedAgainst += static_cast<int>(against.count({r.route[i], r.route[i + 1]}));
  }
  EXPECT_GT(carRoutes, 0);
  EXPECT_GT(walkedAgainst, 0) << "walkers take the short way back";
}

TEST(MonacoRoads, TheBenchmarkPairRoutesAboutAsLongAsThePeerSays) {
  tvtest::ScratchDir dir("monacoroads");
  if (!std::filesystem::exists(tvtest::builtPackage("monaco-package") + "/data"))
    GTEST_SKIP() << "the Monaco package was not built";
  auto u = packageGraph("monaco-package", dir);
  ASSERT_TRUE(u);
  const int from = u->ctn.getStreetNode(43.7503f, 7.4376f);
  const int to = u->ctn.getStreetNode(43.7285f, 7.4123f);
  const int walkFrom = u->ctn.getNode(43.7503f, 7.4376f);
  const int walkTo = u->ctn.getNode(43.7285f, 7.4123f);
  ASSERT_GE(from, 0);
  ASSERT_GE(to, 0);
  struct Case {
    routeBase::routeType rt;
    float peerKm;  // the peer router's length for the same pair
  } cases[] = {{routeBase::CarShortest, 4.05f}, {routeBase::CarFastest, 4.21f}, {routeBase::Walk, 3.78f}};
  for (const Case& c : cases) {
    const bool walk = c.rt == routeBase::Walk;
    ASSERT_TRUE(search(u->MyAstar2, walk ? walkFrom : from, walk ? walkTo : to, c.rt)) << "type " << c.rt;
    const float km = u->MyAstar2.getDistance() / 1000;
    EXPECT_NEAR(km, c.peerKm, 0.2f * c.peerKm) << "type " << c.rt;
    std::printf("type %d: %.3f km, %lld expansions\n", c.rt, km, static_cast<long long>(u->MyAstar2.expansions));
  }
}

TEST(MonacoRoads, CarRoutesKeepToWaysTheBuilderGaveTheCarBit) {
  tvtest::ScratchDir dir("monacocars");
  if (!std::filesystem::exists(tvtest::builtPackage("monaco-package") + "/data"))
    GTEST_SKIP() << "the Monaco package was not built";
  auto u = packageGraph("monaco-package", dir);
  ASSERT_TRUE(u);
  // Consecutive nodes of the ways with the car bit (the track Chemin de la
  // Cremaillere, footways and private roads have none).
  std::set<std::pair<int32_t, int32_t>> carSteps;
  for (const BinaryIBase::o_way& w : u->BIOB.oway)
    if (w.type & 1)
      for (size_t i = 0; i + 1 < w.refr.size(); ++i) {
        carSteps.insert({w.refr[i], w.refr[i + 1]});
        carSteps.insert({w.refr[i + 1], w.refr[i]});
      }
  int routes = 0;
  for (const tvtest::MonacoRoutePair& p : tvtest::kMonacoRoutePairs) {
    const int from = u->ctn.getStreetNode(static_cast<float>(p.lat1), static_cast<float>(p.lon1));
    const int to = u->ctn.getStreetNode(static_cast<float>(p.lat2), static_cast<float>(p.lon2));
    for (routeBase::routeType rt : {routeBase::CarShortest, routeBase::CarFastest}) {
      SCOPED_TRACE(std::string(p.name) + " type " + std::to_string(rt));
      ASSERT_TRUE(search(u->MyAstar2, from, to, rt)) << p.about;
      ++routes;
      const std::vector<int32_t>& route = u->MyAstar2.route;
      for (size_t i = 0; i + 1 < route.size(); ++i)
        EXPECT_TRUE(carSteps.count({route[i], route[i + 1]})) << "from node " << route[i] << " to " << route[i + 1];
    }
  }
  EXPECT_EQ(routes, 2 * static_cast<int>(std::size(tvtest::kMonacoRoutePairs)));
}

TEST(MonacoRoads, TheBenchmarksWalksRouteFromBothEnds) {
  tvtest::ScratchDir dir("monacowalks");
  if (!std::filesystem::exists(tvtest::builtPackage("monaco-package") + "/data"))
    GTEST_SKIP() << "the Monaco package was not built";
  auto u = packageGraph("monaco-package", dir);
  ASSERT_TRUE(u);
  for (const tvtest::MonacoRoutePair& p : tvtest::kMonacoRoutePairs) {
    SCOPED_TRACE(std::string(p.name) + ": " + p.about);
    const int a = u->ctn.getNode(static_cast<float>(p.lat1), static_cast<float>(p.lon1));
    const int b = u->ctn.getNode(static_cast<float>(p.lat2), static_cast<float>(p.lon2));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    for (const BinaryIBase::o_nodes* n : {&u->BIOB.onode_array[static_cast<size_t>(a)], &u->BIOB.onode_array[static_cast<size_t>(b)]})
      EXPECT_TRUE(n->go_on_foot) << "the walk starts on a way open to walking";
    EXPECT_TRUE(search(u->MyAstar2, a, b, routeBase::Walk)) << "there";
    EXPECT_TRUE(search(u->MyAstar2, b, a, routeBase::Walk)) << "and back";
  }
}

// The three files decoded plainly, as their layout reads (the package tests' reader),
// with the membership pass done as the rule gives it: what the load must hold,
// however it reads.
struct PlainGraph {
  packtest::RoadFiles files;
  std::vector<int32_t> wayId;
  std::vector<bool> byCar;
  std::vector<std::vector<int32_t>> connections;

  explicit PlainGraph(const std::string& dir) {
    auto bytes = [&dir](const char* name) {
      packtest::Bytes b;
      packtest::readBytes(dir + "/" + name, b);
      return b;
    };
    files = packtest::readRoads(bytes("nodes.nbf"), bytes("ways.wbf"), bytes("cross.cbf"));
    const auto& ways = files.ways;
    wayId.assign(files.nodes.size(), BinaryIBase::kNoWay);
    byCar.assign(files.nodes.size(), false);
    for (int32_t i = 0; i < static_cast<int32_t>(ways.size()); ++i)
      for (int32_t id : ways[static_cast<size_t>(i)].nodes) {
        if (ways[static_cast<size_t>(i)].type & 1) byCar[static_cast<size_t>(id)] = true;
        int32_t& m = wayId[static_cast<size_t>(id)];
        if (m == BinaryIBase::kNoWay || m == i) {
          m = i;
        } else if (m < 0) {
          connections[static_cast<size_t>(-m)].push_back(i);
        } else {
          if (connections.empty()) connections.emplace_back();
          connections.push_back({i, m});
          m = -static_cast<int32_t>(connections.size() - 1);
        }
      }
  }
};

// The loaded unit of the road files in `dir` against their plain reading.
void expectTheFilesAsTheyRead(const std::string& dir) {
  std::string error;
  auto u = loadRoadGraph(dir + "/nodes.nbf", dir + "/ways.wbf", dir + "/cross.cbf", &error);
  ASSERT_TRUE(u) << error;
  const PlainGraph plain(dir);
  const BinaryIBase& g = u->BIOB;
  ASSERT_TRUE(plain.files.ok) << "the files read whole";
  ASSERT_EQ(g.onode_array.size(), plain.files.nodes.size());
  for (size_t k = 0; k < plain.files.nodes.size(); ++k) {
    const BinaryIBase::o_nodes& n = g.onode_array[k];
    ASSERT_EQ(n.id, static_cast<int32_t>(k));
    ASSERT_EQ(n.lat, plain.files.nodes[k].first);
    ASSERT_EQ(n.lon, plain.files.nodes[k].second);
    ASSERT_EQ(n.way_id, plain.wayId[k]) << "node " << k;
    ASSERT_EQ(n.go_by_car, plain.byCar[k]) << "node " << k;
  }
  const auto& ways = plain.files.ways;
  ASSERT_EQ(g.oway.size(), ways.size());
  for (size_t i = 0; i < ways.size(); ++i) {
    const BinaryIBase::o_way& w = g.oway[i];
    ASSERT_EQ(w.oneway, ways[i].oneway);
    ASSERT_EQ(std::vector<int32_t>(w.refr.begin(), w.refr.end()), ways[i].nodes) << "way " << i;
    ASSERT_EQ(w.type, ways[i].type);
    ASSERT_EQ(w.type_priority, ways[i].priority);
  }
  EXPECT_EQ(std::vector<int32_t>(g.roundabouts.way_id.begin(), g.roundabouts.way_id.end()), plain.files.roundabouts);
  const Astar2& r = u->MyAstar2;
  ASSERT_EQ(r.crossingCount(), plain.files.crossings.size());
  for (const auto& [id, entries] : plain.files.crossings) {
    const Astar2::CrossNode* cn = r.crossing(id);
    ASSERT_NE(cn, nullptr) << "crossing " << id;
    ASSERT_EQ(cn->neighbours_cross.size(), entries.size());
    for (size_t j = 0; j < entries.size(); ++j) {
      ASSERT_EQ(cn->neighbours_cross[j], entries[j].to);
      ASSERT_EQ(cn->valid[j], entries[j].valid);
      ASSERT_EQ(cn->distances[j], entries[j].distance);
      ASSERT_EQ(cn->distanceFactors[j], entries[j].factor);
      ASSERT_EQ(cn->way_id[j], entries[j].way);
    }
  }
  ASSERT_EQ(r.ConnectionList.size(), plain.connections.size());
  for (size_t k = 0; k < plain.connections.size(); ++k)
    ASSERT_EQ(std::vector<int32_t>(r.ConnectionList[k].way_id.begin(), r.ConnectionList[k].way_id.end()),
              plain.connections[k]) << "entry " << k;
  // The locator's copy: every node once, as the store holds it, by longitude.
  const std::vector<BinaryIBase::o_nodes>& sorted = u->ctn.nodes;
  ASSERT_EQ(sorted.size(), g.onode_array.size());
  std::vector<bool> seen(sorted.size(), false);
  for (size_t p = 0; p < sorted.size(); ++p) {
    const BinaryIBase::o_nodes& s = sorted[p];
    ASSERT_TRUE(g.validNode(s.id));
    ASSERT_FALSE(seen[static_cast<size_t>(s.id)]) << "node " << s.id << " twice";
    seen[static_cast<size_t>(s.id)] = true;
    const BinaryIBase::o_nodes& n = g.onode_array[static_cast<size_t>(s.id)];
    ASSERT_TRUE(s.lat == n.lat && s.lon == n.lon && s.way_id == n.way_id && s.go_by_car == n.go_by_car &&
                s.go_on_foot == n.go_on_foot);
    if (p > 0) ASSERT_LE(sorted[p - 1].lon, s.lon) << "position " << p;
  }
}

// A graph whose node records outgrow the cache (the load then asks for them
// ahead): `n` nodes spread over a region in no longitude order, ways of 2 to 12
// nodes drawn at random, so that many nodes are shared and some are on no way,
// every way's ends a crossing with one entry towards the other end.
void writeLargeGraph(const tvtest::ScratchDir& dir, int32_t n) {
  uint32_t x = 2463534242u;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  tvtest::RoadBytes nodes, ways, cross;
  nodes.i32(n);
  for (int32_t k = 0; k < n; ++k)
    nodes.f32(43.0f + static_cast<float>(next() % 100000) * 1e-5f).f32(7.0f + static_cast<float>(next() % 400000) * 1e-5f);
  const int32_t w = n / 4;
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> ends;  // crossing -> (other end, way)
  ways.i32(w);
  for (int32_t i = 0; i < w; ++i) {
    const int32_t count = 2 + static_cast<int32_t>(next() % 11);
    ways.u8(static_cast<uint8_t>(next() % 2)).i32(count);
    std::vector<int32_t> refs;
    for (int32_t j = 0; j < count; ++j) refs.push_back(static_cast<int32_t>(next() % static_cast<uint32_t>(n)));
    for (int32_t r : refs) ways.i32(r);
    ways.u8(static_cast<uint8_t>(next() % 8)).u8(static_cast<uint8_t>(1 + next() % 11));
    ends[refs.front()].emplace_back(refs.back(), i);
    ends[refs.back()].emplace_back(refs.front(), i);
  }
  ways.i32(2).i32(0).i32(w - 1);
  cross.i32(static_cast<int32_t>(ends.size()));
  for (const auto& [id, list] : ends) {
    cross.i32(id).i32(static_cast<int32_t>(list.size()));
    for (const auto& [other, way] : list) cross.i32(other).u8(5).f32(10.0f + static_cast<float>(way % 7)).u8(8).i32(way);
  }
  dir.write("nodes.nbf", nodes.str());
  dir.write("ways.wbf", ways.str());
  dir.write("cross.cbf", cross.str());
}

TEST(MonacoRoads, TheLoadedGraphHoldsTheFilesAsTheyRead) {
  tvtest::ScratchDir dir("monacoload");
  if (!std::filesystem::exists(tvtest::builtPackage("monaco-package") + "/data"))
    GTEST_SKIP() << "the Monaco package was not built";
  plat::Prefs::open(dir.file("prefs.xml"));
  std::string error;
  ASSERT_TRUE(tvtest::installPackage(tvtest::builtPackage("monaco-package"), dir.str(), &error)) << error;
  expectTheFilesAsTheyRead(dir.str());
}

TEST(LargeRoads, TheLoadedGraphHoldsTheFilesAsTheyRead) {
  tvtest::ScratchDir dir("largeload");
  writeLargeGraph(dir, 300000);
  expectTheFilesAsTheyRead(dir.str());
}

// ---- the load from the start button ------------------------------------------------

class RoadGraphStart : public sstest::StartScreen {
 protected:
  void SetUp() override {
    sstest::StartScreen::SetUp();
    resetRoadGraphForTest();
  }
  void TearDown() override {
    plat::shutdownWorkers();
    resetRoadGraphForTest();
    sstest::StartScreen::TearDown();
  }
  // Installs the sample package; false (skip) when it was not built.
  bool installSample() {
    std::string error;
    if (!std::filesystem::exists(tvtest::builtPackage("sample-package") + "/data")) return false;
    EXPECT_TRUE(tvtest::installPackage(tvtest::builtPackage("sample-package"), dataDir(), &error)) << error;
    plat::Prefs::setInt("language", 1);
    plat::Prefs::save();
    return true;
  }
  // Presses start and runs the countdown until the data is read; the frame count.
  int startAndRead() {
    gui1* s = startScene();
    EXPECT_TRUE(intro::dataExists);
    EXPECT_TRUE(stepUntil([&] { return s->interstitialLoaded; }, 60));
    s->loadFired = true;
    int frames = 0;
    while (!intro::firstRun && frames < 20) {
      plat::FrameLoop::step();
      ++frames;
    }
    EXPECT_TRUE(intro::firstRun) << "the data was read";
    return frames;
  }
  // Frames run until the load has ended (each frame lets the worker go on a little).
  static int framesUntilLoaded() {
    int frames = 0;
    while (intro::roadGraphLoading() && frames < 3000) {
      plat::FrameLoop::step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++frames;
    }
    return frames;
  }
};

TEST_F(RoadGraphStart, TheGraphPublishesOnAWorkerWhileFramesGoOn) {
  plat::native::nativeSettings().advertLatency = 0.1;
  if (!installSample()) GTEST_SKIP() << "the sample package was not built";
  EXPECT_EQ(intro::MyAstar2(), nullptr);
  startAndRead();
  framesUntilLoaded();
  ASSERT_FALSE(intro::roadGraphLoading());
  ASSERT_NE(intro::MyAstar2(), nullptr);
  EXPECT_EQ(intro::MyAstar2()->rc, intro::BIOB());
  EXPECT_EQ(intro::ctn()->rc, intro::BIOB());
  EXPECT_GT(intro::BIOB()->onode_array.size(), 150u);
  EXPECT_GT(intro::MyAstar2()->crossingCount(), 0u);
  EXPECT_TRUE(stepUntil([] { return plat::Scenes::current() == "Tarvolen"; }, 120)) << "the main scene loads";
}

TEST_F(RoadGraphStart, ACutCrossingFilePublishesNothingAndTheAppRunsOn) {
  plat::native::nativeSettings().advertLatency = 0.1;
  if (!installSample()) GTEST_SKIP() << "the sample package was not built";
  const std::string cross = dataDir() + "/cross.cbf";
  const auto cut = std::filesystem::file_size(cross) / 2;
  std::filesystem::resize_file(cross, cut);
  // Its preference says the cut file is the current one, as after a broken copy.
  plat::Prefs::setInt("cross.cbf", static_cast<int>(cut) + 1);
  plat::Prefs::save();
  std::vector<std::string> log;
  routeBase::logSink = [&log](const std::string& l) { log.push_back(l); };
  startAndRead();
  framesUntilLoaded();
  routeBase::logSink = nullptr;
  EXPECT_EQ(intro::MyAstar2(), nullptr);
  EXPECT_EQ(intro::BIOB(), nullptr);
  EXPECT_EQ(intro::ctn(), nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cross.cbf"), std::string::npos) << log[0];
  EXPECT_TRUE(stepUntil([] { return plat::Scenes::current() == "Tarvolen"; }, 120)) << "the main scene loads";
}

}  // namespace
