// link-libraries: tv_startup
// Routing on the Monaco package next to a peer router, Routino, on the same pairs
// in the same run. A query is what the app does for a route: both ends snapped to
// the road (our node locator; Routino's waypoints), the search and the trace (ours:
// 150 expansions a call as the route controller steps it, then the road trace;
// Routino's route calculation listing every point of the route). Types: our
// CarShortest, CarFastest and Walk beside Routino's motorcar shortest, motorcar
// quickest and foot shortest. Both snappings on their own are timed too.
//
// Counters: found (1 or 0), km: the route's length as the app shows it, ours over
// the route's node list, end legs included (Routino's own distance); expansions
// (ours); goal_detour_m: when the search ended at the goal crossing that costs more
// than the destination's other one (its rule judges the crossings by the straight
// line), what the other would have saved, in cost metres (0 otherwise).
//
// The pairs are tests/support/monaco_route_pairs.h. Set-up: `ctest -R monaco_package`
// builds the package; the peer's database is built from the shared extract on the
// first run (scripts/routing-peer-setup.sh, no network needed once the Debian
// packages of scripts/setup.sh are installed).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <routino.h>
}

#include "bench/bench_setup.h"
#include "platform/device/prefs.h"
#include "routing/graph/road_graph.h"
#include "support/monaco_route_pairs.h"
#include "support/package_install.h"

namespace {

namespace fs = std::filesystem;

using tvtest::kMonacoRoutePairs;
using Pair = tvtest::MonacoRoutePair;
constexpr int kPairCount = static_cast<int>(std::size(kMonacoRoutePairs));

struct Type {
  const char* name;
  routeBase::routeType ours;
  const char* profile;
  int option;
};
const Type kTypes[] = {{"CarShortest", routeBase::CarShortest, "motorcar", ROUTINO_ROUTE_SHORTEST},
                       {"CarFastest", routeBase::CarFastest, "motorcar", ROUTINO_ROUTE_QUICKEST},
                       {"Walk", routeBase::Walk, "foot", ROUTINO_ROUTE_SHORTEST}};

// The installed package's road graph and the peer's database.
struct Setup : benchsetup::Base {
  static Setup& get() { return benchsetup::shared<Setup>(); }
  std::unique_ptr<RoadGraphUnit> unit;
  Routino_Database* db = nullptr;
  Routino_Translation* translation = nullptr;

