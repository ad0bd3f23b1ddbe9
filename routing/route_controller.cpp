/*
 * Takes a route request from a marker to the finished legs on the map. MakeRoute clears the old
 * route, looks up the end nodes and sets startRoading or startPathing. drawRoute and drawPath then
 * advance the router's stepped search by one step per call, so they have to be called repeatedly
 * until they clear their flag. Both legs use the same router and add their length to dist1; the
 * walking leg also fills dist2, pthlat, pthlon and pthln for the remaining distance.
 * mh::destroyPaths undoes all visible results and runs at the start of each accepted request.
 */
#include "routing/route_controller.h"

#include <algorithm>
#include <cmath>

#include "mainscreen/ma.h"
#include "mainscreen/mh_map.h"
#include "platform/engine/world.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "routing/graph/astar2.h"
#include "routing/graph/coordinates_to_node.h"
#include "routing/nav_list.h"
#include "routing/route_meshes.h"
#include "screens/dialogs.h"
#include "startup/download/progress.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "state/road_graph_fields.h"
#include "state/startup_state.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace mr {

namespace {

// The start and destination of the running road search, fixed when it is
// initialised and passed unchanged to each later step of it.
int roadFrom = -1, roadTo = -1;

Tilvar::Map* theMap() { return Tilvar::Map::instance.get(); }

// A position {lat, lon} of a marker; false for none or a position that is not finite.
bool markerPosition(const Tilvar::Marker* m, float& lat, float& lon) {
  // WGS84 holds longitude first, hence index 1 for the latitude. Without a marker lat and lon stay
  // untouched; with a position that is not finite they are written although the result is false.
  if (!m) return false;
  lat = static_cast<float>(m->WGS84()[1]);
  lon = static_cast<float>(m->WGS84()[0]);
  return std::isfinite(lat) && std::isfinite(lon);
}

// The order north, west, south, east in x, y, z, w is the one isInBounds2 unpacks; the two must
// change together.
plat::Vector4 boxOf(const plat::GeoBox& b) {
  return {static_cast<float>(b.north), static_cast<float>(b.west), static_cast<float>(b.south),
          static_cast<float>(b.east)};
}

bool inBox(const plat::GeoBox& b, float lat, float lon) { return isInBounds2(boxOf(b), lat, lon); }

// The ribbon template: an inactive object on the hidden layer with an empty mesh
// and a plain material of `colour`.
plat::SceneObject* ribbonTemplate(const char* name, plat::Transform* parent, plat::Color colour) {
  plat::SceneObject* go = plat::SceneObject::create(name, parent);
  go->setLayer(plat::layers::kDefault);
  go->addComponent<plat::MeshFilter>()->setSharedMesh(plat::makeAsset<plat::Mesh>(std::string(name) + " mesh"));
  auto material = plat::makeAsset<plat::Material>(plat::Shader::find("Unlit/Transparent"));
  material->setColor(colour);
  go->addComponent<plat::MeshRenderer>()->setSharedMaterial(material);
  go->setActive(false);
  return go;
}

// Ends a refused request: no search flags, no hold on the progress dialog.
void refuse() {
  // Serves the refusals made before MakeRoute shows the progress dialog, so there is nothing to
  // hide. Failures after that point must call hideProgress themselves.
  ma::startRoading = ma::startPathing = false;
  dor = false;
}

// The road-search route type of a walking/shortest/fastest choice.
routeBase::routeType typeOf(int way) {
  return way >= 2 ? routeBase::CarFastest : way == 1 ? routeBase::CarShortest : routeBase::Walk;
}

float nodeDistance(CoordinatesToNode& c, int a, int b) {
  return DistanceHelpers::CalcDistanceH(c.getLatById(a), c.getLonById(a), c.getLatById(b), c.getLonById(b));
}

}  // namespace

// ---- The component ----

