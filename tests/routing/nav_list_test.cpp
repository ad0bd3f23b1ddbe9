// ctest-label: navigation
// The navigation list of a found route and its pages: the instruction counter of
// each node and the pick mesh it feeds, the remaining distance before the first
// crossing, on the way, on the foot leg and on the last page, the turn texts and
// icons, the near-turn distances by speed, the distance format, the just-turned
// display with its 50 and 4 repaints and its 20 m rule, the arrival, and a page
// without an instruction of its own.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>

#include "platform/gui/event.h"
#include "platform/gui/gui_fixture.h"
#include "platform/physics/physics.h"
#include "routing/graph/astar2.h"
#include "routing/graph/coordinates_to_node.h"
#include "routing/nav_list.h"
#include "routing/route_meshes.h"
#include "state/lang.h"
#include "support/route_rig.h"

namespace {

using tvtest::RoadArt;
using Directions = routeBase::Directions;

// A zig-zag street whose every node bends (none is dropped by the simplification).
//   a   c   e
//    b   d
RoadArt zigzag() {
  RoadArt art(R"(
a   c   e
  b   d
)");
  art.way("abcde", RoadArt::street());
  return art;
}

Directions instruction(int32_t id, Directions::direction turn, float toNext, bool roundEnter = false) {
  Directions d;
  d.id = id;
  d.wayToGo = turn;
  d.distanceToNextCross = toNext;
  d.roundEnter = roundEnter;
  return d;
}

float between(const RoadArt& art, char p, char q) {
  return DistanceHelpers::CalcDistanceH(art.lat(p), art.lon(p), art.lat(q), art.lon(q));
}

// The router's lists of a route a..e with instructions at b and d, as a trace
// leaves them (destination first).
void traced(const RoadArt& art, float bStretch = 30, Directions::direction atB = Directions::Left,
            Directions::direction atD = Directions::Right) {
  Astar2& r = *mr::router();
  r.route = {art.id('a'), art.id('b'), art.id('c'), art.id('d'), art.id('e')};
  r.route3 = {art.id('e'), art.id('d'), art.id('b')};
  r.DirList3 = {instruction(0, Directions::Straight, 0), instruction(art.id('d'), atD, 1),
                instruction(art.id('b'), atB, bStretch)};
}

class NavList : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(routerig::publish(art, rig.dir.str())); }
  Astar2& router() { return *mr::router(); }
  routerig::Rig rig;
  RoadArt art = zigzag();
};

TEST_F(NavList, EachNodeCarriesTheInstructionItIsHeadingToAndThePickMeshReportsIt) {
  traced(art);
  mr::nr = false;
  ma::r = plat::handleOf(rig.map->CreateRoute<Tilvar::Route>("route1"));
  mr::makeNavList(true);
  ASSERT_EQ(mr::rNV3.size(), 3u);
  EXPECT_EQ(mr::rNV3[0].lat, art.lat('b'));
  EXPECT_EQ(mr::rNV3[2].lon, art.lon('e'));
  EXPECT_TRUE(mr::rNV3[0].road);
  EXPECT_FLOAT_EQ(mr::rNV3[0].len, between(art, 'b', 'd'));
  EXPECT_EQ(mr::rNV3[2].len, 0);
  EXPECT_EQ(mr::rNV.size(), 5u);
  // Instructions now run start to destination; the last before the destination
  // has its stretch measured along the route.
  ASSERT_EQ(router().DirList3.size(), 3u);
  EXPECT_EQ(router().DirList3[0].id, art.id('b'));
  EXPECT_FLOAT_EQ(router().DirList3[1].distanceToNextCross, between(art, 'd', 'e'));
  // Counters: a and b head to instruction 0, c and d to 1, e to 2.
  ASSERT_EQ(mr::vsp.size(), 5u);
  const float counters[] = {0, 0, 1, 1, 2};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(mr::vsp[i].x, counters[i]) << i;
    EXPECT_EQ(mr::vsp[i].y, static_cast<float>(router().route[i])) << i;
  }
  // The pick mesh is invisible on the cast layer, and a cast on the stretch c-d
  // reports instruction 1 and node d.
  plat::SceneObject* c = introRouteObjects::colR.get();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name(), "c");
  EXPECT_EQ(c->layer(), plat::layers::nameToLayer("nav"));
  EXPECT_FALSE(c->getComponent<plat::MeshRenderer>()->enabled());
  const plat::Vector3 mid = (mr::scenePoint(art.lat('c'), art.lon('c')) + mr::scenePoint(art.lat('d'), art.lon('d'))) * 0.5f;
  const auto hit = plat::physics::sphereCast(mid + plat::Vector3{0, 100, 0}, 0.0025f, {0, -1, 0}, 1000,
                                             plat::layers::maskOf(plat::layers::nameToLayer("nav")));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(static_cast<int>(hit->textureCoord.x), 1);
  EXPECT_EQ(static_cast<int>(hit->textureCoord.y), art.id('d'));
  // Built once per route.
  mr::makeNavList(true);
  EXPECT_EQ(router().DirList3[0].id, art.id('b')) << "not reversed again";
}

