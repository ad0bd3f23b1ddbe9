// ctest-label: tiles
// ctest-fixtures: sample-package
// Headless runs of the map over the sample island on a 720 x 1280 portrait screen,
// with its real tiles: from the offline package ("map.bin") at zooms 9, 12 and 15,
// and from the local server's online base-map paths; each with markers on top, then
// a scripted one-finger drag and a two-finger spread that move the map as a finger
// would. The frames are written as PNG files to the build folder
// (tile_scene_offline_z9.png, ..., tile_scene_online_pinch.png).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/render/frame.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "support/local_server.h"
#include "support/frame_png.h"
#include "support/map_rig.h"
#include "support/scratch_dir.h"
#include "support/test_images.h"
#include "support/tile_package_reader.h"
#include "tilemap/io.h"
#include "tilemap/map_input.h"
#include "state/ma_map_fields.h"
#include "state/ma_page_fields.h"
#include "state/startup_state.h"
#include "state/data_folder.h"

using maprig::Rig;
using plat::Input;
using plat::Vector2;
using Tilvar::Input::MapInput;
using Tilvar::TL;

namespace {

const std::string kPackage = std::string(TARVOLEN_BINARY_DIR) + "/sample-package";
// A camera background no picture shows: any pixel of it is a gap between tiles.
const plat::Color kBackground{1, 0, 1, 1};
// The placeholder picture: a flat colour of its own.
constexpr uint8_t kPlaceholderRed = 11;
const plat::Color kMarkerColour = plat::Color::rgba8(250, 30, 200);

// The island's centre from the package's region file ("centre=lat,lon").
bool islandCentre(double& lat, double& lon) {
  std::ifstream in(kPackage + "/region.txt");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("centre=", 0) == 0) return std::sscanf(line.c_str() + 7, "%lf,%lf", &lat, &lon) == 2;
  return false;
}

// A round marker picture of one colour.
plat::Handle<plat::Texture2D> dot(plat::Color fill) {
  auto t = plat::makeAsset<plat::Texture2D>(32, 32, plat::Color::clear());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 15.0f * 15.0f) t->setPixel(x, y, fill);
  t->markChanged();
  return t;
}

class TileScene : public ::testing::Test {
 protected:
  std::unique_ptr<Rig> rig;
  std::vector<Tilvar::Marker*> markers;
  double lat = 0, lon = 0;
  std::string package;  // the bytes of map.bin
  std::vector<tvtest::PackageTile> index;

  void SetUp() override {
    ASSERT_TRUE(islandCentre(lat, lon)) << "no sample package at " << kPackage;
    package = tvtest::ScratchDir::read(kPackage + "/data/map.bin");
    std::string why;
    ASSERT_TRUE(tvtest::readPackage(package, index, why)) << why;
    maMapMode::maxSimultaneousDownloads = 8;
    maMapMode::msk = plat::layers::kWater;
    maMapMode::Tmask = static_cast<int>(plat::layers::maskOf(plat::layers::kWater));
    maMapMode::Mmask = static_cast<int>(plat::layers::maskOf(plat::layers::kTransparentFX));
    maWindowState::se = {};
    introStartState::pool.assign(Tilvar::kTilePoolSize, {});
    const std::string placeholder = tvtest::solidPng(16, 16, kPlaceholderRed);
    io::bb.assign(placeholder.begin(), placeholder.end());
    datafolder::set(kPackage + "/data");
    io::loadMap("map.bin");
  }
  void TearDown() override {
    maMarkerCollections::lm.clear();
    rig.reset();
    io::close();
    introStartState::pool.clear();
  }

  // The map at `zoom` over the island centre on the portrait screen, its tiles from
  // the package (no base URL) or from the base URL, with markers around the centre.
  void open(float zoom, const std::string& baseURL) {
    maprig::Options o;
    o.zoom = zoom;
    o.lon = lon;
    o.lat = lat;
    o.fieldOfView = 60;
    o.aspect = 0;
    o.screenScale = 1.6f * 1280.0f / 720.0f;
    rig.reset();  // a rig clears the scene both when it is made and when it goes
    rig = std::make_unique<Rig>(o);
    rig->cam->backgroundColor = kBackground;
    rig->map->inputDelegate = &MapInput::BasicTouchAndKeyboard;
    rig->map->InputsEnabled = true;
    maZoomState::hft = 0.06f * rig->map->RoundedHalfMapScale();  // markers of 6 % of a tile
    maZoomState::hftV = {maZoomState::hft, maZoomState::hft, maZoomState::hft};
    // The source switch the main screen makes: every tile and download dropped.
    mh::cleanTiles();
    maMapMode::loadOffline = baseURL.empty();
    if (!baseURL.empty()) (void)rig->layer->BaseURL(baseURL);
    addMarkers();
    rig->map->IsDirty(true);
    ASSERT_TRUE(settle());
  }

