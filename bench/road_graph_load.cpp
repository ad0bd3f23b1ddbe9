// link-libraries: tv_startup
// Loading the road graph of the Monaco package (the three road files read into the
// graph store, the router's crossing table and membership pass, the node locator's
// sorted copy: what the worker does after the start button) next to its floor
// measured in the same run: the same three files' bytes read into memory. Beside
// them the load followed by the router's first search, which makes the search
// records the load leaves out. Each runs on Monaco (/1) and on a region 100 times
// larger (/100): the Monaco files laid out 10 x 10 times side by side, each copy
// with its own node ids and way indexes (unconnected copies, 53 MB). The load
// hands parts of its work to three helper threads, so its figure is the wall
// time (Time); CPU counts the loading thread alone.
//
// Set-up: `ctest -R monaco_package` builds the package.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/prefs.h"
#include "routing/graph/road_graph.h"
#include "support/package_install.h"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"nodes.nbf", "ways.wbf", "cross.cbf"};

// ---- set-up: the installed package's three road files, and the larger region ----

// Little-endian values in and out of a file's bytes (the benchmark runs where the
// files are made, on a little-endian machine).
struct Bytes {
  std::vector<char> b;
  size_t at = 0;
  template <typename T>
  T get() {
    T v{};
    if (at + sizeof v <= b.size()) std::memcpy(&v, b.data() + at, sizeof v);
    at += sizeof v;
    return v;
  }
  template <typename T>
  void put(T v) {
    const char* p = reinterpret_cast<const char*>(&v);
    b.insert(b.end(), p, p + sizeof v);
  }
};

Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes{std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

// The three road files of `from` laid out side by side on a `side` x `side` grid
// into `to`, each copy shifted by the region's extent, with node ids and way
// indexes offset by the copy's. False when a file does not read as it should.
bool writeTiled(const std::string& from, const std::string& to, int side) {
  Bytes nodes = readAll(from + "/nodes.nbf"), ways = readAll(from + "/ways.wbf"), cross = readAll(from + "/cross.cbf");
  const int32_t n = nodes.get<int32_t>(), w = ways.get<int32_t>(), c = cross.get<int32_t>();
  float south = 90, north = -90, west = 180, east = -180;
  for (int32_t k = 0; k < n; ++k) {
    const float lat = nodes.get<float>(), lon = nodes.get<float>();
    south = std::min(south, lat);
    north = std::max(north, lat);
    west = std::min(west, lon);
    east = std::max(east, lon);
  }
  const int copies = side * side;
  Bytes tn, tw, tc;
  tn.put(n * copies);
  tw.put(w * copies);
  tc.put(c * copies);
  size_t roundabouts = 0;
  for (int copy = 0; copy < copies; ++copy) {
    const float dLat = (north - south + 0.01f) * static_cast<float>(copy / side);
    const float dLon = (east - west + 0.01f) * static_cast<float>(copy % side);
    const int32_t dNode = n * copy, dWay = w * copy;
    nodes.at = ways.at = cross.at = 4;
    for (int32_t k = 0; k < n; ++k) {
      tn.put(nodes.get<float>() + dLat);
      tn.put(nodes.get<float>() + dLon);
    }
    for (int32_t i = 0; i < w; ++i) {
      tw.put(ways.get<uint8_t>());
      const int32_t count = ways.get<int32_t>();
      tw.put(count);
      for (int32_t j = 0; j < count; ++j) tw.put(ways.get<int32_t>() + dNode);
      tw.put(ways.get<uint8_t>());
      tw.put(ways.get<uint8_t>());
    }
    roundabouts = ways.at;
    for (int32_t i = 0; i < c; ++i) {
      tc.put(cross.get<int32_t>() + dNode);
      const int32_t count = cross.get<int32_t>();
      tc.put(count);
      for (int32_t j = 0; j < count; ++j) {
        tc.put(cross.get<int32_t>() + dNode);
        tc.put(cross.get<uint8_t>());
        tc.put(cross.get<float>());
        tc.put(cross.get<uint8_t>());
        tc.put(cross.get<int32_t>() + dWay);
      }
    }
    if (nodes.at > nodes.b.size() || ways.at > ways.b.size() || cross.at > cross.b.size()) return false;
  }
  ways.at = roundabouts;
  const int32_t r = ways.get<int32_t>();
  tw.put(r * copies);
  for (int copy = 0; copy < copies; ++copy) {
    ways.at = roundabouts + 4;
    for (int32_t j = 0; j < r; ++j) tw.put(ways.get<int32_t>() + w * copy);
  }
  if (ways.at > ways.b.size()) return false;
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const auto& [name, bytes] :
       {std::pair{"/nodes.nbf", &tn}, std::pair{"/ways.wbf", &tw}, std::pair{"/cross.cbf", &tc}})
    std::ofstream(to + name, std::ios::binary).write(bytes->b.data(), static_cast<std::streamsize>(bytes->b.size()));
  return !ec;
}

