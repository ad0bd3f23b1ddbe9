// link-libraries: tv_screens
// One GUI pass of the category list panel over Monaco's largest category (the type
// with the most points) on a 720 x 1280 portrait screen: the sort bar, paging and the
// rows of the page (labels with the type icon, stars, distance, arrow, NEW badge),
// next to the floor: the same engine frame drawing the same rows as bare labels of
// their names. Compare both with the 33 ms frame.
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>

#include "bench/bench_setup.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "platform/gui/install.h"
#include "platform/render/screen_size.h"
#include "screens/panels.h"
#include "screens/window.h"
#include "support/marker_rig.h"
#include "support/monaco_guide.h"

namespace {

constexpr double kFrameMs = 33;
constexpr int kW = 720, kH = 1280;

struct Pass : plat::Component {
  std::function<void()> fn;
  void onGUI() override {
    if (fn) fn();
  }
};

struct Setup : benchsetup::Base {
  std::unique_ptr<markerrig::Rig> rig;
  Pass* list = nullptr;
  Pass* floor = nullptr;
  int rows = 0;
  size_t points = 0;

  Setup() {
    tvtest::MonacoGuide guide;
    if (!guide.load("category-list", error)) return;
    plat::render::setScreenSizeSource([] { return plat::render::PixelSize{kW, kH}; });
    plat::Screen::setSize(kW, kH);
    rig = std::make_unique<markerrig::Rig>(7.40f, 7.44f, 60);
    guide.restore();
    if (!plat::installRenderAndGui(&error)) return;
    rig->app->createMarkers();
    rig->map->SetLM<Tilvar::LM>(plat::SceneObject::create("loc"))->WGS84({7.42, 43.735});
    ma::gpsON = true;
    // The largest category: the type most points carry.
    std::map<int, int> count;
    for (const auto& r : rig->map->markers)
      if (r && !r->cd && !r->custom) ++count[r->type];
    int best = -1;
    for (const auto& [type, n] : count)
      if (best < 0 || n > count[best]) best = type;
    ma::typ = best;
    ma::fillList(false, "");
    points = ma::mark.size();
    rig->app->checkScreen();
    ma::bwe = ma::bw2;
    ma::windowRect = {0, ma::bwe, ma::sw, ma::sh - ma::bwe};
    ma::txHeight = ma::sh - ma::windowRect.y - ma::bt_spc - ma::bw;
    ma::showList = ma::se.showWindow = true;
    rig->app->al = true;
    rows = window::rowsPerPage(ma::txHeight, ma::bw12);
    list = plat::SceneObject::create("list")->addComponent<Pass>();
    list->fn = [] { panels::categoryList(); };
    list->useGUI(0);
    floor = plat::SceneObject::create("floor")->addComponent<Pass>();
    floor->fn = [this] {
      const float t = ma::windowRect.y + ma::bt_spc;
      for (int d = 0; d < rows && static_cast<size_t>(d) < ma::mark.size(); ++d)
        plat::GUI::label({2, ma::bw12 * static_cast<float>(d) + t, 0.97f * ma::sw, ma::bw12},
                         ma::mark[static_cast<size_t>(d)]->sceneObject().name());
    };
    floor->useGUI(0);
    ready = points > 0;
    if (!ready) error = "the largest category lists no point";
  }
};

void run(benchmark::State& state, bool panel) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  s->list->setEnabled(panel);
  s->floor->setEnabled(!panel);
  plat::FrameLoop::step(1.0 / 30);
  for (auto _ : state) plat::FrameLoop::step(1.0 / 30);
  state.counters["points"] = static_cast<double>(s->points);
  state.counters["rows"] = static_cast<double>(s->rows);
  state.counters["frame_ms"] = kFrameMs;
}

void BM_CategoryListPass(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_CategoryListPass)->Unit(benchmark::kMicrosecond);

// The floor: the page's rows as bare labels of their names.
void BM_FloorRowsAsLabels(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_FloorRowsAsLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
