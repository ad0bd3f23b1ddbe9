// Reads an OpenStreetMap extract (.osm or .osm.pbf) into what the package needs:
// candidate points of interest, the road ways, the places and the covered region.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/geo.h"

namespace tvpack {

// Tags sorted by key, so lookups and everything built from them are deterministic.
class Tags {
 public:
  Tags() = default;
  explicit Tags(std::vector<std::pair<std::string, std::string>> kv);
  const std::string* get(std::string_view key) const;
  std::string value(std::string_view key) const {
    const std::string* v = get(key);
    return v ? *v : std::string();
  }
  bool is(std::string_view key, std::string_view v) const {
    const std::string* s = get(key);
    return s && *s == v;
  }
  bool has(std::string_view key) const { return get(key) != nullptr; }
  const std::vector<std::pair<std::string, std::string>>& all() const { return kv_; }

 private:
  std::vector<std::pair<std::string, std::string>> kv_;
};

struct OsmObject {
  char kind = 'n';  // 'n' node, 'w' closed way (an area)
  int64_t id = 0;
  double lat = 0, lon = 0;
  Tags tags;
  std::optional<tvtools::Box> area;  // the outline's box, for closed ways
};

struct OsmRoad {
  int64_t id = 0;
  Tags tags;
  std::vector<int64_t> refs;
  // The location of each ref; nullopt where the node is missing from the extract.
  std::vector<std::optional<tvtools::LatLon>> locs;
};

struct OsmData {
  std::optional<tvtools::Box> headerBounds;
  tvtools::Box coastBox;  // box of the coastline ways
  tvtools::Box dataBox;   // box of every node
  size_t nodeCount = 0, wayCount = 0, relationCount = 0;
  std::vector<OsmObject> candidates;  // tagged nodes and closed ways that may be points
  std::vector<OsmObject> places;      // place=* nodes and areas
  std::vector<OsmRoad> roads;         // highway and ferry ways
  std::vector<OsmObject> barriers;    // barrier=* nodes (the road graph decides which stop cars)
};

// True for the tags of a way the road graph keeps (road, path or ferry).
bool isRoadWay(const Tags& t);
// True for tags that may make an object a point of interest or a place.
bool isCandidate(const Tags& t);

// Reads the file; on failure returns false with a message in `error`.
bool readOsm(const std::string& path, OsmData& out, std::string* error);

}  // namespace tvpack
