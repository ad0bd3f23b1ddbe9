#include "tools/tilerender/coastline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace tvtools::tiles {

namespace {

struct Chain {
  std::vector<Pt> pts;
  int64_t first = 0, last = 0;
  bool closed() const { return first == last && pts.size() >= 4; }
};

// Joins the ways end to start into chains, the ways taken in id order.
std::vector<Chain> joinWays(const std::vector<CoastWay>& ways) {
  std::multimap<int64_t, size_t> byFirst, byLast;
  for (size_t i = 0; i < ways.size(); ++i) {
    byFirst.emplace(ways[i].first, i);
    byLast.emplace(ways[i].last, i);
  }
  std::vector<bool> used(ways.size(), false);
  auto take = [&](std::multimap<int64_t, size_t>& m, int64_t key) -> long {
    auto range = m.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
      if (!used[it->second]) return static_cast<long>(it->second);
    }
    return -1;
  };
  std::vector<Chain> chains;
  for (size_t i = 0; i < ways.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    Chain c{ways[i].pts, ways[i].first, ways[i].last};
    while (c.first != c.last) {
      const long j = take(byFirst, c.last);
      if (j < 0) break;
      used[j] = true;
      c.pts.insert(c.pts.end(), ways[j].pts.begin() + 1, ways[j].pts.end());
      c.last = ways[j].last;
    }
    while (c.first != c.last) {
      const long j = take(byLast, c.first);
      if (j < 0) break;
      used[j] = true;
      std::vector<Pt> p = ways[j].pts;
      p.insert(p.end(), c.pts.begin() + 1, c.pts.end());
      c.pts = std::move(p);
      c.first = ways[j].first;
    }
    chains.push_back(std::move(c));
  }
  return chains;
}

// The frame's border walked counter-clockwise on the map (interior on the left),
// starting at its south-west corner: along the south edge eastward, the east edge
// northward, the north edge westward and the west edge southward.
struct Frame {
  BBox b;
  double w() const { return b.x1 - b.x0; }
  double h() const { return b.y1 - b.y0; }
  double perimeter() const { return 2 * (w() + h()); }

  // Nearest side (0 south, 1 east, 2 north, 3 west) and the distance to it.
  int side(const Pt& p, double* dist) const {
    const double d[4] = {std::abs(p.y - b.y1), std::abs(p.x - b.x1), std::abs(p.y - b.y0), std::abs(p.x - b.x0)};
    int s = 0;
    for (int i = 1; i < 4; ++i) {
      if (d[i] < d[s]) s = i;
    }
    *dist = d[s];
    return s;
  }
  Pt project(const Pt& p, int s) const {
    const double x = std::clamp(p.x, b.x0, b.x1), y = std::clamp(p.y, b.y0, b.y1);
    switch (s) {
      case 0: return {x, b.y1};
      case 1: return {b.x1, y};
      case 2: return {x, b.y0};
      default: return {b.x0, y};
    }
  }
  double param(const Pt& q, int s) const {
    switch (s) {
      case 0: return q.x - b.x0;
      case 1: return w() + (b.y1 - q.y);
      case 2: return w() + h() + (b.x1 - q.x);
      default: return 2 * w() + h() + (q.y - b.y0);
    }
  }
  // Corner k (0 south-east, 1 north-east, 2 north-west, 3 south-west) and its place.
  double cornerParam(int k) const {
    const double t[4] = {w(), w() + h(), 2 * w() + h(), perimeter()};
    return t[k];
  }
};

// The same point pushed out from its side onto the edge of the world.
Pt pushOut(const Pt& q, int s) {
  switch (s) {
    case 0: return {q.x, kWorldSize};
    case 1: return {kWorldSize, q.y};
    case 2: return {q.x, 0};
    default: return {0, q.y};
  }
}

Pt worldCorner(int k) {
  const Pt c[4] = {{kWorldSize, kWorldSize}, {kWorldSize, 0}, {0, 0}, {0, kWorldSize}};
  return c[k];
}

struct End {
  int side = 0;
  Pt onFrame;
  double t = 0;
};