  std::string file(const char* name) const { return dir + "/" + name; }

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
      // The first run builds the peer's database from the shared extract.
      const std::string build = "TARVOLEN_BUILD_DIR='" + std::string(TARVOLEN_BINARY_DIR) + "' bash '" +
                                std::string(TARVOLEN_SOURCE_DIR) + "/scripts/routing-peer-setup.sh' '" +
                                std::string(TARVOLEN_SHARED_DATA) + "/monaco.osm.pbf' >&2";
      if (std::system(build.c_str()) == 0) db = Routino_LoadDatabase(peer.c_str(), "monaco");
    }
    if (!db) {
      error = "no peer database; run: bash scripts/routing-peer-setup.sh";
      return;
    }
    ready = true;
  }
  ~Setup() {
    if (db) Routino_UnloadDatabase(db);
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

// A search as the route controller steps it (150 expansions a call); true when it
// reached the goal. The route's cost, leg included, stays in r.distance.
bool ourSearch(Astar2& r, int from, int to, routeBase::routeType rt) {
  r.ResetRoute();
  r.DirList.clear();
  r.DirList3.clear();
  r.setRouteType(rt);
  if (from < 0 || to < 0) return false;
  do {
    r.StepCalcRoute(from, to, 150);
  } while (r.isSteprunning());
  return r.getStepResult();
}

// Metres along the route's node list, as the app measures a route it shows.
float nodeListMetres(const Astar2& r) {
  float m = 0;
  for (size_t i = 1; i < r.route.size(); ++i) {
    const BinaryIBase::o_nodes& a = r.rc->onode_array[static_cast<size_t>(r.route[i - 1])];
    const BinaryIBase::o_nodes& b = r.rc->onode_array[static_cast<size_t>(r.route[i])];
    m += DistanceHelpers::CalcDistanceH(a.lat, a.lon, b.lat, b.lon);
  }
  return m;
}

// After a search to `to` that succeeded: what ending at the destination's other
// goal crossing would have saved in cost (0 when it would not, or may not be taken).
float goalDetour(Astar2& r, int from, int to, routeBase::routeType rt) {
  const Astar2::AstarNode* d = r.record(to);
  if (!d || d->parent < 0 || r.isCrossing(to)) return 0;
  const int chosen = d->parent;
  const float cost = r.distance;
  const bool car = rt >= routeBase::CarShortest;
  const int other = chosen == r.m_dest1 ? r.m_dest2 : r.m_dest1;
  const float leg = chosen == r.m_dest1 ? r.m_distance2 : r.m_distance1;
  if (other < 0 || other == chosen || (car && other == r.m_dest1 && !r.m_go_bycar1)) return 0;
  if (!ourSearch(r, from, other, rt)) return 0;
  const float viaOther = r.distance + leg;
  return viaOther < cost ? cost - viaOther : 0;
}

void BM_Query(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kMonacoRoutePairs[state.range(0)];
  const Type& t = kTypes[state.range(1)];
  Astar2& r = s.unit->MyAstar2;
  int from = -1, to = -1;
  bool found = false;
  for (auto _ : state) {
    ourEnds(p, t, &from, &to);
    found = ourSearch(r, from, to, t.ours);
    if (found) {
      r.skip = false;
      r.createRoute();
    }
    benchmark::DoNotOptimize(r.route.data());
  }
  state.counters["found"] = found ? 1 : 0;
  state.counters["km"] = found ? nodeListMetres(r) / 1000 : 0;
  state.counters["expansions"] = static_cast<double>(r.expansions);
  state.counters["goal_detour_m"] = found && ourSearch(r, from, to, t.ours) ? goalDetour(r, from, to, t.ours) : 0;
  state.SetLabel(std::string(p.name) + " " + t.name);
}

void BM_PeerQuery(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kMonacoRoutePairs[state.range(0)];
  const Type& t = kTypes[state.range(1)];
  Routino_Profile* profile = Routino_GetProfile(t.profile);
  if (!profile || Routino_ValidateProfile(s.db, profile) != ROUTINO_ERROR_NONE) return state.SkipWithError("no profile");
  float km = 0;
  bool found = false;
  for (auto _ : state) {
    Routino_Waypoint* w[2] = {Routino_FindWaypoint(s.db, profile, p.lat1, p.lon1),
                              Routino_FindWaypoint(s.db, profile, p.lat2, p.lon2)};
    Routino_Output* out = w[0] && w[1] ? Routino_CalculateRoute(s.db, profile, s.translation, w, 2,
                                                                t.option | ROUTINO_ROUTE_LIST_TEXT_ALL, nullptr)
                                       : nullptr;
    found = out != nullptr;
    km = 0;
    for (Routino_Output* o = out; o; o = o->next) km = o->dist;
    if (out) Routino_DeleteRoute(out);
    free(w[0]);
    free(w[1]);
  }
  state.counters["found"] = found ? 1 : 0;
  state.counters["km"] = km;
  state.SetLabel(std::string(p.name) + " " + t.name + " (peer)");
}

void BM_OursSnap(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kMonacoRoutePairs[state.range(0)];
  int from = -1, to = -1;
  for (auto _ : state) {
    ourEnds(p, kTypes[0], &from, &to);
    benchmark::DoNotOptimize(from + to);
  }
  state.SetLabel(std::string(p.name) + " both ends");
}

void BM_PeerSnap(benchmark::State& state) {
  Setup& s = Setup::get();
  if (!s.ready) return state.SkipWithError(s.error.c_str());
  const Pair& p = kMonacoRoutePairs[state.range(0)];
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

void pairsAndTypes(benchmark::internal::Benchmark* b) {
  for (int p = 0; p < kPairCount; ++p)
    for (int t = 0; t < 3; ++t) b->Args({p, t});
}
void pairs(benchmark::internal::Benchmark* b) {
  for (int p = 0; p < kPairCount; ++p) b->Arg(p);
}

}  // namespace

BENCHMARK(BM_Query)->Apply(pairsAndTypes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerQuery)->Apply(pairsAndTypes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursSnap)->Apply(pairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerSnap)->Apply(pairs)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
