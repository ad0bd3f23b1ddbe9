// ctest-label: markers
// ctest-fixtures: sample-package
// The main scene built in this process over the installed sample guide: after its
// creation and start steps and the first frames, the markers shown are exactly the
// guide points inside the live tiles' box that the filters and the zoom let through;
// the location marker is the arrow with a compass and the textured tile without, and
// the arrow on the screen points along the compass heading, the gyroscope's or the
// travel bearing, and rests when the device does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "main_scene_fixture.h"
#include "platform/device/device.h"
#include "platform/device/location.h"
#include "platform/gui/install.h"
#include "platform/render/camera.h"
#include "platform/render/frame.h"
#include "platform/render/layers.h"
#include "state/lang.h"
#include "state/mr_fields.h"

namespace {

using mainscenetest::MainScene;

TEST_F(MainScene, TheShownMarkersAreTheGuidePointsInViewThatTheFiltersLetThrough) {
  ma& a = open(true);
  Tilvar::Map* map = a.map.get();
  ASSERT_NE(map, nullptr);
  ASSERT_FALSE(Tilvar::TL::tiles.empty());
  EXPECT_FLOAT_EQ(map->currentZoom, 15);
  // The view box of the live tiles holds the region's centre.
  EXPECT_LT(ma::bwo.y, 18.39506f);
  EXPECT_GT(ma::bwo.w, 18.39506f);
  EXPECT_LT(ma::bwo.z, 35.6327134f);
  EXPECT_GT(ma::bwo.x, 35.6327134f);

  auto shown = [](const Tilvar::Marker* m) {
    return std::any_of(ma::lm.begin(), ma::lm.end(), [&](const auto& h) { return h.get() == m; });
  };
  int expected = 0;
  for (const auto& [uid, index] : ma::Mhash) {
    const Tilvar::Marker* m = map->markers[static_cast<size_t>(index)].get();
    ASSERT_NE(m, nullptr);
    const float lon = static_cast<float>(m->WGS84()[0]), lat = static_cast<float>(m->WGS84()[1]);
    // Points on the box's edges are left out: the bands' edge rules decide them.
    const float margin = 1e-4f;
    const bool inside = lon > ma::bwo.y + margin && lon < ma::bwo.w - margin && lat > ma::bwo.z + margin &&
                        lat < ma::bwo.x - margin;
    const bool outside = lon < ma::bwo.y - 0.2f || lon > ma::bwo.w + 0.2f || lat < ma::bwo.z - margin ||
                         lat > ma::bwo.x + margin;
    const int t = intro::mhash1.count(m->type) ? intro::mhash1[m->type] : -1;
    const bool filtered = t < 0 || !intro::mo[static_cast<size_t>(t)].filter || m->cutoff;
    const bool lowRange = m->range >= 1 && m->range <= 7 && ma::rzoom < a.zoomIportance[m->range];
    if (inside && !filtered && !lowRange) {
      ++expected;
      EXPECT_TRUE(shown(m)) << m->sceneObject().name() << " at " << lon << ", " << lat;
      EXPECT_TRUE(m->sceneObject().activeInHierarchy()) << m->sceneObject().name();
    }
    if (outside || filtered || lowRange) {
      EXPECT_FALSE(shown(m)) << m->sceneObject().name() << " at " << lon << ", " << lat;
      EXPECT_FALSE(m->sceneObject().activeInHierarchy()) << m->sceneObject().name();
    }
  }
  EXPECT_GT(expected, 0);
  for (const auto& h : ma::lm) EXPECT_TRUE(h && h->on);
}

TEST_F(MainScene, TheCreationAndStartStepsSetUpTheMapItsLayerTheBandsAndTheFilterLevels) {
  ma& a = open(true);
  Tilvar::Map* map = a.map.get();
  ASSERT_NE(map, nullptr);
  // Creation: the tiles' layer, screen density, zoom limits, bands, texts.
  EXPECT_EQ(ma::msk, plat::layers::nameToLayer("Water"));
  EXPECT_NE(ma::msk, plat::layers::nameToLayer("TransparentFX"));
  EXPECT_GT(a.dpc, 0);
  EXPECT_FLOAT_EQ(a.smdy, 0.3f * a.dpc);
  EXPECT_FLOAT_EQ(ma::minz, 7);
  EXPECT_FLOAT_EQ(ma::maxz, 18.79f);
  EXPECT_EQ(a.cmb, lang::COMBINE);
  ASSERT_EQ(ma::gr.size(), 60u);
  for (size_t i = 0; i < ma::gr.size(); ++i) {
    ASSERT_TRUE(ma::gr[i].slo);
    EXPECT_EQ(ma::gr[i].slo->name(), "s" + std::to_string(i));
    EXPECT_EQ(ma::gr[i].slo->transform().parent(), &a.SlRoot->transform());
  }
  EXPECT_FLOAT_EQ(ma::gr[0].slice.x, static_cast<float>(maRegion::worldBounds.west));
  EXPECT_NEAR(ma::gr[59].slice.y, maRegion::worldBounds.east, 1e-4);
  // Start: the scene's values copied, the band root under the map, the map's limits.
  EXPECT_EQ(ma::_slices, 60);
  EXPECT_EQ(ma::_slroot, a.SlRoot);
  EXPECT_EQ(ma::_towns.size(), maRegion::towns.size());
  EXPECT_EQ(a.SlRoot->transform().parent(), &map->transform());
  EXPECT_FALSE(a.line->activeSelf());
  ASSERT_TRUE(ma::lr);
  EXPECT_EQ(ma::lr->material()->renderQueue(), 2199);
  EXPECT_EQ(a.selectedItem2, "Offline");
  EXPECT_EQ(a.prevSel2, "Offline");
  // The start step switches the location on; the frame step's status check keeps it
  // only while the location service runs.
  EXPECT_EQ(map->UseLocation(), plat::Location::status() == plat::LocationStatus::Running);
  EXPECT_TRUE(map->InputsEnabled);
  EXPECT_TRUE(map->ShowGUIControls);
  EXPECT_FALSE(map->cameraFollowsOrientation);
  EXPECT_FLOAT_EQ(map->MinZoom(), 7);
  EXPECT_FLOAT_EQ(map->MaxZoom(), 18.79f);
  // One layer: the online-capable slippy-map layer over the tile server setting.
  ASSERT_EQ(ma::layers.size(), 1u);
  ASSERT_TRUE(a.osmLayer);
  EXPECT_EQ(ma::layers[0].get(), a.osmLayer.get());
  EXPECT_EQ(a.osmLayer->sceneObject().name(), "OSM");
  EXPECT_EQ(a.osmLayer->BaseURL(), maTileServers::tileServer);
  EXPECT_FLOAT_EQ(a.osmLayer->MinZoom(), 7);
  EXPECT_FLOAT_EQ(a.osmLayer->MaxZoom(), 18.79f);
  // The screen scale of a portrait phone with nothing stored.
  EXPECT_FLOAT_EQ(ma::SScale, a.tileDensity * ma::screenProportion);
  EXPECT_FLOAT_EQ(map->screenScale, ma::SScale);
  // Filter levels: the groups with types are counted, their levels copied.
  ASSERT_FALSE(intro::ls.empty());
  int withTypes = 0;
  std::vector<int> levels;
  for (const auto& g : intro::ls) {
    withTypes += g.hasct ? 1 : 0;
    levels.push_back(g.filc);
  }
  EXPECT_EQ(a.filco, withTypes);
  EXPECT_EQ(a.lsx, levels);
}

TEST_F(MainScene, TheLocationMarkerIsTheArrowWithACompassAndATileWithout) {
  for (bool compass : {true, false}) {
    intro::hasCompass = compass;
    ma& a = open();
    Tilvar::LM* lm = a.map->locationMarker.get();
    ASSERT_NE(lm, nullptr) << compass;
    plat::SceneObject* shape = lm->transform().childCount() ? &lm->transform().children()[0]->sceneObject() : nullptr;
    ASSERT_NE(shape, nullptr) << compass;
    EXPECT_EQ(shape == a.LocationArrow.get(), compass);
    const auto* r = shape->getComponent<plat::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterial()->renderQueue(), 4000) << compass;
    if (!compass) EXPECT_EQ(r->sharedMaterial()->mainTexture(), a.LocationTexture);
    // The arrow is drawn only as the marker's shape: without a compass nothing takes
    // it, and it must not stay in the scene at its origin.
    ASSERT_TRUE(a.LocationArrow);
    EXPECT_EQ(a.LocationArrow->activeInHierarchy(), compass && lm->sceneObject().activeInHierarchy()) << compass;
  }
}

