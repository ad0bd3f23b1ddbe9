// ctest-label: map
// A headless scene of the map over the sample island at zoom 14 (a fixed centre
// inside it: 35.60 N, 18.40 E) on a 720 x 1280 portrait screen: tiles textured with a
// checker picture carrying their address, markers and the location marker, drawn by
// the engine's draw pass into PNG files (map_scene_north.png, map_scene_heading90.png
// in the build folder). North is up until the camera turns with a heading of 90.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/frame.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "support/frame_png.h"
#include "support/map_rig.h"
#include "state/ma_map_fields.h"

using maprig::Rig;

namespace {

constexpr double kLon = 18.40, kLat = 35.60;
// A background that no tile picture shows (not even blended), so that any pixel of
// it is a gap between tiles.
const plat::Color kBackground{1, 0, 1, 1};

plat::Handle<plat::Texture2D> disc(plat::Color fill) {
  auto t = plat::makeAsset<plat::Texture2D>(32, 32, plat::Color::clear());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = x - 15.5f, dy = y - 15.5f, r2 = dx * dx + dy * dy;
      if (r2 < 15.5f * 15.5f) t->setPixel(x, y, r2 > 12.0f * 12.0f ? plat::Color::white() : fill);
    }
  t->markChanged();
  return t;
}

// A flat marker object: the tile quad with an icon, on the markers' layer.
plat::SceneObject* markerObject(plat::Transform* parent, const plat::Handle<plat::Texture2D>& icon, int queue) {
  plat::SceneObject* go = plat::SceneObject::create("marker", parent);
  go->setLayer(plat::layers::nameToLayer("TransparentFX"));
  auto* quad = Tilvar::TL::tileTemplate->sceneObject().getComponent<plat::MeshFilter>();
  go->addComponent<plat::MeshFilter>()->setSharedMesh(quad->sharedMesh());
  auto mat = plat::makeAsset<plat::Material>(plat::Shader::find("Marker"));
  mat->setMainTexture(icon);
  mat->setRenderQueue(queue);
  go->addComponent<plat::MeshRenderer>()->setSharedMaterial(mat);
  go->transform().setPosition({0, 0.001f, 0});  // just above the tiles
  return go;
}

struct Scene {
  Rig rig;
  std::vector<Tilvar::Marker*> markers;
  Tilvar::LM* lm = nullptr;

  static maprig::Options options() {
    maprig::Options o;
    o.zoom = 14;
    o.lon = kLon;
    o.lat = kLat;
    o.fieldOfView = 60;
    o.aspect = 0;
    o.screenScale = 1.6f * 1280.0f / 720.0f;
    o.checkerTiles = true;
    return o;
  }

  Scene() : rig(options()) {
    Tilvar::Map* map = rig.map;
    rig.cam->backgroundColor = kBackground;
    maZoomState::hft = 0.12f;
    maZoomState::hftV = {maZoomState::hft, maZoomState::hft, maZoomState::hft};
    // Markers hang under a band object under the map, as the guide's points do.
    plat::SceneObject* band = plat::SceneObject::create("s0", &map->transform());
    const plat::Color colours[] = {plat::Color::rgba8(220, 40, 40), plat::Color::rgba8(40, 160, 60),
                                   plat::Color::rgba8(230, 140, 20)};
    for (int i = 0; i < 9; ++i) {
      const double lon = kLon + (i % 3 - 1) * 0.006, lat = kLat + (i / 3 - 1) * 0.005;
      markers.push_back(map->CreateMarker<Tilvar::Marker>(
          "p" + std::to_string(i), {lon, lat}, markerObject(&band->transform(), disc(colours[i % 3]), 2200 + i)));
    }
    // The flat location marker, made from a tile quad as the main scene does without a
    // compass: a copy of a fresh template showing the location picture.
    maprig::startLocation(std::make_shared<maprig::SetFix>(static_cast<float>(kLat - 0.001),
                                                            static_cast<float>(kLon + 0.001)));
    Rig::frame();  // the service runs
    map->useLocation = true;
    Tilvar::Tile* tt = Tilvar::Tile::CreateTileTemplate("TT");
    auto lmMat = plat::makeAsset<plat::Material>(plat::Shader::find("Marker"));
    lmMat->setMainTexture(disc(plat::Color::rgba8(30, 90, 230)));
    lmMat->setRenderQueue(4000);
    tt->renderer()->setSharedMaterial(lmMat);
    plat::SceneObject* flat = plat::SceneObject::copy(tt->sceneObject());
    plat::World::destroyImmediate(&tt->sceneObject());
    flat->setLayer(plat::layers::nameToLayer("TransparentFX"));
    flat->transform().setLocalScale({1, 1, 1});
    lm = map->SetLM<Tilvar::LM>(flat);
    map->IsDirty(true);
    Rig::frame();
    Rig::frame();
  }

