// ctest-label: markers
// Map markers of the main screen: one per enabled point of a known type, own pins
// from the pins file, the two helper markers, and the category cut-off computed at
// creation and re-applied after the filter window.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/prefs.h"
#include "state/mh_prefs.h"
#include "support/marker_rig.h"
#include "support/scratch_dir.h"

namespace {

using markerrig::Rig;

// The store of favourites and the pins file both live in one scratch folder per test, so nothing
// one test writes is read by the next.
class MapMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    // open must come before deleteAll, so that the clearing hits the scratch store. customPath
    // needs its closing slash because the file name "custom" is what writePins puts in that
    // folder.
    plat::Prefs::open(dir_.file("prefs.xml"));
    plat::Prefs::deleteAll();
    intro::customPath = dir_.path().string() + "/";
  }
  // Binary mode keeps the "\r\n" of a pin line as written on every platform. The temporary stream
  // closes at the end of the statement, so the text is on disk before createMarkers reads it. A
  // second call replaces the former text.
  void writePins(const std::string& text) { std::ofstream(dir_.file("custom"), std::ios::binary) << text; }
  tvtest::ScratchDir dir_{"markers"};
};

// The rule behind the table: a point is cut off when its importance is at most 100 minus the
// level. Level 40 gives 60, so 60 is cut and 61 stays. Level 100 lets everything through, even
// importance 0, which the bare sum would cut.
TEST_F(MapMarkers, TheCutOffFollowsTheGroupLevelAtCreationAndWhenReapplied) {
  const struct {
    int level, realImportance;
    bool cut;
  } cases[] = {{100, 0, false}, {100, 100, false}, {40, 60, true}, {40, 61, false},
               {0, 100, true},  {0, 101, false},   {99, 1, true},  {99, 2, false}};
  for (const auto& c : cases) {
    Rig rig;
    rig.addType(3);
    rig.addPoint(1, 3, 1.05f, 45, c.realImportance);
    rig.addGroup("G", c.level, {3});
    // The filter rows are built from the groups, so this has to follow addGroup and come before
    // createMarkers, which computes the cut-off from them.
    ma::initFilt();
    rig.app->createMarkers();
    Tilvar::Marker* m = rig.markerOf(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->cutoff, c.cut) << "created, level " << c.level << ", importance " << c.realImportance;
    // Turned to the wrong value first, so that an applyFilt that wrote nothing would fail the next
    // check.
    m->cutoff = !c.cut;
    rig.app->applyFilt();
    EXPECT_EQ(m->cutoff, c.cut) << "reapplied, level " << c.level << ", importance " << c.realImportance;
  }
}

// With importance 45, level 70 lets the point through (45 is above 30) and level 40 cuts it (45 is
// not above 60). For 70 then 40, creation obeys the last row and cuts, while applyFilt finds the
// 70 row and shows it again. The two steps therefore differ on purpose in this test, and only the
// order of the groups decides the first.
TEST_F(MapMarkers, ATypeInTwoGroupsFollowsTheLastRowAtCreationAndAnyLettingRowWhenReapplied) {
  const struct {
    int firstLevel, secondLevel;
    bool cutCreated, cutReapplied;
  } cases[] = {{70, 40, true, false}, {40, 70, false, false}, {40, 40, true, true}};
  for (const auto& c : cases) {
    Rig rig;
    rig.addType(3);
    rig.addPoint(1, 3, 1.05f, 45, 45);
    rig.addGroup("A", c.firstLevel, {3});
    rig.addGroup("B", c.secondLevel, {3});
    ma::initFilt();
    rig.app->createMarkers();
    Tilvar::Marker* m = rig.markerOf(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->cutoff, c.cutCreated) << c.firstLevel << " then " << c.secondLevel;
    rig.app->applyFilt();
    EXPECT_EQ(m->cutoff, c.cutReapplied) << c.firstLevel << " then " << c.secondLevel;
    // One level per group in the order they were added. Equal levels are not merged: 40 and 40
    // stay two entries.
    EXPECT_EQ(rig.app->lsx, (std::vector<int>{c.firstLevel, c.secondLevel}));
  }
}