Controller* Controller::addTo(ma& controller) {
  plat::SceneObject* o = plat::SceneObject::create("mr", &controller.sceneObject().transform());
  plat::SceneObject* t = plat::SceneObject::create("route templates", &o->transform());
  auto c = std::make_shared<Controller>();
  // The three handles are filled before the component is attached, because awake copies them to
  // the shared _road, _path and _route. The local shared pointer ends with this function, so the
  // raw pointer returned relies on the object keeping the component.
  c->road = ribbonTemplate("road", &t->transform(), plat::Color::rgba8(40, 110, 230, 230))->handle();
  c->path = ribbonTemplate("path", &t->transform(), plat::Color::rgba8(40, 170, 70, 230))->handle();
  c->route = ribbonTemplate("route", &t->transform(), plat::Color::rgba8(240, 140, 30, 230))->handle();
  o->attachComponent(c);
  return c.get();
}

void Controller::awake() {
  instance = plat::handleOf(this);
  _road = road;
  _path = path;
  _route = route;
}

void Controller::start() {
  waytype = 1;
  oldnvp = -1;
}

void Controller::onDestroy() {
  // The handle is cleared only if it still names this component, so a newer controller's entry
  // survives the end of an older one.
  if (instance.get() == this) instance = {};
}

// ---- Access to the published graph and the user ----

Astar2* router() { return introRoadGraph::MyAstar2(); }
CoordinatesToNode* locator() { return introRoadGraph::ctn(); }

bool userPosition(float& lat, float& lon) {
  Tilvar::Map* map = theMap();
  return map && markerPosition(map->locationMarker.get(), lat, lon);
}

// ---- Region tests ----

bool isInBounds(float latMax, float latMin, float lonMax, float lonMin, float LAT, float LON) {
  // The edges count as inside, and a NaN coordinate fails the comparisons and is outside.
  return LAT <= latMax && LAT >= latMin && LON <= lonMax && LON >= lonMin;
}

bool isInBounds2(const plat::Vector4& v, float LAT, float LON) { return isInBounds(v.x, v.z, v.w, v.y, LAT, LON); }

bool isInWorldBounds(float LAT, float LON) {
  if (ma* a = ma::mApp.get()) return isInBounds2(a->WorldBounds, LAT, LON);
  return inBox(maRegion::worldBounds, LAT, LON);
}

bool isInAnyTown(float lat, float lon) {
  // While the controller exists its Towns list alone decides, even when empty; the region's table
  // is used only without a controller.
  if (ma* a = ma::mApp.get()) {
    for (const maRecords::towns& t : a->Towns)
      if (isInBounds2(t.box, lat, lon)) return true;
    return false;
  }
  for (const plat::NamedGeoBox& t : maRegion::towns)
    if (inBox(t.box, lat, lon)) return true;
  return false;
}

// Sets vastri when the destination is on the island and fromVastri when the user is. Both are
// cleared when both ends are there, or when walking, so at most one stays true. MakeRoute needs
// them before it picks the end of the road leg.
void checkVastri(Tilvar::Marker* m) {
  vastri = fromVastri = false;
  float lat = 0, lon = 0;
  if (markerPosition(m, lat, lon)) vastri = inBox(mrRegion::offshoreIsland, lat, lon);
  if (userPosition(lat, lon)) fromVastri = inBox(mrRegion::offshoreIsland, lat, lon);
  if ((vastri && fromVastri) || waytype == 0) vastri = fromVastri = false;
}

void checkOtherCustom(Tilvar::Marker* m) {
  CoordinatesToNode* c = locator();
  float lat = 0, lon = 0;
  if (!c || !markerPosition(m, lat, lon)) return;
  auto streetNode = [c](const plat::GeoPoint& p) {
    return c->getStreetNode(static_cast<float>(p.latitude), static_cast<float>(p.longitude));
  };
  if (inBox(mrRegion::destinationBox1, lat, lon)) {
    float ulat = 0, ulon = 0;
    // A user without a known position is treated as being on the west side.
    const bool east = userPosition(ulat, ulon) && ulon > mrRegion::destinationThresholdLongitude;
    ma::rDestination = streetNode(east ? mrRegion::destinationEast : mrRegion::destinationWest);
  }
  if (inBox(mrRegion::destinationBox2, lat, lon)) ma::rDestination = streetNode(mrRegion::destination2);
  if (inBox(mrRegion::destinationBox3, lat, lon)) ma::rDestination = streetNode(mrRegion::destination3);
}

void townCenter() {
  if (Tilvar::Map* map = theMap()) map->centerOnCustomLocation({tlon, tlat});
}

