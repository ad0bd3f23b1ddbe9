/*
 * Streams an OpenStreetMap file once through libosmium and sorts what it meets into points,
 * places, roads, barriers and bounding boxes. Each way passes a location handler before the
 * collector, which relies on the coordinates filled in there. Cheap key tests on the raw tags come
 * first, and tags are copied only for objects that may be kept. The collector appends to the
 * caller's OsmData, so that should start out empty, and it may be partly filled when reading
 * fails.
 */
#include "tools/pack/osm_input.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/visitor.hpp>

namespace tvpack {

Tags::Tags(std::vector<std::pair<std::string, std::string>> kv) : kv_(std::move(kv)) {
  // The lookup below is a binary search and needs this order. The stable sort keeps repeated keys
  // in input order, so get returns the first of them.
  std::stable_sort(kv_.begin(), kv_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const std::string* Tags::get(std::string_view key) const {
  auto it = std::lower_bound(kv_.begin(), kv_.end(), key,
                             [](const auto& p, std::string_view k) { return p.first < k; });
  if (it == kv_.end() || it->first != key) return nullptr;
  return &it->second;
}

namespace {

const char* const kRoadHighways[] = {
    "motorway", "motorway_link", "trunk", "trunk_link", "primary", "primary_link", "secondary",
    "secondary_link", "tertiary", "tertiary_link", "unclassified", "road", "residential",
    "living_street", "service", "track", "pedestrian", "footway", "path", "steps", "cycleway", "bridleway"};

// Copies the strings, because osmium objects live in read buffers that do not outlast the handler
// call.
template <class T>
Tags copyTags(const T& obj) {
  std::vector<std::pair<std::string, std::string>> kv;
  for (const osmium::Tag& t : obj.tags()) kv.emplace_back(t.key(), t.value());
  return Tags(std::move(kv));
}

// Works on osmium's own tag list, so objects without these keys are turned away before any tag is
// copied.
bool hasCandidateKey(const osmium::TagList& tags) {
  static const char* const keys[] = {"tourism", "historic", "amenity", "leisure", "natural", "man_made", "place"};
  for (const char* k : keys)
    if (tags.has_key(k)) return true;
  return false;
}

class Collector : public osmium::handler::Handler {
 public:
  explicit Collector(OsmData& d) : d_(d) {}

  void node(const osmium::Node& n) {
    ++d_.nodeCount;
    // Nodes without a valid location are counted but add nothing else.
    if (!n.location().valid()) return;
    const double lat = n.location().lat(), lon = n.location().lon();
    d_.dataBox.extend(lat, lon);
    if (n.tags().empty()) return;
    // Stored before the candidate tests, so a barrier needs no name and may also become a
    // candidate.
    if (n.tags().has_key("barrier")) d_.barriers.push_back(OsmObject{'n', n.id(), lat, lon, copyTags(n), std::nullopt});
    if (!hasCandidateKey(n.tags())) return;
    Tags t = copyTags(n);
    if (!isCandidate(t)) return;
    // A place tag wins: a named node with both place and tourism goes to places only.
    OsmObject o{'n', n.id(), lat, lon, std::move(t), std::nullopt};
    (o.tags.has("place") ? d_.places : d_.candidates).push_back(std::move(o));
  }

  void way(const osmium::Way& w) {
    ++d_.wayCount;
    const osmium::TagList& tl = w.tags();
    if (tl.empty()) return;
    // Needs neither a name nor a closed way. A closed, named coastline can still become a point or
    // place below.
    if (tl.has_tag("natural", "coastline")) {
      for (const osmium::NodeRef& r : w.nodes())
        if (r.location().valid()) d_.coastBox.extend(r.location().lat(), r.location().lon());
    }
    const bool road = tl.has_key("highway") || tl.has_tag("route", "ferry");
    const bool cand = hasCandidateKey(tl);
    if (!road && !cand) return;
    Tags t = copyTags(w);
    if (road && isRoadWay(t)) {
      OsmRoad r;
      r.id = w.id();
      // Copied, not moved, because the same way may also be stored as an area below.
      r.tags = t;
      for (const osmium::NodeRef& nr : w.nodes()) {
        // refs and locs grow together, so equal indexes mean the same node even where its location
        // is missing.
        r.refs.push_back(nr.ref());
        if (nr.location().valid()) r.locs.push_back(tvtools::LatLon{nr.location().lat(), nr.location().lon()});
        else r.locs.push_back(std::nullopt);
      }
      d_.roads.push_back(std::move(r));
    }
    if (cand && w.is_closed() && isCandidate(t)) {
      std::vector<tvtools::LatLon> ring;
      tvtools::Box box;
      for (const osmium::NodeRef& nr : w.nodes()) {
        // One missing node drops the area, since its centre and box would be off. A road stored
        // above remains.
        if (!nr.location().valid()) return;
        ring.push_back({nr.location().lat(), nr.location().lon()});
        box.extend(nr.location().lat(), nr.location().lon());
      }
      // A closed way repeats its first node at the end, so a triangle has 4 entries. The repeat is
      // removed before the centroid is taken.
      if (ring.size() < 4) return;
      ring.pop_back();
      const tvtools::LatLon c = tvtools::ringCentroid(ring);
      OsmObject o{'w', w.id(), c.lat, c.lon, std::move(t), box};
      (o.tags.has("place") ? d_.places : d_.candidates).push_back(std::move(o));
    }
  }

  // Relations are only counted, so areas mapped as multipolygon relations yield no points.
  void relation(const osmium::Relation&) { ++d_.relationCount; }

 private:
  OsmData& d_;
};

}  // namespace

bool isRoadWay(const Tags& t) {
  // Tested first, so area=yes rules out even a listed highway value or a ferry.
  if (t.is("area", "yes")) return false;
  if (t.is("route", "ferry")) return true;
  const std::string* h = t.get("highway");
  if (!h) return false;
  for (const char* k : kRoadHighways)
    if (*h == k) return true;
  return false;
}

bool isCandidate(const Tags& t) {
  return t.has("name") || t.has("name:en") || t.has("brand");
}

bool readOsm(const std::string& path, OsmData& out, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    if (error) *error = "cannot read the OSM file " + path + ": no such file";
    return false;
  }
  if (fs::file_size(path, ec) == 0) {
    if (error) *error = "the OSM file " + path + " is empty";
    return false;
  }
  try {
    osmium::io::Reader reader(path, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way |
                                        osmium::osm_entity_bits::relation);
    const osmium::io::Header header = reader.header();
    const osmium::Box box = header.box();
    if (box.valid()) {
      tvtools::Box b;
      b.extend(box.bottom_left().lat(), box.bottom_left().lon());
      b.extend(box.top_right().lat(), box.top_right().lon());
      out.headerBounds = b;
    }
    using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
    Index index;
    osmium::handler::NodeLocationsForWays<Index> locations(index);
    // Without this, a way whose node is missing from the extract would throw and end the read.
    locations.ignore_errors();
    Collector collector(out);
    // Handlers run in argument order for each object, so locations must come before collector.
    // Nodes also have to precede the ways in the file.
    osmium::apply(reader, locations, collector);
    // Closing explicitly lets a late read error throw inside the try block, since the destructor
    // would swallow it.
    reader.close();
  } catch (const std::exception& e) {
    if (error) *error = "cannot read the OSM file " + path + ": " + e.what();
    return false;
  }
  if (out.nodeCount == 0) {
    if (error) *error = "the OSM file " + path + " holds no nodes";
    return false;
  }
  return true;
}

}  // namespace tvpack
