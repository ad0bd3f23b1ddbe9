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
#include <memory>
#include <string>

#include "platform/device/settings.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "state/list_fields.h"

// The covered region's places that the route controller needs, handed over from
// the settings (region.*) at set-up (app/setup.cpp). Boxes are inclusive on all
// four sides. The defaults are the Monaco sample's.
struct mrRegion {
  // The offshore island: a user inside walks (ferry) to the port, then drives.
  static inline plat::GeoBox offshoreIsland{7.4400, 43.7350, 7.4500, 43.7450};
  // The mainland harbour that serves the island.
  static inline plat::GeoPoint port{43.7347, 7.4236};
  // Where a route starts when the user is outside the world bounds.
  static inline plat::GeoPoint defaultOrigin{43.7396, 7.4278};
  // Destination box 1: the road leg ends at the street node of `destinationEast`
  // when the user's longitude is above the threshold, else of `destinationWest`.
  static inline plat::GeoBox destinationBox1{7.4150, 43.7270, 7.4300, 43.7330};
  static inline double destinationThresholdLongitude = 7.4220;
  static inline plat::GeoPoint destinationEast{43.7310, 7.4270};
  static inline plat::GeoPoint destinationWest{43.7347, 7.4236};
  // Destination boxes 2 and 3, one replacement position each.
  static inline plat::GeoBox destinationBox2{7.4050, 43.7230, 7.4150, 43.7290};
  static inline plat::GeoPoint destination2{43.7280, 7.4140};
  static inline plat::GeoBox destinationBox3{7.4300, 43.7450, 7.4400, 43.7520};
  static inline plat::GeoPoint destination3{43.7460, 7.4320};
};

// The route state that the main screen's frame step, the route controller, the
// route meshes, the navigation pages and the bottom bars read and write. `mr` is a
// namespace reopened by the router's files; these are its class-wide fields.
namespace mr {

// One navigation point of the current route: its position in its list, the road
// node's position (degrees, the graph's float32 values widened), built from a road
// route (false: a walking-only route), roundabout flags (left false), and the
// straight-line length to the next point (metres; 0 for the last).
struct NV {
  int id = 0;
  double lat = 0, lon = 0;
  bool road = false, toround = false, fromround = false;
  float len = 0;
};

// One point of a route ribbon in scene units: X = scene x, Y = scene z; `r` the
// instruction counter and `s` the road node id (set only for the pick mesh's
// points, 0 otherwise). Shared: a simplification returns a subset of the same
// points, not copies.
struct Point {
  float X = 0, Y = 0, r = 0, s = 0;
};
using PointRef = std::shared_ptr<Point>;

// Level of detail of the route meshes by whole zoom 0..18: 0 up to zoom 6, 4 for
// 7..9, 3 for 10..11, 2 for 12..13, 1 for 14..18.
inline constexpr std::array<int, 19> zref{0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 3, 3, 2, 2, 1, 1, 1, 1, 1};
// zref at a zoom, 0 outside 0..18.
inline int zrefAt(int zoom) { return zoom >= 0 && zoom < static_cast<int>(zref.size()) ? zref[static_cast<size_t>(zoom)] : 0; }

// The route mode the user chose: 0 walk, 1 car shortest, 2 car fastest (the
// route-type menus write it). A failed road search lowers it for later requests.
inline int& waytype = mrRouteChoice::waytype;

inline bool dor = false;  // a route computation was started; cleared by gui1::hideProgress
inline bool fir = false;  // a new route has been drawn
inline bool np = false, nr = false;  // the path's, the road's navigation list was built
inline int oldnvp = -1;              // navigation-bar page last acted on
inline float distTrav = 0;           // metres travelled since the route started
inline float travSpeed = 0;          // smoothed speed, km/h
inline int trvcnt = 0;               // fix changes since the route started
inline std::vector<NV> rNV, rNV3;    // one per route node / per instruction crossing
// Set by getPropDist: metres to the point ahead, share of the stretch still to go,
// metres left to the destination; rm2: metres to the turn as last shown.
inline float distTNT = 0, nfact = 0, remain = 0, rm2 = 0;
inline std::vector<PointRef> rPoints;  // the working ribbon points, cleared on leaving

// Request state (the route controller).
inline bool vastri = false;      // the destination lies in the offshore-island box
inline bool fromVastri = false;  // the user lies in the offshore-island box
inline float dist1 = 0;          // metres of the whole route (road plus walking leg)
inline float dist2 = 0;          // metres of the walking leg
inline bool pathonly = false;    // the route is a walking path only
inline bool recalc = false;      // the current request is an automatic re-route
inline float tlon = 0, tlat = 0;  // a town centre set by the town list

// Mesh building scratch (the route meshes): the build's points in scene units, the
// smoothed points of an own line, the pick mesh's (counter, node id) pairs, the
// road node id of each route node; one point's (lon, lat), Mercator (x, y) and
// offset from the map centre.
inline std::vector<plat::Vector3> sppo, ppo;
inline std::vector<plat::Vector2> vsp;
inline std::vector<float> rosid;
inline std::array<double, 2> wg{}, ep{}, of{};
inline int gorgedist = 0;  // length of the last own line built, whole metres

// The ribbon templates, each with a mesh, a renderer and a material (made with the
// route controller's object): road, walking path, own line.
inline plat::Handle<plat::SceneObject> _road, _path, _route;

}  // namespace mr
