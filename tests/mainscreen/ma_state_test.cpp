// ctest-label: map
// The main controller's state: initial values of the class-wide and instance
// fields, the records, and class-wide references that read as absent once their
// object is gone.
#include "mainscreen/ma.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_loop.h"
#include "platform/engine/world.h"
#include "support/map_rig.h"
#include "tilemap/marker.h"

TEST(MainControllerState, ClassWideInitialValues) {
  EXPECT_EQ(ma::minz, ma::minOfflineZoom);
  EXPECT_EQ(ma::maxz, ma::maxOfflineZoom);
  EXPECT_FLOAT_EQ(ma::minOfflineZoom, 7);
  EXPECT_FLOAT_EQ(ma::maxOfflineZoom, 18.79f);
  EXPECT_FLOAT_EQ(ma::markerScale, 0.12f);
  EXPECT_FLOAT_EQ(ma::bt_spc, 10);
  EXPECT_TRUE(ma::rememberLastLocation);
  EXPECT_EQ(ma::tranquilCounter, 40);
  EXPECT_EQ(ma::b1, "<b>");
  EXPECT_EQ(ma::b2, "</b>");
  EXPECT_EQ(ma::hftV, plat::Vector3::zero());
  EXPECT_EQ(ma::bwo, plat::Vector4{});
  EXPECT_EQ(ma::mark2.size(), 6u);
  EXPECT_TRUE(ma::Mhash.empty() && ma::rou.empty() && ma::mark.empty() && ma::mrk.empty() && ma::colist.empty());
  const bool flags[] = {ma::wifi, ma::mapON, ma::genuineMap, ma::ispoi, ma::internet, ma::camMode,
                        ma::justPressed, ma::multidropOn, ma::isguide, ma::enableToolTip,
                        ma::screenFullscreen, ma::startRoading, ma::startPathing, ma::useNativeAd, ma::isWMS};
  for (bool f : flags) EXPECT_FALSE(f);
  const int counters[] = {ma::menuLevel, ma::listState, ma::toastCounter, ma::tranquilCounter2, ma::justZoomed,
                          ma::navSegment, ma::navRoute, ma::interstitialCounter, ma::con, ma::fc};
  for (int c : counters) EXPECT_EQ(c, 0);
  EXPECT_EQ(ma::bannerOffset, 0);
  const ma::c& se = ma::se;
  EXPECT_FALSE(se.showWindow || se.showOptionsWindow || se.showFilterWindow || se.showSearchWindow ||
               se.showActionsWindow || se.showHelpWindow || se.showMyTripWindow || se.showFavWindow ||
               se.showNearMeWindow || se.showCommentsWindow || se.showCustomWindow);
}

TEST(MainControllerState, InstanceInitialValuesAndSceneDefaults) {
  plat::FrameLoop::resetForTest();
  ma* m = plat::SceneObject::create("ma")->addComponent<ma>();
  EXPECT_TRUE(m->views.empty());
  EXPECT_TRUE(m->page.empty() && m->coms.empty());
  EXPECT_EQ(m->gc, "12345.97 km");
  EXPECT_EQ(m->km, " km");
  EXPECT_EQ(m->wref.size(), 18u);
  EXPECT_EQ(m->wref[0], "01d");
  EXPECT_EQ(m->wref[17], "50n");
  EXPECT_EQ(m->messageID, -1);
  EXPECT_EQ(m->tcov, 1);
  EXPECT_EQ(m->icov, 1);
  EXPECT_TRUE(m->useBanner);
  EXPECT_EQ(m->interstitialThreshold, 5);
  EXPECT_EQ(m->comTime, 30);
  EXPECT_EQ(m->comDist, 30);
  EXPECT_EQ(m->perspectiveAngle, 30);
  EXPECT_FLOAT_EQ(m->animationDuration, 0.5f);
  EXPECT_EQ(m->selectedItem2, "Offline");
  EXPECT_TRUE(m->disMap);
  EXPECT_EQ(m->MaxSimultaneousDownloads, 8);
  EXPECT_FLOAT_EQ(m->tileDensity, 1.6f);
  EXPECT_EQ(m->slices, 60);
  EXPECT_EQ(m->nvrg.size(), 3u);
  EXPECT_EQ(m->mLang.size(), 4u);
}

TEST(MainControllerState, RecordsAndReferencesToSceneObjects) {
  plat::FrameLoop::resetForTest();
  ma::towns t{"Town", {43.75f, 7.40f, 43.72f, 7.44f}, {}};
  t.wh = {t.box.w - t.box.y, t.box.x - t.box.z};
  EXPECT_NEAR(t.wh.x, 0.04f, 1e-6);
  ma::Views v{43.7f, 7.4f, 14};
  EXPECT_EQ(v.zoom, 14);

  plat::SceneObject* o = plat::SceneObject::create("point");
  ma::mak = plat::handleOf(o->addComponent<Tilvar::Marker>());
  ma::lm.push_back(ma::mak);
  EXPECT_TRUE(ma::mak);
  plat::World::destroyImmediate(o);
  EXPECT_FALSE(ma::mak);
  EXPECT_FALSE(ma::lm.back());
  ma::lm.clear();
}

TEST(MainControllerState, SetActiveRecursivelyReachesEveryDescendant) {
  plat::FrameLoop::resetForTest();
  plat::SceneObject* root = plat::SceneObject::create("root");
  plat::SceneObject* a = plat::SceneObject::create("a", &root->transform());
  plat::SceneObject* b = plat::SceneObject::create("b", &a->transform());
  ma::SetActiveRecursively(root, false);
  EXPECT_FALSE(root->activeSelf() || a->activeSelf() || b->activeSelf());
  ma::SetActiveRecursively(root, true);
  EXPECT_TRUE(root->activeSelf() && a->activeSelf() && b->activeSelf());
  ma::SetActiveRecursively(nullptr, true);
}

// The controller's creation step installs its offline zoom cap as the map's zoom
// rule; the map then holds the zoom at maxz - 2.1 outside every town box while
// offline.
TEST(MainControllerState, OfflineZoomCapOutsideTownBoxes) {
  maprig::Rig rig;
  rig.map->currentZoom = 17.2f;
  ma::loadOffline = true;
  rig.map->Zoom(0);  // no controller yet: no cap
  EXPECT_FLOAT_EQ(rig.map->currentZoom, 17.2f);
  plat::SceneObject::create("ma")->addComponent<ma>();
  ma::_towns = {{"T", {43.75f, 7.40f, 43.72f, 7.44f}, {}}};
  struct Case {
    bool offline;
    double lon, lat;
    float expect;
  };
  const Case cases[] = {
      {true, 7.50, 43.80, 18.79f - 2.1f},  // outside every box: capped
      {true, 7.40, 43.73, 17.2f},          // on the box's west edge: inclusive
      {true, 7.42, 43.73, 17.2f},          // inside
      {false, 7.50, 43.80, 17.2f},         // online: never capped
  };
  for (const auto& c : cases) {
    ma::loadOffline = c.offline;
    rig.map->CenterWGS84({c.lon, c.lat});
    rig.map->currentZoom = 17.2f;
    rig.map->Zoom(0);
    EXPECT_FLOAT_EQ(rig.map->currentZoom, c.expect) << c.lon << "," << c.lat;
  }
  ma::_towns.clear();
  ma::loadOffline = false;
}
