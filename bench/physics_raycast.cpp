// One tap test: a ray from the camera through a screen point against 600 enabled
// marker colliders.
#include <benchmark/benchmark.h>

#include "platform/physics/physics.h"
#include "platform/render/test_scene.h"

using namespace plat;
using namespace testscene;

namespace {

void BM_RaycastMarkers(benchmark::State& state) {
  // Starts from an empty world, so that objects left from an earlier run cannot be hit.
  World::current().reset();
  render::setScreenSizeSource([] { return render::PixelSize{720, 1280}; });
  Camera* cam = topCamera(10);
  auto mat = material(solidTexture(Color::white()), "Marker", 2200);
  std::vector<BoxCollider*> colliders;
  for (int i = 0; i < 600; ++i) {
    // Lays out 20 columns and 30 rows: x runs from -3.04 to 3.04, z from -5.5 to 5.23. The integer
    // division i / 20 gives the row.
    float x = (i % 20 - 9.5f) * 0.32f, z = -5.5f + (i / 20) * 0.37f;
    SceneObject* o = quad("marker" + std::to_string(i), {x, 0.01f, z}, 0.3f, mat, layers::kTransparentFX);
    auto* c = o->addComponent<BoxCollider>();
    c->size = {1, 0, 1};
    colliders.push_back(c);
  }
  const LayerMask mask = layers::getMask({"TransparentFX"});
  int hits = 0;
  float x = 0;
  for (auto _ : state) {
    Ray r = cam->screenPointToRay(Vector2{100 + x, 640});
    // Sweeps the tap along the row y = 640: x goes 0, 13, up to 507, then back to 0, so the tap
    // stays between 100 and 607 of 720 pixels.
    x = x > 500 ? 0 : x + 13;
    if (auto h = physics::raycast(r, 310, mask)) ++hits;
  }
  benchmark::DoNotOptimize(hits);
  // Divided by the iterations, this is the share of rays that hit.
  state.counters["hit_share"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
  World::current().reset();
}
BENCHMARK(BM_RaycastMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
