// link-libraries: tv_mainscreen
// One map-mode frame of the main screen's frame step over Monaco's guide points with
// no touch (marker scale, orientation, long-press and tap checks, route-mesh level,
// offline switch, tile-set check, counters, the GPS part with a standing fix), next
// to the floor: the same engine frame with the controller's step left out. Compare
// both with the 33 ms frame.
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include "bench/bench_setup.h"
#include "platform/device/location.h"
#include "support/marker_rig.h"
#include "support/monaco_guide.h"

namespace {

constexpr double kFrameMs = 33;

struct Setup : benchsetup::Base {
  std::unique_ptr<markerrig::Rig> rig;

  Setup() {
    tvtest::MonacoGuide guide;
    if (!guide.load("frame", error)) return;
    rig = std::make_unique<markerrig::Rig>(7.40f, 7.44f, 60);
    guide.restore();
    ma::initFilt();
    rig->app->createMarkers();
    rig->map->CenterWGS84({7.42, 43.735});
    rig->map->currentZoom = 15;
    rig->map->Zoom(0);
    rig->app->disMap = false;
    ma::opensOnMap = false;
    ma::se.showWindow = false;
    plat::Location::setEnabledByUser(true);
    plat::Location::setStartDelay(0);
    plat::Location::injectFix(43.735, 7.42);
    plat::Location::start(2, 1);
    ma::gpsON = true;
    ready = true;
  }
};

template <class Work>
void frames(benchmark::State& state, Work work) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  for (auto _ : state) work(*s);
  state.counters["markers"] = static_cast<double>(s->rig->map->markers.size());
  state.counters["frame_ms"] = kFrameMs;
}

void BM_MapModeFrame(benchmark::State& state) {
  frames(state, [](Setup& s) {
    plat::FrameLoop::step(1.0 / 30);
    s.rig->app->update();
    benchmark::DoNotOptimize(ma::hft);
  });
}
BENCHMARK(BM_MapModeFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same engine frame with the controller's step disabled.
void BM_FrameWithTheControllerDisabled(benchmark::State& state) {
  frames(state, [](Setup&) { plat::FrameLoop::step(1.0 / 30); });
}
BENCHMARK(BM_FrameWithTheControllerDisabled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
