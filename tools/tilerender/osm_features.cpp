/*
 * Reads an OpenStreetMap file twice and sorts what it finds into the lists of MapData. The first
 * pass gathers the multipolygon relations; the second fills in node positions, feeds nodes and
 * ways to FeatureHandler and assembles areas, which go to the same handler. The classify functions
 * decide from the tags what is kept, and an empty result means the object is dropped. All
 * positions are stored in world pixels. Finally areas and coastline ways are sorted, since later
 * steps rely on their order.
 */
#include "tools/tilerender/osm_features.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>

// The area assembler's inlined string copies trip a false alarm of GCC's
// string-overread check in libosmium's own header.
#pragma GCC diagnostic push
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
#include <osmium/area/assembler.hpp>
#include <osmium/area/multipolygon_manager.hpp>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/relations/relations_manager.hpp>
#include <osmium/visitor.hpp>
#pragma GCC diagnostic pop

namespace tvtools::tiles {

namespace {

// A missing tag arrives as null and simply does not match.
bool is(const char* v, const char* s) { return v != nullptr && std::strcmp(v, s) == 0; }

// The order of the tests decides when several tags apply: natural=water with leisure=park gives
// Water, and landuse=residential with leisure=garden gives Park. A value added here must also go
// into areaFilter, or areas with no other listed tag are never assembled.
std::optional<AreaKind> classifyArea(const osmium::TagList& t) {
  const char* natural = t["natural"];
  const char* landuse = t["landuse"];
  const char* leisure = t["leisure"];
  const char* waterway = t["waterway"];
  if (is(natural, "water") || is(waterway, "riverbank") || is(waterway, "dock") ||
      is(landuse, "reservoir") || is(landuse, "basin") || is(leisure, "swimming_pool")) {
    return AreaKind::Water;
  }
  if (is(natural, "wood") || is(landuse, "forest")) return AreaKind::Wood;
  if (is(natural, "beach") || is(natural, "sand")) return AreaKind::Beach;
  if (is(leisure, "park") || is(leisure, "garden") || is(leisure, "golf_course") ||
      is(leisure, "nature_reserve") || is(leisure, "playground") || is(landuse, "grass") ||
      is(landuse, "meadow") || is(landuse, "recreation_ground") || is(landuse, "village_green") ||
      is(landuse, "allotments") || is(landuse, "cemetery") || is(natural, "scrub") ||
      is(natural, "heath") || is(natural, "grassland")) {
    return AreaKind::Park;
  }
  if (is(landuse, "residential") || is(landuse, "commercial") || is(landuse, "retail") ||
      is(landuse, "industrial")) {
    return AreaKind::Urban;
  }
  return std::nullopt;
}

std::optional<PlaceKind> classifyPlace(const char* place) {
  if (place == nullptr) return std::nullopt;
  static const struct { const char* tag; PlaceKind kind; } kTable[] = {
      {"city", PlaceKind::City},       {"town", PlaceKind::Town},
      {"island", PlaceKind::Island},   {"village", PlaceKind::Village},
      {"suburb", PlaceKind::Suburb},   {"hamlet", PlaceKind::Hamlet},
      {"islet", PlaceKind::Islet},     {"neighbourhood", PlaceKind::Neighbourhood},
  };
  for (const auto& e : kTable) {
    if (std::strcmp(place, e.tag) == 0) return e.kind;
  }
  return std::nullopt;
}

struct LineClass { LineKind kind; bool link; };

// Ferry routes are tested first, then waterways, then roads, so a way gets one class at most.
std::optional<LineClass> classifyLine(const osmium::TagList& t) {
  if (is(t["route"], "ferry")) return LineClass{LineKind::Ferry, false};
  if (const char* w = t["waterway"]) {
    if (is(w, "river") || is(w, "canal")) return LineClass{LineKind::River, false};
    if (is(w, "stream") || is(w, "ditch") || is(w, "drain")) return LineClass{LineKind::Stream, false};
    // An unlisted waterway value ends the search: waterway=dam with highway=service yields no
    // line.
    return std::nullopt;
  }
  const char* h = t["highway"];
  // A highway tagged area=yes describes a surface, not a centre line.
  if (h == nullptr || is(t["area"], "yes")) return std::nullopt;
  static const struct { const char* tag; LineKind kind; bool link; } kTable[] = {
      {"motorway", LineKind::Motorway, false},   {"motorway_link", LineKind::Motorway, true},
      {"trunk", LineKind::Trunk, false},         {"trunk_link", LineKind::Trunk, true},
      {"primary", LineKind::Primary, false},     {"primary_link", LineKind::Primary, true},
      {"secondary", LineKind::Secondary, false}, {"secondary_link", LineKind::Secondary, true},
      {"tertiary", LineKind::Tertiary, false},   {"tertiary_link", LineKind::Tertiary, true},
      {"unclassified", LineKind::Minor, false},  {"residential", LineKind::Minor, false},
      {"living_street", LineKind::Minor, false}, {"road", LineKind::Minor, false},
      {"service", LineKind::Service, false},     {"pedestrian", LineKind::Pedestrian, false},
      {"track", LineKind::Track, false},         {"footway", LineKind::Footway, false},
      {"path", LineKind::Path, false},           {"cycleway", LineKind::Path, false},
      {"bridleway", LineKind::Path, false},      {"steps", LineKind::Steps, false},
  };
  for (const auto& e : kTable) {
    if (std::strcmp(h, e.tag) == 0) return LineClass{e.kind, e.link};
  }
  return std::nullopt;
}

// Selects the closed ways and multipolygon relations worth assembling. It has to cover each value
// classifyArea accepts. The default of false rejects everything that no rule names.
osmium::TagsFilter areaFilter() {
  osmium::TagsFilter f{false};
  for (const char* v : {"water", "wood", "beach", "sand", "scrub", "heath", "grassland"}) f.add_rule(true, "natural", v);
  for (const char* v : {"riverbank", "dock"}) f.add_rule(true, "waterway", v);
  for (const char* v : {"reservoir", "basin", "forest", "grass", "meadow", "recreation_ground",
                        "village_green", "allotments", "cemetery", "residential", "commercial",
                        "retail", "industrial"}) {
    f.add_rule(true, "landuse", v);
  }
  for (const char* v : {"park", "garden", "golf_course", "nature_reserve", "playground", "swimming_pool"}) {
    f.add_rule(true, "leisure", v);
  }
  // Islands are often mapped as outlines; they are let through so that area() can label them, even
  // though classifyArea knows no such kind.
  for (const char* v : {"island", "islet"}) f.add_rule(true, "place", v);
  return f;
}

Pt toWorld(const osmium::Location& l) { return lonLatToWorld(l.lon(), l.lat()); }

// Receives nodes and ways from the main read and areas from the assembler's buffers, and appends
// to the MapData it refers to, which must outlive it.
class FeatureHandler : public osmium::handler::Handler {
 public:
  explicit FeatureHandler(MapData& d) : d_(d) {}