struct Region {
  std::string dir;
  size_t bytes = 0;
  std::string file(const char* name) const { return dir + "/" + name; }
};

struct Setup {
  static Setup& get() {
    static Setup s;
    return s;
  }
  bool ready = false;
  std::string error, dir;
  Region monaco, larger;  // /1 and /100
  const Region& region(int64_t times) const { return times == 100 ? larger : monaco; }
  Setup() {
    if (!tvtest::installBuiltPackageForBench("monaco-package", "roadload", dir, error)) return;
    monaco.dir = dir;
    larger.dir = dir + "/larger";
    if (!writeTiled(monaco.dir, larger.dir, 10)) {
      error = "the road files do not read as they should";
      return;
    }
    std::error_code ec;
    for (Region* r : {&monaco, &larger})
      for (const char* f : kFiles) r->bytes += static_cast<size_t>(fs::file_size(r->file(f), ec));
    ready = !ec;
    if (ec) error = "the road files are missing";
  }
  ~Setup() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};
// ---- end of set-up ----

// Loads in a loop; with `firstSearch`, each unit then makes the router's first
// search (from a node to itself): the search records by node id, which the router
// makes at its first search and not at load, so the set-up the first route request
// pays on top.
void loadLoop(benchmark::State& state, bool firstSearch) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Region& r = s.region(state.range(0));
  for (auto _ : state) {
    auto u = loadRoadGraph(r.file("nodes.nbf"), r.file("ways.wbf"), r.file("cross.cbf"));
    if (!u) return state.SkipWithError("the road graph did not load");
    if (firstSearch) benchmark::DoNotOptimize(u->MyAstar2.CalcRoute(0, 0, routeBase::Walk));
    benchmark::DoNotOptimize(u.get());
  }
  state.counters["KB"] = static_cast<double>(r.bytes) / 1000;
  state.SetLabel(firstSearch ? "store, router and locator, then one search" : "store, router and locator");
}

void BM_Load(benchmark::State& state) { loadLoop(state, false); }
void BM_LoadThenFirstSearch(benchmark::State& state) { loadLoop(state, true); }

// The floor: each file opened and its bytes read into memory, in one read.
void BM_LoadFloor(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Region& r = s.region(state.range(0));
  std::vector<char> bytes;
  for (auto _ : state) {
    for (const char* f : kFiles) {
      std::FILE* in = std::fopen(r.file(f).c_str(), "rb");
      if (!in) return state.SkipWithError("a road file does not open");
      std::fseek(in, 0, SEEK_END);
      bytes.resize(static_cast<size_t>(std::ftell(in)));
      std::fseek(in, 0, SEEK_SET);
      benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
      std::fclose(in);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.counters["KB"] = static_cast<double>(r.bytes) / 1000;
  state.SetLabel("reading the bytes");
}

}  // namespace

BENCHMARK(BM_Load)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadThenFirstSearch)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFloor)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