// ---- Zoom ----

float routeZoomFor(float km) {
  struct Step {
    float below, zoom;
  };
  static const Step steps[] = {{2, 16},     {5, 15},     {10, 14},  {30, 12.5f}, {70, 11.6f},
                               {100, 10.7f}, {125, 9.5f}, {170, 8.9f}, {220, 8.5f}, {400, 8}};
  // The limits rise, so the first one above km wins: 12 km gives 12.5, and exactly 10 km does too
  // because the test is strict. From 400 km on the result is -1, which makes makeRouteZoom leave
  // the zoom alone.
  for (const Step& s : steps)
    if (km < s.below) return s.zoom;
  return -1;
}

void makeRouteZoom() {
  // A recalculated route keeps the zoom the map has.
  if (recalc) return;
  ma::tranquilCounter = 5;
  const float z = routeZoomFor(dist1 * 0.001f);
  Tilvar::Map* map = theMap();
  if (z < 0 || !map) return;
  map->currentZoom = z;
  map->Zoom(0);
}

// ---- The request ----

void MakeRoute(Tilvar::Marker* m, bool recal) {
  Astar2* r = router();
  CoordinatesToNode* c = locator();
  float mlat = 0, mlon = 0;
  if (!r || !c || !markerPosition(m, mlat, mlon)) {
    dor = false;
    return;
  }
  // 1. Reset.
  ma::showWeather = false;
  dor = true;
  rNV.clear();
  // rNV3 has to be emptied along with DirList3, since makeNavList does nothing while it holds
  // points.
  rNV3.clear();
  np = nr = false;
  r->ResetRoute();
  r->DirList.clear();
  r->DirList3.clear();
  oldnvp = -1;
  smFields::currentValue2 = 0;
  smFields::smoothValue2 = 0;
  pathonly = false;
  r->skip = false;
  distTrav = 0;
  trvcnt = 0;
  // A full share, so the first page shows its whole stretch until getPropDist has measured one.
  nfact = 1;
  dist1 = dist2 = 0;
  ma::se.showOptionsWindow = false;
  ma::returnToNearme = false;
  ma::multidropOn = false;
  ma::startRoading = ma::startPathing = false;
  // destroyPaths clears recalc, so the flag can be set only after this call.
  mh::destroyPaths();
  if (recal) recalc = true;

  // 2. The location service.
  if (!mh::checkGps()) return refuse();
  // 3, 4. Cost parameters; too close.
  r->ffac = 3;
  r->fact1 = 1.5f;
  float ulat = 0, ulon = 0;
  const bool located = userPosition(ulat, ulon);
  if (ma::gpsON && located) {
    const float d = DistanceHelpers::CalcDistanceH(ulat, ulon, mlat, mlon);
    if (d < 100) {
      mh::showToast("Distance too small ...", true);
      return refuse();
    }
    // A fastest-road request of more than 7 km in a straight line gets other cost factors. The
    // defaults are set again for each request, so a later short route does not inherit these.
    if (d > 7000 && waytype == 2) {
      r->ffac = 4;
      r->fact1 = 0.6f;
    }
  }
  // 5, 6.
  if (!mg::customDrive && m->sceneObject().name() != "DTH" && !m->custom)
    ma::analytics("Drive: " + m->sceneObject().name());
  gui1Progress::showProgress(lang::CALCROUTE, "");
  // 7, 8. The destination and the road leg's end.
  checkVastri(m);
  ma::pDestination = c->getNode(mlat, mlon);
  // The call without arguments names no position and relies on the getNode call just before it;
  // keep the two together. The same holds for rpOrigin below.
  const int streetOfDestination = c->getStreetNode();
  const float plat_ = static_cast<float>(mrRegion::port.latitude), plon = static_cast<float>(mrRegion::port.longitude);
  // With one end on the island the trip is split at the port. Towards the island the road leg ends
  // there; from the island the walk ends there and the road leg starts there.
  if (vastri) ma::rDestination = c->getStreetNode(plat_, plon);
  else if (fromVastri) ma::rDestination = c->getNode(plat_, plon);
  else ma::rDestination = streetOfDestination;
  checkOtherCustom(m);
  // 9. The origin.
  float olat = ulat, olon = ulon;
  // The default origin replaces olat and olon only; ulat and ulon stay as they were for the view
  // step at the end.
  if (!located || !isInWorldBounds(olat, olon)) {
    mh::showToast(lang::BOUNDS, true);
    olat = static_cast<float>(mrRegion::defaultOrigin.latitude);
    olon = static_cast<float>(mrRegion::defaultOrigin.longitude);
  }
  ma::rOrigin = c->getNode(olat, olon);
  ma::rpOrigin = c->getStreetNode();
  // No road node for an end: no route.
  if (ma::rOrigin < 0 || ma::rpOrigin < 0 || ma::pDestination < 0 || ma::rDestination < 0) {
    mh::showToast(lang::DROP2, true);
    ma::startRoading = ma::startPathing = false;
    gui1Progress::hideProgress();
    dor = false;
    return;
  }
  // 10. Mode.
  if (fromVastri) {
    ma::startPathing = true;
  } else if (ma::rOrigin != ma::rpOrigin && waytype == 0) {
    ma::startPathing = true;
    pathonly = true;
  } else {
    ma::startRoading = true;
  }
  if (waytype == 0) {
    ma::startPathing = true;
    pathonly = true;
    ma::startRoading = false;
  }
  // 11. An origin off the road.
  if (ma::pDestination != ma::rDestination && ma::rOrigin != ma::rpOrigin && waytype != 0 && !vastri && !fromVastri) {
    // The road search starts at the street node, so a gap strictly between 1 and 100 m is
    // accepted: 40 m still gives a road route. At 250 m the whole trip becomes a walk, waytype
    // drops to 0 and the view step is skipped.
    const float d = nodeDistance(*c, ma::rOrigin, ma::rpOrigin);
    if (d > 1 && d < 100) {
      ma::startRoading = true;
    } else {
      ma::startPathing = true;
      waytype = 0;
      pathonly = true;
      ma::startRoading = false;
      return;
    }
  }
  // 12, 13. The view.
  Tilvar::Map* map = theMap();
  if (!map) return;
  if (!recalc && map->IsLMActive() && located && isInWorldBounds(ulat, ulon)) {
    map->centerOnCustomLocation2(m->WGS84(), {static_cast<double>(ulon), static_cast<double>(ulat)});
    map->IsDirty(true);
  }
  map->Zoom(0);
}

