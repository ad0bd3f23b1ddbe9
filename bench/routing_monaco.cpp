// link-libraries: tv_startup
// Routing on the Monaco package next to a peer router, Routino, on the same pairs
// in the same run: CPU time of our search and trace (CarShortest, CarFastest,
// Walk) beside Routino's route calculation (motorcar shortest and quickest, foot
// shortest, listing every point of the route as our trace does) with its
// waypoints found beforehand; both snappings to the road on
// their own; and the graph load beside reading its bytes.
//
// Pair A runs from (43.7503, 7.4376) to (43.7285, 7.4123), pair B from
// (43.7230, 7.4050) to (43.7590, 7.4740). Counters: km (the route's length),
// expansions (ours). Set-up: `ctest -R monaco_package` builds the package and
// `bash scripts/routing-peer-setup.sh` the peer's database; without them the
// benchmarks report an error and do nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <routino.h>
}

#include "platform/device/prefs.h"
#include "routing/graph/road_graph.h"
#include "support/package_install.h"
#include "support/route_search.h"

namespace {

namespace fs = std::filesystem;

struct Pair {
  const char* name;
  double lat1, lon1, lat2, lon2;
};
const Pair kPairs[] = {{"A", 43.7503, 7.4376, 43.7285, 7.4123}, {"B", 43.7230, 7.4050, 43.7590, 7.4740}};

struct Type {
  const char* name;
  routeBase::routeType ours;
  const char* profile;
  int option;
};
const Type kTypes[] = {{"CarShortest", routeBase::CarShortest, "motorcar", ROUTINO_ROUTE_SHORTEST},
                       {"CarFastest", routeBase::CarFastest, "motorcar", ROUTINO_ROUTE_QUICKEST},
                       {"Walk", routeBase::Walk, "foot", ROUTINO_ROUTE_SHORTEST}};

class Setup {
 public:
  static Setup& get() {
    static Setup s;
    return s;
  }
  bool ready = false;
  std::string error;
  std::string dir;
  std::unique_ptr<RoadGraphUnit> unit;
  Routino_Database* db = nullptr;
  Routino_Translation* translation = nullptr;

  std::string file(const char* name) const { return dir + "/" + name; }

