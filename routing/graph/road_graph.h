// The road graph load: the three road files read into one unit of graph store,
// router and node locator, on a worker thread, published once when complete.
//
// loadRoadGraph is the load body (any thread; it touches nothing shared):
//   1. the store reads "nodes.nbf" and "ways.wbf" (both needed);
//   2. the router takes the store, reads "cross.cbf" and runs the membership pass,
//      then resets; a missing crossing file still gives a unit, in which every
//      search fails;
//   3. the locator copies and sorts the nodes.
// Three helper threads, started by the first load and kept, take the way file
// (at once), the locator's longitude order and the room of its sorted copy (once
// the nodes are read), the crossing table (once the ways are) and two thirds of
// a large sorted copy, while the loading thread reads the nodes and makes the
// membership pass; a part that no helper has begun when the loading thread needs
// it runs on the loading thread. The unit is whole when the body returns.
// A missing node or way file, or a data error in any file (a count beyond the
// bytes left, an id or way index out of range, a repeated crossing, a non-finite
// number), gives no unit and a message in `error`.
//
// startRoadGraphLoad hands the body to plat::runOnWorker; the accessors of
// introRoadGraph (state/road_graph_fields.h) see the unit when it is complete.
#pragma once

#include <memory>
#include <string>

#include "routing/graph/astar2.h"
#include "routing/graph/binary_ibase.h"
#include "routing/graph/coordinates_to_node.h"

struct RoadGraphUnit {
  BinaryIBase BIOB;
  Astar2 MyAstar2;
  CoordinatesToNode ctn;
  RoadGraphUnit() = default;
  RoadGraphUnit(const RoadGraphUnit&) = delete;  // the router and locator point into BIOB
  RoadGraphUnit& operator=(const RoadGraphUnit&) = delete;
};

std::unique_ptr<RoadGraphUnit> loadRoadGraph(const std::string& nodesFile, const std::string& waysFile,
                                             const std::string& crossFile, std::string* error = nullptr);

// Starts a load of the three files on a worker thread and returns at once. The
// newest load that finishes well is the one the accessors publish.
void startRoadGraphLoad(const std::string& nodesFile, const std::string& waysFile, const std::string& crossFile);
// Drops the published unit and forgets a running load (tests; the program never does).
void resetRoadGraphForTest();
