// ctest-label: lists
// The point lists: two-decimal distances, the near-me list and its radius, the
// favourites and own pins, the category page (kinds, extra types, town guides,
// place filters), the star groups, the sort keys and the re-sorts on movement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "poi/lists.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "support/map_rig.h"

namespace {

using Tilvar::Marker;

constexpr double kLat = 43.7384, kLon = 7.4246;
// Degrees of latitude per metre on the haversine sphere.
constexpr double kDegPerMetre = 180.0 / (3.14159265358979323846 * 6371009.0);

// Places markers at known distances north of a fixed origin and reads the resulting lists back by
// name. The lists, flags and type tables are static members of `ma`, `mh` and `intro`, so SetUp
// and TearDown both reset them.
class Lists : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Prefs::deleteAll();
    intro::markers.clear();
    intro::mo.clear();
    intro::mhash1.clear();
    // Gives types 0 to 3 an entry with the filter on. Type 9 gets none, and the tests use it as
    // the unknown type that lists must leave out.
    for (int type : {0, 1, 2, 3}) {
      intro::mObject o;
      o.id = type;
      o.filter = true;
      // The index is taken before the push, so it names the entry about to be added.
      intro::mhash1[type] = static_cast<int>(intro::mo.size());
      intro::mo.push_back(o);
    }
    ma::gpsON = true;
    ma::distMargin = 15;
    ma::se = {};
    ma::showSearch2 = ma::topLatest = ma::top100 = ma::topOffer = ma::topTickets = false;
    ma::isguide = false;
    ma::guideState = 0;
    ma::showDistrictList = ma::showPrefecturetList = ma::showProvinceList = false;
    mh::cm.clear();
    mh::fv.clear();
    mh::mp.clear();
    mh::dm = nullptr;
    // The location marker is what moveTo shifts later. It starts at the origin, so the metres
    // given to point() are also the distance from the user.
    lm = rig.map->SetLM<Tilvar::LM>(plat::SceneObject::create("loc"));
    lm->WGS84({kLon, kLat});
  }
  // Handles to markers are dropped here so that no static list carries a point of this test's map
  // into the next test.
  void TearDown() override {
    ma::gpsON = false;
    ma::mak.reset();
    ma::mark.clear();
    ma::mrk.clear();
    ma::colist.clear();
    for (auto& g : ma::mark2) g.clear();
    mh::cm.clear();
    mh::fv.clear();
    mh::mp.clear();
    intro::markers.clear();
    intro::mo.clear();
    intro::mhash1.clear();
    plat::Prefs::deleteAll();
  }

  // A guide point `metres` north of the origin.
  Marker* point(const std::string& name, double metres, uint8_t type = 1, uint8_t stars = 0, uint8_t range = 0,
                uint8_t importance = 0) {
    // Coordinates go in as longitude, then latitude. Only the latitude varies, so a distance is
    // simply the difference of two `metres` values: 300 and 1000 lie 700 m apart.
    Marker* m = rig.map->CreateMarker<Marker>(name, {kLon, kLat + metres * kDegPerMetre},
                                              plat::SceneObject::create(name));
    // The id must be the index of the record pushed below, as tests reach the record through
    // `intro::markers[m->id]`. The size is therefore read before the push.
    m->id = static_cast<int>(intro::markers.size());
    m->uid = 1000 + m->id;
    m->type = type;
    m->stars = stars;
    m->range = range;
    m->realimportance = importance;
    // The record takes uid and type as they are now. A test that changes `m->type` afterwards
    // changes the marker only.
    intro::Markers rec;
    rec.uid = m->uid;
    rec.type = type;
    intro::markers.push_back(rec);
    return m;
  }
  static std::vector<std::string> names(const MarkerList& l) {
    std::vector<std::string> out;
    for (const auto& r : l) out.push_back(r->sceneObject().name());
    return out;
  }
  // Moves the location marker `metres` north of the origin.
  void moveTo(double metres) { lm->WGS84({kLon, kLat + metres * kDegPerMetre}); }

  // Built by a lambda called on the spot, so the options are set before the rig is constructed. As
  // a member it already exists when SetUp asks for `rig.map`.
  maprig::Rig rig{[] {
    maprig::Options o;
    o.lat = kLat;
    o.lon = kLon;
    return o;
  }()};
  Tilvar::LM* lm = nullptr;
};