// ---- The searches ----

// The router for a search step; without one (no graph) the search flag is cleared
// and the progress hidden.
static Astar2* searchRouter(bool& searching) {
  Astar2* r = router();
  if (!r) {
    searching = false;
    gui1Progress::hideProgress();
  }
  return r;
}

void drawRoute() {
  Astar2* r = searchRouter(ma::startRoading);
  if (!r) return;
  r->skip = false;
  r->setRouteType(typeOf(waytype));
  if (!r->isSteprunning()) {
    // The ends are read only while no search is running; a running one keeps the pair it began
    // with.
    roadTo = fromVastri ? ma::pDestination : ma::rDestination;
    roadFrom = fromVastri ? ma::rDestination : (ma::rOrigin == ma::rpOrigin ? ma::rOrigin : ma::rpOrigin);
  }
  r->StepCalcRoute(roadFrom, roadTo, 150);
  if (r->isSteprunning()) return;
  if (r->getStepResult()) {
    // createRoute comes first because get_dist below measures the router's node list.
    r->createRoute();
    startTask(makeRoad());
    if (Tilvar::Marker* mk = ma::mak.get(); mk && mk->isroute && mh::lat.size() > 3) startTask(makeRoute(false));
    ma::startRoading = false;
    gui1Progress::hideProgress();
    dist1 += get_dist(0, static_cast<int>(r->route.size()) - 1);
    return;
  }
  mh::showToast(lang::DROP1, true);
  if (r->getRouteType() == routeBase::Walk) {
    ma::startRoading = false;
    gui1Progress::hideProgress();
    // The final word of the failure replaces the toast just shown (which would
    // otherwise silence it).
    ma::toastCounter = 0;
    mh::showToast(lang::DROP2, true);
    return;
  }
  // A failed search is retried one route type lower, from fastest to shortest to walking. The
  // first step runs at once and startRoading stays set, so later calls go on with it. waytype
  // drops too, from 2 to 1 for example, or the next call would set the old type again through
  // typeOf.
  const routeBase::routeType lower = static_cast<routeBase::routeType>(r->getRouteType() - 1);
  r->ResetRoute();
  r->setRouteType(lower);
  roadTo = fromVastri ? ma::pDestination : ma::rDestination;
  roadFrom = fromVastri ? ma::rDestination : ma::rOrigin;
  r->StepCalcRoute(roadFrom, roadTo, 150);
  waytype = std::max(0, waytype - 1);
}

