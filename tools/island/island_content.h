// The sample island's points of interest, placed on its land (island_geometry.h):
// eateries, lodging, town services, churches, museums, beaches and capes, peaks,
// sights, the islet's lighthouse and jetty. Names come in the four languages; some
// places get opening hours, contact links, ratings with comments and descriptions.
//
// Call addPointsOfInterest() once, after buildLand(): it draws from the same seeded
// source, so the order of the steps fixes the output.
#pragma once

#include "tools/island/island_geometry.h"

namespace island {

class IslandContent : public IslandGeometry {
 public:
  using IslandGeometry::IslandGeometry;

  void addPointsOfInterest();

 private:
  struct Contact {
    bool web = false, mail = false, social = false;
  };
  // Opening hours, a phone number and the asked-for contact links.
  Tags business(const Names4& n, Tags t, Contact c, const char* hours);
  // Mostly a rating (quality about `quality` stars), sometimes with comments.
  void rate(Tags& t, double quality);
  // Mostly the description in the four languages.
  void describe(Tags& t, const Pattern4& p);
  void poi(XY p, const Names4& n, Tags t);
  // A random point on land within r of c.
  XY around(XY c, double r, double margin = 30);

  void eateries(const Settlement& s, double r, int local, int fish, int pizza, int other, int cafes, int bars,
                int fast);
  void lodging(const Settlement& s, double r, int hotels, int rooms, int apartments);
  void townServices(const Settlement& s, bool main);
  void churches(const Settlement& s, int n, double r);
  void museums();
  void coast();
  void inland();
  void islet();

  std::vector<XY> beachSpots_;
  int poiCount_ = 0;
};

}  // namespace island