TEST_F(NavList, ARouteWithOnlyTheDestinationRecordGetsNoList) {
  traced(art);
  router().DirList3.resize(1);
  mr::makeNavList(true);
  EXPECT_TRUE(mr::rNV3.empty());
  EXPECT_EQ(introRouteObjects::colR.get(), nullptr);
}

TEST_F(NavList, TheRemainingDistanceFollowsTheStretchTheFootLegAndTheLastPage) {
  traced(art, between(art, 'b', 'd'));
  mr::makeNavList(true);
  const float road = mr::get_Ddist(0);
  ASSERT_NEAR(road, between(art, 'b', 'd') + between(art, 'd', 'e'), 0.01);
  EXPECT_NEAR(mr::get_dist(0, 4), between(art, 'a', 'b') + between(art, 'b', 'c') + between(art, 'c', 'd') +
                                      between(art, 'd', 'e'), 0.01);
  EXPECT_EQ(mr::get_dist(3, 1), 0);
  mr::dist2 = 40;
  rig.controller->pthlat = art.lat('e') + 0.001f;
  rig.controller->pthlon = art.lon('e');
  rig.controller->pthln = 111;
  const float userLat = art.lat('a'), userLon = (art.lon('a') + art.lon('b')) / 2;
  struct Case {
    const char* name;
    int id, segment;
    bool navON, pathActive, pathonly;
    float remain;  // expected
    bool dpath;
  } cases[] = {
      {"before the first crossing", 0, 0, true, true, false,
       40 + road + DistanceHelpers::CalcDistanceH(userLat, userLon, art.lat('b'), art.lon('b')), false},
      {"on the foot leg", 1, 1, false, true, false,
       DistanceHelpers::CalcDistanceH(userLat, userLon, art.lat('e') + 0.001f, art.lon('e')) / 111 * 40, true},
      {"off the mesh without a foot leg", 1, 1, false, false, false, -1, false},
      {"on the last page", 2, 2, true, true, false, 25 + 40, false},
      {"a walking-only route", 0, 0, true, false, true,
       road + DistanceHelpers::CalcDistanceH(userLat, userLon, art.lat('b'), art.lon('b')), false},
      {"a walking-only route off the mesh", 0, 0, false, false, true, -1, false},
  };
  for (const Case& c : cases) {
    rig.user(userLat, userLon);
    mr::remain = -1;
    mr::rm2 = 25;
    mr::nfact = 1;
    ma::navSegment = c.segment;
    ma::navON = c.navON;
    ma::pathActive = c.pathActive;
    mr::pathonly = c.pathonly;
    mr::getPropDist(c.id);
    EXPECT_NEAR(mr::remain, c.remain, 0.05) << c.name;
    EXPECT_EQ(rig.controller->dpath, c.dpath) << c.name;
  }
  // On the way: the share of the stretch still to go.
  ma::navSegment = 1;
  ma::navON = true;
  mr::pathonly = false;
  mr::getPropDist(1);
  const float toD = DistanceHelpers::CalcDistanceH(userLat, userLon, art.lat('d'), art.lon('d'));
  EXPECT_FLOAT_EQ(mr::distTNT, toD);
  EXPECT_FLOAT_EQ(mr::nfact, toD / mr::rNV3[0].len);
  EXPECT_NEAR(mr::remain, 40 + mr::get_Ddist(1) + mr::nfact * between(art, 'b', 'd'), 0.05);
  // Past the list: only the distance to the point ahead is cleared.
  mr::getPropDist(3);
  EXPECT_EQ(mr::distTNT, 0);
}

