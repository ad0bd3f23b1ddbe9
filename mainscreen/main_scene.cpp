#include "mainscreen/main_scene.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "mainscreen/ma.h"
#include "mainscreen/view_helpers.h"
#include "platform/gui/font.h"
#include "platform/render/screen_picture.h"
#include "platform/device/settings.h"
#include "platform/gui/skin_file.h"
#include "platform/net/http.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace mainscene {

namespace {

// The map's dark backdrop behind tiles still loading.
const plat::Color kBackdrop{0.1f, 0.1f, 0.1f, 1};

// A flat quad in the map plane, one unit wide, the picture's top to the north.
plat::Handle<plat::Mesh> markerQuad() {
  static plat::Handle<plat::Mesh> m = [] {
    auto q = plat::makeAsset<plat::Mesh>("marker quad");
    q->setVertices({{0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}});
    q->setTriangles({0, 1, 2, 0, 2, 3});
    q->setNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    q->setUV({{1, 1}, {1, 0}, {0, 0}, {0, 1}});
    return q;
  }();
  return m;
}

// A round picture: a filled disc with a rim (the helper markers, the location dot).
plat::Handle<plat::Texture2D> disc(plat::Color fill, plat::Color rim, int size = 64) {
  auto t = plat::makeAsset<plat::Texture2D>(size, size, plat::Color::clear());
  const float c = (size - 1) * 0.5f, r = size * 0.5f - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c);
      if (d < r - 5) t->setPixel(x, y, fill);
      else if (d < r) t->setPixel(x, y, rim);
    }
  t->markChanged();
  return t;
}

// An arrow pointing south (-z: the picture's bottom) while it is not turned: the
// heading arrow is turned to the heading - 180 degrees, so at heading 0 it points
// north, at 90 east.
plat::Handle<plat::Texture2D> arrow(plat::Color fill, int size = 64) {
  auto t = plat::makeAsset<plat::Texture2D>(size, size, plat::Color::clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Row 0 is the picture's top; the last row is the tip.
      const int fromTip = size - 1 - y;
      const float half = fromTip * 0.35f;
      if (std::abs(x - (size - 1) * 0.5f) <= half && fromTip < size * 5 / 6) t->setPixel(x, y, fill);
    }
  t->markChanged();
  return t;
}

// A template object: a quad on the hidden layer with an alpha-blended material,
// inactive (copies are made active by the code that places them).
plat::SceneObject* quadTemplate(const std::string& name, plat::Transform* parent, bool collider) {
  plat::SceneObject* go = plat::SceneObject::create(name, parent);
  go->setLayer(plat::layers::kHide);
  go->addComponent<plat::MeshFilter>()->setSharedMesh(markerQuad());
  go->addComponent<plat::MeshRenderer>()->setSharedMaterial(
      plat::makeAsset<plat::Material>(plat::Shader::find("Marker")));
  if (collider) go->addComponent<plat::BoxCollider>();
  return go;
}

// The map attribution: dark text on a pale, half-transparent box, drawn at twice
// the size it is shown at (the corner picture shows half the texture's size).
plat::Handle<plat::Texture2D> attribution() {
  const std::string text = "\xC2\xA9 OpenStreetMap contributors";
  const int size = 30, pad = 8;
  const plat::gui::TextMask* m = plat::gui::Fonts::ready() ? plat::gui::Fonts::render(text, size, plat::gui::Face::Regular) : nullptr;
  const int w = (m ? m->width : 12 * size) + 2 * pad, h = (m ? m->height : size) + 2 * pad;
  const plat::Color box{1, 1, 1, 0.7f}, ink = plat::Color::rgba8(40, 40, 40);
  auto t = plat::makeAsset<plat::Texture2D>(w, h, box);
  t->setName("attribution");
  if (m)
    for (int y = 0; y < m->height; ++y)
      for (int x = 0; x < m->width; ++x) {
        const float a = m->coverage[static_cast<size_t>(y * m->width + x)] / 255.0f;
        if (a <= 0) continue;
        const plat::Color c{box.r + (ink.r - box.r) * a, box.g + (ink.g - box.g) * a, box.b + (ink.b - box.b) * a,
                            box.a + (1 - box.a) * a};
        t->setPixel(x + pad, y + pad, c);
      }
  t->markChanged();
  return t;
}

plat::Handle<plat::GUISkin> skin(const std::string& file) {
  std::string error;
  plat::Handle<plat::GUISkin> s = plat::loadSkin(guiAssetDir() + file, &error);
  if (!s) {
    std::fprintf(stderr, "warning: %s\n", error.c_str());
    s = plat::GUISkin::makeDefault();
  }
  return s;
}

maRecords::iconData icons(const std::string& file) {
  std::string error;
  maRecords::iconData d;
  d.tex = plat::loadIconSheet(guiAssetDir() + file, &error);
  if (d.tex.empty()) std::fprintf(stderr, "warning: %s\n", error.c_str());
  return d;
}

// The region's box as the scene gives it: x north, y west, z south, w east.
plat::Vector4 box(const plat::GeoBox& b) {
  return {static_cast<float>(b.north), static_cast<float>(b.west), static_cast<float>(b.south),
          static_cast<float>(b.east)};
}

}  // namespace

std::string guiAssetDir() { return plat::net::HttpSettings::assetDir() + "/gui/"; }

