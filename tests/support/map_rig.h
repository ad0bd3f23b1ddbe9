// A map scene for tests and benchmarks: a main camera looking straight down, the
// frustum camera "cam2" under it, the map singleton and one slippy-map layer that
// records its tile requests. The rig runs the first frame (start steps and first
// refresh); frame() runs one more.
#pragma once

#include <string>
#include <vector>

#include "support/checker_tile.h"
#include "tilemap/tile_pool.h"
#include "platform/device/device.h"
#include "platform/device/location.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/world.h"
#include "tilemap/map_input.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"
#include "platform/render/camera.h"
#include "tilemap/tdl.h"
#include "state/ma_map_fields.h"
#include "state/startup_state.h"

namespace maprig {

// An OSM layer that records the tile requests and cancellations it passes on. With
// `checker` set, each requested tile gets a checker picture carrying its address at
// once, in its slot of the tile texture pool.
struct RecordingOSM : Tilvar::OSM {
  bool checker = false;
  std::vector<std::string> requested;  // addresses, in request order
  std::vector<int> requestedIds;       // pool slots of the requested tiles
  std::vector<std::string> cancelled;  // addresses, in cancel order
  void RequestTile(int x, int y, int z, Tilvar::Tile* t) override {
    requested.push_back(Tilvar::TileAddress(z, x, y));
    requestedIds.push_back(t->id);
    OSM::RequestTile(x, y, z, t);
    if (checker)
      if (auto* slot = Tilvar::tilePoolSlot(t->id)) {
        *slot = checkerTile(Tilvar::TileAddress(z, x, y), x, y);
        t->SetTexture(*slot);
      }
  }
  void CancelTileRequest(int x, int y, int z) override {
    cancelled.push_back(Tilvar::TileAddress(z, x, y));
    OSM::CancelTileRequest(x, y, z);
  }
  void clearLog() {
    requested.clear();
    requestedIds.clear();
    cancelled.clear();
  }
};

// Forgets every object and the class-wide map state.
// Starts the location service with a fix from `provider`; it runs from the next frame.
inline void startLocation(std::shared_ptr<plat::LocationProvider> provider) {
  plat::Location::reset();
  plat::Location::setEnabledByUser(true);
  plat::Location::setStartDelay(0);
  plat::Location::setProvider(std::move(provider));
  plat::Location::start(2, 1);
}

// A provider whose fix a test sets, whatever it holds.
struct SetFix : plat::LocationProvider {
  plat::LocationFix fix;
  SetFix(float lat, float lon) { fix.latitude = lat, fix.longitude = lon; }
  bool fixAt(double, double, plat::LocationFix& out) override {
    out = fix;
    return true;
  }
};

inline void resetMapState() {
  plat::FrameLoop::resetForTest();
  Tilvar::Map::instance.reset();
  Tilvar::Map::pos = {};
  Tilvar::Map::zoomRule = nullptr;
  Tilvar::TL::tiles.clear();
  Tilvar::TL::tileCache.clear();
  Tilvar::TL::tileTemplate.reset();
  Tilvar::TL::tileTemplateUseCount = 0;
  Tilvar::TL::qqq = 0;
  Tilvar::TDL::instance.reset();
  Tilvar::TDL::tilesToLoad.clear();
  Tilvar::TDL::tilesLoading.clear();
  Tilvar::JM::instance.reset();
  Tilvar::Input::MapInput::reset();
  plat::Location::reset();
  plat::installDeviceFrameHook();
  maMapMode::minz = 7;
  maMapMode::maxz = 18.79f;
  maMapMode::stZoom = 12;
  maMapMode::tilDens = 1;
  maMapMode::screenProportion = 1;
  maZoomState::zoomin = false;
  maZoomState::heading = 0;
  maZoomState::tranquilCounter = 0;
  maMapMode::loadOffline = false;
  maZoomState::hft = 0;
  maZoomState::hftV = {};
}

struct Options {
  float zoom = 12;
  double lon = 7.42, lat = 43.74;
  float screenScale = 1;        // camera height in tile edges
  float fieldOfView = 73.7398f; // vertical, degrees: 2 atan(0.75), a view 1.5 edges tall at screenScale 1
  float aspect = 2.5f / 1.5f;   // a view 2.5 edges wide (0: the screen's)
  float farClip = 0;            // > 0: fixed clip planes; otherwise they follow the height
  bool checkerTiles = false;    // tiles show a checker picture with their address
};

struct Rig {
  plat::SceneObject* camObj = nullptr;
  plat::Camera* cam = nullptr;
  plat::Camera* cam2 = nullptr;
  Tilvar::Map* map = nullptr;
  RecordingOSM* layer = nullptr;

  explicit Rig(const Options& o = {}) {
    resetMapState();
    maMapMode::stZoom = o.zoom;
    maMapMode::tilDens = o.screenScale;
    camObj = plat::SceneObject::create("Main Camera");
    cam = camObj->addComponent<plat::Camera>();
    cam->isMain = true;
    plat::SceneObject* c2 = plat::SceneObject::create("cam2", &camObj->transform());
    cam2 = c2->addComponent<plat::Camera>();
    cam2->setEnabled(false);  // only its view volume is used
    for (plat::Camera* c : {cam, cam2}) {
      c->fieldOfView = o.fieldOfView;
      c->aspectOverride = o.aspect;
      if (o.farClip > 0) c->setClipPlanes(0.01f, o.farClip);
    }
    map = Tilvar::Map::Instance();
    map->centerOnCustomLocation({o.lon, o.lat});
    layer = map->CreateLayer<RecordingOSM>("OSM");
    layer->checker = o.checkerTiles;
    if (o.checkerTiles && introStartState::pool.size() < Tilvar::kTilePoolSize) introStartState::pool.assign(Tilvar::kTilePoolSize, {});
    (void)layer->BaseURL("http://localhost/tiles/");
    frame();  // start steps, then the first refresh
  }
  // Leaves no scene object alive behind the test.
  ~Rig() { resetMapState(); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // One frame of the engine's frame loop.
  static void frame() { plat::FrameLoop::step(); }

  // Mercator metres per tile edge at the tile zoom.
  double tileMetres() const { return map->RoundedHalfMapScale() / map->RoundedScaleMultiplier(); }
};

}  // namespace maprig