TEST_F(NavList, WithoutAFixOrWithZeroLengthsTheRemainingDistanceStaysFinite) {
  traced(art, between(art, 'b', 'd'));
  mr::makeNavList(true);
  mr::dist2 = 40;
  rig.controller->pthlat = art.lat('e') + 0.001f;
  rig.controller->pthlon = art.lon('e');
  const float userLat = art.lat('a'), userLon = (art.lon('a') + art.lon('b')) / 2;
  const float stretch = mr::rNV3[0].len;
  const float toD = DistanceHelpers::CalcDistanceH(userLat, userLon, art.lat('d'), art.lon('d'));
  struct Case {
    const char* name;
    bool gps, onFootLeg;
    float pthln, firstLen;  // the foot leg's straight length, the first stretch's length
    float remain;           // expected; < 0: 40 + the road ahead + the untouched share (1) of the stretch
    float distTNT;          // expected; < 0: the distance to the crossing ahead
  } cases[] = {
      {"no fix on the foot leg: it counts as 0", false, true, 111, stretch, 0, 77},
      {"a foot leg of no length keeps the stretch's share", true, true, 0, stretch, toD / stretch * 40, -1},
      {"a first stretch of no length keeps the share", true, false, 111, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.user(userLat, userLon);
    ma::gpsON = c.gps;
    mr::distTNT = 77;
    mr::nfact = 1;
    mr::remain = -1;
    rig.controller->pthln = c.pthln;
    mr::rNV3[0].len = c.firstLen;
    ma::navSegment = 1;
    ma::navON = !c.onFootLeg;
    ma::pathActive = true;
    mr::pathonly = false;
    mr::getPropDist(1);
    ASSERT_TRUE(std::isfinite(mr::remain) && std::isfinite(mr::nfact));
    const float expected = c.remain >= 0 ? c.remain : 40 + mr::get_Ddist(1) + between(art, 'b', 'd');
    EXPECT_NEAR(mr::remain, expected, 0.05);
    EXPECT_NEAR(mr::distTNT, c.distTNT >= 0 ? c.distTNT : toD, 0.05);
    EXPECT_EQ(rig.controller->dpath, c.onFootLeg);
  }
}

TEST(TurnLook, EveryTurnHasItsTextIconAndSideAndARoundaboutEntryItsOwn) {
  const struct {
    int way;
    bool round;
    const std::string* text;
    int icon;
    bool mirrored;
  } cases[] = {{-3, false, &lang::NSLEFT, 3, true},     {-2, false, &lang::NLEFT, 2, true},
               {-1, false, &lang::NSMALLLEFT, 1, true}, {0, false, &lang::NSTRAIGHT, 0, false},
               {1, false, &lang::NSMALLRIGHT, 1, false}, {2, false, &lang::NRIGHT, 2, false},
               {3, false, &lang::NSRIGHT, 3, false},   {-2, true, &lang::NCYCLE, 4, true},
               {2, true, &lang::NCYCLE, 4, false}};
  for (const auto& c : cases) {
    const mr::TurnLook t = mr::turnLook(c.way, c.round);
    EXPECT_EQ(t.text, c.text) << c.way << c.round;
    EXPECT_EQ(t.icon, c.icon) << c.way << c.round;
    EXPECT_EQ(t.mirrored, c.mirrored) << c.way << c.round;
  }
}

TEST(TurnLook, ATurnIsNearWithinAHundredMetresOrAHundredAndEightyAboveSeventyKmh) {
  const struct {
    float g, speed;
    bool near;
  } cases[] = {{99.9f, 50, true}, {100, 50, false}, {150, 70, false}, {150, 70.1f, true},
               {179.9f, 90, true}, {180, 90, false}};
  for (const auto& c : cases) EXPECT_EQ(mr::nearTurn(c.g, c.speed), c.near) << c.g << " at " << c.speed;
  const struct {
    float m;
    const char* text;
  } texts[] = {{1000, "1000 m"}, {1500, "1.5 km"}, {999.9f, "999 m"}, {1234.567f, "1.23 km"}, {0, "0 m"}};
  for (const auto& t : texts) EXPECT_EQ(mr::distanceText(t.m), t.text) << t.m;
}

// ---- The pages, drawn ----

class Pages : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    rig = std::make_unique<routerig::Rig>();
    ASSERT_TRUE(routerig::publish(art, rig->dir.str()));
    lang::NSTRAIGHT = "ahead";
    lang::NLEFT = "left";
    lang::NRIGHT = "right";
    lang::NCYCLE = "roundabout";
    lang::NEND = "arrived";
    ma::sw = kW;
    ma::bt_spc = 10;
    ma::btspc2 = 20;
    maRecords::iconData sheet;
    for (int i = 0; i < 5; ++i) {
      // Red on the left half, blue on the right: a mirrored draw shows blue first.
      auto t = plat::makeAsset<plat::Texture2D>(4, 4, plat::Color::rgba8(220, 0, 0));
      for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) t->setPixel(x, y, plat::Color::rgba8(0, 0, 220));
      t->markChanged();
      t->setName("turn" + std::to_string(i));
      sheet.tex.push_back(t);
    }
    rig->app->icongroup = {maRecords::iconData{}, sheet};
    ma::loc = true;  // no invisible centring button
    callback([this] {
      ma::repaint = plat::Event::current().type == plat::EventType::Repaint;
      if (draw) draw();
    });
  }
  void TearDown() override {
    rig.reset();
    GuiTest::TearDown();
  }
  // Draws page p as the only page (the carousel at p).
  void showPage(int p) {
    draw = [p] { mr::drawNav(0, 200, 150, 40, p, 0); };
    frame();
  }
  // The page's label text (the map's one-pixel label aside), or "" when none was drawn.
  std::string label() {
    std::string text;
    for (const auto& r : plat::GUIRecorder::records())
      if (r.kind == "Label" && r.rect.width > 1) text = r.text;
    return text;
  }
  const plat::GUIRecord* turnIcon() {
    for (const auto& r : plat::GUIRecorder::records())
      if (r.kind == "DrawTexture") return &r;
    return nullptr;
  }
  std::function<void()> draw;
  std::unique_ptr<routerig::Rig> rig;
  RoadArt art = zigzag();
};

