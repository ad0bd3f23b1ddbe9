// One frame of the engine's loop with many scene objects that each carry a
// component with a per-frame callback (update and lateUpdate).
#include <benchmark/benchmark.h>

#include "platform/engine/frame_loop.h"
#include "platform/engine/world.h"

namespace {

struct Ticker : plat::Component {
  int ticks = 0;
  void update() override { ++ticks; }
  void lateUpdate() override { ticks += 2; }
};

// Objects hang under 60 band objects, the way the map's markers hang under their
// longitude bands, so activeInHierarchy walks a real parent chain.
void BM_FrameWithObjects(benchmark::State& state) {
  plat::FrameLoop::resetForTest();
  const int n = static_cast<int>(state.range(0));
  std::vector<plat::SceneObject*> bands;
  plat::SceneObject* root = plat::SceneObject::create("root");
  for (int b = 0; b < 60; ++b) bands.push_back(plat::SceneObject::create("band", &root->transform()));
  for (int i = 0; i < n; ++i)
    plat::SceneObject::create("marker", &bands[static_cast<size_t>(i % 60)]->transform())->addComponent<Ticker>();
  plat::FrameLoop::step();  // start()
  for (auto _ : state) plat::FrameLoop::step();
  state.counters["objects"] = n;
  plat::FrameLoop::resetForTest();
}
BENCHMARK(BM_FrameWithObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
