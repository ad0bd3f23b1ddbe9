// The route drawn on the map: flat ribbon meshes in the map plane at five levels
// of detail (the main controller shows the one that suits the zoom), for three
// kinds of ribbon:
//   "road"  the car leg (or a walking route made by the walking fallback),
//           intro::nr, objects "r0".."r4", template _road (_path when walking),
//           render queue 2198;
//   "path"  the foot leg or a walking-only route, intro::np, "p0".."p4", _path, 2197;
//   "route" a point's own line (its predefined walk), intro::gp, "g0".."g4",
//           _route, 2196.
// Every object hangs under the first child (the first node) of the route
// container ma::r, keeping its world placement, so it follows the map.
//
// Scene units: x = (Mercator x - map centre x) * scale multiplier, z likewise from
// Mercator y, y = 0 (one unit is about 1806 Mercator metres at every zoom).
//
// Levels (tolerance of the simplification, full ribbon width; scene units):
//   level  road            path            own line
//   0      0.0002, 0.008   0.0002, 0.008   0.0002, 0.006
//   1      0.0005, 0.022   0.0005, 0.022   0.0005, 0.018
//   2      0.003,  0.09    0.003,  0.09    0.003,  0.09
//   3      0.1,    0.32    0.2,    0.32    0.25,   0.32
//   4      0.35,   0.8     0.35,   0.8     0.4,    0.8
// Each level simplifies the list the level before produced.
//
// Degenerate input draws nothing, never NaN: fewer than two points make no
// ribbon; a zero-length segment takes the direction of its neighbour (or is
// skipped); a turn-back (the route reverses on itself, angle 0) takes the
// entering segment's normal.
//
// Tasks: each build waits 0.01 s of scene time, then does its whole work in one
// step. Tasks started in the same frame resume in start order (plat::Tasks), so a
// route build started before an own-line build reads the router's node list before
// the own-line build resets the router.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/task.h"
#include "state/mr_fields.h"

namespace Tilvar {
class Route;
}

// The ribbon builder: turns TrackGenerator::points into a mesh on an object, over
// class-wide scratch arrays shared by every build.
class TrackGenerator {
 public:
  static inline std::vector<plat::Vector3> points;  // input; y stays 0
  static inline std::vector<plat::Vector3> vs;      // vertices
  static inline std::vector<plat::Vector2> uvs;     // texture coordinates
  static inline std::vector<int> tris;              // three vertex indices a triangle

  // Replaces the mesh of `go` by a ribbon of full width `width` through `points`:
  // 2n vertices (left edge i, right edge n + i) and 2(n - 1) triangles. Fewer
  // than two points give an empty mesh.
  static void createRoad(plat::SceneObject& go, float width);
  // The pick mesh: quad q (between points q and q + 1) owns vertices 6q..6q+5, all
  // carrying texture coordinate mr::vsp[q + 1]; a mesh collider is added so that
  // sphere-casts report that pair anywhere on the quad.
  static void createRoad2(plat::SceneObject& go, float width);
  // The angle between a and b in degrees (0..180), negative when the vertical
  // component of the cross product a x b (a.z b.x - a.x b.z, y up) is negative;
  // 0 when either is of zero length.
  static float SignedAngle(plat::Vector3 a, plat::Vector3 b);
  // The unit offset direction at point i of `pts` (x and z only): the right-hand
  // normal at the ends, the bisector of the two normals at a middle point.
  static plat::Vector3 offsetAt(const std::vector<plat::Vector3>& pts, size_t i);
};

namespace mr {

// The simplified list (the same point objects, in order) at tolerance `epsilon`.
std::vector<PointRef> DouglasPeuckerReduction(const std::vector<PointRef>& points, double epsilon);
// Flags, one per index startIndex..lastIndex, set for the points kept (iterative,
// the first and last always kept).
std::vector<bool> DouglasPeucker1(const std::vector<PointRef>& points, int startIndex, int lastIndex, float epsilon);
// Distance in the plane from `point` to the line through `start` and `end` (to
// `start` when they coincide).
float PointLineDistance(const Point& point, const Point& start, const Point& end);

// Smooths sppo into ppo: numSteps + 1 points of quadratic Bezier arcs through the
// midpoints (nothing below 3 steps).
void smoothCurve(int numSteps);
plat::Vector3 SmoothCurvePos(const std::vector<plat::Vector3>& pts, float pm);
plat::Vector3 BezInterp(plat::Vector3 st, plat::Vector3 en, plat::Vector3 ctrl, float t);

// The scene position of (lat, lon) at the map's present centre and scale; it also
// leaves wg, ep and of. {0, 0, 0} without a map.
plat::Vector3 scenePoint(double lat, double lon);

// Builds level `id` of kind `p` ("road", "path", "route") from rPoints with full
// width `thick` under `route` (always ma::r). The first road level (the first path
// level of a walking-only route) builds the navigation list and the pick mesh.
void createRoadMesh(int id, float thick, Tilvar::Route* route, const std::string& p);

// The three builds (see the header comment); each is a task to start with
// plat::Tasks::start.
plat::Task makeRoad();
// The second step of makeRoad, the whole build (measured on its own by the
// benchmarks).
void buildRoad();
plat::Task makePath();
plat::Task makeRoute(bool simple);
// Starts a build owned by the route controller's object (or by nobody without one).
void startTask(plat::Task t);

// Shows only the object of `level` among `objs` (with its children).
void showLevel(const std::vector<plat::Handle<plat::SceneObject>>& objs, int level);

}  // namespace mr
