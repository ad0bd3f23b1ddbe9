// ctest-label: markers
// link-libraries: tv_routing
// Longitude bands of the markers: the band grid, which band a marker joins, the
// band-visibility pass over the view box of the live tiles (filters, cut-offs,
// latitude, zoom importance, route points), the offline rewind and the frame step's
// marker scale and first frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/prefs.h"
#include "routing/mr.h"
#include "support/marker_rig.h"
#include "support/scratch_dir.h"
#include "tilemap/io.h"
#include "tilemap/tile.h"

namespace {

using markerrig::Rig;

// Searches the lists of all bands by address. A marker outside the grid exists but is in no list,
// which gives -1.
int bandOf(const Tilvar::Marker* m) {
  for (size_t i = 0; i < ma::slch.size(); ++i)
    for (const auto& h : ma::slch[i].mk)
      if (h.get() == m) return static_cast<int>(i);
  return -1;
}

// Goes by the on flag and not by the scene object, and lists the bands in grid order, so results
// can be compared with plain lists.
std::vector<int> bandsOn() {
  std::vector<int> on;
  for (const auto& b : ma::gr)
    if (b.on) on.push_back(b.sliceId);
  return on;
}

// Looks in the list of shown markers, which is kept apart from a marker's own on flag. The tests
// check both because they can differ.
bool shown(const Tilvar::Marker* m) {
  return std::any_of(ma::lm.begin(), ma::lm.end(), [&](const auto& h) { return h.get() == m; });
}

// Sixty bands over 0 to 6 are 0.1 wide, but each edge is the former one plus 0.1 in single
// precision, so the rounding errors add up. Band 7 begins just above 0.7 and the last band ends
// just below 6.
TEST(MarkerBands, TheGridEdgesComeFromRepeatedSinglePrecisionSums) {
  Rig rig(0, 6, 60);
  ASSERT_EQ(ma::gr.size(), 60u);
  EXPECT_FLOAT_EQ(ma::gwFact, 0.1f);
  // Compared exactly: EXPECT_FLOAT_EQ would also accept 0.7f, the very value the running sum does
  // not give.
  EXPECT_EQ(ma::gr[7].slice.x, 0.70000005f);
  EXPECT_EQ(ma::gr[59].slice.y, 5.9999967f);
  EXPECT_EQ(ma::gr[23].slo->name(), "s23");
  EXPECT_FALSE(rig.app->slr->activeSelf());
  rig.addType(3);
  const struct {
    // A band includes its west edge and ends before its east edge. So 0.7f still belongs to band
    // 6, 0.70000005f opens band 7, and 5.999998f lies past the last edge of 5.9999967f and has no
    // band.
    float lon;
    int band;
  } cases[] = {{0.0f, 0}, {0.7f, 6}, {0.70000005f, 7}, {3.05f, 30}, {5.99999f, -1 + 60},
               {5.999998f, -1}, {6.0f, -1}, {7.5f, -1}, {-0.01f, -1}};
  for (size_t i = 0; i < std::size(cases); ++i) rig.addPoint(static_cast<int>(i) + 1, 3, cases[i].lon, 45);
  rig.app->createMarkers();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Tilvar::Marker* m = rig.markerOf(static_cast<int>(i) + 1);
    // A point outside the grid still gets a marker; it only joins no band.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(bandOf(m), cases[i].band) << "longitude " << cases[i].lon;
  }
}

// A band comes on as soon as the box overlaps part of it: 0.95 to 1.25 switches on 9 and 12, which
// it covers only in part, besides 10 and 11.
TEST(MarkerBands, OnlyTheBandsTheViewBoxTouchesComeOn) {
  const struct {
    const char* name;
    float west, east;
    std::vector<int> on;
  } cases[] = {
      {"inside one band", 1.02f, 1.08f, {10}},
      {"across two bands", 1.05f, 1.15f, {10, 11}},
      {"over three bands", 0.95f, 1.25f, {9, 10, 11, 12}},
      {"west of the grid", -2.0f, -1.0f, {}},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.app->createMarkers();  // every band starts off
    // The arguments are west, south, east, north. The pass reads this box, so it has to be set
    // first.
    Rig::view(c.west, 44, c.east, 46);
    rig.pass();
    EXPECT_EQ(bandsOn(), c.on) << c.name;
    // The flag and the scene object have to agree for every band, also for those that stay off.
    for (const auto& b : ma::gr) EXPECT_EQ(b.slo->activeSelf(), b.on) << c.name << " band " << b.sliceId;
  }
}