  void node(const osmium::Node& n) {
    // Counted before any test, so that readOsm can tell a file without nodes from one that merely
    // has no named places.
    ++d_.nodeCount;
    if (!n.location().valid()) return;
    const auto kind = classifyPlace(n.tags()["place"]);
    const char* name = n.tags()["name"];
    if (!kind || name == nullptr || *name == '\0') return;
    d_.places.push_back({*kind, name, toWorld(n.location()), n.id()});
  }

  void way(const osmium::Way& w) {
    const auto& t = w.tags();
    if (is(t["natural"], "coastline")) {
      CoastWay c;
      c.id = w.id();
      for (const auto& nr : w.nodes()) {
        if (nr.location().valid()) c.pts.push_back(toWorld(nr.location()));
      }
      // The ends are kept as node ids because joinWays links ways by equal ids, not by equal
      // positions.
      if (w.nodes().size() >= 2 && c.pts.size() >= 2) {
        c.first = w.nodes().front().ref();
        c.last = w.nodes().back().ref();
        d_.coast.push_back(std::move(c));
      }
    }
    // There is no return after the coastline branch, so a way tagged as both coastline and road is
    // stored in both lists.
    const auto cls = classifyLine(t);
    if (!cls) return;
    const char* tunnel = t["tunnel"];
    LineFeature f;
    f.kind = cls->kind;
    f.link = cls->link;
    // Any value except "no" counts, so tunnel=culvert is a tunnel too.
    f.tunnel = tunnel != nullptr && !is(tunnel, "no");
    for (const auto& nr : w.nodes()) {
      if (!nr.location().valid()) continue;
      const Pt p = toWorld(nr.location());
      f.pts.push_back(p);
      f.box.add(p);
      // Ferries and waterways are left out because they run over water and would spoil buildLand's
      // test that most of these points lie on land.
      if (!lineStyle(f.kind).water && f.kind != LineKind::Ferry) d_.roadPoints.push_back(p);
    }
    if (f.pts.size() >= 2) d_.lines.push_back(std::move(f));
  }