void build() {
  // Cameras: the main camera looks down at the map; "cam2" under it gives the tile
  // layer its view volume and draws nothing itself.
  plat::SceneObject* camObj = plat::SceneObject::create("Main Camera");
  plat::Camera* cam = camObj->addComponent<plat::Camera>();
  cam->isMain = true;
  cam->backgroundColor = kBackdrop;
  plat::SceneObject* cam2Obj = plat::SceneObject::create("cam2", &camObj->transform());
  plat::Camera* cam2 = cam2Obj->addComponent<plat::Camera>();
  cam2->setEnabled(false);

  // Scene objects the controller refers to.
  plat::SceneObject* templates = plat::SceneObject::create("templates");
  templates->setActive(false);
  plat::SceneObject* slRoot = plat::SceneObject::create("SlRoot");
  plat::SceneObject* slr = plat::SceneObject::create("slr", &slRoot->transform());
  plat::SceneObject* markerObj = quadTemplate("markerObj", &templates->transform(), true);
  plat::SceneObject* markerObj2 = quadTemplate("markerObj2", &templates->transform(), false);
  // The heading arrow stays hidden until the location marker takes it (only with a
  // compass or gyroscope); left active at the scene's origin it would be drawn there
  // at its template size, far larger than a marker.
  plat::SceneObject* locationArrow = quadTemplate("LocationArrow", nullptr, false);
  locationArrow->setActive(false);
  locationArrow->setLayer(plat::layers::kTransparentFX);
  locationArrow->getComponent<plat::MeshRenderer>()->sharedMaterial()->setMainTexture(
      arrow(plat::Color::rgba8(47, 120, 196)));
  // Its rotation follows the device attitude: the heading arrow turns towards its yaw.
  // It hangs apart from the arrow: under the arrow it would turn with it, and the
  // arrow would chase its own turn.
  plat::SceneObject* gyro = plat::SceneObject::create("gyro");
  gyro->setActive(false);
  gyro->addComponent<gyroscopeB>();
  plat::SceneObject* copyright = plat::SceneObject::create("copyright");
  auto* picture = copyright->addComponent<plat::ScreenPicture>();
  picture->texture = attribution();
  copyright->addComponent<pixel_inset>()->guit = plat::handleOf(picture);
  plat::SceneObject* line = plat::SceneObject::create("line");
  line->setLayer(plat::layers::kTransparentFX);
  auto* lineRenderer = line->addComponent<plat::LineRenderer>();
  lineRenderer->setSharedMaterial(plat::makeAsset<plat::Material>(plat::Shader::find("Unlit/Transparent")));
  lineRenderer->startColor = lineRenderer->endColor = plat::Color::rgba8(47, 120, 196);

  // The tiles' shared material and its two looks.
  plat::Handle<plat::Material> mapMaterial = plat::Material::resource("Map");
  if (!mapMaterial) {
    mapMaterial = plat::makeAsset<plat::Material>(plat::Shader::find("Unlit/Texture"));
    mapMaterial->setName("Map");
    plat::Material::registerResource(mapMaterial);
  }

  auto controller = std::make_shared<ma>();
  ma& a = *controller;
  a.StartZoom = 15;
  a.LoadOffline = true;
  a.tileDensity = 1.6f;
  a.MaxSimultaneousDownloads = 8;
  a.slices = 60;
  a.WorldBounds = box(maRegion::worldBounds);
  for (const plat::NamedGeoBox& t : maRegion::towns) {
    maRecords::towns town;
    town.name = t.name;
    town.box = box(t.box);
    town.wh = {town.box.w - town.box.y, town.box.x - town.box.z};
    a.Towns.push_back(town);
  }
  // Per marker range 1 to 7: the rounded zoom below which such markers are hidden.
  a.zoomIportance = {0, 0, 10, 12, 13, 14, 15, 16};
  a.icongroup = {icons("icons_ui.xml"), icons("icons_turns.xml"), icons("icons_weather.xml")};
  a.mySkin1 = skin("mySkin1.xml");
  a.mySkin2 = skin("mySkin2.xml");
  const int water = plat::layers::nameToLayer("Water"), markers = plat::layers::nameToLayer("TransparentFX"),
            nav = plat::layers::nameToLayer("nav");
  a.HitMaskTiles = static_cast<int>(plat::layers::maskOf(water));
  a.HitMaskMarkers = static_cast<int>(plat::layers::maskOf(markers));
  a.mask1 = static_cast<int>(plat::kAllLayers & ~plat::layers::maskOf(plat::layers::kHide) &
                             ~plat::layers::maskOf(nav));
  a.mask2 = static_cast<int>(plat::layers::maskOf(plat::layers::kDefault));
  a.mask3 = static_cast<int>(plat::layers::maskOf(nav));
  a.items2 = {"Offline", "OpenTopoMap", "Humanitarian", "OpenStreetMap FR", "Sputnik"};
  a.book = {"Κράτηση", "Booking", "Бронирование", "Réservation"};
  a.mapMaterial = mapMaterial;
  a.ma1 = plat::Shader::find("Unlit/Texture");
  a.ma2 = plat::Shader::find("Unlit/Inverted");
  a.LocationArrow = locationArrow->handle();
  a.LocationTexture = disc(plat::Color::rgba8(47, 120, 196), plat::Color::white(), 48);
  a.gyro = gyro->handle();
  a.copyright = copyright->handle();
  a.SlRoot = slRoot->handle();
  a.slr = slr->handle();
  a.markerObj = markerObj->handle();
  a.markerObj2 = markerObj2->handle();
  a.custom = disc(plat::Color::rgba8(220, 60, 40), plat::Color::white());
  a.line = line->handle();
  a.HighlightMaterial = plat::makeAsset<plat::Material>(plat::Shader::find("Marker"));
  a.HighlightMaterial->setColor(plat::Color::rgba8(255, 220, 90));
  cam->cullingMask = static_cast<plat::LayerMask>(a.mask1);
  cam2->cullingMask = static_cast<plat::LayerMask>(a.mask1);
  // Attaching runs the controller's creation step, before the map exists.
  plat::SceneObject::create("ma")->attachComponent(controller);
}

}  // namespace mainscene