// Each of points 2 to 6 fails exactly one condition while the rest would let it through, so a
// wrong result names the test that broke. At level 50 an importance of 60 passes and 20 is cut.
TEST(MarkerBands, MarkersInABandThatComesOnAreShownByFilterCutOffAndLatitude) {
  Rig rig;
  rig.addType(3);
  rig.addType(4, /*filter=*/false);
  rig.addPoint(1, 3, 1.05f, 45.0f, 60);         // shown
  rig.addPoint(2, 4, 1.05f, 45.0f, 60);           // its type is filtered out
  rig.addPoint(3, 3, 1.05f, 45.0f, 20);         // cut off by the group level
  rig.addPoint(4, 3, 1.05f, 47.0f, 60);           // north of the view
  rig.addPoint(5, 3, 1.05f, 43.0f, 60);           // south of the view
  rig.addPoint(6, 3, 2.05f, 45.0f, 60);           // in a band out of view
  rig.addGroup("G", 50, {3});
  ma::initFilt();
  rig.app->createMarkers();
  Rig::view(1.0f, 44, 1.09f, 46);
  rig.pass();
  const bool want[] = {true, false, false, false, false, false};
  for (int uid = 1; uid <= 6; ++uid) {
    const Tilvar::Marker* m = rig.markerOf(uid);
    if (uid < 6) EXPECT_EQ(m->on, want[uid - 1]) << uid;  // a band never on leaves its markers' flags
    EXPECT_EQ(shown(m), want[uid - 1]) << uid;
    EXPECT_EQ(m->sceneObject().activeInHierarchy(), want[uid - 1]) << uid;
  }
  // The list is built from markers that passed, so the five others are absent and not merely
  // flagged.
  EXPECT_EQ(ma::lm.size(), 1u);
  EXPECT_EQ(ma::tranquilCounter2, 3);

  // Panning north: the band stays on, the latitude test alone moves.
  Rig::view(1.0f, 46, 1.09f, 48);
  rig.pass();
  EXPECT_FALSE(rig.markerOf(1)->on);
  EXPECT_TRUE(rig.markerOf(4)->on);
  EXPECT_FALSE(rig.markerOf(2)->on);  // reactivated inside the range, but filtered
  // Out of view: the band and its markers go off.
  Rig::view(3.0f, 44, 3.09f, 46);
  rig.pass();
  EXPECT_FALSE(ma::gr[10].on);
  // A band that goes off clears the flags of its markers. This differs from a band that was never
  // on, which leaves them alone.
  EXPECT_FALSE(rig.markerOf(4)->on);
  EXPECT_TRUE(ma::lm.empty());
}

TEST(MarkerBands, AMarkerWhoseTypeTheMenuLacksStaysHidden) {
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45);
  rig.app->createMarkers();
  // Changed after creation, because createMarkers makes no marker for a type that is missing from
  // the menu. The pass has to cope with the failed lookup by itself.
  rig.markerOf(1)->type = 9;  // a type with no entry in the menu's table
  Rig::view(1.0f, 44, 1.09f, 46);
  rig.pass();
  EXPECT_FALSE(rig.markerOf(1)->on);
  EXPECT_FALSE(rig.markerOf(1)->sceneObject().activeSelf());
  EXPECT_TRUE(ma::lm.empty());
}

