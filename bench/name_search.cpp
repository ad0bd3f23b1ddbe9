// link-libraries: tv_poi
// The name search (ma::startSearch) over Monaco's guide points and over 100 copies
// of them, next to the floor: a plain lower-case substring scan of the same names
// for the same query. The goal is 2 ms on Monaco's points (a search runs in one
// frame); the counter "goal_ms" carries it.
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "mainscreen/ma.h"
#include "platform/native/dialogs.h"
#include "poi/name_search.h"
#include "screens/mailbox.h"
#include "support/map_rig.h"
#include "support/monaco_guide.h"

namespace {

constexpr double kGoalMs = 2;
const char* const kQuery = "museum";

struct Setup {
  static Setup& get(int copies) {
    static Setup one(1), hundred(100);
    return copies == 1 ? one : hundred;
  }
  bool ready = false;
  std::string error;
  std::vector<std::string> names;  // the map's names, as the scan sees them

  // Drops the map before the statics go.
  static void release() { rig.reset(); }
  // Makes this setup's markers the map's (one map for both setups).
  void use() {
    if (active == this) return;
    active = this;
    rig.reset();
    rig = std::make_unique<maprig::Rig>();
    for (const std::string& n : names)
      rig->map->CreateMarker<Tilvar::Marker>(n, {7.42, 43.74}, plat::SceneObject::create(n))->type = 1;
  }

 private:
  static inline Setup* active = nullptr;
  static inline std::unique_ptr<maprig::Rig> rig;
  explicit Setup(int copies) {
    tvtest::MonacoGuide guide;
    if (!guide.load("name_search" + std::to_string(copies), error)) return;
    for (int c = 0; c < copies; ++c)
      for (const auto& m : guide.markers) names.push_back(m.name);
    ready = true;
  }
};

template <class Work>
void run(benchmark::State& state, int copies, Work work) {
  Setup& s = Setup::get(copies);
  if (!s.ready) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  s.use();
  for (auto _ : state) work(s);
  state.counters["markers"] = static_cast<double>(s.names.size());
  state.counters["goal_ms"] = kGoalMs;
}

void search(Setup&) {
  NativeDialogListener::promptReturn = kQuery;
  ma::startSearch();
  benchmark::DoNotOptimize(ma::scount);
  plat::native::Dialogs::instance().reset();
}

// The floor: every name lower-cased byte by byte and searched for the query.
void scan(Setup& s) {
  int hits = 0;
  for (const std::string& n : s.names) {
    std::string low = n;
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    hits += low.find(kQuery) != std::string::npos;
  }
  benchmark::DoNotOptimize(hits);
}

void BM_StartSearch_Monaco(benchmark::State& state) { run(state, 1, search); }
void BM_SubstringScan_Monaco(benchmark::State& state) { run(state, 1, scan); }
void BM_StartSearch_Monaco100(benchmark::State& state) { run(state, 100, search); }
void BM_SubstringScan_Monaco100(benchmark::State& state) { run(state, 100, scan); }
BENCHMARK(BM_StartSearch_Monaco)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubstringScan_Monaco)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartSearch_Monaco100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubstringScan_Monaco100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Setup::release();
  return 0;
}
