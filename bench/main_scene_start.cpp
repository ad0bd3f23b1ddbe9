// link-libraries: tv_mainscreen
// The main scene's entry on the Monaco guide: the scene built, its creation step
// and its start step (map, tile layer, settings, markers, location marker, the
// long-lived files, the services), run as the first frame does. Next to it the floor:
// copying the marker template once per guide point, which the marker creation cannot
// go below. The resident size after entering is reported as rss_mb (goal: at most
// 120 MB).
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/bench_setup.h"
#include "mainscreen/ma.h"
#include "mainscreen/main_scene.h"
#include "platform/device/application.h"
#include "platform/device/prefs.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/world.h"
#include "platform/native/settings.h"
#include "startup/intro.h"
#include "support/main_scene_reset.h"
#include "support/package_install.h"
#include "tilemap/io.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/tdl.h"

namespace {

double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

struct Setup : benchsetup::Base {
  Setup() {
    if (!tvtest::installBuiltPackageForBench("monaco-package", "start", dir, error)) return;
    plat::native::nativeSettings().dataDir = dir;
    if (!tvtest::readInstalledGuide(dir, error)) return;
    // No server: the probe and the message fail at once.
    maServiceAddresses::messages = "http://127.0.0.1:1/tarvolen/messages.txt";
    introDataFiles::host = "127.0.0.1:1";
    ready = true;
  }
};

void leave() {
  if (ma* a = ma::mApp.get()) a->onQuit();
  tvtest::resetMainScene();
}

void BM_MainSceneStart(benchmark::State& state) {
  if (!benchsetup::ready<Setup>(state)) return;
  double rss = 0;
  for (auto _ : state) {
    state.PauseTiming();
    leave();
    state.ResumeTiming();
    mainscene::build();
    plat::FrameLoop::step();  // the start step runs before the first frame
    state.PauseTiming();
    rss = residentMb();
    state.ResumeTiming();
  }
  state.counters["points"] = static_cast<double>(intro::markers.size());
  state.counters["rss_mb"] = rss;
  leave();
}
BENCHMARK(BM_MainSceneStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: one copy of the marker template per guide point.
void BM_FloorCopyMarkerTemplatePerPoint(benchmark::State& state) {
  if (!benchsetup::ready<Setup>(state)) return;
  plat::FrameLoop::resetForTest();
  mainscene::build();
  ma* a = ma::mApp.get();
  plat::SceneObject* tmpl = a ? a->markerObj.get() : nullptr;
  if (!tmpl) {
    state.SkipWithError("no marker template");
    return;
  }
  std::vector<plat::SceneObject*> copies;
  copies.reserve(intro::markers.size());
  for (auto _ : state) {
    for (size_t i = 0; i < intro::markers.size(); ++i) copies.push_back(plat::SceneObject::copy(*tmpl));
    state.PauseTiming();
    for (plat::SceneObject* c : copies) plat::World::destroyImmediate(c);
    copies.clear();
    state.ResumeTiming();
  }
  state.counters["points"] = static_cast<double>(intro::markers.size());
  leave();
}
BENCHMARK(BM_FloorCopyMarkerTemplatePerPoint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