// zoomIportance is indexed by range and holds the lowest rounded zoom that shows it: range 3 needs
// 12, so 11 hides it. Range 8 is past the end of the eight entries and has no limit.
TEST(MarkerBands, ZoomImportanceHidesLowRangesBelowTheirZoom) {
  const struct {
    int rzoom, range;
    bool on;
  } cases[] = {{11, 3, false}, {12, 3, true}, {13, 3, true}, {1, 0, true}, {5, 8, true}, {6, 7, false}};
  // One rig serves all cases, so after the first pass the band is already on. Marker 1 goes from
  // off at zoom 11 to on at 12 without the band being switched.
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45, 50, 3);
  rig.addPoint(2, 3, 1.05f, 45, 50, 0);
  rig.addPoint(3, 3, 1.05f, 45, 50, 8);
  rig.addPoint(4, 3, 1.05f, 45, 50, 7);
  rig.app->zoomIportance = {0, 0, 0, 12, 0, 0, 0, 7};
  rig.app->createMarkers();
  Rig::view(1.0f, 44, 1.09f, 46);
  for (const auto& c : cases) {
    ma::rzoom = c.rzoom;
    rig.pass();
    // The points were added with ranges 3, 0, 8 and 7, which makes their uids 1 to 4 in that
    // order.
    const int uid = c.range == 3 ? 1 : c.range == 0 ? 2 : c.range == 8 ? 3 : 4;
    EXPECT_EQ(rig.markerOf(uid)->on, c.on) << "range " << c.range << " at rounded zoom " << c.rzoom;
    EXPECT_EQ(shown(rig.markerOf(uid)), c.on) << "range " << c.range << " at rounded zoom " << c.rzoom;
  }
}

// The pass applies the cut-off when it brings a marker on, not to one already active in a band
// that stays on. Whoever changes a level therefore has to call hideSlices before the next pass.
TEST(MarkerBands, ALoweredLevelReachesShownMarkersOnlyAfterTheBandsWereHidden) {
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45, 45);
  rig.addGroup("G", 100, {3});
  ma::initFilt();
  rig.app->createMarkers();
  Rig::view(1.0f, 44, 1.09f, 46);
  rig.pass();
  ASSERT_TRUE(rig.markerOf(1)->on);
  // Level 40 cuts importance up to 60, so the point with 45 is now cut. The new level takes two
  // steps: initFilt rebuilds the rows, then applyFilt sets the cutoff flags from them.
  intro::ls[0].filc = 40;
  ma::initFilt();
  rig.app->applyFilt();
  rig.pass();
  EXPECT_TRUE(rig.markerOf(1)->on) << "an active marker in a band that stays on is not re-filtered";
  ma::hideSlices();
  EXPECT_TRUE(bandsOn().empty());
  // hideSlices switches off the single bands and leaves their root active, so the next pass can
  // bring bands back on its own.
  EXPECT_TRUE(rig.app->SlRoot->activeSelf());
  EXPECT_FALSE(ma::gr[10].slo->activeSelf());
  rig.pass();
  EXPECT_FALSE(rig.markerOf(1)->on);
  EXPECT_FALSE(shown(rig.markerOf(1)));
}

TEST(MarkerBands, WithTheWalkingRouteBarOnlyRoutedMarkersShowAndTheShownListStays) {
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45);
  rig.addPoint(2, 3, 1.05f, 45);
  rig.addPoint(3, 3, 1.15f, 45);
  rig.app->createMarkers();
  Rig::view(1.0f, 44, 1.19f, 46);
  rig.pass();
  // A copy, not a reference, as it is compared with the live list after the second pass.
  const std::vector<plat::Handle<Tilvar::Marker>> before = ma::lm;
  ASSERT_EQ(before.size(), 3u);
  // The flag on the marker and the list in rou belong together, so the test sets both.
  rig.markerOf(2)->routed = true;
  ma::rou = {plat::handleOf(rig.markerOf(2))};
  ma::ggorgeActive = true;
  // Needed because markers 1 and 3 are already active, and a band that stays on would not test
  // them again.
  ma::hideSlices();
  rig.pass();
  EXPECT_FALSE(rig.markerOf(1)->on);
  EXPECT_TRUE(rig.markerOf(2)->on);
  EXPECT_TRUE(rig.markerOf(2)->sceneObject().activeInHierarchy());
  EXPECT_FALSE(rig.markerOf(3)->on);
  // While the bar is up the pass leaves the list alone: it still has all three markers although
  // only marker 2 is visible.
  EXPECT_EQ(ma::lm, before);
  // Back from a page: the routed markers come back first.
  rig.markerOf(2)->sceneObject().setActive(false);
  rig.markerOf(2)->on = false;
  // Brings back both the flag and the scene object of the markers in rou, with no pass in between.
  mr::reEnableRouted();
  EXPECT_TRUE(rig.markerOf(2)->on);
  EXPECT_TRUE(rig.markerOf(2)->sceneObject().activeSelf());
}