// Where the arrow drawn at the location marker points on the last frame: degrees
// clockwise from the top of the screen (north while the map is not turned), from the
// middle of the arrow's pixels to the one farthest from it (the tip of the
// triangle). NaN when no arrow pixels are found near the marker.
float arrowOnScreen(ma& a) {
  const plat::render::Surface& f = plat::render::frameSurface();
  Tilvar::LM* lm = a.map->locationMarker.get();
  plat::Camera* cam = plat::Camera::main();
  if (!lm || !cam || f.width() == 0) return NAN;
  const plat::Vector3 at = cam->worldToScreenPoint(lm->transform().position());
  const int cx = static_cast<int>(at.x), cy = f.height() - 1 - static_cast<int>(at.y);
  std::vector<std::pair<int, int>> px;
  for (int y = std::max(0, cy - 100); y < std::min(f.height(), cy + 100); ++y)
    for (int x = std::max(0, cx - 100); x < std::min(f.width(), cx + 100); ++x) {
      const plat::render::Pixel p = f.at(x, y);
      const int r = static_cast<int>(p & 0xff), g = static_cast<int>(p >> 8 & 0xff), b = static_cast<int>(p >> 16 & 0xff);
      if (std::abs(r - 47) < 14 && std::abs(g - 120) < 14 && std::abs(b - 196) < 14) px.emplace_back(x, y);
    }
  if (px.size() < 20) return NAN;
  double mx = 0, my = 0;
  for (const auto& [x, y] : px) mx += x, my += y;
  mx /= static_cast<double>(px.size());
  my /= static_cast<double>(px.size());
  double best = -1, tx = 0, ty = 0;
  for (const auto& [x, y] : px)
    if (const double d = std::hypot(x - mx, y - my); d > best) best = d, tx = x, ty = y;
  const double deg = std::atan2(tx - mx, my - ty) * 180 / M_PI;  // rows run down the screen
  return static_cast<float>(deg < 0 ? deg + 360 : deg);
}