TEST_F(Lists, NearMeListsThePointsWithinTheRadiusNearestFirst) {
  Marker* a = point("a", 1239.4);   // 1.2394 km: truncated, not rounded
  point("eight", 8);                // 0.008 km: not above 0
  point("far", 20000);              // beyond the 15 km radius
  point("b", 300.7);
  Marker* off = point("filtered", 500);
  off->type = 2;
  // Switches off type 2 as a whole. Only "filtered" has that type here, so the other points are
  // left out for their own reasons.
  intro::mo[intro::mhash1[2]].filter = false;
  point("cut", 600)->cutoff = true;
  point("helper", 700)->cd = true;
  point("unknown type", 800, 9);
  // State and flag start at values the fill must not leave behind, so the checks below show that
  // it sets them.
  mh::listState = -1;
  mh::sortDistance = false;
  mh::fillNearMeArray(false);
  EXPECT_EQ(names(mh::cm), std::vector<std::string>({"b", "a"}));
  EXPECT_FLOAT_EQ(a->distance, 1.23f);
  EXPECT_EQ(mh::listState, 0);
  EXPECT_TRUE(mh::sortDistance);
  EXPECT_FALSE(mh::isFromMarkerWindow);
  // The distance key is in force: its next press lists the farthest first.
  ma::se.showNearMeWindow = true;
  mh::sortBarKey(mh::SortKey::Distance);
  EXPECT_EQ(names(mh::cm), std::vector<std::string>({"a", "b"}));
}

TEST_F(Lists, RadiusAndOpenPointBoundTheList) {
  struct Case {
    // Distances are cut to two decimals before they are compared. 1000.3 m is 1.00 km and within 1
    // km, 1010.2 m is 1.01 and outside; 10.5 m is 0.01 and listed, 9.6 m is 0.00 and not.
    float radius;
    double metres;
    bool listed;
  } cases[] = {{1, 1000.3, true}, {1, 1010.2, false}, {2, 1999.9, true}, {50, 10.5, true}, {50, 9.6, false}};
  for (const Case& c : cases) {
    Marker* p = point("p", c.metres);
    ma::distMargin = c.radius;
    mh::fillNearMeArray(false);
    EXPECT_EQ(!mh::cm.empty() && mh::cm[0].get() == p, c.listed) << c.radius << " km, " << c.metres << " m";
    // Removed after each case, so the list can hold at most the point under test and looking at
    // its first entry is enough.
    rig.map->RemoveMarker(p);
    mh::cm.clear();
  }
  // Around an open point: the point itself is not in its own list.
  Marker* open = point("open", 3000);
  // 100.6 m from the open point but 3100.6 m from the user. The expected 0.1 km shows that
  // distances in this list are measured from the open point.
  point("near it", 3100.6);
  ma::mak = plat::handleOf(open);
  mh::fillNearMeArray(true);
  EXPECT_EQ(names(mh::cm), std::vector<std::string>({"near it"}));
  EXPECT_TRUE(mh::isFromMarkerWindow);
  EXPECT_FLOAT_EQ(mh::cm[0]->distance, 0.1f);
}

TEST_F(Lists, DistancesFollowTheGpsState) {
  Marker* p = point("p", 2500.9);
  // With GPS on, 2500.9 m gives 2.5 in kilometres and about 2501 in metres. With GPS off both
  // functions store -1 in place of a distance.
  struct Case {
    bool gps;
    float km, metresMin, metresMax;
  } cases[] = {{true, 2.5f, 2500.0f, 2502.0f}, {false, -1.0f, -1.0f, -1.0f}};
  for (const Case& c : cases) {
    ma::gpsON = c.gps;
    // Set away from the top so that the reset done by getDistance becomes visible.
    sm::scrollPosition.y = 40;
    mh::getDistance(*p);
    EXPECT_FLOAT_EQ(ma::dist, c.km);
    EXPECT_EQ(sm::scrollPosition.y, 0);
    mh::getDistance2(*p);
    EXPECT_GE(ma::dist, c.metresMin);
    EXPECT_LE(ma::dist, c.metresMax);
    EXPECT_EQ(mh::getDistance3(*p), ma::dist);
  }
}