// Without tiles only the west and south sides (y and z) take the centre, while east and north (w
// and x) stay 0. Band 10 comes on all the same, but latitude 45 lies above a north side of 0, so
// no marker passes.
TEST(MarkerBands, WithoutLiveTilesTheViewBoxIsTheCentreAndNoMarkerPasses) {
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45);
  rig.app->createMarkers();
  rig.map->CenterWGS84({1.05, 45});
  ma::calcSliceBounds();
  EXPECT_FLOAT_EQ(ma::bwo.y, 1.05f);
  EXPECT_FLOAT_EQ(ma::bwo.z, 45.0f);
  EXPECT_EQ(ma::bwo.w, 0);
  EXPECT_EQ(ma::bwo.x, 0);
  rig.pass();
  EXPECT_EQ(bandsOn(), std::vector<int>{10});
  EXPECT_FALSE(rig.markerOf(1)->on);
  EXPECT_TRUE(ma::lm.empty());
}

// A live tile with corners and address, registered like the tile layer does.
Tilvar::Tile* liveTile(plat::Transform* parent, int z, int x, int y, float west, float south, float east,
                       float north) {
  Tilvar::Tile* t = Tilvar::Tile::CreateTileTemplate(Tilvar::TileAddress(z, x, y));
  t->transform().setParent(parent);
  // ilon and ilat are the north-west corner, oLon and oLat the south-east one. Note that the two
  // latitudes are not set in the order of the parameters.
  t->ilon = west, t->oLat = south, t->oLon = east, t->ilat = north;
  t->iX = x, t->iY = y, t->iZoom = z;
  // The view box is worked out from this table, so a tile that is only placed in the scene would
  // not count.
  Tilvar::TL::tiles.add(Tilvar::TileAddress(z, x, y), plat::handleOf(t));
  return t;
}

TEST(MarkerBands, AChangedTileSetOrTheForceFlagStartsAPass) {
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45);
  rig.app->createMarkers();
  plat::SceneObject* layer = plat::SceneObject::create("OSM");
  rig.map->CenterWGS84({1.05, 45});
  liveTile(&layer->transform(), 12, 2060, 1470, 1.0f, 44.9f, 1.09f, 45.1f);
  // The first call finds a tile it has not seen, so it recomputes the box and runs the pass.
  rig.app->calcTileChange();
  EXPECT_FLOAT_EQ(ma::bwo.y, 1.0f);
  EXPECT_FLOAT_EQ(ma::bwo.x, 45.1f);
  EXPECT_TRUE(rig.markerOf(1)->on);
  // The same tiles: no pass, even when the marker was switched off meanwhile.
  rig.markerOf(1)->on = false;
  // The flag was cleared by hand above. It stays cleared, which shows that an unchanged tile set
  // really skips the pass.
  rig.app->calcTileChange();
  EXPECT_FALSE(rig.markerOf(1)->on);
  // The force flag runs one and is cleared.
  mh::ggofir = true;
  // With the bands off, the forced pass has to bring band 10 on afresh and test its marker again.
  ma::hideSlices();
  rig.app->calcTileChange();
  EXPECT_FALSE(mh::ggofir);
  EXPECT_TRUE(rig.markerOf(1)->on);
  // A pan to a tile in another band.
  Tilvar::TL::tiles.clear();
  rig.map->CenterWGS84({3.05, 45});
  liveTile(&layer->transform(), 12, 2100, 1470, 3.0f, 44.9f, 3.09f, 45.1f);
  rig.app->calcTileChange();
  EXPECT_FALSE(rig.markerOf(1)->on);
  EXPECT_EQ(bandsOn(), std::vector<int>{30});
}

