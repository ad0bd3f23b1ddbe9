/*
 * Holds the map's centre and zoom and turns changes to them into movement of the map object and
 * the camera. The setters shift or rescale at once and raise isDirty; update() answers that flag
 * at most once a frame by refreshing the location marker, layers, markers and nodes, then puts the
 * map object back at the origin. The creators link an object to the map and list it by handle, and
 * removal unlists it before destroying it. The projection built in awake() has to exist before a
 * centre is set.
 */
#include "tilemap/map.h"

#include <algorithm>
#include <cmath>

#include "platform/codec/numtext.h"
#include "platform/device/location.h"
#include "platform/engine/time.h"
#include "platform/gui/event.h"
#include "platform/gui/gui.h"
#include "platform/render/screen_size.h"
#include "platform/engine/world.h"
#include "tilemap/gh.h"
#include "tilemap/map_input.h"
#include "tilemap/layer.h"
#include "tilemap/marker.h"
#include "state/ma_map_fields.h"

namespace Tilvar {

// The semi-minor axis repeats the WGS 84 semi-major one, which makes this the spherical Mercator
// projection web tiles are cut in.
const std::string Map::wktEPSG =
    "PROJCS[\"WGS84 / Simple Mercator\",GEOGCS[\"WGS 84\",DATUM[\"World Geodetic System 1984\","
    "SPHEROID[\"WGS 84\",6378137.0,298.257223563,AUTHORITY[\"EPSG\",\"7030\"]],AUTHORITY[\"EPSG\",\"6326\"]],"
    "PRIMEM[\"Greenwich\",0.0,AUTHORITY[\"EPSG\",\"8901\"]],UNIT[\"degree\",0.017453292519943295],"
    "AXIS[\"Longitude\",EAST],AXIS[\"Latitude\",NORTH],AUTHORITY[\"EPSG\",\"4326\"]],"
    "PROJECTION[\"Mercator_1SP\"],PARAMETER[\"semi_minor\",6378137.0],PARAMETER[\"latitude_of_origin\",0.0],"
    "PARAMETER[\"central_meridian\",0.0],PARAMETER[\"scale_factor\",1.0],PARAMETER[\"false_easting\",0.0],"
    "PARAMETER[\"false_northing\",0.0],UNIT[\"m\",1.0],AXIS[\"x\",EAST],AXIS[\"y\",NORTH],"
    "AUTHORITY[\"EPSG\",\"900913\"]]";

Map::Map() : currentZoom(maMapMode::stZoom), minZoom(maMapMode::minz), maxZoom(maMapMode::maxz) {}

Map::~Map() = default;

Map* Map::Instance() {
  // A live instance is reused, then one already in the world, and only then is a new object
  // created.
  if (instance) return instance.get();
  Map* m = plat::World::current().findComponent<Map>();
  if (!m) m = plat::SceneObject::create("[Map]")->addComponent<Map>();
  instance = plat::handleOf(m);
  return m;
}

// ---- Zoom ----

void Map::applyTileZoomRule(float v) {
  // The tile zoom lags behind the real zoom so that it does not flip back and forth around a
  // boundary. With both thresholds at 0.6 and tile zoom 12, a zoom of 12.5 keeps 12 and 12.7 gives
  // 13; 11.5 keeps 12 and 11.3 gives 11.
  currentZoom = v;
  const float d = v - static_cast<float>(roundedZoom);
  if (d > 0 && d >= zoomStepLowerThreshold)
    roundedZoom = static_cast<int>(std::ceil(v));
  else if (d < 0 && d <= -zoomStepUpperThreshold)
    roundedZoom = static_cast<int>(std::floor(v));
  // The tile zoom never passes the deepest whole zoom the limits allow.
  const int cap = static_cast<int>(std::floor(maxZoom));
  if (roundedZoom > cap) roundedZoom = cap;
  UpdateInternals();
}

void Map::CurrentZoom(float v) {
  // Not-a-number would pass through the clamp and the threshold tests into the scales.
  if (std::isnan(v)) return;
  // A zoom outside the limits is clamped into them.
  if (minZoom <= maxZoom) v = std::clamp(v, minZoom, maxZoom);
  applyTileZoomRule(v);
}

void Map::MinZoom(float v) {
  v = std::clamp(v, maMapMode::minz, maMapMode::maxz);
  // The lower limit stops at the upper one: asking for 12 with a maximum of 10 gives 10. The
  // current zoom is not touched; the next CurrentZoom call applies the new limit.
  minZoom = std::min(v, maxZoom);
}

void Map::MaxZoom(float v) {
  v = std::clamp(v, maMapMode::minz, maMapMode::maxz);
  maxZoom = std::max(v, minZoom);
}

void Map::UpdateInternals() {
  // The rounded values belong to the tiles, the others to the exact zoom. The multipliers are
  // world units per metre and need the values above them: an edge of 10 units for 256 pixels of 2
  // metres gives 10 / 512.
  halfMapScale = GH::OsmZoomLevelToMapScale(currentZoom, 0, tileResolution, 72) / scaleDivider;
  roundedHalfMapScale =
      GH::OsmZoomLevelToMapScale(static_cast<float>(roundedZoom), 0, tileResolution, 72) / scaleDivider;
  metersPerPixel = GH::MetersPerPixel(0, currentZoom);
  roundedMetersPerPixel = GH::MetersPerPixel(0, static_cast<float>(roundedZoom));
  roundedScaleMultiplier = roundedHalfMapScale / (roundedMetersPerPixel * tileResolution);
  scaleMultiplier = halfMapScale / (metersPerPixel * tileResolution);
}

void Map::placeCamera() {
  plat::Camera* c = cam.get();
  if (!c) return;
  const float h = GH::OsmZoomLevelToMapScale(currentZoom, 0, tileResolution, 72) / scaleDivider * screenScale;
  plat::Transform& t = c->transform();
  const plat::Vector3 f = t.forward();
  // Puts the camera at height h on the line through the origin along its view, so the map centre
  // stays in the middle even when tilted. A forward of (0, -0.8, 0.6) with h = 8 gives (0, 8, -6).
  // The view must not be level, as forward.y is the divisor.
  t.setPosition({f.x * h / f.y, h, h / f.y * f.z});
}

void Map::Zoom(float zoomSpeed) {
  // The speed is in zoom levels per second: 0.5 over a frame of 0.02 seconds turns 12 into 12.01.
  // A speed of 0 just reapplies the limits, the scales and the camera position.
  CurrentZoom(currentZoom + plat::Time::deltaTime() * zoomSpeed);
  CurrentZoom(plat::codec::roundDecimals(currentZoom, 2));
  placeCamera();
  hasMoved = true;
  if (zoomRule) zoomRule(*this);
  // While zoomin is set, a speed of zero or more asks for no refresh; callers that need one then
  // raise the flag themselves.
  if (zoomSpeed < 0 || !maZoomState::zoomin) isDirty = true;
}

// ---- Centre ----

void Map::CenterWGS84(const std::array<double, 2>& lonLat) {
  // A bad input leaves centre, position and flag as they were. The second test catches coordinates
  // that are finite in degrees but not once projected.
  if (!std::isfinite(lonLat[0]) || !std::isfinite(lonLat[1])) return;
  const auto e = wgs84ToEPSGTransform.Transform(lonLat);
  if (!std::isfinite(e[0]) || !std::isfinite(e[1])) return;
  // The map moves against the centre: 100 metres further east shifts it 100 times the multiplier
  // to the west. This needs the old centerEPSG, so the new centre is stored afterwards.
  transform().translate({roundedScaleMultiplier * static_cast<float>(centerEPSG[0] - e[0]), 0,
                         roundedScaleMultiplier * static_cast<float>(centerEPSG[1] - e[1])});
  centerWGS84 = lonLat;
  centerEPSG = e;
  isDirty = true;
}

void Map::CenterEPSG(const std::array<double, 2>& xy) {
  if (!std::isfinite(xy[0]) || !std::isfinite(xy[1])) return;
  // Takes projected metres and derives the degrees from them, so that both forms of the centre
  // name the same point.
  const auto p = wgs84ToEPSGTransform.Inverse(xy);
  transform().translate({roundedScaleMultiplier * static_cast<float>(centerEPSG[0] - xy[0]), 0,
                         roundedScaleMultiplier * static_cast<float>(centerEPSG[1] - xy[1])});
  centerWGS84 = p;
  centerEPSG = xy;
  isDirty = true;
}

void Map::centerOnCustomLocation1(float lat, float lon, float zm) {
  // The arguments come as latitude, longitude; the pair is stored longitude first.
  CenterWGS84({lon, lat});
  // A zoom that is no number (a saved "NaN") is ignored like a missing centre; any
  // other is written as given and then clamped into the limits by Zoom(0).
  if (std::isfinite(zm)) currentZoom = zm;
  isDirty = true;
  Zoom(0);
}

void Map::centerOnCustomLocation2(const std::array<double, 2>& lonLat, const std::array<double, 2>& lonLat2) {
  // The centre is the plain mean of the degrees: longitudes 10 and 14 give 12.
  CenterWGS84({(lonLat[0] + lonLat2[0]) / 2.0, (lonLat[1] + lonLat2[1]) / 2.0});
}

void Map::CenterOnLocation() {
  // Jumps to the marker's last position when it is shown; from then on update() follows new fixes.
  if (LM* lm = locationMarker.get(); lm && lm->sceneObject().activeSelf()) CenterWGS84(lm->WGS84());
  updateCenterWithLocation = true;
}

void Map::updateOr() {
  // Refreshes the first layer at once, without the dirty flag or the active and zoom checks of
  // update().
  if (!layers.empty())
    if (Layer* l = layers.front().get()) l->UpdateContent();
}

// ---- Location and heading ----

bool Map::locationRunning() const { return plat::Location::status() == plat::LocationStatus::Running; }

bool Map::fixUsable(float lat, float lon) {
  // The limits themselves count as valid, and an infinite value fails the range test.
  return !std::isnan(lat) && !std::isnan(lon) && std::fabs(lat) <= 90.0f && std::fabs(lon) <= 180.0f;
}

void Map::UseLocation(bool v) {
  if (v == useLocation) return;
  useLocation = v;
  const plat::LocationStatus s = plat::Location::status();
  // The service is started only when it is idle and stopped only when it is starting or running,
  // so a call never restarts a running one.
  if (v && (s == plat::LocationStatus::Stopped || s == plat::LocationStatus::Failed))
    plat::Location::start(2, 1);
  else if (!v && (s == plat::LocationStatus::Initializing || s == plat::LocationStatus::Running))
    plat::Location::stop();
}

void Map::CameraFollowsOrientation(bool v) {
  cameraFollowsOrientation = v;
  // update() turns the camera by the difference from this angle, so the next step applies the full
  // angle.
  lastCameraOrientation = 0;
}

void Map::ShowLM(bool b) {
  if (LM* lm = locationMarker.get()) lm->sceneObject().setActiveRecursively(b);
}

bool Map::IsLMActive() const {
  LM* lm = locationMarker.get();
  return lm && lm->sceneObject().activeSelf();
}

// ---- Frame ----

void Map::awake() {
  useGUI(1);
  // The projection comes first, then the zoom, which clamps the configured value and fills the
  // scales the centre setters multiply by.
  wgs84ToEPSGTransform.Build(wktEPSG);
  CurrentZoom(currentZoom);
}

void Map::start() {
  if (plat::Camera* c = plat::Camera::main()) cam = plat::handleOf(c);
  float s = maMapMode::tilDens;
  const plat::render::PixelSize screen = plat::render::screenSize();
  // A portrait screen gets an additional factor. placeCamera reads the result, so it is set before
  // Zoom(0).
  if (screen.height > screen.width) s *= maMapMode::screenProportion;
  screenScale = s;
  // Looking straight down gives forward.y = -1, which placeCamera divides by; the turn must
  // therefore precede Zoom(0).
  if (cam) cam->transform().setRotation(plat::Quaternion::euler(90, 0, 0));
  Zoom(0);
  hasMoved = true;
  // Set here because Zoom(0) leaves the flag alone while zoomin is set.
  isDirty = true;
}

void Map::update() {
  // Counted down before it is tested, so a value of 3 follows the location for two updates.
  if (updateCenterWithLocation2 > 0) --updateCenterWithLocation2;

  // A fix that is not a position on the earth only skips the location steps.
  if (useLocation && locationRunning()) {
    const plat::LocationFix fix = plat::Location::lastData();
    const float lat = fix.latitude;
    const float lon = fix.longitude;
    const bool usable = fixUsable(lat, lon);
    if (usable && (updateCenterWithLocation || updateCenterWithLocation2 > 0)) {
      // The centre is stored exactly as passed, so an unchanged fix compares equal and causes no
      // new refresh.
      if (centerWGS84[0] != static_cast<double>(lon) || centerWGS84[1] != static_cast<double>(lat)) {
        CenterWGS84({lon, lat});
        maZoomState::tranquilCounter = 2;
      }
    }
    // The marker follows each usable fix even when the map itself does not.
    if (usable)
      if (LM* lm = locationMarker.get()) lm->WGS84({lon, lat});
  }

  if (cameraFollowsOrientation) {
    // Only the change is applied: a heading going from 200 to 210 takes the angle from 20 to 30
    // and turns the camera by 10 degrees.
    const float a = maZoomState::heading - 180.0f;
    if (plat::Camera* c = cam.get())
      c->transform().rotateAround(plat::Vector3::zero(), plat::Vector3::up(), a - lastCameraOrientation);
    lastCameraOrientation = a;
    if (!maZoomState::zoomin || Input::MapInput::zoomDir < 0) isDirty = true;
  }

  pos = transform().position();

  // During a zoom gesture the flag stays raised, and the refresh happens once the gesture is over.
  if (isDirty && !Input::MapInput::isZooming) {
    // Cleared before the work, so a change made by one of the calls below is kept for the next
    // frame.
    isDirty = false;
    if (LM* lm = locationMarker.get(); lm && lm->sceneObject().activeSelf() && lm->enabled()) lm->UpdateMarker();
    // Walking by index and rereading the size lets a callback register another object without
    // invalidating the loop.
    for (size_t i = 0; i < layers.size(); ++i) {
      Layer* l = layers[i].get();
      // Both zoom limits are inclusive.
      if (l && l->isActiveAndEnabled() && l->MinZoom() <= currentZoom && currentZoom <= l->MaxZoom())
        l->UpdateContent();
    }
    for (size_t i = 0; i < markers.size(); ++i)
      if (Marker* m = markers[i].get(); m && m->isActiveAndEnabled()) m->UpdateMarker();
    for (size_t i = 0; i < nodes.size(); ++i)
      if (Node* n = nodes[i].get(); n && n->isActiveAndEnabled()) n->UpdateNode();
    // Has to follow the layers, whose kept tiles were moved ahead by this same offset.
    if (transform().position() != plat::Vector3::zero()) transform().setPosition(plat::Vector3::zero());
  }

  hasMoved = false;
}

void Map::GuiPass(bool pointerEvent) {
  // Without a GUI delegate the previous answer stays and is what the input delegate receives.
  if (ShowGUIControls && guiDelegate) wasInputInterceptedByGUI = guiDelegate(*this);
  if (pointerEvent && InputsEnabled && inputDelegate) inputDelegate(*this, wasInputInterceptedByGUI);
}

void Map::onGUI() {
  // The one-pixel label keeps the GUI pass alive; its text is clipped to that pixel
  // (the skin's labels overflow their boxes), so no stray dot shows on the map.
  plat::GUIStyle dot = plat::GUI::skin().label;
  dot.clipping = plat::TextClipping::Clip;
  plat::GUI::label({0, 0, 1, 1}, ".", dot);
  const plat::EventType e = plat::Event::current().type;
  GuiPass(e == plat::EventType::MouseDown || e == plat::EventType::MouseUp || e == plat::EventType::MouseMove ||
          e == plat::EventType::MouseDrag);
}

void Map::onQuit() { plat::World::destroyImmediate(&sceneObject()); }

void Map::onDestroy() {
  // Another map may be the registered instance, and its handle must survive this one's end.
  if (instance.get() == this) instance.reset();
  // The registered objects refer back to the map: let go of them so that neither
  // outlives the other.
  markers.clear();
  nodes.clear();
  routes.clear();
  layers.clear();
  locationMarker.reset();
  cam.reset();
}

// ---- Creators ----

void Map::registerLayer(Layer& l) {
  l.Map = plat::handleOf(this);
  // The limits are copied, so later changes to the map's limits do not reach the layer.
  l.MinZoom(minZoom);
  l.MaxZoom(maxZoom);
  layers.push_back(plat::handleOf(&l));
  isDirty = true;
}

void Map::registerMarker(Marker& m, const std::array<double, 2>& wgs84) {
  m.tranObject = m.sceneObject().handle();
  m.Map = plat::handleOf(this);
  // A new marker without a position on the map stays hidden.
  if (!m.WGS84(wgs84)) {
    m.on = false;
    m.sceneObject().setActive(false);
  }
  // Hidden or not, the marker is listed, so RemoveMarker can find it.
  markers.push_back(plat::handleOf(&m));
  isDirty = true;
}

void Map::registerNode(Node& n, const std::array<double, 2>& wgs84) {
  n.Map = plat::handleOf(this);
  if (!n.WGS84(wgs84)) n.sceneObject().setActive(false);
  nodes.push_back(plat::handleOf(&n));
  isDirty = true;
}

plat::Transform* Map::routeParent() {
  // The first layer that still exists carries the routes; the map itself stands in when there is
  // none.
  for (const auto& h : layers)
    if (Layer* l = h.get()) return &l->transform();
  return &transform();
}

void Map::registerRoute(Route& r) {
  r.Map = plat::handleOf(this);
  routes.push_back(plat::handleOf(&r));
  isDirty = true;
}

void Map::registerLM(LM& lm, plat::SceneObject* locationGo, plat::SceneObject* orientationGo) {
  if (locationGo) {
    // The location object is attached to the marker and centred on it.
    locationGo->transform().setParent(&lm.transform(), false);
    locationGo->transform().setLocalPosition({0, 0, 0});
  }
  if (orientationGo) lm.OrientationMarker(&orientationGo->transform());
  lm.Map = plat::handleOf(this);
  const plat::LocationFix fix = plat::Location::lastData();
  const float lat = fix.latitude;
  const float lon = fix.longitude;
  // With the service running the marker is shown even when the fix is unusable; it then just gets
  // no new position.
  if (useLocation && locationRunning()) {
    if (fixUsable(lat, lon)) lm.WGS84({lon, lat});
    lm.sceneObject().setActiveRecursively(true);
  } else {
    lm.sceneObject().setActiveRecursively(false);
  }
  locationMarker = plat::handleOf(&lm);
  isDirty = true;
}

// ---- Removal ----

namespace {
// Null and unlisted objects are reported and nothing is destroyed. A listed one leaves the list
// first, so the list holds no handle to it when its object goes.
template <class T>
Status removeFrom(std::vector<plat::Handle<T>>& list, T* obj, const char* name) {
  if (!obj) return Status::Null(name);
  auto it = std::find_if(list.begin(), list.end(), [obj](const plat::Handle<T>& h) { return h.get() == obj; });
  if (it == list.end()) return Status::Range(name);
  list.erase(it);
  plat::World::destroyImmediate(&obj->sceneObject());
  return Status::Ok();
}
}  // namespace

Status Map::RemoveMarker(Marker* m) { return removeFrom(markers, m, "m"); }

Status Map::RemoveNode(Node* n) { return removeFrom(nodes, n, "n"); }

Status Map::RemoveRoute(Route* r) {
  if (!r) return Status::Null("r");
  if (std::none_of(routes.begin(), routes.end(), [r](const plat::Handle<Route>& h) { return h.get() == r; }))
    return Status::Range("r");
  // The list is taken before the loop because RemoveNode destroys children of this very transform.
  // Children that are not nodes go with the route's object.
  const auto children = r->transform().children();
  for (plat::Transform* c : children)
    if (Node* n = c->sceneObject().getComponent<Node>()) RemoveNode(n);
  // The search is repeated after the nodes are gone; the check at the top ensures it finds the
  // route.
  routes.erase(std::find_if(routes.begin(), routes.end(), [r](const plat::Handle<Route>& h) { return h.get() == r; }));
  plat::World::destroyImmediate(&r->sceneObject());
  nodes.clear();
  return Status::Ok();
}

}  // namespace Tilvar