TEST_F(Lists, BearingIsClockwiseFromNorth) {
  // `dx` points east and `dy` north, in degrees. Equal steps must give 45, so the bearing comes
  // from the plain differences; on the sphere it would be about 36 degrees at this latitude.
  // Results run from 0 up to 360, so due west is 270 and not -90, and two equal positions give 0.
  struct Case {
    float dx, dy, want;
  } cases[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {1, 1, 45}, {-1, 1, 315}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(mh::getBearing(7.0f, 43.0f, 7.0f + c.dx, 43.0f + c.dy), c.want, 1e-3) << c.dx << "," << c.dy;
}

TEST_F(Lists, ArrowAngleFollowsTheLastFixAndTheCompass) {
  Marker* p = point("p", 1000);
  // The fix lies 0.01 degrees south and west of the point: a bearing of 45 degrees.
  // The map's location marker stands north of the point and is not consulted.
  moveTo(5000);
  plat::Location::reset();
  plat::Location::setEnabledByUser(true);
  plat::Location::setStartDelay(0);
  // Were the map's marker used by mistake, it would stand 4000 m north of the point and give 180
  // degrees in place of 45.
  plat::Location::injectFix(kLat + 1000 * kDegPerMetre - 0.01, kLon - 0.01);
  plat::Location::start();
  for (int i = 0; i < 3; ++i) plat::Location::step();
  const plat::RuntimePlatform saved = plat::Application::platform();
  ma::heading = 30;
  // Off the phone platforms the angle is 0 whatever the sensors say. On a phone without gyro and
  // compass it is the bare bearing of 45. Either sensor brings in the heading: 45 - 30 + 180 =
  // 195.
  struct Case {
    plat::RuntimePlatform platform;
    bool gyro, compass;
    float want;
  } cases[] = {
      {plat::RuntimePlatform::LinuxPlayer, true, true, 0},
      {plat::RuntimePlatform::Android, false, false, 45},
      {plat::RuntimePlatform::Android, false, true, 195},
      {plat::RuntimePlatform::IPhonePlayer, true, false, 195},
  };
  for (const Case& c : cases) {
    plat::Application::setPlatform(c.platform);
    intro::hasGyro = c.gyro;
    intro::hasCompass = c.compass;
    EXPECT_NEAR(mh::ang(*p), c.want, 0.05) << plat::Application::platformName(c.platform) << c.gyro << c.compass;
  }
  // Platform, sensor flags, heading and location are global and not covered by TearDown, so they
  // are put back here.
  plat::Application::setPlatform(saved);
  intro::hasGyro = intro::hasCompass = false;
  ma::heading = 0;
  plat::Location::reset();
}

TEST_F(Lists, SortBarKeysSortAndReverse) {
  point("b", 100, 1, 3, 0, 10);
  point("C", 200, 1, 5, 0, 90);
  point("a", 300, 1, 0, 0, 50);
  mh::fillNearMeArray(false);
  ma::se.showNearMeWindow = true;
  using K = mh::SortKey;
  // Each step builds on the one before. The first press of a key sorts its usual way: names from
  // a, the rest by highest importance, most stars or nearest. Pressing it again reverses the list,
  // and changing to another key starts afresh, as Importance shows after Distance. Names ignore
  // case, or "C" would come first.
  struct Step {
    K key;
    std::vector<std::string> order;
    int state;
  } steps[] = {
      {K::Name, {"a", "b", "C"}, -2},      {K::Name, {"C", "b", "a"}, -2},
      {K::Importance, {"C", "a", "b"}, 2}, {K::Importance, {"b", "a", "C"}, 2},
      {K::Distance, {"b", "C", "a"}, 0},   {K::Importance, {"C", "a", "b"}, 2},
      {K::Stars, {"C", "b", "a"}, 1},      {K::Stars, {"a", "b", "C"}, 1},
      {K::Distance, {"b", "C", "a"}, 0},   {K::Distance, {"a", "C", "b"}, 0},
  };
  for (const Step& s : steps) {
    mh::sortBarKey(s.key);
    EXPECT_EQ(names(mh::cm), s.order) << static_cast<int>(s.key);
    EXPECT_EQ(mh::listState, s.state);
  }
}

TEST_F(Lists, StarGroupsBothWays) {
  MarkerList l;
  // Five and seven stars form one group. Ranges are distinct within a group, so the expected order
  // does not depend on how ties are settled.
  struct P {
    const char* name;
    uint8_t stars, range;
  } ps[] = {{"s5r2", 5, 2}, {"s0r1", 0, 1}, {"s5r1", 5, 1}, {"s7", 7, 0},
             {"s0r3", 0, 3}, {"s3", 3, 4},      {"s7r3", 7, 3}};
  for (const P& p : ps) {
    Marker* m = point(p.name, 100);
    m->stars = p.stars;
    m->range = p.range;
    l.push_back(plat::handleOf(m));
  }
  // The sort works in place, so each direction gets its own copy of the unsorted list.
  MarkerList up = l;
  ma::fillsubSort(up, true);
  // Seven stars sort by range inside the five-star group, not above it.
  EXPECT_EQ(names(up), std::vector<std::string>({"s7", "s5r1", "s5r2", "s7r3", "s3", "s0r1", "s0r3"}));
  MarkerList down = l;
  ma::fillsubSort(down, false);
  EXPECT_EQ(names(down), std::vector<std::string>({"s0r3", "s0r1", "s3", "s7r3", "s5r2", "s5r1", "s7"}));
}

TEST_F(Lists, MovementResortsOnlyUnderTheDistanceKey) {
  point("n1", 1000.6, 1, 1);
  point("n2", 2000.6, 1, 5);
  point("n3", 3000.6, 1, 3);
  mh::fillNearMeArray(false);
  ma::se.showNearMeWindow = true;
  // From the origin n1 is nearest, and after the move n3 is. The distance case presses twice to
  // get farthest first, and the move must keep that direction: n1, now 3 km away, leads.
  struct Case {
    mh::SortKey key;
    int presses;
    std::vector<std::string> before, after;
  } cases[] = {
      {mh::SortKey::Stars, 1, {"n2", "n3", "n1"}, {"n2", "n3", "n1"}},
      {mh::SortKey::Distance, 2, {"n3", "n2", "n1"}, {"n1", "n2", "n3"}},
  };
  for (const Case& c : cases) {
    moveTo(0);
    mh::resortNear();
    // With the flag off, the first distance press sorts nearest first and the second reverses it.
    mh::sortDistance = false;
    for (int i = 0; i < c.presses; ++i) mh::sortBarKey(c.key);
    EXPECT_EQ(names(mh::cm), c.before);
    moveTo(4001.2);  // now n3 is nearest
    mh::resortNear();
    EXPECT_EQ(names(mh::cm), c.after);
    // Last under the stars key is n1, now 3000.6 m away; last under the distance key is n3 at
    // 1000.6 m. The distances are refreshed even where the order stays.
    EXPECT_FLOAT_EQ(mh::cm.back()->distance, c.key == mh::SortKey::Stars ? 3.0f : 1.0f);  // refreshed
  }
}

TEST_F(Lists, EveryListResortsOnMovementOnlyUnderTheDistanceKey) {
  Marker* n1 = point("n1", 1000.6);
  Marker* n2 = point("n2", 2000.6);
  Marker* n3 = point("n3", 3000.6);
  // Pairs each list with the function that re-sorts it and the state that tells which key is in
  // force. The category page has its own state variable, where 2 means distance; for the others it
  // is 0.
  struct Case {
    const char* name;
    MarkerList* list;
    void (*resort)();
    int* state;
    int distanceState;
  } cases[] = {
      {"near me", &mh::cm, mh::resortNear, &mh::listState, 0},
      {"favourites", &mh::fv, mh::resortFav, &mh::listState, 0},
      {"own pins", &mh::mp, mh::resortFav, &mh::listState, 0},
      {"search window", &ma::mrk, mh::resortSearch, &mh::listState, 0},
      {"search list", &ma::mark, mh::resortSearch2, &mh::listState, 0},
      {"category page", &ma::mark, mh::refreshCategoryPage, &ma::listState, 2},
  };
  for (const Case& c : cases) {
    for (bool underDistance : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (underDistance ? ", distance key" : ", stars key"));
      moveTo(0);
      *c.list = {plat::handleOf(n1), plat::handleOf(n2), plat::handleOf(n3)};
      // Zeroed so that the 3.0 checked below can only come from the refresh.
      for (Marker* m : {n1, n2, n3}) m->distance = 0;
      *c.state = underDistance ? c.distanceState : 1;
      // The category page and the other lists keep separate direction flags, so both are set.
      mh::sortDistance = ma::sortDistance = true;  // nearest first
      moveTo(4001.2);
      c.resort();
      EXPECT_EQ(names(*c.list), underDistance ? std::vector<std::string>({"n3", "n2", "n1"})
                                              : std::vector<std::string>({"n1", "n2", "n3"}));
      EXPECT_FLOAT_EQ(n1->distance, 3.0f);  // refreshed either way
      // Several cases share a list or a re-sort function, so no entries may stay behind for the
      // next round.
      c.list->clear();
    }
  }
  // TearDown does not reset these two.
  mh::listState = ma::listState = -1;
}