// The tiles span 1.02 to 1.27 and 44.9 to 45.2 together. Point 2 at latitude 45.15 lies north of
// the first tile, so it shows only if the second one is counted.
TEST(MarkerBands, TheViewBoxIsTheUnionOfTheLiveTilesAndAnOwnPinRunsAPass) {
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45);   // band 10, inside the first tile
  rig.addPoint(2, 3, 1.25f, 45.15f);  // band 12, inside the second tile only
  rig.addPoint(3, 3, 1.45f, 45);   // band 14, east of both tiles
  rig.app->createMarkers();
  plat::SceneObject* layer = plat::SceneObject::create("OSM");
  rig.map->CenterWGS84({1.1, 45.05});
  liveTile(&layer->transform(), 12, 2060, 1470, 1.02f, 44.9f, 1.09f, 45.1f);
  liveTile(&layer->transform(), 12, 2061, 1469, 1.09f, 45.1f, 1.27f, 45.2f);
  // The own-pin creator's refresh: the view box first, then the pass.
  rig.app->mkch();
  EXPECT_FLOAT_EQ(ma::bwo.y, 1.02f);
  EXPECT_FLOAT_EQ(ma::bwo.w, 1.27f);
  EXPECT_FLOAT_EQ(ma::bwo.z, 44.9f);
  EXPECT_FLOAT_EQ(ma::bwo.x, 45.2f);
  // Band 11 comes on although it has no marker, because bands are chosen by the box alone.
  EXPECT_EQ(bandsOn(), (std::vector<int>{10, 11, 12}));
  EXPECT_TRUE(rig.markerOf(1)->on);
  EXPECT_TRUE(rig.markerOf(2)->on);
  EXPECT_FALSE(rig.markerOf(3)->sceneObject().activeInHierarchy());
  EXPECT_EQ(ma::lm.size(), 2u);
}

// The rewind needs offline mode, zoom 17 or more, at least one shown tile and none from the
// package. One package tile among placeholders is enough to prevent it, and tiles loaded online do
// not count as package tiles.
TEST(MarkerBands, OfflineAtZoomSeventeenOnlyPlaceholderTilesAskForARewind) {
  const struct {
    const char* name;
    std::vector<TileOrigin> tiles;  // shown tiles, in child order
    bool offline;
    int zoom;
    bool rewind;
  } cases[] = {
      {"all placeholders", {TileOrigin::Placeholder, TileOrigin::Placeholder}, true, 17, true},
      {"one package tile", {TileOrigin::Placeholder, TileOrigin::Package}, true, 17, false},
      {"online tiles only", {TileOrigin::Online}, true, 18, true},
      {"below zoom 17", {TileOrigin::Placeholder}, true, 16, false},
      {"online mode", {TileOrigin::Placeholder}, false, 17, false},
      {"no shown tile", {}, true, 17, false},
  };
  for (const auto& c : cases) {
    Rig rig;
    Tilvar::OSM* osm = rig.map->CreateLayer<Tilvar::OSM>("OSM");
    rig.app->osmLayer = plat::handleOf(osm);
    for (TileOrigin o : c.tiles) {
      Tilvar::Tile* t = liveTile(&osm->transform(), c.zoom, 1, 1, 0, 0, 1, 1);
      auto tex = plat::makeAsset<plat::Texture2D>(2, 2);
      // The origin travels with the texture, so it is marked before the texture is handed to the
      // tile.
      setOriginMark(*tex, o);
      t->SetTexture(tex);
    }
    ma::loadOffline = c.offline;
    rig.map->roundedZoom = c.zoom;
    // Cleared here so that a true value below can only come from this pass.
    rig.app->rewind = false;
    rig.pass();
    EXPECT_EQ(rig.app->rewind, c.rewind) << c.name;
  }
}

