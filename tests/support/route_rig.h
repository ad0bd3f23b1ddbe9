// The route display's set-up for tests and benchmarks: the marker rig's map and
// main controller, the route controller's component with its three ribbon
// templates, a location marker placed where a test wants it, a drawn road graph
// published as the road graph load publishes it, and markers to route to.
// Header-only: it reaches the router's room.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/frame_loop.h"
#include "platform/engine/worker.h"
#include "platform/native/dialogs.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "routing/graph/road_graph.h"
#include "routing/route_controller.h"
#include "startup/download/progress.h"
#include "state/mh_fields.h"
#include "state/road_graph_fields.h"
#include "state/startup_state.h"
#include "support/marker_rig.h"
#include "support/road_graph_art.h"
#include "support/scratch_dir.h"

namespace routerig {

// Writes the three road files of `art` into `dir` and publishes them as the
// program's road graph; false when the load did not finish within 5 s.
inline bool publish(const tvtest::RoadArt& art, const std::string& dir) {
  art.write(dir);
  startRoadGraphLoad(dir + "/nodes.nbf", dir + "/ways.wbf", dir + "/cross.cbf");
  for (int i = 0; i < 1000 && introRoadGraph::roadGraphLoading(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !introRoadGraph::roadGraphLoading() && introRoadGraph::MyAstar2() != nullptr;
}

// A ribbon template like the scene's: a mesh, a renderer and a material.
inline plat::Handle<plat::SceneObject> ribbonTemplate(const std::string& name) {
  plat::SceneObject* go = plat::SceneObject::create(name);
  go->addComponent<plat::MeshFilter>()->setSharedMesh(plat::makeAsset<plat::Mesh>(name));
  go->addComponent<plat::MeshRenderer>()->setSharedMaterial(
      plat::makeAsset<plat::Material>(plat::Shader::find("Unlit/Transparent")));
  go->setActive(false);
  return go->handle();
}

// Every class-wide field of the route display back to its start value.
inline void resetRouteState() {
  mr::dor = mr::fir = mr::np = mr::nr = mr::vastri = mr::fromVastri = mr::pathonly = mr::recalc = false;
  mr::oldnvp = -1;
  mr::distTrav = mr::travSpeed = mr::distTNT = mr::nfact = mr::remain = mr::rm2 = mr::dist1 = mr::dist2 = 0;
  mr::trvcnt = mr::gorgedist = 0;
  mr::waytype = 1;
  mr::rNV.clear();
  mr::rNV3.clear();
  mr::rPoints.clear();
  mr::vsp.clear();
  mr::rosid.clear();
  mh::lat.clear();
  mh::lon.clear();
  ma::r = {};
  ma::mak = ma::nvmak = ma::rmak = {};
  ma::startRoading = ma::startPathing = false;
  ma::roadActive = ma::pathActive = ma::gorgeActive = ma::ggorgeActive = ma::routeActive = false;
  ma::gpsON = ma::navON = ma::loc = false;
  ma::navSegment = 0;
  ma::rOrigin = ma::rpOrigin = ma::rDestination = ma::pDestination = 0;
  ma::toastCounter = 0;
  ma::up = {};
  introRouteObjects::nr.clear();
  introRouteObjects::np.clear();
  introRouteObjects::gp.clear();
  introRouteObjects::colR = {};
  smFields::currentValue2 = 0;
  smFields::smoothValue2 = 0;
  smFields::tirx = 0;
  // No region places near the drawn towns unless a test sets them.
  mrRegion::offshoreIsland = mrRegion::destinationBox1 = mrRegion::destinationBox2 = mrRegion::destinationBox3 = {};
  gui1Progress::hideProgress();
  plat::native::Dialogs::instance().reset();
  plat::native::Dialogs::instance().clearHistory();
}

// The marker rig over the drawn towns' longitudes (world box 40..50 N, 7..8 E) with
// the route controller and a location marker.
struct Rig : markerrig::Rig {
  mr::Controller* controller = nullptr;
  Tilvar::LM* lm = nullptr;
  tvtest::ScratchDir dir{"route"};

  Rig() : markerrig::Rig(7, 8) {
    resetRouteState();
    plat::SceneObject* o = plat::SceneObject::create("mr");
    auto c = std::make_shared<mr::Controller>();
    c->road = ribbonTemplate("road");
    c->path = ribbonTemplate("path");
    c->route = ribbonTemplate("route");
    o->attachComponent(c);
    controller = c.get();
    lm = map->SetLM<Tilvar::LM>(plat::SceneObject::create("location"));
    lm->sceneObject().setActive(true);
  }
  ~Rig() {
    resetRouteState();
    plat::shutdownWorkers();
    resetRoadGraphForTest();
  }

  // The user at (lat, lon) with the location service on.
  void user(float lat, float lon) {
    lm->WGS84({lon, lat});
    ma::gpsON = true;
  }
  // A marker named `name` at (lat, lon).
  Tilvar::Marker* marker(const std::string& name, float lat, float lon) {
    plat::SceneObject* go = plat::SceneObject::create(name);
    return map->CreateMarker<Tilvar::Marker>(name, {lon, lat}, go);
  }
  // Frames until `done` holds (at most `frames`); true when it did.
  template <class F>
  bool framesUntil(F done, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      stepRouting();
      plat::FrameLoop::step(1.0 / 30);
    }
    return done();
  }
  // What the main controller's frame step does for routing.
  static void stepRouting() {
    if (ma::startRoading) mr::drawRoute();
    if (ma::startPathing) mr::drawPath();
  }
  static const std::vector<std::string>& toasts() { return plat::native::Dialogs::instance().toastHistory(); }
  // Lets a toast through (the silence after the last one is not what is tested).
  static void quiet() { ma::toastCounter = 0; }
};

}  // namespace routerig
