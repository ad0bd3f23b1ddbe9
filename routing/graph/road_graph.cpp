#include "routing/graph/road_graph.h"

#include "platform/engine/worker.h"
#include "state/road_graph_fields.h"

namespace {

using Result = plat::WorkerResult<RoadGraphUnit>;
// Main thread only: the load still running and the unit published last.
std::shared_ptr<Result> running;
std::shared_ptr<Result> published;

// Takes over a finished load: a good one replaces the published unit whole.
void settle() {
  if (running && running->finished()) {
    if (running->ready()) published = running;
    running.reset();
  }
}

}  // namespace

std::unique_ptr<RoadGraphUnit> loadRoadGraph(const std::string& nodesFile, const std::string& waysFile,
                                             const std::string& crossFile, std::string* error) {
  using R = BinaryIBase::ReadResult;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<RoadGraphUnit>();
  };
  auto unit = std::make_unique<RoadGraphUnit>();
  const R nodes = unit->BIOB.readNodesBin(nodesFile);
  if (nodes == R::Missing) return fail("no road nodes: " + nodesFile);
  if (nodes == R::Bad) return fail("bad road nodes: " + nodesFile);
  const R ways = unit->BIOB.readWaysBin(waysFile);
  if (ways == R::Missing) return fail("no road ways: " + waysFile);
  if (ways == R::Bad) return fail("bad road ways: " + waysFile);
  unit->MyAstar2.SetMyBase(unit->BIOB);
  unit->MyAstar2.CustomInitialization(crossFile);
  if (unit->MyAstar2.crossResult == R::Bad) return fail("bad road crossings: " + crossFile);
  unit->MyAstar2.ResetRoute();
  unit->ctn.SetMyBase(unit->BIOB, &unit->MyAstar2);
  return unit;
}

void startRoadGraphLoad(const std::string& nodesFile, const std::string& waysFile, const std::string& crossFile) {
  settle();
  running = plat::runOnWorker<RoadGraphUnit>([nodesFile, waysFile, crossFile]() {
    std::string error;
    std::unique_ptr<RoadGraphUnit> unit = loadRoadGraph(nodesFile, waysFile, crossFile, &error);
    if (!unit) routeBase::LOG("road graph not loaded: " + error);
    return unit;
  });
}

void resetRoadGraphForTest() {
  running.reset();
  published.reset();
}

RoadGraphUnit* introRoadGraph::roadGraph() {
  settle();
  // The unit is built as a whole by the worker and, once published, used by the
  // main thread alone: the router keeps its search state in it.
  return published ? const_cast<RoadGraphUnit*>(published->get()) : nullptr;
}

bool introRoadGraph::roadGraphLoading() {
  settle();
  return running != nullptr;
}

BinaryIBase* introRoadGraph::BIOB() {
  RoadGraphUnit* u = roadGraph();
  return u ? &u->BIOB : nullptr;
}
Astar2* introRoadGraph::MyAstar2() {
  RoadGraphUnit* u = roadGraph();
  return u ? &u->MyAstar2 : nullptr;
}
CoordinatesToNode* introRoadGraph::ctn() {
  RoadGraphUnit* u = roadGraph();
  return u ? &u->ctn : nullptr;
}