  void addMarkers() {
    plat::SceneObject* band = plat::SceneObject::create("s0", &rig->map->transform());
    auto* quad = TL::tileTemplate->sceneObject().getComponent<plat::MeshFilter>();
    const double step = 0.3 * rig->map->RoundedHalfMapScale() / rig->map->RoundedScaleMultiplier() / 111320.0;
    for (int i = 0; i < 5; ++i) {
      plat::SceneObject* go = plat::SceneObject::create("m", &band->transform());
      go->setLayer(plat::layers::kTransparentFX);
      go->addComponent<plat::MeshFilter>()->setSharedMesh(quad->sharedMesh());
      auto mat = plat::makeAsset<plat::Material>(plat::Shader::find("Marker"));
      mat->setMainTexture(dot(kMarkerColour));
      mat->setRenderQueue(2500 + i);
      go->addComponent<plat::MeshRenderer>()->setSharedMaterial(mat);
      go->transform().setPosition({0, 0.001f, 0});
      const double dx = (i % 2 ? 1 : -1) * step * (i / 2), dy = (i % 3 - 1) * step;
      markers.push_back(rig->map->CreateMarker<Tilvar::Marker>("p" + std::to_string(i), {lon + dx, lat + dy}, go));
      maMarkerCollections::lm.push_back(plat::handleOf(markers.back()));
    }
  }

  // One frame, then the map's input pass (the GUI layer runs it once per pointer event).
  void frame() {
    Rig::frame();
    rig->map->GuiPass(true);
  }