  plat::render::Surface& draw(const std::string& name) { return tvtest::drawFramePng(name); }

  // The pixel under a world point (top-left origin).
  plat::render::Pixel pixelAt(const plat::render::Surface& s, plat::Vector3 world) const {
    const plat::Vector3 p = rig.cam->worldToScreenPoint(world);
    const int x = static_cast<int>(p.x), y = s.height() - 1 - static_cast<int>(p.y);
    return s.at(std::clamp(x, 0, s.width() - 1), std::clamp(y, 0, s.height() - 1));
  }
};

uint8_t red(plat::render::Pixel p) { return p & 0xff; }
uint8_t green(plat::render::Pixel p) { return (p >> 8) & 0xff; }
uint8_t blue(plat::render::Pixel p) { return (p >> 16) & 0xff; }

// The north-edge bar of every checker tile is dark red.
bool isNorthBar(plat::render::Pixel p) { return red(p) > 150 && green(p) < 60 && blue(p) < 60; }

void checkScene(Scene& sc, const char* file, plat::Vector2 northOnScreen) {
  plat::render::Surface& s = sc.draw(file);
  ASSERT_EQ(s.width(), 720);
  ASSERT_EQ(s.height(), 1280);
  // Tiles meet without gaps: no pixel shows the camera's background.
  EXPECT_EQ(tvtest::countPixels(s, plat::render::toPixel(kBackground)), 0);
  // The tile under the centre: its north bar lies towards the top of the screen
  // (north up), or wherever north is after the turn.
  const float e = sc.rig.map->RoundedHalfMapScale();
  Tilvar::Tile* centre = nullptr;
  for (const auto& [a, h] : Tilvar::TL::tiles) {
    const plat::Vector3 p = h->transform().position();
    if (std::fabs(p.x) <= e / 2 && std::fabs(p.z) <= e / 2) centre = h.get();
  }
  ASSERT_TRUE(centre);
  const plat::Vector3 mid = centre->transform().position();
  const plat::Vector3 barWorld = mid + plat::Vector3{0, 0, e / 2 - e * 5 / 256};
  EXPECT_TRUE(isNorthBar(sc.pixelAt(s, barWorld))) << std::hex << sc.pixelAt(s, barWorld);
  const plat::Vector3 a = sc.rig.cam->worldToScreenPoint(mid);
  const plat::Vector3 b = sc.rig.cam->worldToScreenPoint(barWorld);
  const plat::Vector2 d = plat::Vector2{b.x - a.x, b.y - a.y} / plat::Vector2{b.x - a.x, b.y - a.y}.magnitude();
  EXPECT_NEAR(d.x, northOnScreen.x, 1e-3);
  EXPECT_NEAR(d.y, northOnScreen.y, 1e-3);
  // Every marker and the location marker show their colours where they stand.
  for (Tilvar::Marker* m : sc.markers) {
    const plat::render::Pixel p = sc.pixelAt(s, m->transform().position());
    const auto want = plat::render::toPixel(
        m->sceneObject().getComponent<plat::MeshRenderer>()->sharedMaterial()->mainTexture()->getPixel(16, 16));
    EXPECT_EQ(p, want) << m->sceneObject().name();
  }
  ASSERT_TRUE(sc.rig.map->IsLMActive());
  EXPECT_EQ(sc.pixelAt(s, sc.lm->transform().position()), plat::render::toPixel(plat::Color::rgba8(30, 90, 230)));
}

}  // namespace

TEST(MapScene, NorthUpAndTurnedByAHeadingOf90) {
  Scene sc;
  EXPECT_EQ(sc.rig.map->RoundedZoom(), 14);
  checkScene(sc, "map_scene_north.png", {0, 1});

  sc.rig.map->CameraFollowsOrientation(true);
  maZoomState::heading = 270;  // the camera turns by heading - 180 = 90 degrees
  Rig::frame();
  // Facing east, north lies to the left of the screen.
  checkScene(sc, "map_scene_heading90.png", {-1, 0});
}
