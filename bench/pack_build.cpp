// link-libraries: tv_pack
// Speed of the package builder: the whole sample package (points, photos, menu
// package, road graph, archives; without the tiles, which the tile renderer's own
// benchmark measures) and the road graph of the Monaco extract.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"
#include "tools/pack/osm_input.h"
#include "tools/pack/package.h"
#include "tools/pack/road_graph.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
  static const tvtest::ScratchDir s("pack-bench");
  return s.path();
}

// The sample island, written once by the island tool.
const std::string& islandFile() {
  static const std::string f = [] {
    const fs::path out = scratch() / "island.osm";
    const std::string tool = std::string(TARVOLEN_BINARY_DIR) + "/tools/island/tarvolen-island";
    if (std::system((tool + " " + out.string()).c_str()) != 0) return std::string();
    return out.string();
  }();
  return f;
}

void BM_SamplePackageWithoutTiles(benchmark::State& state) {
  if (islandFile().empty()) {
    state.SkipWithError("tarvolen-island is not built");
    return;
  }
  tvpack::PackOptions opt;
  opt.osm = islandFile();
  opt.out = (scratch() / "sample").string();
  opt.tiles = false;
  opt.quiet = true;
  for (auto _ : state) {
    tvpack::PackReport report;
    std::string error;
    if (!tvpack::buildPackage(opt, report, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.counters["points"] = static_cast<double>(report.points);
    state.counters["MB"] = static_cast<double>(report.bytes) / 1e6;
  }
}
BENCHMARK(BM_SamplePackageWithoutTiles)->Unit(benchmark::kMillisecond);

void BM_MonacoRoadGraph(benchmark::State& state) {
  static tvpack::OsmData osm;
  static bool read = false;
  static std::string error;
  if (!read) {
    read = true;
    if (!tvpack::readOsm(std::string(TARVOLEN_SHARED_DATA) + "/monaco.osm.pbf", osm, &error)) osm.roads.clear();
  }
  if (osm.roads.empty()) {
    state.SkipWithError(("no Monaco extract: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    tvpack::RoadGraph g;
    std::string e;
    benchmark::DoNotOptimize(tvpack::buildRoadGraph(osm.roads, osm.barriers, g, &e));
    state.counters["crossings"] = static_cast<double>(g.crossings.size());
  }
}
BENCHMARK(BM_MonacoRoadGraph)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
