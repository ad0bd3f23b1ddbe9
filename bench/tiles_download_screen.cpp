// link-libraries: tv_tilemap
// A full screen of map tiles loaded from the local server through the download
// queue (at most 8 requests at a time, each decoded into its pool texture and shown,
// one engine frame after another), next to a plain fetch of the same tiles' bytes
// with every request started at once. The map is the 720 x 1280 portrait screen at
// zoom 15 over the sample island (build it first: ctest -L pack, or
// scripts/make-sample.sh build/sample-package); tarvolen-server serves its tiles.
#include <benchmark/benchmark.h>

#include <fstream>

#include "platform/net/http.h"
#include "support/local_server.h"
#include "support/map_rig.h"
#include "state/ma_map_fields.h"
#include "state/startup_state.h"

namespace {

const std::string kPackage = std::string(TARVOLEN_BINARY_DIR) + "/sample-package";

struct Fixture {
  std::unique_ptr<tvtest::LocalServer> server;
  double lat = 0, lon = 0;
  bool ok = false;
  Fixture() {
    std::ifstream in(kPackage + "/region.txt");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("centre=", 0) == 0) ok = std::sscanf(line.c_str() + 7, "%lf,%lf", &lat, &lon) == 2;
    if (ok) server = std::make_unique<tvtest::LocalServer>(std::vector<std::string>{"--root", kPackage});
    ok = ok && server->ok();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The map with its online layer on the local server's base map.
std::unique_ptr<maprig::Rig> openMap(const Fixture& f) {
  maMapMode::maxSimultaneousDownloads = 8;
  maMapMode::msk = plat::layers::kWater;
  introStartState::pool.assign(Tilvar::kTilePoolSize, {});
  maprig::Options o;
  o.zoom = 15;
  o.lon = f.lon;
  o.lat = f.lat;
  o.fieldOfView = 60;
  o.aspect = 0;
  o.screenScale = 1.6f * 1280.0f / 720.0f;
  auto rig = std::make_unique<maprig::Rig>(o);
  (void)rig->layer->BaseURL(f.server->url("/topo/"));
  return rig;
}

bool allShown() {
  if (!Tilvar::TDL::tilesToLoad.empty() || !Tilvar::TDL::tilesLoading.empty()) return false;
  for (const auto& [a, h] : Tilvar::TL::tiles)
    if (!h || !h->renderer()->enabled()) return false;
  return true;
}

void BM_ScreenOfTilesThroughTheQueue(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.ok) {
    state.SkipWithError(("no sample package or server at " + kPackage).c_str());
    return;
  }
  auto rig = openMap(f);
  int frames = 0;
  size_t tiles = 0;
  for (auto _ : state) {
    mh::cleanTiles();  // every tile and its texture dropped: the whole screen loads anew
    rig->map->IsDirty(true);
    do {
      maprig::Rig::frame();
      ++frames;
    } while (!allShown());
    tiles += Tilvar::TL::tiles.size();
  }
  state.counters["tiles_per_screen"] = static_cast<double>(tiles) / static_cast<double>(state.iterations());
  state.counters["frames_per_screen"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<int64_t>(tiles));
}
BENCHMARK(BM_ScreenOfTilesThroughTheQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFetchOfTheSameTiles(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.ok) {
    state.SkipWithError(("no sample package or server at " + kPackage).c_str());
    return;
  }
  std::vector<std::string> urls;
  {
    auto rig = openMap(f);
    mh::cleanTiles();
    rig->map->IsDirty(true);
    maprig::Rig::frame();
    for (const auto& [a, h] : Tilvar::TL::tiles) urls.push_back(rig->layer->GetTileURL(h->iX, h->iY, h->iZoom));
    mh::cleanTiles();
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<plat::net::HttpRequest> requests;
    for (const std::string& u : urls) requests.push_back(plat::net::HttpRequest::get(u));
    for (auto& r : requests) {
      r.wait(10);
      bytes += r.bytes().size();
    }
  }
  state.counters["tiles_per_screen"] = static_cast<double>(urls.size());
  state.SetItemsProcessed(static_cast<int64_t>(urls.size() * state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainFetchOfTheSameTiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
