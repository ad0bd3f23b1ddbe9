// A small in-memory OpenStreetMap document and its XML writer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/geo.h"

namespace island {

using Tags = std::vector<std::pair<std::string, std::string>>;

struct OsmNode {
  int64_t id = 0;
  double lat = 0, lon = 0;
  Tags tags;
};

struct OsmWay {
  int64_t id = 0;
  std::vector<int64_t> refs;
  Tags tags;
};

class OsmDoc {
 public:
  int64_t addNode(double lat, double lon, Tags tags = {});
  int64_t addWay(std::vector<int64_t> refs, Tags tags);
  const OsmNode& node(int64_t id) const { return nodes_[static_cast<size_t>(id - 1)]; }
  OsmNode& node(int64_t id) { return nodes_[static_cast<size_t>(id - 1)]; }
  const std::vector<OsmNode>& nodes() const { return nodes_; }
  const std::vector<OsmWay>& ways() const { return ways_; }
  std::vector<OsmWay>& ways() { return ways_; }
  tvtools::Box bounds;

  // OSM XML 0.6: bounds, nodes, ways, each in id order, tags sorted by key.
  std::string toXml() const;

 private:
  std::vector<OsmNode> nodes_;
  std::vector<OsmWay> ways_;
};

}  // namespace island