TEST_F(Lists, SearchHitsOfAnUnknownTypeAreLeftOut) {
  point("b hit", 100);
  point("a hit", 200);
  point("odd hit", 300, 9);
  // The map's array can hold empty places and also contains the location marker, which is no
  // search hit.
  for (const auto& r : rig.map->markers)
    if (r && !r->cd && r.get() != rig.map->locationMarker.get()) ma::mrk.push_back(r);
  // Makes fillList take its points from the hits in `ma::mrk` rather than from a category.
  ma::showSearch2 = true;
  ma::fillList(false, "");
  EXPECT_EQ(names(ma::mark), std::vector<std::string>({"a hit", "b hit"}));
  ma::showSearch2 = false;
}

TEST_F(Lists, FavouritesHoldGuidePointsOnly) {
  Marker* fav = point("fav", 1500.5);
  point("plain", 100);
  Marker* pin = point("pin", 200, 0);
  pin->custom = true;
  Marker* helper = point("helper", 300, 255);
  helper->cd = true;
  Marker* strange = point("strange", 400, 9);
  // All four get a stored favourite key, so the helper and the type without an entry must be
  // turned away by what they are. "plain" has no key and is missing for that reason.
  for (Marker* m : {fav, pin, helper, strange})
    plat::Prefs::setInt("f" + std::to_string(intro::markers[m->id].uid), 1);
  mh::fillFavArray();
  EXPECT_EQ(names(mh::fv), std::vector<std::string>({"fav"}));
  EXPECT_EQ(names(mh::mp), std::vector<std::string>({"pin"}));
  EXPECT_FLOAT_EQ(fav->distance, 1.5f);
  // Not one of the values the sort keys set, so no key is in force after the fill.
  EXPECT_EQ(mh::listState, -1);

  // The heart button of the open page.
  Marker* other = point("other", 600);
  ma::mak = plat::handleOf(other);
  struct Case {
    bool heart;
    std::vector<std::string> favs;
  } cases[] = {{true, {"fav", "other"}}, {false, {"fav"}}};
  for (const Case& c : cases) {
    ma::hasHeart = c.heart;
    // Lowered before each call, so the check at the end shows that storing raises it.
    ma::cfdl3 = false;
    mh::storeHeartAndPoints();
    // Taking the heart away must remove the key altogether; a stored 0 would still count as
    // present.
    EXPECT_EQ(plat::Prefs::hasKey("f" + std::to_string(other->uid)), c.heart);
    EXPECT_EQ(intro::markers[other->id].heart, c.heart);
    EXPECT_EQ(names(mh::fv), c.favs);
    EXPECT_TRUE(ma::cfdl3);
  }
}

