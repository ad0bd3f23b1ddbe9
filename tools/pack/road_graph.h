// The road graph files "nodes.nbf", "ways.wbf" and "cross.cbf" built from the
// extract's highway and ferry ways.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/osm_input.h"

namespace tvpack {

struct RoadAccess {
  uint8_t forward = 0;  // bit 0 cars, bit 1 dedicated foot ways, bit 2 pedestrians along roads, bit 3 other modes
  bool oneway = false;
  bool reverse = false;  // the node list runs against the way's direction
  uint8_t priority = 0;
  uint8_t factor = 0;
  bool roundabout = false;
};
RoadAccess roadAccess(const Tags& t);

struct RoadGraph {
  struct Way {
    bool oneway = false;
    std::vector<int32_t> nodes;
    uint8_t type = 0, priority = 0;
    bool roundabout = false;
  };
  struct Edge {
    int32_t to = 0;
    uint8_t valid = 0;
    float distance = 0;
    uint8_t factor = 0;
    int32_t way = 0;
  };
  std::vector<float> lat, lon;
  std::vector<Way> ways;
  std::map<int32_t, std::vector<Edge>> crossings;
  int padded = 0;  // isolated nodes added to reach the locator's minimum
};

// Builds the graph; false with a message when the data cannot make a sound graph.
bool buildRoadGraph(const std::vector<OsmRoad>& roads, RoadGraph& out, std::string* error);

std::vector<uint8_t> encodeNodes(const RoadGraph& g);
std::vector<uint8_t> encodeWays(const RoadGraph& g);
std::vector<uint8_t> encodeCrossings(const RoadGraph& g);

// The locator scans a window of 300 nodes around a position and needs 151 of them.
constexpr int kMinRoadNodes = 151;

}  // namespace tvpack
