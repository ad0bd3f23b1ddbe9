// The map singleton: the view centre, the fractional zoom with its tile zoom, the
// scales from metres to scene units, the top-down camera and the registries of
// layers, markers, route nodes and routes.
//
// Scene geometry: the map lies in the horizontal plane, +x east, +z north, the view
// centre at the scene origin. One scene unit is the same number of Mercator metres
// at every zoom (about 1806.22 m); zooming moves the camera, not the world. Each
// frame the map follows the GPS fix and the compass when asked to and, when dirty,
// refreshes the location marker, the layers, the markers and the nodes and puts
// its object back at the origin, so every object ends at its offset from the
// centre.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "tilemap/projection.h"
#include "tilemap/status.h"

namespace Tilvar {

class Map;
class Layer;
class Marker;
class LM;
class Node;
class Route;

namespace GUI {
// Takes the map; true when the current GUI event was taken by the overlay drawn.
using GUIDelegate = std::function<bool(Map&)>;
}  // namespace GUI
namespace Input {
// Takes the map and what the GUI callback returned.
using InputDelegate = std::function<void(Map&, bool)>;
}  // namespace Input

class Map : public plat::Component {
 public:
  Map();
  ~Map() override;

  static inline plat::Handle<Map> instance;
  // The singleton: the stored one, else the first Map of the scene, else a new
  // object "[Map]". The main controller's creation step must have run first.
  static Map* Instance();

  // ---- Fields (read and written directly by the main screen) ----
  bool isDirty = false;
  std::array<double, 2> centerWGS84{0, 0};  // {lon, lat} degrees
  std::array<double, 2> centerEPSG{0, 0};   // {x, y} Mercator metres
  float currentZoom;
  float zoomStepUpperThreshold = 0.2f;
  float zoomStepLowerThreshold = 0.8f;
  float minZoom;
  float maxZoom;
  int roundedZoom = 0;
  float halfMapScale = 0;
  float roundedHalfMapScale = 0;
  float roundedMetersPerPixel = 0;
  float metersPerPixel = 0;
  float roundedScaleMultiplier = 0;
  float scaleMultiplier = 0;
  float scaleDivider = 20000;
  float tileResolution = 256;
  float screenScale = 1.6f;
  bool useLocation = false;
  bool updateCenterWithLocation = false;
  int updateCenterWithLocation2 = 0;
  bool cameraFollowsOrientation = false;
  float lastCameraOrientation = 0;
  std::vector<plat::Handle<Marker>> markers;
  std::vector<plat::Handle<Node>> nodes;
  std::vector<plat::Handle<Route>> routes;
  bool ShowGUIControls = false;
  bool InputsEnabled = false;
  plat::Handle<LM> locationMarker;
  std::vector<plat::Handle<Layer>> layers;
  bool hasMoved = false;
  GUI::GUIDelegate guiDelegate;
  Input::InputDelegate inputDelegate;
  // A zoom rule of the room above the map, run at the end of every Zoom step (after
  // the clamp, the rounding and the camera placement) with the map that zoomed; it
  // may lower currentZoom further. Class-wide, so it survives the map's scene: the
  // main controller installs its offline zoom cap here when it is created. Empty:
  // no rule, the limits alone hold.
  static inline std::function<void(Map&)> zoomRule;
  bool wasInputInterceptedByGUI = false;
  static const std::string wktEPSG;
  MercatorTransform wgs84ToEPSGTransform;
  plat::Handle<plat::Camera> cam;
  static inline plat::Vector3 pos{};  // the map object's position, recorded each frame