bool closeOpenChains(const std::vector<Chain>& open, const Frame& f, std::vector<Ring>& rings,
                     std::string& note) {
  const double tol = 0.05 * std::max(f.w(), f.h());
  std::vector<End> starts(open.size()), ends(open.size());
  for (size_t i = 0; i < open.size(); ++i) {
    for (int k = 0; k < 2; ++k) {
      const Pt& p = k == 0 ? open[i].pts.front() : open[i].pts.back();
      double d = 0;
      End e;
      e.side = f.side(p, &d);
      if (d > tol) {
        note = "a coastline chain ends inside the region";
        return false;
      }
      e.onFrame = f.project(p, e.side);
      e.t = f.param(e.onFrame, e.side);
      (k == 0 ? starts : ends)[i] = e;
    }
  }
  const double per = f.perimeter();
  std::vector<bool> done(open.size(), false);
  for (size_t first = 0; first < open.size(); ++first) {
    if (done[first]) continue;
    Ring ring;
    size_t c = first;
    for (size_t guard = 0;; ++guard) {
      if (guard > open.size()) {
        note = "the coastline chains do not close";
        return false;
      }
      done[c] = true;
      ring.insert(ring.end(), open[c].pts.begin(), open[c].pts.end());
      const End& e = ends[c];
      // The next chain start met walking on along the border.
      size_t next = open.size();
      double best = std::numeric_limits<double>::max();
      for (size_t j = 0; j < open.size(); ++j) {
        double d = std::fmod(starts[j].t - e.t + per, per);
        if (d < best) {
          best = d;
          next = j;
        }
      }
      ring.push_back(e.onFrame);
      ring.push_back(pushOut(e.onFrame, e.side));
      // The corners passed on the way, in walking order, taken out to the world's.
      std::vector<std::pair<double, int>> passed;
      for (int k = 0; k < 4; ++k) {
        const double d = std::fmod(f.cornerParam(k) - e.t + per, per);
        if (d > 0 && d < best) passed.push_back({d, k});
      }
      std::sort(passed.begin(), passed.end());
      for (const auto& pk : passed) ring.push_back(worldCorner(pk.second));
      const End& s = starts[next];
      ring.push_back(pushOut(s.onFrame, s.side));
      ring.push_back(s.onFrame);
      if (next == first) break;
      if (done[next]) {
        note = "the coastline chains do not close";
        return false;
      }
      c = next;
    }
    rings.push_back(std::move(ring));
  }
  return true;
}

}  // namespace

LandModel buildLand(const std::vector<CoastWay>& ways, const BBox& region,
                    const std::vector<Pt>& roadPoints) {
  LandModel land;
  if (ways.empty()) {
    land.note = "no coastline";
    return land;
  }
  const std::vector<Chain> chains = joinWays(ways);
  Frame frame{region};
  std::vector<Chain> open;
  std::vector<Ring> rings;
  for (const Chain& c : chains) {
    if (c.closed()) {
      rings.push_back(c.pts);
    } else if (c.pts.size() >= 2) {
      open.push_back(c);
      for (const Pt& p : c.pts) frame.b.add(p);
    }
  }
  if (!open.empty() && !closeOpenChains(open, frame, rings, land.note)) return land;
  if (rings.empty()) {
    land.note = "no coastline";
    return land;
  }
  double area = 0;
  for (const Ring& r : rings) area += signedArea2(r);
  land.base = area < 0 ? 1 : 0;
  // Roads lie on land: when most of them would be in the sea, the coastline is
  // broken or drawn the wrong way round, and all-land is the safer picture.
  if (!roadPoints.empty()) {
    const size_t step = std::max<size_t>(1, roadPoints.size() / 2000);
    size_t tested = 0, onLand = 0;
    for (size_t i = 0; i < roadPoints.size(); i += step) {
      ++tested;
      if (windingNumber(rings, roadPoints[i]) + land.base > 0) ++onLand;
    }
    if (onLand * 2 < tested) {
      land.note = "most roads would lie in the sea";
      return land;
    }
  }
  land.allLand = false;
  land.rings = std::move(rings);
  for (const Ring& r : land.rings) {
    BBox b;
    for (const Pt& p : r) b.add(p);
    land.boxes.push_back(b);
  }
  return land;
}

}  // namespace tvtools::tiles
