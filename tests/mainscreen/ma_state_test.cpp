// ctest-label: map
// The main controller's state: initial values of the class-wide and instance
// fields, what the creation step copies, the town boxes as the offline zoom cap
// reads them, and class-wide references that read as absent once their object is
// gone.
#include "mainscreen/ma.h"

#include <gtest/gtest.h>

#include "platform/device/settings.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/world.h"
#include "support/map_rig.h"
#include "support/scratch_data_folder.h"
#include "tilemap/marker.h"

// The controller's disable step writes the offline view queue into the data folder.
const auto* const kDataFolder = tvtest::scratchDataFolder("mastate");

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
  for (const auto& bucket : ma::mark2) EXPECT_TRUE(bucket.empty());
  EXPECT_TRUE(ma::wth.empty());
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
  ma::maxSimultaneousDownloads = 0;
  maServiceAddresses::messages = "http://messages.example/tarvolen/messages.txt";  // as set-up hands it over
  ma* m = plat::SceneObject::create("ma")->addComponent<ma>();
  // The creation step copies the scene's parallel tile downloads for the queue.
  EXPECT_EQ(ma::maxSimultaneousDownloads, 8);
  EXPECT_TRUE(m->views.empty());
  EXPECT_TRUE(m->page.empty() && m->coms.empty());
  EXPECT_EQ(m->gc, "12345.97 km");
  EXPECT_EQ(m->km, " km");
  const std::vector<std::string> icons(m->wref.begin(), m->wref.end());
  EXPECT_EQ(icons, (std::vector<std::string>{"01d", "01n", "02d", "02n", "03d", "03n", "04d", "04n", "09d", "09n",
                                             "10d", "10n", "11d", "11n", "13d", "13n", "50d", "50n"}));
  EXPECT_EQ(m->messageID, -1);
  EXPECT_EQ(m->message, "http://messages.example/tarvolen/messages.txt");
  EXPECT_EQ(m->mBColor, plat::Color::clear());
  EXPECT_EQ(m->mFColor, plat::Color::clear());
  EXPECT_EQ(m->mLColor, plat::Color::clear());
  EXPECT_FALSE(m->mtex || m->mtexLoaded || m->hasImg || m->hasText || m->hinFired);
  EXPECT_TRUE(m->mww.isDone() && m->mtw.isDone() && m->www.isDone());  // no request yet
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
  for (float v : m->nvrg) EXPECT_EQ(v, 0);
  for (const auto& t : m->mLang) EXPECT_TRUE(t.empty());
}

TEST(MainControllerState, TheCreationStepCopiesTheScenesDownloadLimit) {
  // A scene that sets another value: the copy is made at creation, not before.
  plat::FrameLoop::resetForTest();
  ma::maxSimultaneousDownloads = 0;
  plat::SceneObject* o = plat::SceneObject::create("ma");
  o->setActive(false);
  ma* m = o->addComponent<ma>();
  m->MaxSimultaneousDownloads = 3;
  o->setActive(true);
  EXPECT_EQ(ma::maxSimultaneousDownloads, 3);
  // The download queue made after it takes the value.
  Tilvar::TDL::instance.reset();
  EXPECT_EQ(Tilvar::TDL::Instance()->MaxSimultaneousDownloads(), 3);
  maprig::resetMapState();
}

TEST(MainControllerState, TownBoxesBoundTheOfflineZoomCapOnEveryEdge) {
  maprig::Rig rig;
  ma::installMapHooks();  // what the controller's creation step does
  // Two towns; the second one's box is the one the centre falls in.
  ma::_towns = {{"A", {43.75f, 7.40f, 43.72f, 7.44f}, {}}, {"B", {43.80f, 7.50f, 43.78f, 7.52f}, {}}};
  ma::loadOffline = true;
  struct Case {
    const char* what;
    double lon, lat;
    bool capped;
  };
  const Case cases[] = {
      {"north edge of B", 7.51, 43.80, false}, {"south edge of B", 7.51, 43.78, false},
      {"east edge of B", 7.52, 43.79, false},  {"inside B", 7.51, 43.79, false},
      {"just north of B", 7.51, 43.801, true}, {"between the towns", 7.47, 43.76, true},
      {"just east of A", 7.441, 43.73, true},
  };
  for (const auto& c : cases) {
    rig.map->CenterWGS84({c.lon, c.lat});
    rig.map->currentZoom = 17.5f;
    rig.map->Zoom(0);
    EXPECT_FLOAT_EQ(rig.map->currentZoom, c.capped ? ma::maxz - 2.1f : 17.5f) << c.what;
  }
  ma::_towns.clear();
  ma::loadOffline = false;
  Tilvar::Map::zoomRule = nullptr;
}

TEST(MainControllerState, RecordsAndReferencesToSceneObjects) {
  plat::FrameLoop::resetForTest();
  plat::SceneObject* o = plat::SceneObject::create("point");
  ma::mak = plat::handleOf(o->addComponent<Tilvar::Marker>());
  ma::lm.push_back(ma::mak);
  EXPECT_TRUE(ma::mak);
  plat::World::destroyImmediate(o);
  EXPECT_FALSE(ma::mak);
  EXPECT_FALSE(ma::lm.back());
  ma::lm.clear();
}

TEST(MainControllerState, SetActiveRecursivelyReachesEveryDescendantAndNothingElse) {
  plat::FrameLoop::resetForTest();
  plat::SceneObject* parent = plat::SceneObject::create("parent");
  plat::SceneObject* root = plat::SceneObject::create("root", &parent->transform());
  plat::SceneObject* sibling = plat::SceneObject::create("sibling", &parent->transform());
  plat::SceneObject* a = plat::SceneObject::create("a", &root->transform());
  plat::SceneObject* b = plat::SceneObject::create("b", &a->transform());
  ma::SetActiveRecursively(root, false);
  EXPECT_FALSE(root->activeSelf() || a->activeSelf() || b->activeSelf());
  EXPECT_TRUE(parent->activeSelf() && sibling->activeSelf());
  ma::SetActiveRecursively(root, true);
  EXPECT_TRUE(root->activeSelf() && a->activeSelf() && b->activeSelf());
}

TEST(MainControllerState, TheMapShowsAndHidesTheLocationMarkerWithItsArrow) {
  maprig::Rig rig;
  // Without a location marker there is nothing to show.
  rig.map->ShowLM(true);
  EXPECT_FALSE(rig.map->IsLMActive());
  plat::SceneObject* arrow = plat::SceneObject::create("arrow");
  plat::SceneObject* tip = plat::SceneObject::create("tip", &arrow->transform());
  Tilvar::LM* lm = rig.map->SetLM<Tilvar::LM>(arrow);
  EXPECT_FALSE(rig.map->IsLMActive());  // no location service: made hidden
  EXPECT_FALSE(arrow->activeSelf() || tip->activeSelf());
  rig.map->ShowLM(true);
  EXPECT_TRUE(rig.map->IsLMActive());
  EXPECT_TRUE(lm->sceneObject().activeSelf() && arrow->activeSelf() && tip->activeSelf());
  rig.map->ShowLM(false);
  EXPECT_FALSE(rig.map->IsLMActive());
  EXPECT_FALSE(arrow->activeSelf() || tip->activeSelf());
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
  Tilvar::Map::zoomRule = nullptr;
}