// An own pin has importance 50, so level 50 still cuts it (100 - 50 = 50) and level 51 is the
// first that shows it. The point of type 0 is given the same importance and must meet the same
// row.
TEST_F(MapMarkers, OwnPinsAndTypeZeroPointsMeetTheTypeZeroRow) {
  const struct {
    int level;
    bool pinCut;
  } cases[] = {{50, true}, {49, true}, {51, false}, {100, false}};
  for (const auto& c : cases) {
    Rig rig;
    rig.addType(0);
    rig.addType(50);
    rig.addPoint(1, 0, 1.05f, 45, 50);  // type 0: drawn with type 50's icon
    rig.addGroup("Mine", c.level, {0});
    ma::initFilt();
    writePins("2000000001|Home|by the sea|1.15|45.5\n");
    rig.app->createMarkers();
    Tilvar::Marker* pin = nullptr;
    // The list holds the markers of points as well as pins and may hold empty handles, hence both
    // tests in the loop.
    for (const auto& h : rig.map->markers)
      if (h && h->custom) pin = h.get();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->cutoff, c.pinCut) << c.level;
    pin->cutoff = !c.pinCut;
    rig.app->applyFilt();
    EXPECT_EQ(pin->cutoff, c.pinCut) << "reapplied, level " << c.level;
    Tilvar::Marker* zero = rig.markerOf(1);
    ASSERT_NE(zero, nullptr);
    // The type stays 0 although the icon is borrowed from type 50. That is what makes the row for
    // type 0 apply, as no group lists type 50.
    EXPECT_EQ(zero->type, 0);
    EXPECT_EQ(zero->cutoff, c.pinCut) << "the type-0 point with importance 50, level " << c.level;
    EXPECT_EQ(Rig::textureOf(zero), intro::mo[1].tex);
    // The queue is 2200 plus the index of the template used: type 50 was added second, so its
    // index is 1.
    EXPECT_EQ(Rig::queueOf(zero), 2201);
  }
}

// Points 10 and 13 of type 3, 11 of type 3 but disabled, 12 of a type the menu lacks.
void pointsWithAndWithoutMarkers(Rig& rig) {
  // The rows in intro::markers are 0 for uid 10, 1 for 11, 2 for 12 and 3 for 13. The tests below
  // rely on this order.
  rig.addType(3);
  rig.addPoint(10, 3, 1.05f, 45);
  rig.addPoint(11, 3, 1.05f, 45);
  // addPoint appends, so back() is point 11 only until the next addPoint.
  intro::markers.back().enable = false;
  rig.addPoint(12, 9, 1.05f, 45);  // no such type
  rig.addPoint(13, 3, 1.15f, 45);
}

TEST_F(MapMarkers, DisabledPointsAndUnknownTypesGetNoMarkerButTheirIndex) {
  Rig rig;
  pointsWithAndWithoutMarkers(rig);
  rig.addPoint(13, 3, 1.25f, 45);  // the same uid again
  // A value no row can have, so the loop below proves that createMarkers writes the index on every
  // point, including those that get no marker.
  for (auto& p : intro::markers) p.id = -5;
  rig.app->createMarkers();
  for (size_t i = 0; i < intro::markers.size(); ++i) EXPECT_EQ(intro::markers[i].id, static_cast<int>(i));
  EXPECT_NE(rig.markerOf(10), nullptr);
  EXPECT_EQ(rig.markerOf(11), nullptr);
  EXPECT_EQ(rig.markerOf(12), nullptr);
  // The uid seen first keeps its entry; the point index of each marker is its row.
  ASSERT_NE(rig.markerOf(13), nullptr);
  // Row 3, not row 4 of the repeated uid, and not 1 either: skipped points still take up a row.
  EXPECT_EQ(rig.markerOf(13)->id, 3);
  // Mhash counts only the markers made, unlike id. Point 13 is the second one made, so it maps to
  // 1 while its row is 3.
  EXPECT_EQ(ma::Mhash.at(10), 0);
  EXPECT_EQ(ma::Mhash.at(13), 1);
}