  void area(const osmium::Area& a) {
    const auto& t = a.tags();
    if (is(t["natural"], "coastline")) return;  // land comes from the coastline itself
    std::vector<Ring> rings;
    BBox box;
    for (const auto& outer : a.outer_rings()) {
      rings.push_back(ringOf(outer, box));
      // Holes go into the same list as the outer rings; the even-odd fill cuts them out.
      for (const auto& inner : a.inner_rings(outer)) rings.push_back(ringOf(inner, box));
    }
    // No node had a valid position, so there is neither a shape nor a centre to compute.
    if (box.empty()) return;
    if (const auto pk = classifyPlace(t["place"])) {
      const char* name = t["name"];
      if (name != nullptr && *name != '\0') {
        // The label goes to the middle of the bounding box: x from 100 to 140 and y from 20 to 60
        // give (120, 40). The id is that of the way or relation the area was built from.
        d_.places.push_back({*pk, name, {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2},
                             a.orig_id()});
      }
    }
    // An area can be both: a named suburb with landuse=residential gives a label and an Urban
    // area, a plain island just the label.
    const auto kind = classifyArea(t);
    if (!kind) return;
    d_.areas.push_back({*kind, std::move(rings), box});
  }

 private:
  // The box is shared by all rings of an area and grows with each point, so it covers the whole
  // area at the end.
  template <typename R>
  static Ring ringOf(const R& r, BBox& box) {
    Ring out;
    out.reserve(r.size());
    for (const auto& nr : r) {
      if (!nr.location().valid()) continue;
      const Pt p = toWorld(nr.location());
      out.push_back(p);
      box.add(p);
    }
    return out;
  }

  MapData& d_;
};

}  // namespace

// On failure `out` may already hold part of the data, so the caller should use it only when the
// result is true.
bool readOsm(const std::string& path, MapData& out, std::string& error) {
  std::error_code ec;
  // The error_code form does not throw, which matters because this check stands outside the try
  // block.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read the OSM extract " + path + ": no such file";
    return false;
  }
  try {
    const osmium::io::File file{path};
    osmium::area::Assembler::config_type config;
    osmium::area::MultipolygonManager<osmium::area::Assembler> mp{config, areaFilter()};
    // Must come before the main read: the manager needs to know which ways belong to relations
    // before it meets them.
    osmium::relations::read_relations(file, mp);

    using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
    Index index;
    osmium::handler::NodeLocationsForWays<Index> locations{index};
    // An extract cuts ways at its edge, leaving references to nodes it does not hold. Without this
    // call such a way would throw; now those nodes keep an invalid location, which the handler
    // skips.
    locations.ignore_errors();
    FeatureHandler handler{out};
    osmium::io::Reader reader{file, osmium::osm_entity_bits::object};
    // The order of the handlers matters: `locations` puts positions into each way before the
    // feature handler and the area assembler look at it. This relies on nodes coming before ways
    // in the file.
    osmium::apply(reader, locations, handler, mp.handler([&](osmium::memory::Buffer&& buffer) {
      osmium::apply(buffer, handler);
    }));
    // Closed explicitly so that a late read error is thrown here and reported, not lost in the
    // destructor.
    reader.close();
  } catch (const std::exception& e) {
    error = "cannot read the OSM extract " + path + ": " + e.what();
    return false;
  }
  if (out.nodeCount == 0) {
    error = "the OSM extract " + path + " holds no nodes";
    return false;
  }
  // Areas are drawn by kind (land use first, water last), then in input order.
  std::stable_sort(out.areas.begin(), out.areas.end(),
                   [](const AreaFeature& a, const AreaFeature& b) { return a.kind < b.kind; });
  // joinWays takes the ways in list order, so this makes the chains independent of the file's
  // order.
  std::sort(out.coast.begin(), out.coast.end(), [](const CoastWay& a, const CoastWay& b) { return a.id < b.id; });
  return true;
}

}  // namespace tvtools::tiles