  // Frames until every request has ended and every live tile shows its picture.
  bool settle(double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      frame();
      bool shown = true;
      for (const auto& [a, h] : TL::tiles) shown = shown && h && h->renderer()->enabled();
      if (TDL_idle() && (shown || !maMapMode::loadOffline)) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  static bool TDL_idle() { return Tilvar::TDL::tilesToLoad.empty() && Tilvar::TDL::tilesLoading.empty(); }

  plat::render::Surface& draw(const std::string& name) { return tvtest::drawFramePng(name); }

  Vector2 screenOf(const Tilvar::Marker* m) const {
    const plat::Vector3 p = rig->cam->worldToScreenPoint(m->transform().position());
    return {p.x, p.y};
  }
  plat::render::Pixel pixelAt(const plat::render::Surface& s, Vector2 p) const {
    return s.at(static_cast<int>(p.x), s.height() - 1 - static_cast<int>(p.y));
  }

  // The package entry of a tile, or nullptr.
  const tvtest::PackageTile* inPackage(const Tilvar::Tile& t) const {
    for (const tvtest::PackageTile& e : index)
      if (e.z == t.iZoom && e.x == t.iX && e.y == t.iY) return &e;
    return nullptr;
  }

  // The frame has no gap, every live tile shows the package's picture where the
  // package has the tile (the placeholder elsewhere), and the markers lie on top.
  void checkFrame(const std::string& png, bool online) {
    plat::render::Surface& s = draw(png);
    ASSERT_EQ(s.width(), 720);
    EXPECT_EQ(tvtest::countPixels(s, plat::render::toPixel(kBackground)), 0) << png << ": gaps between tiles";
    int real = 0;
    for (const auto& [a, h] : TL::tiles) {
      Tilvar::Tile* t = h.get();
      ASSERT_TRUE(t && t->renderer()->enabled()) << a;
      const plat::Texture2D* tex = t->material->mainTexture().get();
      ASSERT_TRUE(tex) << a;
      const tvtest::PackageTile* e = inPackage(*t);
      if (!e) {
        EXPECT_FALSE(online) << a << " shown although the server has no such tile";
        EXPECT_EQ(originMark(*tex), 2) << a;
        EXPECT_EQ(tex->pixels()[0], kPlaceholderRed) << a;
        continue;
      }
      ++real;
      EXPECT_EQ(originMark(*tex), online ? 0 : 1) << a;
      plat::codec::Image img;
      ASSERT_TRUE(tvtest::decodeTile(package, *e, img)) << a;
      EXPECT_EQ(tex->pixels(), img.rgba) << a << ": not the package's picture";
    }
    EXPECT_GT(real, 0) << png;
    for (const Tilvar::Marker* m : markers) {
      const Vector2 p = screenOf(m);
      if (p.x < 0 || p.y < 0 || p.x >= 720 || p.y >= 1280) continue;
      EXPECT_EQ(pixelAt(s, p), plat::render::toPixel(kMarkerColour)) << png << " " << m->sceneObject().name();
    }
  }

  // A one-finger drag by `by` pixels in 20 steps: the markers follow the finger.
  void dragBy(Vector2 from, Vector2 by) {
    const Vector2 m0 = screenOf(markers[0]);
    Input::injectFingerDown(0, from);
    frame();
    for (int i = 1; i <= 20; ++i) {
      Input::injectFingerMove(0, from + by * (static_cast<float>(i) / 20));
      frame();
    }
    Input::injectFingerUp(0, from + by);
    frame();
    ASSERT_TRUE(settle());
    const Vector2 m1 = screenOf(markers[0]);
    EXPECT_NEAR(m1.x - m0.x, by.x, 1.5);
    EXPECT_NEAR(m1.y - m0.y, by.y, 1.5);
  }

  // Two fingers spread apart about the screen's centre, then lifted: the map zooms in
  // by the frame time times the growth of their spread, and its tiles follow. (A
  // gesture shorter than 0.5 s would end in a tap.)
  void spread(float from, float to, int steps) {
    const float z0 = rig->map->CurrentZoom();
    const Vector2 c{360, 640};
    Input::injectFingerDown(0, c - Vector2{from, 0});
    Input::injectFingerDown(1, c + Vector2{from, 0});
    frame();
    float expected = z0;
    for (int i = 1; i <= steps; ++i) {
      const float r = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
      Input::injectFingerMove(0, c - Vector2{r, 0});
      Input::injectFingerMove(1, c + Vector2{r, 0});
      frame();
      expected += (to - from) / static_cast<float>(steps) * 2 / 10 / 30;  // the spread's growth x frame time
    }
    EXPECT_NEAR(rig->map->CurrentZoom(), expected, 0.02f * static_cast<float>(steps));
    Input::injectFingerUp(1, c + Vector2{to, 0});
    frame();
    Input::injectFingerUp(0, c - Vector2{to, 0});
    frame();
    ASSERT_TRUE(settle());
    EXPECT_GT(rig->map->CurrentZoom(), z0);
    for (const auto& [a, h] : TL::tiles) EXPECT_EQ(h->iZoom, rig->map->RoundedZoom()) << a;
  }
};

}  // namespace

TEST_F(TileScene, OfflinePackageAtZooms9To15WithADragAndASpread) {
  for (float z : {9.0f, 12.0f, 15.0f}) {
    SCOPED_TRACE(z);
    markers.clear();
    maMarkerCollections::lm.clear();
    open(z, "");
    ASSERT_EQ(rig->map->RoundedZoom(), static_cast<int>(z));
    checkFrame("tile_scene_offline_z" + std::to_string(static_cast<int>(z)) + ".png", false);
  }
  dragBy({500, 400}, {-150, 260});
  checkFrame("tile_scene_offline_drag.png", false);
  spread(100, 250, 20);
  checkFrame("tile_scene_offline_pinch.png", false);
}

TEST_F(TileScene, OnlineBaseMapFromTheLocalServer) {
  tvtest::LocalServer server({"--root", kPackage});
  ASSERT_TRUE(server.ok()) << server.error();
  open(15, server.url("/topo/"));
  EXPECT_TRUE(maMapMode::wifi);
  checkFrame("tile_scene_online_z15.png", true);
  dragBy({300, 700}, {120, -200});
  checkFrame("tile_scene_online_drag.png", true);
  spread(80, 200, 24);
  checkFrame("tile_scene_online_pinch.png", true);
}