float angleApart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

TEST_F(MainScene, TheArrowPointsAlongTheHeadingAndRestsWhenTheDeviceDoes) {
  std::string error;
  ASSERT_TRUE(plat::installRenderAndGui(&error)) << error;
  plat::installDeviceFrameHook();
  const struct {
    const char* name;
    bool gyroscope;
    float heading;  // the device's, degrees clockwise from north
    float travel;   // a route's travel bearing, or -1 for none
    float points;   // where the arrow should point
  } cases[] = {{"compass north", false, 0, -1, 0},        {"compass east", false, 90, -1, 90},
               {"compass south-west", false, 225, -1, 225}, {"gyroscope east", true, 90, -1, 90},
               {"gyroscope north-west", true, 315, -1, 315}, {"travelling south-east", false, 0, 135, 135}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Location::reset();
    plat::Gyroscope::setSupported(c.gyroscope);
    plat::Compass::setEnabled(!c.gyroscope);
    intro::hasGyro = c.gyroscope;
    intro::hasCompass = !c.gyroscope;
    plat::Location::setEnabledByUser(true);
    plat::Location::setStartDelay(0);
    plat::Location::setProvider(std::make_shared<plat::FixedPositionProvider>(35.62, 18.40, c.heading));
    ma& a = open(true);
    // The fix in the middle of the map, out at sea north of the town's markers, and
    // time for the service, the marker and the arrow's smoothing.
    const double lat = a.map->CenterWGS84()[1] + 0.03, lon = a.map->CenterWGS84()[0];
    a.map->CenterWGS84({lon, lat});
    plat::Location::setProvider(std::make_shared<plat::FixedPositionProvider>(lat, lon, c.heading));
    if (c.travel >= 0) {
      ma::routeActive = true;
      mr::travSpeed = 10;
      a.bearing = c.travel;
    }
    for (int i = 0; i < 150; ++i) plat::FrameLoop::step();
    ASSERT_TRUE(ma::gpsON);
    ASSERT_TRUE(a.LocationArrow && a.LocationArrow->activeInHierarchy());
    const float shown = arrowOnScreen(a);
    ASSERT_FALSE(std::isnan(shown)) << "no arrow near the location marker";
    EXPECT_LT(angleApart(shown, c.points), 12) << "the arrow points at " << shown << " degrees";
    // A device lying still: the arrow keeps its angle, frame after frame.
    float angles[5];
    for (float& y : angles) {
      for (int i = 0; i < 30; ++i) plat::FrameLoop::step();
      y = ma::heading;
    }
    for (float y : angles) EXPECT_LT(angleApart(y, angles[0]), 0.5f) << "the arrow turns on its own";
    ma::routeActive = false;
    mr::travSpeed = 0;
  }
  plat::Gyroscope::setSupported(false);
  plat::Location::reset();
}

