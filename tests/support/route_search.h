// A road search as the route controller drives it: the router reset with its
// instruction lists, the route type set, StepCalcRoute with 150 expansions a call
// until the search ends, then the road trace. Header-only: it reaches the router.
#pragma once

#include "routing/graph/astar2.h"

namespace tvtest {

// The calls the search took (the first only initialises it), or -1 when it failed.
inline int searchAndTrace(Astar2& r, int from, int to, routeBase::routeType type) {
  r.ResetRoute();
  r.DirList.clear();
  r.DirList3.clear();
  r.setRouteType(type);
  int calls = 0;
  do {
    r.StepCalcRoute(from, to, 150);
    ++calls;
  } while (r.isSteprunning());
  if (!r.getStepResult()) return -1;
  r.skip = false;
  r.createRoute();
  return calls;
}

}  // namespace tvtest
