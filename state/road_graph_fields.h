// Class-wide road graph fields of the start-scene controller `intro`: the graph
// store, the router and the node locator, published together as one unit by the
// road graph load (routing/graph/road_graph.h) and kept across scenes.
//
// Read them on the main thread through the accessors: each returns nullptr until a
// load has published, and all three belong to the same load. A later load that
// completes replaces the unit whole at the next read; a load that fails publishes
// nothing and leaves the unit before it in place. Defined with the load.
#pragma once

#include <memory>

class BinaryIBase;
class Astar2;
class CoordinatesToNode;
struct RoadGraphUnit;

struct introRoadGraph {
  static BinaryIBase* BIOB();
  static Astar2* MyAstar2();
  static CoordinatesToNode* ctn();
  // The published unit (nullptr until a load has finished well).
  static RoadGraphUnit* roadGraph();
  // A road graph load is still running on its worker.
  static bool roadGraphLoading();
};
