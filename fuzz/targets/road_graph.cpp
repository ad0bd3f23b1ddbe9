// The road graph: pieces (nodes.nbf, ways.wbf, cross.cbf) read by the graph load,
// then, over whatever graph it published, the node locator and route searches of
// every route type between a few nodes, each traced both ways, and one search made
// in small steps as the route controller makes it.
#include "fuzz/fuzz_target.h"
#include "routing/graph/road_graph.h"

namespace {

void search(RoadGraphUnit& u, int start, int dest) {
  Astar2& a = u.MyAstar2;
  for (int type = 0; type <= 5; ++type) {
    a.CalcRoute(start, dest, type);
    a.skip = false;
    a.createRoute();
    a.skip = true;
    a.createRoute();
    a.skip = false;
    for (int i = 0; i < 3; ++i) a.TraceRoute();
  }
  a.ResetRoute();
  a.rtype = routeBase::Walk;
  for (int i = 0; i < 200 && (i == 0 || a.isSteprunning()); ++i) {
    a.StepCalcRoute(start, dest, 4);
    a.StepCreateRoute();
  }
}

}  // namespace

TARVOLEN_FUZZ_TARGET(road_graph) {
  const std::string& dir = tvfuzz::scratch("road_graph");
  const auto p = tvfuzz::pieces(data, size, 3);
  const std::string nodes = dir + "/nodes.nbf", ways = dir + "/ways.wbf", cross = dir + "/cross.cbf";
  tvfuzz::writeFile(nodes, p[0]);
  tvfuzz::writeFile(ways, p[1]);
  tvfuzz::writeFile(cross, p[2]);
  std::unique_ptr<RoadGraphUnit> u = loadRoadGraph(nodes, ways, cross);
  if (!u) return 0;
  const int n = static_cast<int>(u->BIOB.onode_array.size());
  if (n == 0) return 0;
  const BinaryIBase::o_nodes& first = u->BIOB.onode_array.front();
  const int near = u->ctn.getNode(first.lat + 0.0005f, first.lon - 0.0005f);
  const int street = u->ctn.getStreetNode(first.lat, first.lon);
  search(*u, 0, n - 1);
  search(*u, n / 2, 0);
  if (near >= 0 && street >= 0) search(*u, street, near);
  return 0;
}