// A point that gets no marker (its type missing from the menu, or disabled) keeps its
// favourite through the quit step: the user could neither see nor change it.
TEST_F(MapMarkers, FavouritesOfPointsWithoutAMarkerSurviveTheQuitStep) {
  Rig rig;
  pointsWithAndWithoutMarkers(rig);
  // A favourite is stored under "f" plus the uid. It has to be set before createMarkers, which
  // takes it over into the point's heart flag.
  for (const char* key : {"f10", "f11", "f12"}) plat::Prefs::setInt(key, 1);
  rig.app->createMarkers();
  // Without this the test could pass for the wrong reason, with point 12 having an ordinary
  // marker.
  ASSERT_EQ(rig.markerOf(12), nullptr);
  mh::storeHeartAndPoints2();
  for (const char* key : {"f10", "f11", "f12"}) EXPECT_EQ(plat::Prefs::getInt(key), 1) << key;
  // A point that was never a favourite leaves no key at all, not a key holding 0.
  EXPECT_FALSE(plat::Prefs::hasKey("f13"));
  // A favourite the user takes back on the map still goes.
  intro::markers[0].heart = false;
  mh::storeHeartAndPoints2();
  EXPECT_FALSE(plat::Prefs::hasKey("f10"));
  EXPECT_TRUE(plat::Prefs::hasKey("f12"));
}

// Counters are little-endian: bytes 1 and 2 hold the comments (0x34, 0x12 gives 0x1234), 3 and 4
// the likes, 5 to 8 the views (0x10, 0x27, 0, 0 gives 10000), 9 the combine value and 10 the
// ratings switch. A field the array is too short for keeps its default, so six bytes give 0 views
// and a missing byte 10 leaves ratings on. A featured point whose combine byte is 0 gets 1.
TEST_F(MapMarkers, ReservedBytesGiveTheCountersTheyHold) {
  const struct {
    std::vector<uint8_t> reserved;
    bool featured;
    int comments, likes, views, combineWith;
    bool ratingsOn;
  } cases[] = {
      {{}, false, 0, 0, 0, 0, true},
      {{0, 0x34, 0x12, 7, 0}, false, 0x1234, 7, 0, 0, true},
      {{0, 1, 0, 2, 0, 9}, false, 1, 2, 0, 0, true},
      {{0, 1, 0, 2, 0, 9}, true, 1, 2, 0, 0, true},  // six bytes: no combine byte yet
      {{0, 1, 0, 2, 0, 0x10, 0x27, 0, 0, 0}, true, 1, 2, 10000, 1, true},
      {{0, 1, 0, 2, 0, 0x10, 0x27, 0, 0, 4, 0}, false, 1, 2, 10000, 4, false},
      {{0, 1, 0, 2, 0, 0x10, 0x27, 0, 0, 4, 1}, false, 1, 2, 10000, 4, true},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.addType(3);
    rig.addPoint(1, 3, 1.05f, 45);
    // Set before createMarkers, because the bytes are decoded while the marker is made.
    intro::markers[0].reserved = c.reserved;
    intro::markers[0].featured = c.featured;
    rig.app->createMarkers();
    Tilvar::Marker* m = rig.markerOf(1);
    ASSERT_NE(m, nullptr);
    const std::string what = std::to_string(c.reserved.size()) + " bytes" + (c.featured ? ", featured" : "");
    EXPECT_EQ(m->comments, c.comments) << what;
    EXPECT_EQ(m->likes, c.likes) << what;
    EXPECT_EQ(m->views, c.views) << what;
    EXPECT_EQ(m->combineWith, c.combineWith) << what;
    EXPECT_EQ(m->ratingsOn, c.ratingsOn) << what;
  }
}

// A line is id, name, text, longitude, latitude. It is dropped when fields are missing, when the
// id is not a number to its last character ("12x"), or when a coordinate is not finite or out of
// range (latitude 95, longitude 200). A closing carriage return and a sixth field do no harm, so
// three of the lines survive.
TEST_F(MapMarkers, PinLinesWithFiveSoundFieldsBecomePins) {
  writePins(
      "2000000001|Home|a^b|10.5|60.25\n"
      "2000000002|Three|x\n"
      "2000000003|Four|x|10.5\n"
      "abc|Bad id|x|10.5|60.25\n"
      "12x|Bad id|x|10.5|60.25\n"
      "2000000006|Not a number|x|NaN|60.25\n"
      "2000000007|Infinite|x|10.5|Infinity\n"
      "2000000008|Too far north|x|10.5|95\n"
      "2000000009|Too far east|x|200|60\n"
      "\n"
      "2000000010|Windows line|x|1.5|45.5\r\n"
      "2000000011|Extra|x|1.25|45.25|more\n");
  Rig rig;
  rig.addType(0);
  rig.app->createMarkers();
  struct Pin {
    int id;
    std::string name;
    double lon, lat;
  };
  std::vector<Pin> got;
  for (const auto& h : rig.map->markers)
    if (h && h->custom) got.push_back({h->id, h->sceneObject().name(), h->WGS84()[0], h->WGS84()[1]});
  // Fatal, because the loop below indexes got up to 2. The pins are expected in the order of the
  // file.
  ASSERT_EQ(got.size(), 3u);
  const Pin want[] = {{2000000001, "Home", 10.5, 60.25}, {2000000010, "Windows line", 1.5, 45.5},
                      {2000000011, "Extra", 1.25, 45.25}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].id, want[i].id);
    EXPECT_EQ(got[i].name, want[i].name);
    EXPECT_DOUBLE_EQ(got[i].lon, want[i].lon);
    EXPECT_DOUBLE_EQ(got[i].lat, want[i].lat);
  }
  for (const auto& h : rig.map->markers)
    if (h && h->custom) {
      EXPECT_EQ(h->range, 2);
      EXPECT_EQ(h->type, 0);
      EXPECT_EQ(h->realimportance, 50);
      EXPECT_TRUE(h->on);
      // Pins have a fixed queue of their own, whatever the index of the type 0 template that lends
      // them its icon.
      EXPECT_EQ(Rig::queueOf(h.get()), 2300);
      EXPECT_EQ(Rig::textureOf(h.get()), intro::mo[0].tex);
    }
}

