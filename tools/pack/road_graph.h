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
// Whether a barrier node stops motor vehicles: any barrier but the passable kinds
// (gates, lift gates, cattle grids, toll booths, border controls, entrances,
// height restrictors), unless motor_vehicle, motorcar or access on the node says yes.
bool blocksCars(const Tags& nodeTags);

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

// Builds the graph from the kept ways and the extract's barrier nodes; false with a
// message when the data cannot make a sound graph. The edges that touch a barrier
// that stops cars (the edge through it, or at a crossing every edge that ends
// there) lose the car bit both ways (walkers pass); a barrier on no kept way
// changes nothing.
bool buildRoadGraph(const std::vector<OsmRoad>& roads, const std::vector<OsmObject>& barriers, RoadGraph& out,
                    std::string* error);

std::vector<uint8_t> encodeNodes(const RoadGraph& g);
std::vector<uint8_t> encodeWays(const RoadGraph& g);
std::vector<uint8_t> encodeCrossings(const RoadGraph& g);

// The locator scans a window of 300 nodes around a position and needs 151 of them.
constexpr int kMinRoadNodes = 151;

}  // namespace tvpack