// The steps build on each other: shown, hidden, then shown again with the route bar. In the last
// step marker 1 stays hidden, the routed marker 2 returns, and the hook that re-enables routed
// markers runs for the first time.
TEST(MarkerBands, HidingTheMapSwitchesBandsAndLayerOffAndShowingItRunsAPass) {
  Rig rig;
  rig.addType(3);
  rig.addPoint(1, 3, 1.05f, 45);
  rig.addPoint(2, 3, 1.06f, 45);
  rig.app->createMarkers();
  Tilvar::OSM* osm = rig.map->CreateLayer<Tilvar::OSM>("OSM");
  rig.map->CenterWGS84({1.05, 45});
  plat::SceneObject* tiles = plat::SceneObject::create("tiles");
  liveTile(&tiles->transform(), 12, 2060, 1470, 1.0f, 44.9f, 1.09f, 45.1f);
  int reEnabled = 0;
  ma::reEnableRoutedHook = [&] { ++reEnabled; };
  const struct {
    bool show, routeBar;
    bool layerActive, markerOn;
    int reEnabledAfter;
  } steps[] = {{true, false, true, true, 0}, {false, false, false, false, 0}, {true, true, true, false, 1}};
  for (const auto& st : steps) {
    ma::ggorgeActive = st.routeBar;
    ma::rou.clear();
    rig.markerOf(2)->routed = st.routeBar;
    if (st.routeBar) ma::rou = {plat::handleOf(rig.markerOf(2))};
    // Cleared before each step, so the check below shows that hiding the map marks it dirty just
    // as showing it does.
    rig.map->IsDirty(false);
    rig.app->checkMapVisibility(st.show);
    EXPECT_TRUE(rig.map->IsDirty());
    EXPECT_EQ(osm->sceneObject().activeSelf(), st.layerActive) << st.show;
    EXPECT_EQ(rig.markerOf(1)->sceneObject().activeInHierarchy(), st.markerOn) << st.show << st.routeBar;
    EXPECT_EQ(reEnabled, st.reEnabledAfter) << st.show << st.routeBar;
    // Marker 2 follows the map in every step: first as an ordinary marker, at the end because it
    // is routed.
    EXPECT_EQ(rig.markerOf(2)->sceneObject().activeInHierarchy(), st.show) << st.show << st.routeBar;
  }
  // The hook refers to the local counter, so it must not outlive this function.
  ma::reEnableRoutedHook = nullptr;
}

// Picking an online layer has to clear all three offline flags together. Both runs begin with the
// flags set and a live tile, so each check sees a real change.
TEST(MarkerBands, AnOnlineLayerLeavesOfflineModeAndDropsEveryTile) {
  Rig rig;
  Tilvar::OSM* osm = rig.map->CreateLayer<Tilvar::OSM>("OSM");
  rig.app->osmLayer = plat::handleOf(osm);
  rig.app->copyright = plat::SceneObject::create("copyright")->handle();
  rig.app->copyright->setActive(false);
  rig.app->mapMaterial = plat::makeAsset<plat::Material>();
  rig.app->ma1 = plat::Shader::find("Unlit/Texture");
  rig.app->ma2 = plat::Shader::find("Unlit/Inverted");
  for (bool invert : {false, true}) {
    rig.app->LoadOffline = ma::loadOffline = ma::oldloadoffline = true;
    rig.app->invertColors = invert;
    rig.app->selectedItem2 = invert ? "Topo" : "Humanitarian";
    liveTile(&osm->transform(), 12, 2060, 1470, 1.0f, 44.9f, 1.09f, 45.1f);
    rig.app->resLayer("http://127.0.0.1:1/hot/");
    EXPECT_FALSE(rig.app->LoadOffline || ma::loadOffline || ma::oldloadoffline);
    EXPECT_EQ(osm->BaseURL(), "http://127.0.0.1:1/hot/");
    EXPECT_TRUE(Tilvar::TL::tiles.empty());
    EXPECT_TRUE(rig.app->copyright->activeSelf());
    // The shader follows the invert switch alone, not the layer's name.
    EXPECT_EQ(rig.app->mapMaterial->shader(), invert ? rig.app->ma2 : rig.app->ma1);
    // The choice is remembered as the previous one once the layer has been switched.
    EXPECT_EQ(rig.app->prevSel2, rig.app->selectedItem2);
  }
}

