// The road graph is read on a worker thread (routing/graph/road_graph.h); the main
// thread goes on, and the router, store and locator appear together in
// intro::BIOB(), MyAstar2() and ctn() when the whole graph is read.
#include "routing/graph/road_graph.h"
#include "startup/intro.h"
#include "state/data_folder.h"

void intro::readRoads() {
  startRoadGraphLoad(datafolder::pathOfFile(kNodes), datafolder::pathOfFile(kWays), datafolder::pathOfFile(kCross));
}