void drawPath() {
  Astar2* r = searchRouter(ma::startPathing);
  if (!r) return;
  r->skip = !pathonly;
  r->setRouteType(routeBase::Walk);
  // From the island the walk leads from the user to the port. A walk-only route runs from the user
  // to the destination, and otherwise the walk covers the last part, from the end of the road to
  // the destination.
  const int from = fromVastri ? ma::rOrigin : pathonly ? ma::rOrigin : ma::rDestination;
  const int to = fromVastri ? ma::rDestination : ma::pDestination;
  r->StepCalcRoute(from, to, 150);
  if (r->isSteprunning()) return;
  if (!r->getStepResult()) {
    r->ResetRoute();
    mh::showToast(lang::DROP2, true);
    ma::startPathing = false;
    gui1Progress::hideProgress();
    return;
  }
  r->createRoute();
  startTask(makePath());
  if (Tilvar::Marker* mk = ma::mak.get(); pathonly && mk && mk->isroute && mh::lat.size() > 3)
    startTask(makeRoute(false));
  ma::startPathing = false;
  gui1Progress::hideProgress();
  const float L = get_dist(0, static_cast<int>(r->route.size()) - 1);
  if (!r->route.empty()) {
    CoordinatesToNode* c = locator();
    const int first = r->route.front(), last = r->route.back();
    if (Controller* k = controller(); k && c) {
      k->pthlat = c->getLatById(last);
      k->pthlon = c->getLonById(last);
      // The straight line between the path's ends, not its length: getPropDist divides another
      // straight distance by it.
      k->pthln = nodeDistance(*c, first, last);
    }
  }
  dist1 += L;
  dist2 = L;
  // Has to follow the addition to dist1, from which the zoom is chosen.
  makeRouteZoom();
}

}  // namespace mr

// ---- Clean-up ----

void mh::destroyPaths() {
  ma::showWeather = false;
  mr::recalc = false;
  ma::firstLock = false;
  ma::isLocked = false;
  ma* a = ma::mApp.get();
  // Read here, before the group of flags below is cleared.
  if (ma::ggorgeActive) {
    mh::ggofir = true;
    if (a)
      if (plat::SceneObject* line = a->line.get()) line->setActive(false);
  }
  if (ma::up.restoreMaterial) ma::up.restoreMaterial();
  if (Astar2* r = mr::router()) r->ResetRoute();
  if (Tilvar::Route* route = ma::r.get())
    if (Tilvar::Map* map = Tilvar::Map::instance.get()) map->RemoveRoute(route);
  ma::r = {};
  if (Tilvar::Marker* d = ma::drmk.get()) d->sceneObject().setActive(false);
  ma::roadActive = ma::gorgeActive = ma::ggorgeActive = ma::pathActive = ma::routeActive = false;
  mr::pathonly = false;
  ma::nvmak = {};
  // Destroys the objects and empties the handles but leaves the vectors at their length, so
  // indexes into them stay valid.
  auto clear = [](std::vector<plat::Handle<plat::SceneObject>>& slots) {
    for (auto& h : slots) {
      if (plat::SceneObject* o = h.get()) plat::World::destroyImmediate(o);
      h = {};
    }
  };
  clear(introRouteObjects::nr);
  clear(introRouteObjects::np);
  clear(introRouteObjects::gp);
  if (plat::SceneObject* o = introRouteObjects::colR.get()) plat::World::destroyImmediate(o);
  introRouteObjects::colR = {};
  if (!ma::showTopLabel && ma::up.restoreMaterial) ma::up.restoreMaterial();
  ma::comesFromDriveMe = false;
  ma::multidropOn = false;
  mh::delay = 2;
}