// A layer that counts its content updates; its zoom range lies above the map's zoom,
// so the map's own frame step never updates it.
class CountingLayer : public Tilvar::Layer {
 public:
  int updates = 0;
  void UpdateContent() override { ++updates; }
};

// updtMap refreshes during the call, even under a page. upmap waits 0.05 s and then gives up if a
// page is shown.
TEST(MapRefreshes, TheForcedOneActsAtOnceTheDeferredOneAfterItsWaitAndNeverOverAPage) {
  const struct {
    const char* name;
    bool deferred, pageShown;
    int updatesAtOnce, updatesLater;
  } cases[] = {
      {"forced", false, false, 1, 1},
      {"forced over a page", false, true, 1, 1},
      {"deferred", true, false, 0, 1},
      {"deferred over a page", true, true, 0, 0},
  };
  for (const auto& c : cases) {
    Rig rig;
    auto* layer = rig.map->CreateLayer<CountingLayer>("count");
    // Level 30 is far above the map's 13.456, so each count comes from the refresh under test.
    layer->MinZoom(30);
    layer->MaxZoom(30);
    ma::se.showWindow = c.pageShown;
    ma::tranquilCounter2 = 0;
    rig.map->currentZoom = 13.456f;
    rig.map->IsDirty(false);
    rig.map->HasMoved(false);
    if (c.deferred) {
      rig.app->startTask(rig.app->upmap());
    } else {
      rig.app->updtMap();
      EXPECT_TRUE(rig.map->IsDirty()) << c.name;
      EXPECT_TRUE(rig.map->HasMoved()) << c.name;
      // Zoom(0) re-applied the zoom, which keeps two decimals.
      EXPECT_FLOAT_EQ(rig.map->currentZoom, 13.46f) << c.name;
    }
    EXPECT_EQ(layer->updates, c.updatesAtOnce) << c.name;
    // 0.02 s is less than the wait, so the deferred refresh must still be pending. The five steps
    // below add about 0.17 s, well past it.
    plat::FrameLoop::step(0.02);
    EXPECT_EQ(layer->updates, c.updatesAtOnce) << c.name << ": within the 0.05 s wait";
    for (int i = 0; i < 5; ++i) plat::FrameLoop::step(1.0 / 30);
    // The forced cases stay at 1, so the refresh is not repeated by later frames.
    EXPECT_EQ(layer->updates, c.updatesLater) << c.name;
    // The counter was set to 0 above, and a marker pass leaves it at 3. The deferred refresh
    // therefore ran the pass as well, and under a page it ran neither.
    if (c.deferred) EXPECT_EQ(ma::tranquilCounter2, c.updatesLater ? 3 : 0) << c.name;
  }
  // se is shared by all tests, and the last case leaves a page showing.
  ma::se = {};
}

// These settings are static and outlive a rig, so each test starts from no page, no tablet and no
// extra resolution.
class FrameStep : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Prefs::open(dir_.file("prefs.xml"));
    plat::Prefs::deleteAll();
    ma::se = {};
    ma::istablet = false;
    ma::mapResolution = 0;
  }
  void TearDown() override { ma::istablet = false; }
  tvtest::ScratchDir dir_{"framestep"};
};

// Below zoom 9 each whole level takes 0.3 off the size: 8 gives 0.7 and 7 gives 0.4. From 9 on the
// factor is 1.
TEST_F(FrameStep, MarkersShrinkBelowZoomNine) {
  const struct {
    float zoom, factor;
  } cases[] = {{7, 0.4f}, {8, 0.7f}, {9, 1.0f}, {12, 1.0f}};
  for (const auto& c : cases) {
    Rig rig;
    // Otherwise update would do the work of the first frame, which sets scaleProp anew.
    rig.app->disMap = false;
    ma::scaleProp = 2;
    ma::markerScale = 0.12f;
    rig.map->currentZoom = c.zoom;
    // A step of 0 re-applies currentZoom, so that the map scale read below belongs to the zoom
    // just assigned.
    rig.map->Zoom(0);
    rig.app->update();
    // hft is half map scale x scaleProp x marker scale x factor. Dividing by the first three, with
    // 2 and 0.12 set above, leaves the factor.
    EXPECT_NEAR(ma::hft / (rig.map->HalfMapScale() * 2 * 0.12f), c.factor, 1e-5) << c.zoom;
    EXPECT_EQ(ma::hftV, (plat::Vector3{ma::hft, ma::hft, ma::hft}));
  }
}