TEST_F(Pages, AnotherPageTellsTheTurnAtItsEndAndItsLength) {
  traced(art, 1500);
  mr::makeNavList(true);
  ma::navSegment = 3;  // page 2 is current: pages 0 and 1 are others
  showPage(0);
  EXPECT_EQ(label(), "right" + mr::distanceText(1500)) << "page 0 tells instruction 1";
  ASSERT_NE(turnIcon(), nullptr);
  EXPECT_EQ(turnIcon()->image, "turn2");
  const auto leftOfIcon = [this] {
    const plat::GUIRecord* r = turnIcon();
    return at(static_cast<int>(r->rect.x + 3), static_cast<int>(r->rect.y + r->rect.height / 2));
  };
  EXPECT_EQ(leftOfIcon(), guitest::rgb(220, 0, 0)) << "a right turn is not mirrored";
  traced(art, 1500, Directions::Left, Directions::Left);
  mr::rNV3.clear();
  mr::makeNavList(true);
  showPage(0);
  ASSERT_NE(turnIcon(), nullptr);
  EXPECT_EQ(turnIcon()->image, "turn2");
  EXPECT_EQ(leftOfIcon(), guitest::rgb(0, 0, 220)) << "a left turn draws the right-turn icon mirrored";
}

TEST_F(Pages, TheCurrentPageAnnouncesANearTurnShowsTheTurnJustMadeAndTheArrival) {
  traced(art, 150);
  mr::makeNavList(true);
  ma::navON = true;
  mr::nfact = 1;
  mr::travSpeed = 50;
  ma::navSegment = 1;  // page 0 is current: 150 m to instruction 1, a right turn
  rig->controller->prevSeg = 0;  // already current: no just-turned display
  rig->controller->turned = false;
  showPage(0);
  EXPECT_EQ(label(), "ahead150 m") << "150 m is not near at 50 km/h";
  mr::travSpeed = 80;
  showPage(0);
  EXPECT_EQ(label(), "right150 m") << "above 70 km/h 150 m is near";
  ma::navON = false;
  showPage(0);
  EXPECT_EQ(label(), "right...") << "without a hit the distance is not known";
  // Arrival on the last page below 20 m.
  ma::navON = true;
  ma::navSegment = 2;  // heading to the destination: the page before it is current
  rig->controller->prevSeg = 1;
  for (float left : {20.0f, 19.9f}) {
    mr::remain = left;
    showPage(1);
    EXPECT_EQ(label().rfind(left < 20 ? "arrived" : "ahead", 0), 0u) << left << ": " << label();
  }
}

