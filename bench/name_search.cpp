// link-libraries: tv_poi
// The name search (ma::startSearch) over Monaco's guide points and over 100 copies
// of them, next to the floor: a plain lower-case substring scan of the same names
// for the same query. The names are prepared once, as when the guide loads
// (mh::prepareNames), before the timing; each search then works on them.
//
// The search's benchmarks then time searches and scans in turn in the same run and
// report x_floor (the search's time over the scan's, the median of 15 rounds; goal:
// at most 5, counter goal_x) with floor_us; the scan's own benchmarks print the
// floor beside them.
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "bench/bench_setup.h"
#include "mainscreen/ma.h"
#include "platform/native/dialogs.h"
#include "poi/name_search.h"
#include "screens/mailbox.h"
#include "support/map_rig.h"
#include "support/monaco_guide.h"

namespace {

constexpr double kGoalTimesFloor = 5;
const char* const kQuery = "museum";

// Monaco's names, `Copies` times over.
template <int Copies>
struct Setup : benchsetup::Base {
  std::vector<std::string> names;  // the map's names, as the scan sees them

  Setup() {
    tvtest::MonacoGuide guide;
    if (!guide.load("name_search" + std::to_string(Copies), error)) return;
    for (int c = 0; c < Copies; ++c)
      for (const auto& m : guide.markers) names.push_back(m.name);
    ready = true;
  }
};

// One map for both set-ups: the markers of the set-up in use, their names prepared.
std::unique_ptr<maprig::Rig> rig;
const void* active = nullptr;
void use(const std::vector<std::string>& names) {
  if (active == &names) return;
  active = &names;
  rig.reset();
  rig = std::make_unique<maprig::Rig>();
  for (const std::string& n : names)
    rig->map->CreateMarker<Tilvar::Marker>(n, {7.42, 43.74}, plat::SceneObject::create(n))->type = 1;
  mh::prepareNames();
}

void search() {
  NativeDialogListener::promptReturn = kQuery;
  ma::startSearch();
  benchmark::DoNotOptimize(ma::scount);
  plat::native::Dialogs::instance().reset();
}

// The floor: every name lower-cased byte by byte and searched for the query.
void scan(const std::vector<std::string>& names) {
  int hits = 0;
  for (const std::string& n : names) {
    std::string low = n;
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    hits += low.find(kQuery) != std::string::npos;
  }
  benchmark::DoNotOptimize(hits);
}

// Seconds per call of `work` over `calls` calls.
template <class Work>
double secondsPerCall(int calls, Work work) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

// The search's time over the floor's: the median over 15 rounds, each timing a few
// searches and then a few scans, so that a busy machine slows both alike.
double timesFloor(const std::vector<std::string>& names, int calls, double* floorSeconds) {
  std::vector<double> ratios, floors;
  for (int r = 0; r < 15; ++r) {
    const double searchSeconds = secondsPerCall(calls, search);
    const double scanSeconds = secondsPerCall(calls, [&] { scan(names); });
    ratios.push_back(searchSeconds / scanSeconds);
    floors.push_back(scanSeconds);
  }
  std::nth_element(ratios.begin(), ratios.begin() + 7, ratios.end());
  std::nth_element(floors.begin(), floors.begin() + 7, floors.end());
  *floorSeconds = floors[7];
  return ratios[7];
}

template <int Copies>
void BM_StartSearch(benchmark::State& state) {
  Setup<Copies>* s = benchsetup::ready<Setup<Copies>>(state);
  if (!s) return;
  use(s->names);
  for (auto _ : state) search();
  const int hits = ma::scount;
  double floor = 0;
  const double times = timesFloor(s->names, std::max(1, 300 / Copies), &floor);
  state.counters["markers"] = static_cast<double>(s->names.size());
  state.counters["hits"] = hits;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["x_floor"] = times;
  state.counters["goal_x"] = kGoalTimesFloor;
}

template <int Copies>
void BM_SubstringScan(benchmark::State& state) {
  Setup<Copies>* s = benchsetup::ready<Setup<Copies>>(state);
  if (!s) return;
  for (auto _ : state) scan(s->names);
  state.counters["markers"] = static_cast<double>(s->names.size());
}

BENCHMARK_TEMPLATE(BM_StartSearch, 1)->Name("BM_StartSearch_Monaco")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SubstringScan, 1)->Name("BM_SubstringScan_Monaco")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_StartSearch, 100)->Name("BM_StartSearch_Monaco100")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SubstringScan, 100)->Name("BM_SubstringScan_Monaco100")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rig.reset();  // the map goes before the statics
  return 0;
}
