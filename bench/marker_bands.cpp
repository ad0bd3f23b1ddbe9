// link-libraries: tv_mainscreen
// The band-visibility pass of the map markers after a full-screen pan: Monaco's guide
// points plus 10,000 made-up points over the same region, in 60 longitude bands; each
// iteration moves the view box (a 720 x 1280 portrait screen at zoom 14) one screen
// width east or back west and runs the whole pass. Next to it the floor: one loop
// that tests each marker's latitude against the view once. Compare both with the
// 33 ms frame.
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench/bench_setup.h"
#include "support/marker_rig.h"
#include "support/monaco_guide.h"

namespace {

constexpr int kMadeUp = 10000;
constexpr double kFrameMs = 33;

struct Setup : benchsetup::Base {
  std::unique_ptr<markerrig::Rig> rig;
  float west = 0, south = 0, east = 0, north = 0;
  float viewW = 0, viewH = 0;  // degrees

  Setup() {
    benchsetup::Region r;
    if (!benchsetup::packageRegion("monaco-package", r, error)) return;
    west = r.west, south = r.south, east = r.east, north = r.north;
    tvtest::MonacoGuide guide;
    if (!guide.load("bands", error)) return;
    const std::vector<intro::mObject>& types = guide.types;
    rig = std::make_unique<markerrig::Rig>(west, east, 60);
    guide.restore();
    ma::initFilt();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> lon(west, east), lat(south, north);
    for (int i = 0; i < kMadeUp; ++i) {
      const int type = types[static_cast<size_t>(i) % types.size()].id;
      rig->addPoint(1000000 + i, type, lon(rng), lat(rng), 80, i % 4);
    }
    rig->app->createMarkers();
    for (auto& t : intro::mo) t.filter = true;
    // One screen at zoom 14: 720 x 1280 pixels of 256-pixel tiles.
    const float centreLat = 0.5f * (south + north);
    viewW = 720.0f / 256.0f * 360.0f / 16384.0f;
    viewH = viewW * 1280.0f / 720.0f * std::cos(centreLat * 3.14159265f / 180.0f);
    ma::rzoom = 14;
    ready = true;
  }
};

// The view centred half a screen west or half a screen east of the region's centre
// (the two views touch, one screen apart): the region is
// lower than one screen at zoom 14 but more than two screens wide, so both views lie
// over the points and every pan swaps the whole set of bands in view.
void viewAt(const Setup& s, int step) {
  const float cx = 0.5f * (s.west + s.east) + (step % 2 ? 0.5f : -0.5f) * s.viewW;
  const float cy = 0.5f * (s.south + s.north);
  markerrig::Rig::view(cx - s.viewW / 2, cy - s.viewH / 2, cx + s.viewW / 2, cy + s.viewH / 2);
}

// Runs `work` once per iteration over a view panned by one screen each time, then
// reports the marker count beside the frame.
template <class Work>
void panned(benchmark::State& state, Work work) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  int step = 0;
  for (auto _ : state) {
    viewAt(*s, ++step);
    work(*s);
  }
  state.counters["markers"] = static_cast<double>(s->rig->map->markers.size());
  state.counters["frame_ms"] = kFrameMs;
}

void BM_BandPassAfterFullScreenPan(benchmark::State& state) {
  panned(state, [](Setup& s) {
    s.rig->pass();
    benchmark::DoNotOptimize(ma::lm.size());
  });
  state.counters["shown"] = static_cast<double>(ma::lm.size());
}
BENCHMARK(BM_BandPassAfterFullScreenPan)->Unit(benchmark::kMillisecond);

// The floor: each marker's latitude tested against the view once.
void BM_LatitudeTestOfEveryMarker(benchmark::State& state) {
  panned(state, [](Setup& s) {
    int inside = 0;
    for (const auto& h : s.rig->map->markers) {
      const float lat = static_cast<float>(h.get()->WGS84()[1]);
      inside += lat >= ma::bwo.z && lat <= ma::bwo.x;
    }
    benchmark::DoNotOptimize(inside);
  });
}
BENCHMARK(BM_LatitudeTestOfEveryMarker)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
