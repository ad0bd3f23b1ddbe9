// link-libraries: tv_routing
// The route display on the Monaco package: frames until a route is found when the
// route controller steps the search 150 expansions a frame (the first frame only
// initialises), for the routing pairs A (43.7503, 7.4376 -> 43.7285, 7.4123) and
// B (43.7230, 7.4050 -> 43.7590, 7.4740) by car (shortest, fastest) and on foot;
// and the road build of pair B (five ribbon levels, the navigation list and the
// pick mesh) beside the 33 ms of a frame at 30 frames a second.
//
// Counters: frames (the search's frames after the one that initialises it; goal:
// pair B by car within 10), floor_frames (the fewest its expansions allow at 150 a
// frame), expansions, km. For the build:
// frame_share (the build's CPU time over 33.3 ms) next to BM_RoutePointsFloor,
// the same route only turned into scene points, the least any build must do.
// Set-up: `ctest -R monaco_package` builds the package; without it the benchmarks
// report an error and do nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "bench/bench_setup.h"
#include "routing/graph/astar2.h"
#include "routing/graph/coordinates_to_node.h"
#include "routing/nav_list.h"
#include "routing/route_meshes.h"
#include "support/package_install.h"
#include "support/route_rig.h"
#include "support/route_search.h"

namespace {

struct Pair {
  const char* name;
  float lat1, lon1, lat2, lon2;
};
const Pair kPairs[] = {{"A", 43.7503f, 7.4376f, 43.7285f, 7.4123f}, {"B", 43.7230f, 7.4050f, 43.7590f, 7.4740f}};
const routeBase::routeType kTypes[] = {routeBase::CarShortest, routeBase::CarFastest, routeBase::Walk};

struct Setup : benchsetup::Base {
  std::unique_ptr<routerig::Rig> rig;

  Setup() {
    if (!tvtest::installBuiltPackageForBench("monaco-package", "route-meshes", dir, error)) return;
    rig = std::make_unique<routerig::Rig>();
    startRoadGraphLoad(dir + "/nodes.nbf", dir + "/ways.wbf", dir + "/cross.cbf");
    for (int i = 0; i < 2000 && introRoadGraph::roadGraphLoading(); ++i) usleep(5000);
    if (!introRoadGraph::MyAstar2()) {
      error = "the Monaco road graph did not load";
      return;
    }
    rig->map->centerOnCustomLocation({7.42, 43.73});
    ready = true;
  }
};

// Ends of a pair as the controller picks them: the nearest nodes on foot, the
// street nodes by car.
void ends(const Pair& p, routeBase::routeType t, int& from, int& to) {
  CoordinatesToNode& c = *mr::locator();
  const bool walk = t == routeBase::Walk;
  c.SetCoordinates(p.lat1, p.lon1);
  from = walk ? c.nodeid : c.streetnodeid;
  c.SetCoordinates(p.lat2, p.lon2);
  to = walk ? c.nodeid : c.streetnodeid;
}

// Frames of 150 expansions until the search ends; the route is traced after it.
int framesToRoute(Astar2& r, int from, int to, routeBase::routeType t) { return tvtest::searchAndTrace(r, from, to, t); }

void BM_FramesToRoute(benchmark::State& state) {
  if (!benchsetup::ready<Setup>(state)) return;
  const Pair& p = kPairs[state.range(0)];
  const routeBase::routeType t = kTypes[state.range(1)];
  int from = -1, to = -1;
  ends(p, t, from, to);
  Astar2& r = *mr::router();
  int frames = 0;
  for (auto _ : state) {
    frames = framesToRoute(r, from, to, t);
    benchmark::DoNotOptimize(frames);
  }
  if (frames < 0) return state.SkipWithError("no route");
  // The search's own frames (after the one that initialises it) and the fewest its
  // expansions could take at 150 a frame.
  state.counters["frames"] = frames - 1;
  state.counters["floor_frames"] = std::ceil(static_cast<double>(r.expansions) / 150.0);
  state.counters["expansions"] = static_cast<double>(r.expansions);
  state.counters["km"] = mr::get_dist(0, static_cast<int>(r.route.size()) - 1) * 0.001;
  state.SetLabel(std::string(p.name) + (t == routeBase::Walk ? " walk" : t == routeBase::CarFastest ? " fastest" : " shortest"));
}

// Pair B by car shortest, traced: the router's lists saved for each build.
struct RouteB {
  std::vector<int32_t> route, route3;
  std::vector<routeBase::Directions> dirs;
  bool ok = false;
  RouteB() {
    int from = -1, to = -1;
    ends(kPairs[1], routeBase::CarShortest, from, to);
    Astar2& r = *mr::router();
    ok = framesToRoute(r, from, to, routeBase::CarShortest) > 0;
    route = r.route;
    route3 = r.route3;
    dirs = r.DirList3;
  }
  void restore() const {
    Astar2& r = *mr::router();
    r.route = route;
    r.route3 = route3;
    r.DirList3 = dirs;
    mr::nr = false;
    mr::rNV3.clear();
  }
};

void BM_MakeRoad(benchmark::State& state) {
  if (!benchsetup::ready<Setup>(state)) return;
  static const RouteB b;
  if (!b.ok) return state.SkipWithError("no route for pair B");
  ma::pDestination = ma::rDestination = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mh::destroyPaths();
    b.restore();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    mr::buildRoad();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["frame_share"] = seconds / static_cast<double>(state.iterations()) / (1.0 / 30.0);
  state.counters["nodes"] = static_cast<double>(b.route.size());
  state.counters["pick_points"] = static_cast<double>(mr::vsp.size());
}

void BM_RoutePointsFloor(benchmark::State& state) {
  if (!benchsetup::ready<Setup>(state)) return;
  static const RouteB b;
  if (!b.ok) return state.SkipWithError("no route for pair B");
  CoordinatesToNode& c = *mr::locator();
  for (auto _ : state) {
    mr::sppo.resize(b.route.size());
    for (size_t k = 0; k < b.route.size(); ++k)
      mr::sppo[k] = mr::scenePoint(c.getLatById(b.route[k]), c.getLonById(b.route[k]));
    benchmark::DoNotOptimize(mr::sppo.data());
  }
  state.counters["nodes"] = static_cast<double>(b.route.size());
}

void pairsAndTypes(benchmark::internal::Benchmark* b) {
  for (int p = 0; p < 2; ++p)
    for (int t = 0; t < 3; ++t) b->Args({p, t});
}

BENCHMARK(BM_FramesToRoute)->Apply(pairsAndTypes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeRoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoutePointsFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