TEST_F(Pages, TheTurnJustMadeShowsForFiftyRepaintsOrFourAfterARoundaboutUnlessTheStretchIsShort) {
  struct Case {
    const char* name;
    float stretch;
    bool roundabout;  // instruction 0 enters a roundabout
    int repaints;     // -1: never shown
    const char* made = "behind";  // the text of the turn just made
  } cases[] = {{"a long stretch", 300, false, 50},
               {"after a roundabout", 300, true, 4},
               {"20 m", 20, false, -1},
               // The route's first page: no turn was made, so the bar keeps its own text.
               {"no turn made yet", 300, false, -1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traced(art, c.stretch);
    if (c.roundabout) mr::router()->DirList3.back().roundEnter = true;
    mr::rNV3.clear();
    mr::makeNavList(true);
    ma::navON = true;
    mr::nfact = 1;
    mr::travSpeed = 0;
    mr::Controller& k = *rig->controller;
    k.prevSeg = -1;
    k.turned = false;
    k.turnCounter = 0;
    k.gd2 = c.made;
    k.tx2 = 3;
    ma::navSegment = 1;
    int shown = 0;
    for (int frameNo = 0; frameNo < 60; ++frameNo) {
      showPage(0);
      if (label() == c.made) ++shown;
    }
    EXPECT_EQ(shown, c.repaints < 0 ? 0 : c.repaints);
  }
}

TEST_F(Pages, APageWithoutAnInstructionOfItsOwnShowsNoTurn) {
  traced(art);
  // The first instruction has no length: it is dropped, leaving two instructions
  // for three navigation points.
  mr::router()->DirList3.back().distanceToNextCross = 0;
  mr::makeNavList(true);
  ASSERT_EQ(mr::rNV3.size(), 3u);
  ASSERT_EQ(mr::router()->DirList3.size(), 2u);
  ma::navSegment = 1;
  showPage(2);
  EXPECT_EQ(turnIcon(), nullptr);
  EXPECT_EQ(label().find("right"), std::string::npos);
  EXPECT_EQ(label().find("ahead"), std::string::npos);
}

}  // namespace
