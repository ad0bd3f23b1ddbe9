// Road maps drawn as ASCII art and tagged as OpenStreetMap ways and nodes, built
// into the three road files by the package builder itself.
//
//   OsmRoadArt art(R"(
//     a - b - x - c
//   )");
//   art.way("abxc", {{"highway", "residential"}});
//   art.node('x', {{"barrier", "bollard"}});
//   art.write(dir);   // buildRoadGraph, then nodes.nbf, ways.wbf, cross.cbf in `dir`
//   art.id('x');      // the built node id of a letter (after write)
//
// The picture reads as RoadArt's (road_graph_art.h): one letter or digit a node,
// 0.0001 degree a character or a line. OpenStreetMap ids follow the reading order
// from 1; the builder numbers the nodes as it numbers a real extract's, so a
// letter's node id is known only after the build. Header-only: it reaches the
// package builder (link tv_pack).
#pragma once

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/road_graph_art.h"
#include "tools/pack/road_graph.h"

namespace tvtest {

class OsmRoadArt {
 public:
  using KeyValues = std::vector<std::pair<std::string, std::string>>;

  explicit OsmRoadArt(const std::string& picture) : nodes_(roadPictureNodes(picture)) {}

  // A way through the letters, in order, with its tags; ways get ids from 1 in the
  // order they are added.
  void way(const std::string& letters, const KeyValues& tags) {
    tvpack::OsmRoad r;
    r.id = static_cast<int64_t>(roads_.size() + 1);
    r.tags = tvpack::Tags(tags);
    for (char c : letters) {
      const PictureNode& n = node(c);
      r.refs.push_back(n.osmId);
      r.locs.push_back(tvtools::LatLon{n.lat, n.lon});
    }
    roads_.push_back(std::move(r));
  }
  // Tags on the node of a letter (a barrier, say).
  void node(char c, const KeyValues& tags) {
    const PictureNode& n = node(c);
    barriers_.push_back(tvpack::OsmObject{'n', n.osmId, n.lat, n.lon, tvpack::Tags(tags), std::nullopt});
  }
  // Tags on a node that no way lists.
  void looseNode(int64_t osmId, double lat, double lon, const KeyValues& tags) {
    barriers_.push_back(tvpack::OsmObject{'n', osmId, lat, lon, tvpack::Tags(tags), std::nullopt});
  }

  // Builds the graph; false with the builder's message.
  bool build(std::string* error = nullptr) {
    graph_ = tvpack::RoadGraph{};
    return tvpack::buildRoadGraph(roads_, barriers_, graph_, error);
  }
  // Builds and writes nodes.nbf, ways.wbf and cross.cbf into `dir` (which must exist).
  bool write(const std::string& dir, std::string* error = nullptr) {
    if (!build(error)) return false;
    saveBytes(dir + "/nodes.nbf", tvpack::encodeNodes(graph_));
    saveBytes(dir + "/ways.wbf", tvpack::encodeWays(graph_));
    saveBytes(dir + "/cross.cbf", tvpack::encodeCrossings(graph_));
    return true;
  }
  const tvpack::RoadGraph& graph() const { return graph_; }

  // The built node id of a letter: the node at its position; -1 when the builder
  // kept no node there.
  int32_t id(char c) const {
    const PictureNode& n = node(c);
    const float lat = static_cast<float>(n.lat), lon = static_cast<float>(n.lon);
    for (size_t k = 0; k < graph_.lat.size(); ++k)
      if (graph_.lat[k] == lat && graph_.lon[k] == lon) return static_cast<int32_t>(k);
    return -1;
  }
  float lat(char c) const { return static_cast<float>(node(c).lat); }
  float lon(char c) const { return static_cast<float>(node(c).lon); }
  // The letters of a list of built node ids ('?' for a node of no letter).
  std::string letters(const std::vector<int32_t>& ids) const {
    std::string out;
    for (int32_t id : ids) {
      char found = '?';
      for (const PictureNode& n : nodes_)
        if (this->id(n.letter) == id) found = n.letter;
      out += found;
    }
    return out;
  }

 private:
  const PictureNode& node(char c) const {
    for (const PictureNode& n : nodes_)
      if (n.letter == c) return n;
    throw std::runtime_error(std::string("no node ") + c);
  }
  static void saveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }

  std::vector<PictureNode> nodes_;
  std::vector<tvpack::OsmRoad> roads_;
  std::vector<tvpack::OsmObject> barriers_;
  tvpack::RoadGraph graph_;
};

}  // namespace tvtest