TEST_F(Lists, CategoryPageKinds) {
  Marker* a = point("alpha", 100, 1);
  Marker* ext = point("extra", 200, 2);
  // Its own type is 2, so it is listed under 3 through element 1 and must not appear under 1.
  ext->extraType = {1, 3};  // element 0 is never consulted
  Marker* ext1 = point("Extra1", 250, 2);
  ext1->extraType = {0, 1};
  Marker* route = point("route", 300, 1);
  route->isroute = true;
  a->hasAnyGuide = true;
  // Carries the top 100 mark, yet must be missing from that list because its type has no entry.
  point("unknown", 400, 9)->top100 = true;
  Marker* top = point("top", 500, 2, 0, 0, 80);
  top->top100 = true;
  Marker* top2 = point("top2", 600, 3, 0, 0, 90);
  top2->top100 = true;
  // State 0 of the town guide lists the points that are not routes, state 1 the routes. The top
  // 100 ignores `typ`: it is 1 here, while the two points listed have types 2 and 3, and 90 comes
  // before 80 in importance.
  struct Case {
    const char* name;
    int typ;
    bool guide;
    int guideState;
    bool top100;
    std::vector<std::string> want;
  } cases[] = {
      {"type 1 by name", 1, false, 0, false, {"alpha", "Extra1", "route"}},
      {"type 3 only as element 1", 3, false, 0, false, {"extra", "top2"}},
      {"town guide state 0", 1, true, 0, false, {"alpha", "Extra1"}},
      {"town guide state 1", 1, true, 1, false, {"route"}},
      {"town guide state 2", 1, true, 2, false, {}},
      {"top 100 by importance", 1, false, 0, true, {"top2", "top"}},
      {"a type without an entry", 9, false, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::typ = c.typ;
    ma::isguide = c.guide;
    ma::guideState = c.guideState;
    ma::top100 = c.top100;
    // Lowered so that the check after the loop shows that a fill raises it.
    ma::doColist = false;
    ma::fillList(false, "");
    EXPECT_EQ(names(ma::mark), c.want);
  }
  ma::top100 = false;
  ma::isguide = false;
  ma::typ = 1;
  // A plain fill of type 1 also builds `colist`, which takes only alpha, the one point with
  // `hasAnyGuide` set.
  ma::fillList(false, "");
  EXPECT_EQ(names(ma::colist), std::vector<std::string>({"alpha"}));
  EXPECT_TRUE(ma::doColist);
  EXPECT_FLOAT_EQ(a->distance, 0.1f);
}

TEST_F(Lists, PlaceFilterKeepsNamesContainingTheText) {
  // A point's `district` is an index into this list. "North" is contained in the first two names,
  // so p0 and p1 stay and p2 goes.
  intro::_district = {"North", "Northern Hills", "South"};
  for (uint8_t d : {0, 1, 2}) point("p" + std::to_string(d), 100 + d)->district = d;
  ma::typ = 1;
  ma::showDistrictList = true;
  ma::fillList(true, "North");
  EXPECT_EQ(names(ma::mark), std::vector<std::string>({"p0", "p1"}));
  EXPECT_EQ(ma::dtit, "North");
  EXPECT_TRUE(ma::listIsPartial);
  EXPECT_FALSE(ma::showDistrictList);
  // Not part of TearDown, so the names would otherwise reach later tests.
  intro::_district.clear();
}

TEST_F(Lists, LatestKeepsItsOrderAndSkipsMissingPoints) {
  Marker* x = point("x", 100);
  Marker* y = point("y", 200);
  Marker* unknown = point("unknown type", 300, 9);
  // Links a uid to its place in the map's marker array. 424242 gets no entry and stands for a
  // listed point that the map does not have.
  ma::Mhash.clear();
  for (size_t i = 0; i < rig.map->markers.size(); ++i)
    if (rig.map->markers[i]) ma::Mhash[rig.map->markers[i]->uid] = static_cast<int>(i);
  // The order y, x is neither by name nor by distance, since x would come first in both, so a list
  // that got sorted would be noticed.
  intro::latest = {y->uid, 424242, unknown->uid, x->uid};
  ma::topLatest = true;
  ma::fillList(false, "");
  EXPECT_EQ(names(ma::mark), std::vector<std::string>({"y", "x"}));
  intro::latest.clear();
  ma::Mhash.clear();
}

TEST_F(Lists, CategoryKeysUseTheirOwnFlags) {
  point("b", 100, 1, 2, 0, 30);
  point("a", 200, 1, 4, 0, 60);
  ma::typ = 1;
  ma::fillList(false, "");
  // All three flags start off, so the first press of each key sorts its usual way: nearest, most
  // important or most stars first.
  ma::sortImportance = ma::sortStars = ma::sortDistance = false;
  // The numbers differ from those of the sort bar: here distance is 2 and importance 3, there 0
  // and 2. Only stars is 1 in both.
  struct Step {
    mh::SortKey key;
    std::vector<std::string> order;
    int state;
  } steps[] = {{mh::SortKey::Distance, {"b", "a"}, 2},
               {mh::SortKey::Distance, {"a", "b"}, 2},
               {mh::SortKey::Importance, {"a", "b"}, 3},
               {mh::SortKey::Stars, {"a", "b"}, 1},
               {mh::SortKey::Stars, {"b", "a"}, 1}};
  for (const Step& s : steps) {
    mh::categoryKey(s.key);
    EXPECT_EQ(names(ma::mark), s.order);
    EXPECT_EQ(ma::listState, s.state);
  }
  // Coming back after a move re-sorts under the distance key.
  mh::categoryKey(mh::SortKey::Distance);  // nearest first
  // From 300 m north, a at 200 m is nearer than b at 100 m, so the two must change places.
  moveTo(300);
  mh::refreshCategoryPage();
  EXPECT_EQ(names(ma::mark), std::vector<std::string>({"a", "b"}));
}

}  // namespace