 private:
  Setup() {
    if (!tvtest::installBuiltPackageForBench("monaco-package", "routing", dir, error)) return;
    unit = loadRoadGraph(file("nodes.nbf"), file("ways.wbf"), file("cross.cbf"), &error);
    if (!unit) return;
    const std::string peer = std::string(TARVOLEN_BINARY_DIR) + "/routino-monaco";
    if (Routino_Check_API_Version(ROUTINO_API_VERSION) != ROUTINO_ERROR_NONE ||
        Routino_ParseXMLProfiles(TARVOLEN_ROUTINO_PROFILES) != 0 ||
        Routino_ParseXMLTranslations(TARVOLEN_ROUTINO_TRANSLATIONS) != 0) {
      error = "the peer's profiles do not load";
      return;
    }
    translation = Routino_GetTranslation("en");
    if (!translation) {
      error = "the peer's English texts do not load";
      return;
    }
    db = Routino_LoadDatabase(peer.c_str(), "monaco");
    if (!db) {
      error = "no peer database; run: bash scripts/routing-peer-setup.sh";
      return;
    }
    ready = true;
  }
  ~Setup() {
    if (db) Routino_UnloadDatabase(db);
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

// Our end nodes of a pair: the nearest node for walking, the street node for cars.
void ourEnds(const Pair& p, const Type& t, int* from, int* to) {
  CoordinatesToNode& ctn = Setup::get().unit->ctn;
  const bool walk = t.ours == routeBase::Walk;
  ctn.SetCoordinates(static_cast<float>(p.lat1), static_cast<float>(p.lon1));
  *from = walk ? ctn.nodeid : ctn.streetnodeid;
  ctn.SetCoordinates(static_cast<float>(p.lat2), static_cast<float>(p.lon2));
  *to = walk ? ctn.nodeid : ctn.streetnodeid;
}

// One search as the route controller drives it (150 expansions a call), then the trace.
bool ourRoute(Astar2& r, int from, int to, routeBase::routeType rt) { return tvtest::searchAndTrace(r, from, to, rt) > 0; }

void BM_Ours(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kPairs[state.range(0)];
  const Type& t = kTypes[state.range(1)];
  int from = -1, to = -1;
  ourEnds(p, t, &from, &to);
  Astar2& r = s.unit->MyAstar2;
  bool found = false;
  for (auto _ : state) {
    found = ourRoute(r, from, to, t.ours);
    benchmark::DoNotOptimize(r.route.data());
  }
  if (!found) return state.SkipWithError("no route");
  state.counters["km"] = r.getDistance() / 1000;
  state.counters["expansions"] = static_cast<double>(r.expansions);
  state.SetLabel(std::string(p.name) + " " + t.name);
}

void BM_Peer(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kPairs[state.range(0)];
  const Type& t = kTypes[state.range(1)];
  Routino_Profile* profile = Routino_GetProfile(t.profile);
  if (!profile || Routino_ValidateProfile(s.db, profile) != ROUTINO_ERROR_NONE) return state.SkipWithError("no profile");
  Routino_Waypoint* w[2] = {Routino_FindWaypoint(s.db, profile, p.lat1, p.lon1),
                            Routino_FindWaypoint(s.db, profile, p.lat2, p.lon2)};
  if (!w[0] || !w[1]) return state.SkipWithError("no waypoint");
  float km = -1;
  for (auto _ : state) {
    Routino_Output* out =
        Routino_CalculateRoute(s.db, profile, s.translation, w, 2, t.option | ROUTINO_ROUTE_LIST_TEXT_ALL, nullptr);
    if (!out) {
      state.SkipWithError("no route");
      break;
    }
    for (Routino_Output* o = out; o; o = o->next) km = o->dist;
    Routino_DeleteRoute(out);
  }
  free(w[0]);
  free(w[1]);
  state.counters["km"] = km;
  state.SetLabel(std::string(p.name) + " " + t.name + " (peer)");
}

void BM_OursSnap(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kPairs[state.range(0)];
  int from = -1, to = -1;
  for (auto _ : state) {
    ourEnds(p, kTypes[0], &from, &to);
    benchmark::DoNotOptimize(from + to);
  }
  state.SetLabel(std::string(p.name) + " street nodes");
}

void BM_PeerSnap(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kPairs[state.range(0)];
  Routino_Profile* profile = Routino_GetProfile("motorcar");
  if (!profile || Routino_ValidateProfile(s.db, profile) != ROUTINO_ERROR_NONE) return state.SkipWithError("no profile");
  for (auto _ : state) {
    Routino_Waypoint* a = Routino_FindWaypoint(s.db, profile, p.lat1, p.lon1);
    Routino_Waypoint* b = Routino_FindWaypoint(s.db, profile, p.lat2, p.lon2);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    free(a);
    free(b);
  }
  state.SetLabel(std::string(p.name) + " waypoints (peer)");
}

void BM_Load(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    auto u = loadRoadGraph(s.file("nodes.nbf"), s.file("ways.wbf"), s.file("cross.cbf"));
    benchmark::DoNotOptimize(u.get());
  }
  state.SetLabel("store, router and locator");
}

// The floor of the load: the three files' bytes read into memory.
void BM_LoadFloor(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  std::vector<char> bytes;
  for (auto _ : state) {
    for (const char* f : {"nodes.nbf", "ways.wbf", "cross.cbf"}) {
      std::ifstream in(s.file(f), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetLabel("reading the bytes");
}

void pairsAndTypes(benchmark::internal::Benchmark* b) {
  for (int p = 0; p < 2; ++p)
    for (int t = 0; t < 3; ++t) b->Args({p, t});
}

}  // namespace

BENCHMARK(BM_Ours)->Apply(pairsAndTypes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer)->Apply(pairsAndTypes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursSnap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerSnap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
