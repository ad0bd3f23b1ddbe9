// link-libraries: tv_tilemap
// One map refresh after a pan over a full screen of tiles: a 720 x 1280 portrait
// screen at zoom 14 over the sample island (a fixed centre inside it, 35.60 N
// 18.40 E), 600 markers registered with the map. Each iteration pans the centre
// by one screen height (north, then back south, so every live tile leaves the view
// and the retired objects are reused) and runs one engine frame, in which the map
// refreshes its tiles, markers and nodes. Compare with the 33 ms frame budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "support/map_rig.h"

namespace {

void BM_MapRefreshAfterFullScreenPan(benchmark::State& state) {
  maprig::Options o;
  o.zoom = 14;
  o.lon = 18.40;
  o.lat = 35.60;
  o.fieldOfView = 60;
  o.aspect = 720.0f / 1280.0f;
  o.screenScale = 1.6f * 1280.0f / 720.0f;  // tile density times the screen proportion
  maprig::Rig rig(o);
  Tilvar::Map* map = rig.map;

  std::mt19937 rng(7);
  std::uniform_real_distribution<double> dLon(-0.06, 0.06), dLat(-0.05, 0.05);
  plat::SceneObject* bands = plat::SceneObject::create("bands", &map->transform());
  for (int i = 0; i < 600; ++i) {
    plat::SceneObject* go = plat::SceneObject::create("p", &bands->transform());
    map->CreateMarker<Tilvar::Marker>("p" + std::to_string(i), {o.lon + dLon(rng), o.lat + dLat(rng)}, go);
  }
  maprig::Rig::frame();

  // The screen's height on the ground in Mercator metres.
  const float h = rig.camObj->transform().position().y;
  const double screenMetres = 2.0 * h * std::tan(o.fieldOfView * 0.5 * 3.141592653589793 / 180.0) /
                              map->RoundedScaleMultiplier();
  double dir = 1;
  for (auto _ : state) {
    const auto c = map->CenterEPSG();
    map->CenterEPSG({c[0], c[1] + dir * screenMetres});
    dir = -dir;
    maprig::Rig::frame();
  }
  state.counters["live_tiles"] = static_cast<double>(Tilvar::TL::tiles.size());
  state.counters["tile_objects"] = Tilvar::TL::qqq;
  state.counters["markers"] = static_cast<double>(map->markers.size());
}
BENCHMARK(BM_MapRefreshAfterFullScreenPan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
