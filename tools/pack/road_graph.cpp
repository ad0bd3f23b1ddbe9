#include "tools/pack/road_graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "tools/common/binwriter.h"
#include "routing/distance.h"
#include "tools/common/geo.h"

namespace tvpack {

namespace {

bool in(const std::string* v, std::initializer_list<const char*> options) {
  if (!v) return false;
  for (const char* o : options)
    if (*v == o) return true;
  return false;
}

struct Class {
  const char* highway;
  uint8_t priority, factor;
  bool road;  // a road: pedestrians walk along it (bit 2)
  bool car;   // a car road unless its tags say otherwise; a track only where they say so
};

const Class kClasses[] = {
    {"motorway", 1, 2, true, true},          {"motorway_link", 1, 2, true, true},
    {"trunk", 2, 2, true, true},             {"trunk_link", 2, 2, true, true},
    {"primary", 3, 2, true, true},           {"primary_link", 3, 2, true, true},
    {"secondary", 4, 3, true, true},         {"secondary_link", 4, 3, true, true},
    {"tertiary", 5, 4, true, true},          {"tertiary_link", 5, 4, true, true},
    {"unclassified", 6, 5, true, true},      {"road", 6, 5, true, true},
    {"residential", 7, 8, true, true},       {"living_street", 7, 8, true, true},
    {"service", 8, 10, true, true},          {"track", 9, 11, true, false},
    {"pedestrian", 10, 10, false, false},    {"footway", 10, 10, false, false},
    {"path", 10, 10, false, false},          {"steps", 10, 10, false, false},
    {"cycleway", 10, 10, false, false},      {"bridleway", 10, 10, false, false},
};

// The value of the first of `keys` the tags hold (the most specific first), or none.
const std::string* firstOf(const Tags& t, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (const std::string* v = t.get(k)) return v;
  return nullptr;
}

uint64_t coordKey(float lat, float lon) {
  uint32_t a, b;
  std::memcpy(&a, &lat, 4);
  std::memcpy(&b, &lon, 4);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Per mode (`mask`: the car bit, or the two walking bits), the crossings that edges
// admitting it join form pieces. A piece of fewer than kSmallPiece crossings, while
// a larger one exists, is one that no route of that mode can leave or reach (a
// footway mapped joined to nothing, a slipway behind a private road): its edges and
// the ways that have no edge in a larger piece lose the mode, so that the node
// locator never starts or ends such a route there; only where one piece is larger
// than all the others together (a handful of ways drawn apart is left as it is).
// A way or edge that loses every mode keeps bit 3 alone (other modes only: no
// route of the app takes it), as one the node locator passes over.
constexpr size_t kSmallPiece = 20;

void pruneSmallPieces(RoadGraph& g, uint8_t mask) {
  std::unordered_map<int32_t, int32_t> parent;
  auto find = [&parent](int32_t x) {
    int32_t r = x;
    while (parent[r] != r) r = parent[r];
    while (parent[x] != r) {
      const int32_t next = parent[x];
      parent[x] = r;
      x = next;
    }
    return r;
  };
  for (const auto& [id, edges] : g.crossings)
    for (const RoadGraph::Edge& e : edges)
      if (e.valid & mask) {
        parent.emplace(id, id);
        parent.emplace(e.to, e.to);
        const int32_t a = find(id), b = find(e.to);
        if (a != b) parent[a] = b;
      }
  std::unordered_map<int32_t, size_t> size;
  size_t largest = 0;
  for (const auto& [id, p] : parent) largest = std::max(largest, ++size[find(id)]);
  // Only where one piece is the network: larger than all the others together.
  if (2 * largest <= parent.size()) return;
  auto small = [&](int32_t id) {
    const size_t n = size[find(id)];
    return n < kSmallPiece && n < largest;
  };
  std::vector<bool> keep(g.ways.size(), false), touched(g.ways.size(), false);
  for (auto& [id, edges] : g.crossings)
    for (RoadGraph::Edge& e : edges) {
      if (!(e.valid & mask)) continue;
      const size_t w = static_cast<size_t>(e.way);
      touched[w] = true;
      if (small(id)) {
        e.valid = static_cast<uint8_t>(e.valid & ~mask);
        if (e.valid == 0) e.valid = 8;
      } else {
        keep[w] = true;
      }
    }
  for (size_t w = 0; w < g.ways.size(); ++w)
    if (touched[w] && !keep[w]) {
      RoadGraph::Way& way = g.ways[w];
      way.type = static_cast<uint8_t>(way.type & ~mask);
      if (way.type == 0) way.type = 8;
      if (!(way.type & 1)) way.oneway = false;
    }
}

}  // namespace

RoadAccess roadAccess(const Tags& t) {
  RoadAccess a;
  const std::string* foot = t.get("foot");
  const bool footNo = foot && *foot == "no";
  if (t.is("route", "ferry") && !t.has("highway")) {
    a.forward = footNo ? 0 : 2;
    a.priority = 11;
    a.factor = 11;
    return a;
  }
  const std::string* h = t.get("highway");
  const Class* cls = nullptr;
  for (const Class& c : kClasses)
    if (h && *h == c.highway) cls = &c;
  if (!cls) return a;
  a.priority = cls->priority;
  a.factor = cls->factor;
  const std::string hw = *h;
  bool car = cls->car;
  // A track carries cars only where its tags let motor vehicles in: car routers
  // keep cars off farm and forest tracks.
  if (cls->road && !cls->car)
    car = in(firstOf(t, {"motorcar", "motor_vehicle", "access"}), {"yes", "permissive", "destination"});
  bool restricted = false;
  if (car) {
    // The most specific access tag decides.
    const std::string* v = firstOf(t, {"motorcar", "motor_vehicle", "vehicle", "access"});
    if (in(v, {"no", "private", "agricultural", "forestry"})) car = false;
    else if (in(v, {"destination", "delivery", "customers", "permit"})) restricted = true;
    if (in(t.get("oneway"), {"reversible", "alternating"})) car = false;
  }
  // Cars on roads; pedestrians along roads (not motorways); dedicated foot ways;
  // a cycleway or bridleway without foot access admits other modes only.
  if (car) a.forward |= 1;
  if (cls->road && hw != "motorway" && hw != "motorway_link" && !footNo) a.forward |= 4;
  const bool footway = hw == "footway" || hw == "pedestrian" || hw == "path" || hw == "steps" ||
                       ((hw == "cycleway" || hw == "bridleway") && in(foot, {"yes", "designated", "permissive"}));
  if (footway && !footNo) a.forward |= 2;
  if (a.forward == 0 && (hw == "cycleway" || hw == "bridleway")) a.forward = 8;
  // Car roads closed to cars, restricted or unpaved cost class 12; a track keeps
  // its class unless cars may use it only with a reason (walk-only ways stay below 12).
  if (cls->car) {
    const bool unpaved = in(t.get("surface"), {"unpaved", "gravel", "dirt", "ground", "earth", "sand", "grass",
                                               "fine_gravel", "compacted", "mud", "pebblestone", "rock"});
    if (!car || restricted || unpaved) a.factor = 12;
  } else if (car && restricted) {
    a.factor = 12;
  }
  a.roundabout = in(t.get("junction"), {"roundabout", "circular"});
  if (car) {
    const std::string* ov = t.get("oneway");
    if (in(ov, {"yes", "1", "true"})) a.oneway = true;
    else if (in(ov, {"-1", "reverse"})) {
      a.oneway = true;
      a.reverse = true;
    } else if ((a.roundabout || hw == "motorway" || hw == "motorway_link") && !in(ov, {"no", "false", "0"})) {
      a.oneway = true;
    }
  }
  return a;
}

bool blocksCars(const Tags& t) {
  const std::string* b = t.get("barrier");
  if (!b || in(b, {"no", "gate", "lift_gate", "swing_gate", "cattle_grid", "toll_booth", "border_control", "entrance",
                   "height_restrictor"}))
    return false;
  for (const char* key : {"motor_vehicle", "motorcar", "access"})
    if (t.is(key, "yes")) return false;
  return true;
}

bool buildRoadGraph(const std::vector<OsmRoad>& roads, const std::vector<OsmObject>& barriers, RoadGraph& g,
                    std::string* error) {
  struct Piece {
    RoadAccess access;
    std::vector<int64_t> ids;
  };
  // Cut every kept way where its nodes are missing; note each node's position.
  std::vector<Piece> pieces;
  std::unordered_map<int64_t, tvtools::LatLon> where;
  std::vector<const OsmRoad*> order;
  for (const OsmRoad& r : roads) order.push_back(&r);
  std::sort(order.begin(), order.end(), [](const OsmRoad* a, const OsmRoad* b) { return a->id < b->id; });
  for (const OsmRoad* r : order) {
    const RoadAccess acc = roadAccess(r->tags);
    if (acc.forward == 0) continue;
    Piece cur{acc, {}};
    auto flush = [&] {
      if (cur.ids.size() >= 2) {
        if (acc.reverse) std::reverse(cur.ids.begin(), cur.ids.end());
        pieces.push_back(cur);
      }
      cur.ids.clear();
    };
    for (size_t i = 0; i < r->refs.size(); ++i) {
      if (!r->locs[i]) {
        flush();
        continue;
      }
      where[r->refs[i]] = *r->locs[i];
      cur.ids.push_back(r->refs[i]);
    }
    flush();
  }
  // Nodes at the same (single-precision) position become one, the lowest id.
  std::unordered_map<uint64_t, int64_t> byCoord;
  std::vector<int64_t> allIds;
  allIds.reserve(where.size());
  for (const auto& [id, ll] : where) allIds.push_back(id);
  std::sort(allIds.begin(), allIds.end());
  std::unordered_map<int64_t, int64_t> canon;
  for (int64_t id : allIds) {
    const tvtools::LatLon& ll = where[id];
    const uint64_t key = coordKey(static_cast<float>(ll.lat), static_cast<float>(ll.lon));
    auto [it, fresh] = byCoord.emplace(key, id);
    canon[id] = it->second;
  }
  std::vector<Piece> ways;
  for (Piece& p : pieces) {
    Piece q{p.access, {}};
    for (int64_t id : p.ids) {
      const int64_t c = canon[id];
      if (q.ids.empty() || q.ids.back() != c) q.ids.push_back(c);
    }
    if (q.ids.size() >= 2) ways.push_back(std::move(q));
  }

  // Crossings: on two or more ways, at a way's end, or twice in one way.
  std::unordered_map<int64_t, int> wayCount;
  std::set<int64_t> crossing;
  std::unordered_map<int64_t, bool> carNode;
  for (const Piece& w : ways) {
    std::set<int64_t> seen;
    for (int64_t id : w.ids) {
      if (!seen.insert(id).second) crossing.insert(id);
      carNode[id] = carNode[id] || (w.access.forward & 1);
    }
    for (int64_t id : seen)
      if (++wayCount[id] >= 2) crossing.insert(id);
    crossing.insert(w.ids.front());
    crossing.insert(w.ids.back());
  }
  std::set<int64_t> blocked;  // canonical ids of kept nodes whose barrier stops cars
  for (const OsmObject& b : barriers) {
    auto c = canon.find(b.id);
    if (c == canon.end() || !wayCount.count(c->second) || !blocksCars(b.tags)) continue;
    blocked.insert(c->second);
  }

  // Dense numbering in id order, node 0 a plain shape node (0 doubles as "none").
  std::vector<int64_t> used;
  used.reserve(wayCount.size());
  for (const auto& [id, n] : wayCount) used.push_back(id);
  std::sort(used.begin(), used.end());
  int64_t zero = 0;
  bool haveZero = false;
  for (int pass = 0; pass < 2 && !haveZero; ++pass)
    for (int64_t id : used)
      if (!crossing.count(id) && (pass == 1 || !carNode[id])) {
        zero = id;
        haveZero = true;
        break;
      }
  std::unordered_map<int64_t, int32_t> num;
  tvtools::Box box;
  for (int64_t id : used) box.extend(where[id].lat, where[id].lon);
  // Isolated filler nodes, far west and far east, when there are too few nodes
  // (and as node 0 when every node is a crossing).
  const int have = static_cast<int>(used.size()) + (haveZero ? 0 : 1);
  const int pads = std::max(0, kMinRoadNodes - have) + (haveZero ? 0 : 1);
  const double midLat = box.empty() ? 0 : box.centreLat();
  const double west = box.empty() ? 0 : box.west, east = box.empty() ? 0 : box.east;
  auto pushNode = [&g](double lat, double lon) {
    g.lat.push_back(static_cast<float>(lat));
    g.lon.push_back(static_cast<float>(lon));
  };
  int westPads = (pads + 1) / 2;
  if (haveZero) {
    num[zero] = 0;
    pushNode(where[zero].lat, where[zero].lon);
  }
  for (int i = 0; i < westPads; ++i) pushNode(midLat, west - 0.05 - 0.001 * i);
  for (int64_t id : used) {
    if (haveZero && id == zero) continue;
    num[id] = static_cast<int32_t>(g.lat.size());
    pushNode(where[id].lat, where[id].lon);
  }
  for (int i = westPads; i < pads; ++i) pushNode(midLat, east + 0.05 + 0.001 * (i - westPads));
  g.padded = pads;

  // Ways, roundabouts and the edges between consecutive crossings.
  for (size_t wi = 0; wi < ways.size(); ++wi) {
    const Piece& w = ways[wi];
    RoadGraph::Way out;
    out.oneway = w.access.oneway;
    out.type = w.access.forward;
    out.priority = w.access.priority;
    out.roundabout = w.access.roundabout;
    for (int64_t id : w.ids) out.nodes.push_back(num.at(id));
    const uint8_t backward = out.oneway ? static_cast<uint8_t>(out.type & ~1u) : out.type;
    int32_t from = -1;
    size_t fromAt = 0;
    float length = 0;
    for (size_t i = 0; i < out.nodes.size(); ++i) {
      const int32_t n = out.nodes[i];
      if (i > 0) {
        const int32_t m = out.nodes[i - 1];
        length += routing::routeDistance(g.lat[m], g.lon[m], g.lat[n], g.lon[n]);
      }
      if (!crossing.count(w.ids[i])) continue;
      if (from >= 0) {
        if (!std::isfinite(length)) {
          if (error) *error = "road graph: a length along way " + std::to_string(wi) + " is not finite";
          return false;
        }
        bool barrier = false;
        for (size_t k = fromAt; k <= i && !barrier; ++k) barrier = blocked.count(w.ids[k]) > 0;
        const uint8_t noCar = static_cast<uint8_t>(~1u);
        g.crossings[from].push_back({n, static_cast<uint8_t>(barrier ? out.type & noCar : out.type), length,
                                     w.access.factor, static_cast<int32_t>(wi)});
        g.crossings[n].push_back({from, static_cast<uint8_t>(barrier ? backward & noCar : backward), length,
                                  w.access.factor, static_cast<int32_t>(wi)});
      } else {
        g.crossings[n];
      }
      from = n;
      fromAt = i;
      length = 0;
    }
    g.ways.push_back(std::move(out));
  }
  pruneSmallPieces(g, 1);
  pruneSmallPieces(g, 6);
  // Every id in range, or nothing is written.
  const int32_t nodes = static_cast<int32_t>(g.lat.size());
  for (const RoadGraph::Way& w : g.ways)
    for (int32_t n : w.nodes)
      if (n < 0 || n >= nodes) {
        if (error) *error = "road graph: node id out of range";
        return false;
      }
  for (const auto& [id, edges] : g.crossings)
    for (const RoadGraph::Edge& e : edges)
      if (id < 0 || id >= nodes || e.to < 0 || e.to >= nodes || e.way < 0 ||
          e.way >= static_cast<int32_t>(g.ways.size())) {
        if (error) *error = "road graph: crossing id out of range";
        return false;
      }
  return true;
}

std::vector<uint8_t> encodeNodes(const RoadGraph& g) {
  tvtools::ByteWriter w;
  w.i32(static_cast<int32_t>(g.lat.size()));
  for (size_t i = 0; i < g.lat.size(); ++i) {
    w.f32(g.lat[i]);
    w.f32(g.lon[i]);
  }
  return w.take();
}

std::vector<uint8_t> encodeWays(const RoadGraph& g) {
  tvtools::ByteWriter w;
  w.i32(static_cast<int32_t>(g.ways.size()));
  std::vector<int32_t> roundabouts;
  for (size_t i = 0; i < g.ways.size(); ++i) {
    const RoadGraph::Way& way = g.ways[i];
    w.boolean(way.oneway);
    w.i32(static_cast<int32_t>(way.nodes.size()));
    for (int32_t n : way.nodes) w.i32(n);
    w.u8(way.type);
    w.u8(way.priority);
    if (way.roundabout) roundabouts.push_back(static_cast<int32_t>(i));
  }
  w.i32(static_cast<int32_t>(roundabouts.size()));
  for (int32_t r : roundabouts) w.i32(r);
  return w.take();
}

std::vector<uint8_t> encodeCrossings(const RoadGraph& g) {
  tvtools::ByteWriter w;
  w.i32(static_cast<int32_t>(g.crossings.size()));
  for (const auto& [id, edges] : g.crossings) {
    w.i32(id);
    w.i32(static_cast<int32_t>(edges.size()));
    for (const RoadGraph::Edge& e : edges) {
      w.i32(e.to);
      w.u8(e.valid);
      w.f32(e.distance);
      w.u8(e.factor);
      w.i32(e.way);
    }
  }
  return w.take();
}

}  // namespace tvpack
