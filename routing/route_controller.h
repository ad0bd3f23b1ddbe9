// The route controller `mr`: turns a request for a route from the user's position
// to a point into graph nodes, decides between a road route, a walking path or
// both, steps the search of the published router (150 expansions a frame) from the
// main controller's frame step, falls back from car fastest to car shortest to
// walking when a search fails, and hands a found route to the mesh tasks
// (routing/route_meshes.h). It also holds the region tests used around routing and
// the clean-up `mh::destroyPaths`.
//
// State: the class-wide fields of state/mr_fields.h (request flags, lengths, the
// navigation lists) and of ma (the node ids rOrigin, rpOrigin, rDestination,
// pDestination and the search flags startRoading, startPathing); the per-scene
// fields live on the component `mr::Controller` below. Main thread only.
//
// A request moves through: reset, refused (graph not published, no destination,
// no location service, closer than 100 m, no road node found), road search
// (ma::startRoading), walking search (ma::startPathing), meshes, done. A road
// route to an off-road point runs road search, road meshes, walking search, path
// meshes in turn; a walking-only route only the walking pair; a start on the
// offshore island the walking pair (the ferry) first and the road pair second.
// Every refusal clears mr::dor, so the progress dialog's 15 s time-out applies
// again; every request begins with destroyPaths, so at most one route exists.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "state/mr_fields.h"

class ma;
class Astar2;
class CoordinatesToNode;

namespace Tilvar {
class Marker;
}

namespace mr {

// The route controller's scene object: the ribbon templates, the walking leg's
// figures and the navigation pages' state between GUI events. One per main scene;
// the program adds it under the main controller (app/scenes.cpp).
class Controller : public plat::Component {
 public:
  // Creates the object "mr" under the controller's object with the three ribbon
  // templates (inactive, on the hidden layer: road blue, path green, own line
  // orange) and makes it the scene's controller.
  static Controller* addTo(ma& controller);
  // The controller of the running main scene (none outside it).
  static inline plat::Handle<Controller> instance;

  // The scene-set templates; awake copies them into mr::_road, _path, _route.
  plat::Handle<plat::SceneObject> road, path, route;
  // The last walking path: straight-line length (metres) and end position.
  float pthln = 0, pthlat = 0, pthlon = 0;

  // Navigation pages (routing/nav_list.h): the page that was current last, the turn
  // just made is shown and for how many repaints, the text and icon of the page
  // being drawn, of the current page (kept between events) and of the turn just
  // made, and whether the user is on the foot leg beyond the road navigation.
  int prevSeg = -1;
  bool turned = false;
  int turnCounter = 0;
  std::string gd, gd2, ggd2;
  int tx = 0, tx2 = 0, ppx = 0;
  bool dpath = false;

  void awake() override;
  // Before the first frame: waytype 1 (car shortest, whatever an earlier visit
  // chose), oldnvp -1.
  void start() override;
  void onDestroy() override;
};

// The controller of the running scene, or nullptr.
inline Controller* controller() { return Controller::instance.get(); }

// Requests a route from the user's position to `m`; `recal` marks an automatic
// re-route, which keeps the map where it is. Returns at once, changing nothing but
// clearing dor, while the road graph is not published or `m` is none.
void MakeRoute(Tilvar::Marker* m, bool recal);
// One step of the road search (while ma::startRoading) and of the walking search
// (while ma::startPathing), at most 150 expansions each.
void drawRoute();
void drawPath();
// Zooms the map to the route length dist1 (nothing for a re-route or 400 km and up).
void makeRouteZoom();
// The zoom makeRouteZoom picks for `km` kilometres; a negative value for none.
float routeZoomFor(float km);

// Point-in-box tests, inclusive on all four sides; a non-finite position is in no box.
bool isInBounds(float latMax, float latMin, float lonMax, float lonMin, float LAT, float LON);
// `v` read as x north, y west, z south, w east.
bool isInBounds2(const plat::Vector4& v, float LAT, float LON);
// Inside ma.WorldBounds (the region's world box when no main scene runs).
bool isInWorldBounds(float LAT, float LON);
// Inside any box of ma.Towns (the region's town boxes when no main scene runs).
bool isInAnyTown(float lat, float lon);
// The island flags of a request: vastri when `m` lies in the offshore-island box,
// fromVastri when the location marker does; both cleared when both hold or when
// walking (waytype 0).
void checkVastri(Tilvar::Marker* m);
// The road leg's end for a destination in one of the three destination boxes
// (later boxes win): the street node of that box's replacement position.
void checkOtherCustom(Tilvar::Marker* m);
// Centres the map on (tlat, tlon).
void townCenter();

// The user's position {lat, lon}: the location marker's, or none when the map has
// no location marker. False for none.
bool userPosition(float& lat, float& lon);
// The published router and locator (nullptr until the road graph is loaded).
Astar2* router();
CoordinatesToNode* locator();

}  // namespace mr

namespace mh {

// Removes the current route, path and own line with their meshes and resets the
// routing state; the router reset is skipped while no road graph is published.
// Safe to run twice: the second run finds every slot empty.
void destroyPaths();

}  // namespace mh
