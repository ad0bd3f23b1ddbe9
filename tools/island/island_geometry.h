// The sample island's land: the coastline and the islet, the towns and villages,
// the road network with its roundabouts, steps, ferry and hiking paths, and the land
// use areas. The points of interest (island_content.h) are placed on top of it.
//
// Positions are planar metres east (x) and north (y) of the island's centre, turned
// into degrees with a local equirectangular scale. Every random choice comes from one
// seeded source in a fixed order, so a seed always gives the same file byte for byte;
// the steps must therefore run in the order buildLand() gives them.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/common/geo.h"
#include "tools/common/rng.h"
#include "tools/island/island.h"
#include "tools/island/names.h"
#include "tools/island/osm_model.h"

namespace island {

struct XY {
  double x = 0, y = 0;  // metres east and north of the island's centre
};

inline XY operator+(XY a, XY b) { return {a.x + b.x, a.y + b.y}; }
inline XY operator-(XY a, XY b) { return {a.x - b.x, a.y - b.y}; }
inline XY operator*(XY a, double k) { return {a.x * k, a.y * k}; }
inline double len(XY a) { return std::hypot(a.x, a.y); }
inline XY unit(XY a) {
  const double l = len(a);
  return l > 0 ? a * (1 / l) : XY{0, 0};
}

inline constexpr double kPi = 3.14159265358979323846;

struct Settlement {
  Names4 names;
  XY centre;
  bool town = false;
};

class IslandGeometry {
 public:
  explicit IslandGeometry(const IslandOptions& opt);

  // Coastline, settlements, roads and land use, in this order.
  void buildLand();
  // The document with its bounds (the land and a margin of sea); call once, last.
  OsmDoc finish();

 protected:
  // ---- positions ----------------------------------------------------------------
  tvtools::LatLon ll(XY p) const;
  // A new node at p.
  int64_t node(XY p, Tags tags = {});
  XY pos(int64_t id) const;
  // Distance from the centre to the coast in direction `t` (radians).
  double coastR(double t) const;
  static double rad(double deg) { return deg * kPi / 180.0; }
  // The point at `fraction` of the way from the centre to the coast, `deg` degrees
  // anticlockwise from east.
  XY at(double deg, double fraction) const;
  // The point `inset` metres inland of the coast in that direction (negative: out at sea).
  XY coastInset(double deg, double inset) const;
  bool onLand(XY p, double margin = 20) const;
  // Pulls a point towards the centre until it lies on land.
  XY landward(XY p, double margin = 30) const;
  bool onIslet(XY p) const { return tvtools::insideRing(isletRing_, p.y, p.x); }
  Tags nameTags(const Names4& n, Tags more) const;

  // ---- roads --------------------------------------------------------------------
  // Nodes along a gently winding line from `from` to `to` (both existing nodes).
  std::vector<int64_t> path(int64_t from, int64_t to, double spacing, double wiggle);
  // A way along the nodes (nothing for fewer than two).
  void road(const std::vector<int64_t>& ids, Tags tags);

  // ---- the steps of buildLand() ---------------------------------------------------
  void coastline();
  void settlements();
  void roads();
  void landUse();

  IslandOptions opt_;
  tvtools::Rng rng_;
  NameMaker names_;
  OsmDoc doc_;
  tvtools::Box bounds_;
  XY isletCentre_, lake_, castle_, castleView_, lighthouseIslet_;
  Names4 islandName_, isletName_;
  Settlement townA_, townB_;
  std::vector<Settlement> villages_;
  std::vector<int64_t> villageNodes_, peakNodes_;
  std::vector<XY> peaks_;
  int64_t portNode_ = 0, jettyNode_ = 0, isletPathEnd_ = 0;

 private:
  struct Grid {
    std::vector<std::vector<int64_t>> id;  // 0 where the spot is in the sea
    int n = 0;
    XY origin, ex, ey;
  };
  std::vector<const Settlement*> allSettlements() const;
  // A town's street grid of n x n nodes, its rows and columns named streets.
  Grid grid(const Settlement& s, int n, double spacing, double angleDeg, const Names4& streetBase);
  // The grid node nearest to a point.
  int64_t nearestGridNode(const Grid& g, XY p) const;
  // A roundabout: a closed one-way ring of nodes, anticlockwise.
  std::vector<int64_t> roundabout(XY c, const Tags& base);
  int64_t ringNodeFacing(const std::vector<int64_t>& ring, XY c, XY towards) const;
  // A closed area of about radius r around c, pulled onto land.
  void blob(XY c, double r, int n, Tags tags, double irregular = 0.25);
  static std::vector<XY> hull(std::vector<XY> p);

  double cosLat_ = 1;
  double phase_[6] = {};
  std::vector<tvtools::LatLon> ringXY_, isletRing_;  // planar (y, x) metres
  Grid gridA_, gridB_;
};

}  // namespace island
