// ctest-label: routing
// ctest-fixtures: sample-package monaco-package
// The road graphs of the built packages: on the sample island a walk from the
// islet crosses the ferry and no car does, and cars keep to one-way streets; on
// the Monaco extract the benchmark's pair routes. After the start button the graph
// is read on a worker while the frames go on; a cut crossing file publishes
// nothing and the app runs on.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/engine/worker.h"
#include "routing/graph/road_graph.h"
#include "startup/startscreen/start_screen_fixture.h"
#include "support/package_install.h"
#include "support/scratch_dir.h"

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
