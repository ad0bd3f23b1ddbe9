// Rendering speed of the offline map tiles ("tiles/s"): the real Monaco extract at
// zooms 7 to 16 with its centre to 18, and a made-up island written here.
// link-libraries: tv_tilerender
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scratch_dir.h"
#include "tools/tilerender/tilerender.h"

namespace fs = std::filesystem;

namespace {

// An island of about 12 x 8 km with a grid of streets and a few places.
std::string islandOsm() {
  // Nodes and ways gather in separate streams, so the places added last still come before every
  // way. Default stream precision keeps six significant digits, which rounds these coordinates to
  // 0.0001 degree.
  std::ostringstream n, w;
  long node = 1, way = 1;
  auto addNode = [&](double lon, double lat) {
    n << "<node id=\"" << node << "\" version=\"1\" lat=\"" << lat << "\" lon=\"" << lon << "\"/>\n";
    // Returns the id just written, then moves on; the first node gets 1.
    return node++;
  };
  auto addWay = [&](const std::vector<long>& ids, const std::string& k, const std::string& v) {
    w << "<way id=\"" << way++ << "\" version=\"1\">";
    for (long id : ids) w << "<nd ref=\"" << id << "\"/>";
    w << "<tag k=\"" << k << "\" v=\"" << v << "\"/></way>\n";
  };
  std::vector<long> coast;
  // 720 points half a degree apart, with the radius factor kept between 0.87 and 1.13. The angle
  // grows counter-clockwise, which puts the land on the left of the line, as OSM coastlines
  // require.
  for (int i = 0; i < 720; ++i) {
    const double a = i * M_PI / 360;
    const double r = 1 + 0.08 * std::sin(7 * a) + 0.05 * std::cos(13 * a);
    coast.push_back(addNode(24.3 + 0.07 * r * std::cos(a), 37.5 + 0.036 * r * std::sin(a)));
  }
  // Repeating the first node id closes the ring.
  coast.push_back(coast.front());
  addWay(coast, "natural", "coastline");
  const char* classes[] = {"residential", "residential", "tertiary", "residential", "secondary", "primary"};
  // 30 streets each way with 41 nodes apiece, bent slightly by the sine. The two directions have
  // their own nodes, so crossing streets share none.
  for (int k = 0; k < 30; ++k) {
    std::vector<long> ew, ns;
    for (int i = 0; i <= 40; ++i) {
      ew.push_back(addNode(24.25 + i * 0.0025, 37.485 + k * 0.001 + 0.0003 * std::sin(i)));
      ns.push_back(addNode(24.27 + k * 0.002 + 0.0003 * std::sin(i), 37.475 + i * 0.0012));
    }
    addWay(ew, "highway", classes[k % 6]);
    // Every third street (k = 0, 3, 6...) is a service road, the others are footways.
    addWay(ns, "highway", k % 3 ? "footway" : "service");
  }
  // Places 0, 4 and 8 become towns, the other nine villages.
  for (int k = 0; k < 12; ++k) {
    n << "<node id=\"" << node++ << "\" version=\"1\" lat=\"" << 37.48 + 0.003 * k << "\" lon=\""
      << 24.26 + 0.007 * k << "\"><tag k=\"place\" v=\"" << (k % 4 ? "village" : "town")
      << "\"/><tag k=\"name\" v=\"Place " << k << "\"/></node>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\">\n" + n.str() + w.str() + "</osm>\n";
}

// Builds the same map.bin anew in each iteration. Tiles add up over the iterations, while bytes
// keeps the size from the last one; a failed build ends the benchmark before its counters are set.
void render(benchmark::State& state, const std::string& osm, const tvtools::TileOptions& opt) {
  tvtest::ScratchDir dir("bench-tiles");
  size_t tiles = 0, bytes = 0;
  for (auto _ : state) {
    tvtools::TileStats stats;
    std::string error;
    if (!tvtools::buildTiles(osm, opt, dir.file("map.bin"), &stats, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    tiles += stats.tiles;
    bytes = stats.bytes;
  }
  // The rate divides the summed tiles by elapsed time, which is wall time because both benchmarks
  // ask for UseRealTime.
  state.counters["tiles/s"] = benchmark::Counter(static_cast<double>(tiles), benchmark::Counter::kIsRate);
  state.counters["tiles"] = static_cast<double>(tiles) / static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_TilesMonaco(benchmark::State& state) {
  const fs::path osm = fs::path(TARVOLEN_SHARED_DATA) / "monaco.osm.pbf";
  if (!fs::exists(osm)) {
    state.SkipWithError("the Monaco extract is not installed");
    return;
  }
  tvtools::TileOptions opt;
  // Boxes are given as west, south, east, north in degrees.
  opt.region = {7.349, 43.71, 7.491, 43.77};
  opt.detail.push_back({{7.405, 43.725, 7.44, 43.75}, 18});
  render(state, osm.string(), opt);
}
BENCHMARK(BM_TilesMonaco)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TilesIsland(benchmark::State& state) {
  tvtest::ScratchDir dir("bench-island");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // render reads it.
  std::ofstream(dir.file("island.osm")) << islandOsm();
  tvtools::TileOptions opt;
  // Wider than the coast, which spans about 24.22 to 24.38 by 37.46 to 37.54, so there is sea on
  // each side.
  opt.region = {24.2, 37.44, 24.4, 37.56};
  opt.detail.push_back({{24.25, 37.48, 24.3, 37.51}, 18});
  render(state, dir.file("island.osm"), opt);
}
BENCHMARK(BM_TilesIsland)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
