#include "routing/graph/coordinates_to_node.h"

#include <algorithm>

#include "routing/distance.h"
#include "routing/graph/astar2.h"

CoordinatesToNode::CoordinatesToNode(BinaryIBase& parser, float lat, float lon, Astar2* withRouter) {
  SetMyBase(parser, withRouter);
  SetCoordinates(lat, lon);
}

void CoordinatesToNode::SetMyBase(BinaryIBase& parser, Astar2* withRouter) {
  rc = &parser;
  router = withRouter;
  Initialize();
}

void CoordinatesToNode::Initialize() {
  nodes = rc ? rc->onode_array : std::vector<BinaryIBase::o_nodes>{};
  std::sort(nodes.begin(), nodes.end(),
            [](const BinaryIBase::o_nodes& a, const BinaryIBase::o_nodes& b) { return a.lon < b.lon; });
}

float CoordinatesToNode::getLatById(int id) const {
  return rc && rc->validNode(id) ? rc->onode_array[static_cast<size_t>(id)].lat : 0.0f;
}
float CoordinatesToNode::getLonById(int id) const {
  return rc && rc->validNode(id) ? rc->onode_array[static_cast<size_t>(id)].lon : 0.0f;
}

void CoordinatesToNode::window(float lon, long* b, long* a) const {
  const long L = static_cast<long>(nodes.size());
  const long h = totsearch / 2;
  if (L < h + 1 || h < 1) {
    // Too few nodes for the window: every node is a candidate.
    *b = 0;
    *a = L;
    return;
  }
  if (lon < nodes[1].lon) {
    *b = 1;
    *a = h;
  } else if (lon > nodes[static_cast<size_t>(L - 1)].lon) {
    *b = L - h - 1;
    *a = L - 1;
  } else {
    long lo = 1, hi = L - 1, m = L / 2;
    if (L >= 4) {
      do {
        if (nodes[static_cast<size_t>(m)].lon > lon)
          hi = m;
        else
          lo = m;
        m = (lo + hi) / 2;
      } while (hi - lo > 1);
    }
    *b = m - h < 0 ? 1 : m - h;
    *a = m + h > L - 1 ? L - 1 : m + h;
  }
}

void CoordinatesToNode::SetCoordinates(float lat, float lon) {
  long b = 0, a = 0;
  window(lon, &b, &a);
  auto nearest = [&](bool carOnly) {
    float best = 1000000.0f;
    int32_t found = -1;
    for (long p = b; p < a; ++p) {
      const BinaryIBase::o_nodes& n = nodes[static_cast<size_t>(p)];
      if (carOnly && !byCar(n.id)) continue;
      const float d = DistanceHelpers::CalcDistanceH(lat, lon, n.lat, n.lon);
      if (d < best) {
        best = d;
        found = n.id;
      }
    }
    return found;
  };
  nodeid = nearest(false);
  streetnodeid = -1;
  if (nodeid < 0) return;
  if (byCar(nodeid)) {
    streetnodeid = nodeid;
    return;
  }
  streetnodeid = findNeigbhourNodeAccesibleByCar(nodeid, 7);
  if (streetnodeid >= 0) return;
  streetnodeid = nearest(true);
}

int CoordinatesToNode::getNode(float lat, float lon) {
  SetCoordinates(lat, lon);
  return nodeid;
}

int CoordinatesToNode::getStreetNode(float lat, float lon) {
  SetCoordinates(lat, lon);
  return streetnodeid;
}

int CoordinatesToNode::findNeigbhourNodeAccesibleByCar(int id, int max_levels) {
  if (!rc || !rc->validNode(id)) return -1;
  if (byCar(id)) return id;
  if (!router) return -1;
  std::vector<int32_t> frontier, visited;
  auto contains = [](const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); };
  if (router->isCrossing(id)) {
    frontier.push_back(id);
    visited.push_back(id);
  } else {
    const int32_t fwd = router->findnextcros(id, true);
    const int32_t bwd = router->findnextcros(id, false);
    if (fwd >= 1) {
      if (byCar(fwd)) return fwd;
      frontier.push_back(fwd);
      visited.push_back(fwd);
    }
    if (bwd >= 1) {
      if (byCar(bwd)) return bwd;
      if (!contains(frontier, bwd)) {
        frontier.push_back(bwd);
        visited.push_back(bwd);
      }
    }
  }
  if (frontier.empty()) return -1;
  const BinaryIBase::o_nodes& from = rc->onode_array[static_cast<size_t>(id)];
  auto dist = [&](int32_t n) {
    const BinaryIBase::o_nodes& o = rc->onode_array[static_cast<size_t>(n)];
    return DistanceHelpers::CalcDistanceH(from.lat, from.lon, o.lat, o.lon);
  };
  float best = 1e13f;
  int32_t result = -1;
  for (int level = 0; level < max_levels && !frontier.empty(); ++level) {
    const size_t n = frontier.size();
    for (size_t i = 0; i < n; ++i)
      if (const Astar2::CrossNode* cn = router->crossing(frontier[i]))
        for (int32_t nb : cn->neighbours_cross)
          if (byCar(nb) && dist(nb) < best) {
            result = nb;
            best = dist(nb);
          }
    for (size_t i = 0; i < n; ++i)
      if (const Astar2::CrossNode* cn = router->crossing(frontier[i]))
        for (int32_t nb : cn->neighbours_cross) {
          if (contains(visited, nb)) continue;
          if (dist(nb) < best)
            frontier.push_back(nb);
          else
            visited.push_back(nb);
        }
    visited.insert(visited.end(), frontier.begin(), frontier.begin() + static_cast<long>(n));
    frontier.erase(frontier.begin(), frontier.begin() + static_cast<long>(n));
  }
  return result;
}