// Type 0 sits at index 0, so types 3 and 7 get 2200 plus 1 and plus 2.
TEST_F(MapMarkers, RenderQueuesHelpersBandsAndFavourites) {
  Rig rig;
  rig.addType(0);
  rig.addType(3);
  rig.addType(7);
  rig.addPoint(1, 3, 1.05f, 45);
  rig.addPoint(2, 7, 2.05f, 45);
  rig.addPoint(3, 0, 3.05f, 45);  // uses type 50's icon: unknown here, so no marker
  // Stored before createMarkers so that point 2 starts with its heart set.
  plat::Prefs::setInt("f2", 1);
  rig.app->createMarkers();
  EXPECT_EQ(Rig::queueOf(rig.markerOf(1)), 2201);
  EXPECT_EQ(Rig::queueOf(rig.markerOf(2)), 2202);
  EXPECT_EQ(rig.markerOf(3), nullptr);
  EXPECT_FALSE(intro::markers[0].heart);
  EXPECT_TRUE(intro::markers[1].heart);
  // Every type template is gone again.
  for (const auto& t : intro::mo) EXPECT_FALSE(t.go);
  // The helpers: hidden, in no band.
  for (const auto& [h, name] : {std::pair{ma::dmak, "DTH"}, std::pair{ma::drmk, "dm"}}) {
    ASSERT_TRUE(h) << name;
    EXPECT_EQ(h->sceneObject().name(), name);
    EXPECT_EQ(h->type, 255);
    EXPECT_FLOAT_EQ(h->scale, 0.5f);
    EXPECT_TRUE(h->cd);
    EXPECT_FALSE(h->sceneObject().activeSelf());
    EXPECT_EQ(Rig::textureOf(h.get()), rig.app->custom);
  }
  // Each point hangs under its band, and every band starts off.
  EXPECT_EQ(rig.markerOf(1)->transform().parent(), &ma::gr[10].slo->transform());
  // With bands 0.1 degrees wide that start at 0, longitude 2.05 falls into band 20 as 1.05 falls
  // into band 10.
  EXPECT_EQ(rig.markerOf(2)->transform().parent(), &ma::gr[20].slo->transform());
  // One entry only: the helpers made in the same call did not join the band.
  ASSERT_EQ(ma::slch[10].mk.size(), 1u);
  for (const auto& b : ma::gr) EXPECT_FALSE(b.slo->activeSelf());
}

// Index 0 is special: its template gets 2400 rather than 2200, even when its type is not 0. The
// type 0 point borrows type 50 at index 1 and follows the usual sum, 2201.
TEST_F(MapMarkers, TypeZeroTemplateGetsItsOwnQueue) {
  Rig rig;
  rig.addType(5);   // index 0
  rig.addType(50);  // index 1
  rig.addPoint(1, 5, 1.05f, 45);
  rig.addPoint(2, 0, 1.05f, 45);
  rig.app->createMarkers();
  EXPECT_EQ(Rig::queueOf(rig.markerOf(1)), 2400);
  EXPECT_EQ(Rig::queueOf(rig.markerOf(2)), 2201);
}

}  // namespace
