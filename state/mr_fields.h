// Class-wide fields of the route controller `mr` that the start scene allocates
// before the router exists. The controller derives from this group, so the fields
// read as mr::pointIndexsToKeep.
#pragma once

#include <vector>

struct mrKeptPoints {
  // Indexes of the route points kept when a route is cleaned up; a new empty list
  // at the start-scene controller's first creation in a process.
  static inline std::vector<int> pointIndexsToKeep;
};

#include <array>
#include <string>

// The route state that the main screen's frame step reads and writes. `mr` is a
// namespace reopened by the router's files; these are its class-wide fields.
namespace mr {

// One navigation point of the current route: crossing id, position (degrees), on a
// road, into or out of a roundabout, length to the next point (metres).
struct NV {
  int id = 0;
  double lat = 0, lon = 0;
  bool road = false, toround = false, fromround = false;
  float len = 0;
};

// Level of detail of the route meshes by whole zoom 0..18: 0 up to zoom 6, 4 for
// 7..9, 3 for 10..11, 2 for 12..13, 1 for 14..18.
inline constexpr std::array<int, 19> zref{0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 3, 3, 2, 2, 1, 1, 1, 1, 1};
// zref at a zoom, 0 outside 0..18.
inline int zrefAt(int zoom) { return zoom >= 0 && zoom < static_cast<int>(zref.size()) ? zref[static_cast<size_t>(zoom)] : 0; }

inline bool dor = false;  // a route computation was started; cleared by gui1::hideProgress
inline bool fir = false;  // a new route has been drawn
inline bool np = false, nr = false;  // the path's, the road's navigation list was built
inline int oldnvp = -1;              // navigation-bar page last acted on
inline float distTrav = 0;           // metres travelled since the route started
inline float travSpeed = 0;          // smoothed speed, km/h
inline int trvcnt = 0;               // fix changes since the route started
inline std::vector<NV> rNV, rNV3;    // navigation points (rNV3: the ones followed)
inline float distTNT = 0, nfact = 0, remain = 0;  // set by getPropDist
inline std::vector<std::array<double, 2>> rPoints;  // route points, cleared on leaving
inline float tlat = 0, tlon = 0;  // centre of the town guide opened last (degrees)

}  // namespace mr