  // ---- Accessors ----
  bool IsDirty() const { return isDirty; }
  void IsDirty(bool v) { isDirty = v; }
  const std::array<double, 2>& CenterWGS84() const { return centerWGS84; }
  void CenterWGS84(const std::array<double, 2>& lonLat);
  const std::array<double, 2>& CenterEPSG() const { return centerEPSG; }
  void CenterEPSG(const std::array<double, 2>& xy);
  float CurrentZoom() const { return currentZoom; }
  void CurrentZoom(float v);
  float MinZoom() const { return minZoom; }
  void MinZoom(float v);
  float MaxZoom() const { return maxZoom; }
  void MaxZoom(float v);
  int RoundedZoom() const { return roundedZoom; }
  float HalfMapScale() const { return halfMapScale; }
  float RoundedHalfMapScale() const { return roundedHalfMapScale; }
  float RoundedMetersPerPixel() const { return roundedMetersPerPixel; }
  float MetersPerPixel() const { return metersPerPixel; }
  float RoundedScaleMultiplier() const { return roundedScaleMultiplier; }
  float ScaleMultiplier() const { return scaleMultiplier; }
  float TileResolution() const { return tileResolution; }
  bool UseLocation() const { return useLocation; }
  void UseLocation(bool v);
  bool UpdateCenterWithLocation() const { return updateCenterWithLocation; }
  void UpdateCenterWithLocation(bool v) { updateCenterWithLocation = v; }
  bool CameraFollowsOrientation() const { return cameraFollowsOrientation; }
  void CameraFollowsOrientation(bool v);
  bool HasMoved() const { return hasMoved; }
  void HasMoved(bool v) { hasMoved = v; }
  const MercatorTransform& WGS84ToEPSGTransform() const { return wgs84ToEPSGTransform; }

  // ---- Operations ----
  void UpdateInternals();
  // Steps the zoom by frame time x zoomSpeed (levels per second), keeps it within
  // the limits, rounds it to two decimals and places the camera for it, then runs
  // the zoom rule (zoomRule), if one is installed.
  void Zoom(float zoomSpeed);
  // Refreshes the first layer's tiles at once.
  void updateOr();
  void CenterOnLocation();
  void UnCenterOnLocation() { updateCenterWithLocation = false; }
  void centerOnCustomLocation(const std::array<double, 2>& lonLat) { CenterWGS84(lonLat); }
  void centerOnCustomLocation1(float lat, float lon, float zm);
  void centerOnCustomLocation2(const std::array<double, 2>& lonLat, const std::array<double, 2>& lonLat2);
  void ShowLM(bool b);
  bool IsLMActive() const;

  // Creators: each registers its object and marks the map dirty.
  template <class T>
  T* CreateLayer(const std::string& name) {
    plat::SceneObject* go = plat::SceneObject::create(name, &transform());
    T* layer = go->template addComponent<T>();
    registerLayer(*layer);
    return layer;
  }
  template <class T>
  T* CreateMarker(const std::string& name, const std::array<double, 2>& coordinatesWGS84, plat::SceneObject* go) {
    go->setName(name);
    go->transform().setLocalPosition({0, 0, 0});
    T* m = go->template addComponent<T>();
    registerMarker(*m, coordinatesWGS84);
    return m;
  }
  template <class T>
  T* CreateNode(const std::string& name, const std::array<double, 2>& coordinatesWGS84, plat::SceneObject* path) {
    plat::SceneObject* go = plat::SceneObject::create(name, &path->transform());
    T* n = go->template addComponent<T>();
    registerNode(*n, coordinatesWGS84);
    return n;
  }
  template <class T>
  T* CreateRoute(const std::string& name) {
    plat::SceneObject* go = plat::SceneObject::create(name, routeParent());
    T* r = go->template addComponent<T>();
    registerRoute(*r);
    return r;
  }
  template <class T>
  T* SetLM(plat::SceneObject* locationGo, plat::SceneObject* orientationGo = nullptr) {
    plat::SceneObject* go = plat::SceneObject::create("lm", &transform());
    T* lm = go->template addComponent<T>();
    registerLM(*lm, locationGo, orientationGo);
    return lm;
  }

  Status RemoveMarker(Marker* m);
  Status RemoveNode(Node* n);
  Status RemoveRoute(Route* r);

  // The GUI pass of one event: the GUI callback, then for pointer events the
  // input callback.
  void GuiPass(bool pointerEvent);

  void awake() override;
  void start() override;
  void update() override;
  void onGUI() override;
  void onQuit() override;
  void onDestroy() override;

 private:
  void registerLayer(Layer& l);
  void registerMarker(Marker& m, const std::array<double, 2>& wgs84);
  void registerNode(Node& n, const std::array<double, 2>& wgs84);
  void registerRoute(Route& r);
  void registerLM(LM& lm, plat::SceneObject* locationGo, plat::SceneObject* orientationGo);
  plat::Transform* routeParent();
  // The zoom the tile-zoom rule gives for v, or -1 to keep the tile zoom.
  void applyTileZoomRule(float v);
  void placeCamera();
  bool locationRunning() const;
  // True when the fix is usable; false ends this frame's map update.
  static bool fixUsable(float lat, float lon);
};

}  // namespace Tilvar
