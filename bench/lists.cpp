// link-libraries: tv_poi
// The near-me list fill with its sort, over Monaco's guide points (when the
// monaco-package fixture has been built) and 10,000 made-up points scattered within
// 20 km of the origin, at the default 15 km radius. The floor runs the same
// haversine distance calls over the same markers and nothing else.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/device/prefs.h"
#include "mainscreen/ma.h"
#include "poi/lists.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "support/map_rig.h"
#include "support/package_install.h"
#include "tilemap/gh.h"

namespace {

constexpr double kLat = 43.7384, kLon = 7.4246;

// Monaco's point positions from the built package; empty without it.
std::vector<std::array<double, 2>> monacoPoints() {
  std::vector<std::array<double, 2>> out;
  const std::string pkg = tvtest::builtPackage("monaco-package");
  if (!std::filesystem::is_regular_file(pkg + "/data/crc.bin")) return out;
  // mkdtemp overwrites the X's in place, so the template must be a writable array and not a string
  // literal.
  char tmpl[] = "/tmp/tv_bench_lists_XXXXXX";
  if (!mkdtemp(tmpl)) return out;
  const std::string root = tmpl;
  intro::dataPath = root + "/";
  for (const char* sub : {"_mdata/menu", "_mdata/markers", "_thumbsCache", "_wmsCache"})
    std::filesystem::create_directories(root + "/" + sub);
  plat::Prefs::open(root + "/prefs.xml");
  std::string error;
  if (tvtest::installPackage(pkg, root, &error)) {
    gui1Shared::la = {};
    intro::checkMapExists();
    intro::extractmData(true, false);
    intro::prepareData(false);
    // Longitude goes first, the order CreateMarker is given below; swapping the two would misplace
    // every guide point.
    for (const auto& m : intro::markers) out.push_back({m.lon, m.lat});
  }
  // With an error code passed, a failed removal is ignored instead of throwing, and the points
  // already read are still returned.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return out;
}

struct Scene {
  maprig::Rig rig{[] {
    maprig::Options o;
    o.lat = kLat;
    o.lon = kLon;
    return o;
  }()};
  size_t monaco = 0;
  Scene() {
    const auto points = monacoPoints();
    monaco = points.size();
    // Set after the guide has been read, so these one-entry tables are what the benchmarks run
    // with: type 1 maps to index 0, whose filter is on, and every marker below gets type 1.
    intro::mo.assign(1, {});
    intro::mo[0].filter = true;
    intro::mhash1 = {{1, 0}};
    // The fixed seed gives the same scatter on each run, so timings stay comparable.
    std::mt19937 rng(17);
    // 0.18 degrees is about 20 km north to south, but only about 14.5 km east to west at this
    // latitude (20 x cos 43.74). Points near the box's north and south edges therefore lie beyond
    // the 15 km margin.
    std::uniform_real_distribution<double> d(-0.18, 0.18);
    std::vector<std::array<double, 2>> all = points;
    for (int i = 0; i < 10000; ++i) all.push_back({kLon + d(rng), kLat + d(rng)});
    for (size_t i = 0; i < all.size(); ++i) {
      auto* m = rig.map->CreateMarker<Tilvar::Marker>("p" + std::to_string(i), all[i],
                                                      plat::SceneObject::create("p"));
      m->type = 1;
    }
    rig.map->SetLM<Tilvar::LM>(plat::SceneObject::create("loc"))->WGS84({kLon, kLat});
    ma::gpsON = true;
    ma::distMargin = 15;
  }
};

// Built on the first call, which both benchmarks make before their timed loop, so the set-up is
// not measured.
Scene& scene() {
  static Scene s;
  return s;
}

void BM_FillNearMe(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    mh::fillNearMeArray(false);
    benchmark::DoNotOptimize(mh::cm.data());
  }
  state.counters["markers"] = static_cast<double>(s.rig.map->markers.size());
  state.counters["monaco"] = static_cast<double>(s.monaco);
  state.counters["listed"] = static_cast<double>(mh::cm.size());
}

void BM_FloorDistancesOnly(benchmark::State& state) {
  Scene& s = scene();
  // Positions hold longitude at 0 and latitude at 1, while CalcDistance is passed latitude first.
  const auto& lm = s.rig.map->locationMarker->WGS84();
  const float olat = static_cast<float>(lm[1]), olon = static_cast<float>(lm[0]);
  for (auto _ : state) {
    float sum = 0;
    for (const auto& r : s.rig.map->markers) {
      if (!r) continue;
      const auto& p = r->WGS84();
      sum += Tilvar::GH::CalcDistance(static_cast<float>(p[1]), static_cast<float>(p[0]), olat, olon);
    }
    // Using the sum keeps the compiler from dropping the distance calls.
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_FillNearMe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorDistancesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