TEST_F(FrameStep, TheRewindGoesBackToTheLastPackageZoomAndEndsTheFrame) {
  Rig rig;
  rig.map->currentZoom = 17.5f;
  rig.map->Zoom(0);
  rig.app->rewind = true;
  // Left pending on purpose: a frame that went on after the rewind would clear it.
  rig.app->disMap = true;
  rig.app->update();
  EXPECT_FALSE(rig.app->rewind);
  EXPECT_FLOAT_EQ(rig.map->currentZoom, ma::maxz - 2);
  EXPECT_TRUE(rig.app->disMap) << "the frame ended before the first frame's work";
}

// The 0.8 depends on the stored key being absent, not on the value being 0. The resolution is
// added to the screen scale: 1.6 + 0.8 = 2.4, which makes scaleProp 2.4 / 1.6 = 1.5.
TEST_F(FrameStep, TheFirstFrameAppliesTheResolutionGivesTabletsPointEightAndRecordsTheView) {
  const struct {
    const char* name;
    bool tablet, stored;
    float storedValue, resolution;
  } cases[] = {{"phone, nothing stored", false, false, 0, 0},
               {"tablet, nothing stored", true, false, 0, 0.8f},
               {"tablet, stored", true, true, 0.25f, 0.25f},
               {"phone, stored", false, true, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    Rig rig;
    // Removes the key the case before may have stored, as its mere presence changes the result on
    // a tablet.
    plat::Prefs::deleteAll();
    if (c.stored) plat::Prefs::setFloat("mapResolution", c.storedValue);
    ma::mapResolution = c.storedValue;
    ma::istablet = c.tablet;
    ma::SScale = 1.6f;
    rig.map->screenScale = 1.6f;
    rig.map->CenterWGS84({1.5, 45.5});
    // Both start false so that the first frame has to open the page itself.
    ma::showMainMenu = ma::se.showWindow = false;
    ma::comesFromNearByWindow = true;
    rig.app->update();
    EXPECT_FALSE(rig.app->disMap) << c.name;
    // The main menu page is what the scene opens on.
    EXPECT_TRUE(ma::showMainMenu && ma::se.showWindow) << c.name;
    EXPECT_FALSE(ma::comesFromNearByWindow) << c.name;
    EXPECT_FALSE(ma::mapON) << c.name;
    EXPECT_FLOAT_EQ(ma::mapResolution, c.resolution) << c.name;
    EXPECT_FLOAT_EQ(rig.map->screenScale, 1.6f + c.resolution) << c.name;
    EXPECT_FLOAT_EQ(ma::scaleProp, (1.6f + c.resolution) / 1.6f) << c.name;
    // The view the map opens on becomes the first entry of the history, and vpoint points at it.
    // The centre is given as longitude, latitude, while a view names them separately.
    ASSERT_EQ(rig.app->views.size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(rig.app->views[0].lat, 45.5f);
    EXPECT_FLOAT_EQ(rig.app->views[0].lon, 1.5f);
    EXPECT_EQ(rig.app->vpoint, 0);
  }
}

// The refresh hangs on LoadOffline differing from the value of the last frame. The first update
// brings both static copies up to date, so the second finds no difference and leaves the map
// alone.
TEST_F(FrameStep, TheOfflineSwitchRefreshesTheMapOnce) {
  Rig rig;
  rig.app->disMap = false;
  ma::oldloadoffline = false;
  rig.app->LoadOffline = true;
  rig.map->HasMoved(false);
  rig.app->update();
  EXPECT_TRUE(ma::loadOffline);
  EXPECT_TRUE(ma::oldloadoffline);
  EXPECT_TRUE(rig.map->HasMoved());
  rig.map->HasMoved(false);
  rig.app->update();
  EXPECT_FALSE(rig.map->HasMoved());
}

}  // namespace