TEST_F(MainScene, PauseAndQuitSaveTheViewAndQuitClosesThePackageAndStopsTheLocation) {
  ma& a = open();
  EXPECT_EQ(a.views.size(), 1u) << "the first frame records the opening view";
  a.map->CenterWGS84({18.40, 35.62});
  a.map->currentZoom = 13.456f;
  intro::id = 7;
  a.onPause(true);
  plat::Prefs::open(plat::Prefs::path());  // as the next start reads it
  EXPECT_FLOAT_EQ(plat::Prefs::getFloat("zoom"), 13.46f);
  EXPECT_FLOAT_EQ(plat::Prefs::getFloat("globalPosX"), 18.40f);
  EXPECT_EQ(intro::id, -1);

  // Quit rewrites the tile-cache log: one cached picture listed before it.
  introDataFiles::wmsPath = run_.data() + "/_wmsCache/";
  std::filesystem::create_directories(introDataFiles::wmsPath);
  const std::string log = introDataFiles::wmsPath + "log";
  std::filesystem::remove(log);
  introTileCache::wmsFile = {"15.18000.12000"};
  introTileCache::wmsSize = {1234};
  a.map->CenterWGS84({18.39, 35.63});
  plat::Location::setEnabledByUser(true);
  plat::Location::start(2, 1);
  ASSERT_NE(plat::Location::status(), plat::LocationStatus::Stopped);
  a.onQuit();
  introTileCache::wmsFile.clear();
  introTileCache::wmsSize.clear();
  Tilvar::wmsCache::checkWMS();
  EXPECT_EQ(introTileCache::wmsFile, std::vector<std::string>{"15.18000.12000"}) << "the log written at quit";
  introDataFiles::wmsPath.clear();
  EXPECT_EQ(io::fst, nullptr);
  EXPECT_FALSE(a.map);
  EXPECT_EQ(plat::Location::status(), plat::LocationStatus::Stopped);
  plat::Prefs::open(plat::Prefs::path());
  EXPECT_FLOAT_EQ(plat::Prefs::getFloat("globalPosX"), 18.39f);
}

}  // namespace
