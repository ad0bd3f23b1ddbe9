// The main screen's marker set-up for tests and benchmarks: the map singleton, a
// main controller (not attached to the scene, so its engine steps run only when a
// test calls them) with marker templates, the band root and template and a world
// box, and a small guide of marker types and points filled by the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "mainscreen/mg_map.h"
#include "mainscreen/mh_map.h"
#include "platform/engine/frame_loop.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/physics/collider.h"
#include "startup/intro.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace markerrig {

// A plain picture of one colour, told apart by its colour.
inline plat::Handle<plat::Texture2D> icon(int shade) {
  return plat::makeAsset<plat::Texture2D>(4, 4, plat::Color::rgba8(shade, shade, shade));
}

// A marker template: a quad with a renderer and a collider.
inline plat::SceneObject* markerTemplate(const std::string& name) {
  plat::SceneObject* go = plat::SceneObject::create(name);
  auto mesh = plat::makeAsset<plat::Mesh>("marker quad");
  mesh->setVertices({{0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}});
  mesh->setTriangles({0, 1, 2, 0, 2, 3});
  mesh->setUV({{1, 1}, {1, 0}, {0, 0}, {0, 1}});
  go->addComponent<plat::MeshFilter>()->setSharedMesh(mesh);
  go->addComponent<plat::MeshRenderer>()->setSharedMaterial(plat::makeAsset<plat::Material>(plat::Shader::find("Marker")));
  go->addComponent<plat::BoxCollider>();
  go->setActive(false);
  return go;
}

// Forgets the guide, the markers and the bands.
inline void resetGuide() {
  intro::markers.clear();
  intro::mo.clear();
  intro::mhash1.clear();
  intro::ls.clear();
  intro::filt.clear();
  intro::fco = 0;
  ma::gr.clear();
  ma::slch.clear();
  ma::lm.clear();
  ma::rou.clear();
  ma::Mhash.clear();
  ma::bwo = {};
  ma::ggorgeActive = false;
  ma::loadOffline = false;
  ma::rzoom = 0;
  ma::dmak = {};
  ma::drmk = {};
  mh::ggofir = false;
  Tilvar::TL::tiles.clear();
}

struct Rig {
  std::shared_ptr<ma> app;
  Tilvar::Map* map = nullptr;

  // Bands over west..east (degrees of longitude) with `slices` bands.
  explicit Rig(float west = 0, float east = 6, int slices = 60) {
    plat::FrameLoop::resetForTest();
    Tilvar::Map::instance.reset();
    resetGuide();
    ma::stZoom = 12;
    app = std::make_shared<ma>();
    ma::mApp = plat::Handle<ma>(app);
    app->WorldBounds = {50, west, 40, east};
    app->slices = slices;
    app->SlRoot = plat::SceneObject::create("SlRoot")->handle();
    app->slr = plat::SceneObject::create("slr", &app->SlRoot->transform())->handle();
    app->markerObj = markerTemplate("markerObj")->handle();
    app->markerObj2 = markerTemplate("markerObj2")->handle();
    app->custom = icon(7);
    app->zoomIportance = {0, 0, 0, 0, 0, 0, 0, 0};
    ma::_slroot = app->SlRoot;
    map = Tilvar::Map::Instance();
    app->map = plat::handleOf(map);
    mg::createGrid();
  }
  ~Rig() {
    ma::mApp = {};
    resetGuide();
    Tilvar::Map::instance.reset();
    plat::FrameLoop::resetForTest();
  }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // A marker type with id `type` at the next index of intro::mo, its filter on.
  int addType(int type, bool filter = true) {
    intro::mObject t;
    t.id = type;
    t.uid = static_cast<int>(intro::mo.size());
    t.filter = filter;
    t.tex = icon(10 + t.uid);
    intro::mhash1[type] = t.uid;
    intro::mo.push_back(t);
    return t.uid;
  }
  // A guide point; returns its index in intro::markers.
  int addPoint(int uid, int type, float lon, float lat, int realImportance = 50, int importance = 0) {
    intro::Markers p;
    p.uid = uid;
    p.type = static_cast<uint8_t>(type);
    p.enable = true;
    p.lon = lon;
    p.lat = lat;
    p.realImportance = static_cast<uint8_t>(realImportance);
    p.importance = static_cast<uint8_t>(importance);
    p.name = "p" + std::to_string(uid);
    intro::markers.push_back(p);
    return static_cast<int>(intro::markers.size()) - 1;
  }
  // A top-level menu group listing `types` at filter level `level`.
  void addGroup(const std::string& name, int level, std::vector<int> types) {
    intro::SubMenu1 g;
    g.levelName[0] = name;
    g.filc = level;
    g.ct = std::move(types);
    g.hasct = !g.ct.empty();
    intro::ls.push_back(g);
  }

  // The map's marker of a guide point (by uid), or nullptr.
  Tilvar::Marker* markerOf(int uid) const {
    auto it = ma::Mhash.find(uid);
    if (it == ma::Mhash.end() || it->second < 0 || it->second >= static_cast<int>(map->markers.size())) return nullptr;
    return map->markers[static_cast<size_t>(it->second)].get();
  }
  // The view box the live tiles would give.
  static void view(float west, float south, float east, float north) { ma::bwo = {north, west, south, east}; }
  // One band-visibility pass, run to its end.
  void pass() { plat::Tasks::start(app.get(), app->calcVisibleSlices()); }
  // The render queue of a marker's material.
  static int queueOf(const Tilvar::Marker* m) {
    const auto* r = m->sceneObject().getComponent<plat::Renderer>();
    return r && r->sharedMaterial() ? r->sharedMaterial()->renderQueue() : -1;
  }
  static plat::Handle<plat::Texture2D> textureOf(const Tilvar::Marker* m) {
    const auto* r = m->sceneObject().getComponent<plat::Renderer>();
    return r && r->sharedMaterial() ? r->sharedMaterial()->mainTexture() : plat::Handle<plat::Texture2D>();
  }
};

}  // namespace markerrig
