// ctest-label: navigation
// The bottom bars of the map: their geometry by screen width, orientation and the
// options bar; the carousel's three pages; the navigation bar's distance text,
// close button, re-route from its menu and pages only with two navigation points;
// the walking-route bar's close button, its absence under the options bar and its
// re-sort by distance that returns to the first page only when the nearest point
// changed; the distance comparer's order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/device/screen.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_fixture.h"
#include "screens/panels.h"
#include "screens/route_bars.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "support/route_rig.h"
#include "tilemap/map_input.h"

namespace {

using toolbar::BarKind;
using toolbar::Step;

// Derives the sizes from one base: bw = 50 gives bw2 = 100, bw5 = 25 and bw12 = 60. optH stays 70
// whatever the base. The fields are static, so a value set here lasts until the next call.
void metrics(float bw) {
  ma::bw = bw;
  ma::bw2 = 2 * bw;
  ma::bw5 = 0.5f * bw;
  ma::bw12 = 1.2f * bw;
  ma::optH = 70;
}

// A row gives B and R; the other values follow by subtraction. The walking bar at 1280 x 720 with
// the options bar open: nb = 720 - 85 - 72 = 563, ng = 563 - 45 = 518, and nvf = 85 + 45 = 130,
// which leaves the lift out. On the first two, small screens, B and R equal bw2 and bw12.
TEST(BarGeometry, SmallScreensKeepTheBaseSizesAndTheOptionsBarLiftsTheBars) {
  metrics(50);
  const struct {
    int w, h;
    BarKind kind;
    bool options;
    float B, R;
  } cases[] = {
      {320, 480, BarKind::Navigation, false, 100, 60},   {300, 200, BarKind::Weather, false, 100, 60},
      {720, 1280, BarKind::Navigation, false, 60, 60},   {1280, 720, BarKind::Navigation, false, 60, 45},
      {720, 1280, BarKind::WalkingRoute, false, 85, 60}, {1280, 720, BarKind::WalkingRoute, true, 85, 45},
      {720, 1280, BarKind::Weather, true, 72, 60},       {1280, 720, BarKind::Weather, false, 72, 50},
  };
  for (const auto& c : cases) {
    plat::Screen::setSize(c.w, c.h);
    ma::se.showOptionsWindow = c.options;
    const toolbar::BarGeometry g = toolbar::barGeometry(c.kind);
    // Two more than the optH of 70 that metrics sets.
    const float lift = c.options ? 72 : 0;
    EXPECT_FLOAT_EQ(g.B, c.B) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(g.R, c.R) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(g.nb, c.h - c.B - lift) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(g.ng, c.h - c.B - lift - c.R) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(ma::nvf, c.B + c.R) << c.w << "x" << c.h;
  }
  ma::se = {};
}

// One position gives both page and shift: 2.25 with sw = 400 is page 2 moved by -0.25 * 400 =
// -100. The three calls share these and differ in the last argument: 0, then one neighbour, then
// the other. A positive tirx puts -1 second; zero or a negative one puts +1 second.
TEST(Carousel, ThePageUnderThePositionAndItsNeighboursOppositeTheDragFirst) {
  ma::sw = 400;
  const struct {
    float position;
    int tirx;
    int c;
    float hp;
    int second;
  } cases[] = {{2.25f, 0, 2, -100, 1}, {2.25f, 3, 2, -100, -1}, {0.5f, -1, 0, -200, 1}, {3, 1, 3, 0, -1}};
  for (const auto& k : cases) {
    smFields::smoothValue2 = k.position;
    smFields::tirx = k.tirx;
    // Collected first and checked afterwards, so that the number of calls and their order can be
    // tested too.
    std::vector<std::tuple<float, int, int>> calls;
    toolbar::carousel([&](float hp, int c, int of) { calls.emplace_back(hp, c, of); });
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& [hp, c, of] : calls) {
      EXPECT_FLOAT_EQ(hp, k.hp) << k.position;
      EXPECT_EQ(c, k.c) << k.position;
    }
    EXPECT_EQ(std::get<2>(calls[0]), 0);
    EXPECT_EQ(std::get<2>(calls[1]), k.second) << k.position << " " << k.tirx;
    EXPECT_EQ(std::get<2>(calls[2]), -k.second);
  }
  smFields::smoothValue2 = 0;
  smFields::tirx = 0;
}

// With a plain less-than, NaN would be equivalent to every number, which is no valid strict weak
// order for sorting. The comparer ranks NaN before the numbers and equal to another NaN, so the
// list becomes NaN, -1, 20, 300, 300.
TEST(DistanceComparer, NaNFirstThenAscendingAndEqualValuesEqual) {
  plat::FrameLoop::resetForTest();
  auto marker = [](float d) {
    Tilvar::Marker* m = plat::SceneObject::create("m")->addComponent<Tilvar::Marker>();
    m->distance = d;
    return plat::handleOf(m);
  };
  MarkerList list{marker(300), marker(NAN), marker(20), marker(300), marker(-1)};
  toolbar::sortByDistance(list);
  EXPECT_TRUE(std::isnan(list[0]->distance));
  EXPECT_EQ(list[1]->distance, -1);
  EXPECT_EQ(list[2]->distance, 20);
  EXPECT_EQ(list[4]->distance, 300);
  EXPECT_FALSE(toolbar::distanceBefore(list[3], list[4]));
  EXPECT_FALSE(toolbar::distanceBefore(list[4], list[3]));
  EXPECT_FALSE(toolbar::distanceBefore(list[0], marker(NAN)));
  EXPECT_TRUE(toolbar::distanceBefore(list[0], list[1]));
  plat::FrameLoop::resetForTest();
}

// The limit itself still counts as metres, while 1000.5 already reads "1 km". Fractions of a metre
// are cut off, not rounded: 30.9 gives "30 m".
TEST(BarDistance, AThousandMetresStayInMetresAndMoreTurnToKilometres) {
  const struct {
    float m;
    const char* text;
  } cases[] = {{1000, "1000 m"}, {1000.5f, "1 km"}, {1500, "1.5 km"}, {30.9f, "30 m"}};
  for (const auto& c : cases) EXPECT_EQ(toolbar::barDistance(c.m), c.text) << c.m;
}

class Bars : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    rig = std::make_unique<routerig::Rig>();
    plat::Screen::setSize(kW, kH);
    metrics(30);
    ma::sw = kW;
    ma::bt_spc = 10;
    ma::xbu = nullptr;
    ma::editing = true;  // no route menu unless a test opens it
    lang::CUSTOM = "my spot";
    // Runs the bar under test on every GUI event; until a test assigns bar, nothing is drawn. A
    // single tap causes several events, and the later ones may return Continue again, so last
    // keeps the latest result that was something else.
    callback([this] {
      ma::repaint = plat::Event::current().type == plat::EventType::Repaint;
      if (!bar) return;
      const Step s = bar();
      if (s != Step::Continue) last = s;
    });
  }
  // The rig goes before the base fixture, the reverse of SetUp. The two flags are static and would
  // otherwise carry over into the next test.
  void TearDown() override {
    rig.reset();
    ma::editing = false;
    mg::customDrive = false;
    GuiTest::TearDown();
  }
  bool shows(const std::string& text) { return plat::GUIRecorder::find(text) != nullptr; }
  // The close button: above the header's left end.
  plat::Vector2 closeButton(float ng) { return {5 + ma::bw / 2, ng - ma::bw5 - 5 + ma::bw5 / 2}; }
  std::function<Step()> bar;
  Step last = Step::Continue;
  std::unique_ptr<routerig::Rig> rig;
};

// Without GPS the header shows dist1, here "2.5 km", even after 500 m. With GPS it changes to
// remain only above 30 m travelled: 30 still shows the whole route, 31 shows "800 m". While navON
// is false, dots stand in for the number.
TEST_F(Bars, TheNavigationHeaderShowsTheWholeRouteUntilThirtyMetresThenWhatIsLeft) {
  ma::routeActive = true;
  ma::nvmak = plat::handleOf(rig->marker("Harbour", 43.73f, 7.42f));
  mr::dist1 = 2500;
  mr::remain = 800;
  const struct {
    bool gps;
    float travelled;
    bool navON;
    const char* distance;
  } cases[] = {{false, 500, true, "2.5 km"}, {true, 30, true, "2.5 km"}, {true, 31, true, "800 m"}, {true, 31, false, "..."}};
  bar = [] { return toolbar::navigationBar(); };
  for (const auto& c : cases) {
    ma::gpsON = c.gps;
    mr::distTrav = c.travelled;
    ma::navON = c.navON;
    frame();
    EXPECT_TRUE(shows(c.distance)) << c.gps << " " << c.travelled << " " << c.navON;
    EXPECT_TRUE(shows("Harbour"));
  }
  mg::customDrive = true;
  frame();
  EXPECT_TRUE(shows("my spot")) << "a route to a pressed spot names no point";
  // A selected route marker hides the navigation bar.
  ma::ggorgeActive = true;
  frame();
  EXPECT_FALSE(shows("my spot"));
}

TEST_F(Bars, NavigationPagesNeedTwoNavigationPoints) {
  ma::routeActive = true;
  rig->app->icongroup.resize(2);
  // The pages are drawn through the router's instructions.
  ASSERT_TRUE(routerig::publish(tvtest::RoadArt("a-b"), rig->dir.str()));
  mr::router()->DirList3.resize(3);
  bar = [] { return toolbar::navigationBar(); };
  for (size_t points : {1u, 2u}) {
    mr::rNV3.assign(points, mr::NV{});
    frame();
    // The narrow-screen height of the navigation bar is bw2, here 60. The count below allows half
    // a pixel of rounding at this edge.
    const float nb = kH - ma::bw2;  // the top of the page strip on a narrow screen
    size_t pageLabels = 0;
    for (const auto& r : plat::GUIRecorder::records())
      if (r.kind == "Label" && r.rect.y >= nb - 0.5f && !r.text.empty()) ++pageLabels;
    EXPECT_EQ(pageLabels > 0, points > 1) << points;
  }
}

// Sets everything that closing has to undo: the route, the location lock, the options bar, the
// pressed-spot flag and the visible destination marker. UpdateCenterWithLocation sets the map's
// following when given an argument and reads it when given none.
TEST_F(Bars, TheNavigationCloseButtonEndsTheRouteAndTheFollowing) {
  ma::routeActive = ma::loc = ma::isLocked = ma::se.showOptionsWindow = true;
  mg::customDrive = true;
  Tilvar::Marker* d = rig->marker("DTH", 43.73f, 7.42f);
  ma::dmak = plat::handleOf(d);
  rig->map->UpdateCenterWithLocation(true);
  bar = [] { return toolbar::navigationBar(); };
  frame();
  // The geometry is asked for while the options flag is still set; after the tap the flag is off
  // and ng would be 72 lower on the screen. The button's centre lies 12.5 above ng: 5 of gap plus
  // half of bw5 = 15.
  tap(closeButton(toolbar::barGeometry(BarKind::Navigation).ng));  // raised by the options bar
  EXPECT_EQ(last, Step::EndTrue);
  EXPECT_FALSE(ma::routeActive);
  EXPECT_FALSE(ma::loc || ma::isLocked || ma::se.showOptionsWindow || mg::customDrive);
  EXPECT_FALSE(rig->map->UpdateCenterWithLocation());
  EXPECT_FALSE(d->sceneObject().activeSelf());
}

// The user stands at a and the target at c, joined by one street, so a walking search has a road
// to use. The choice must keep nvmak, set waytype to 0 and start the search, and it also drops the
// pending tap and its label.
TEST_F(Bars, AChosenRouteTypeRoutesAgainToTheSameTarget) {
  tvtest::RoadArt copy("a" + std::string(20, '-') + "b" + std::string(20, '-') + "c");
  copy.way("abc", tvtest::RoadArt::street());
  ASSERT_TRUE(routerig::publish(copy, rig->dir.str()));
  rig->user(copy.lat('a'), copy.lon('a'));
  Tilvar::Marker* target = rig->marker("Castle", copy.lat('c'), copy.lon('c'));
  ma::routeActive = true;
  ma::nvmak = plat::handleOf(target);
  ma::editing = false;
  ma::multidropOn = true;  // the menu is open: slot 1 (walking) lies above the button
  Tilvar::Input::MapInput::singleTap = ma::showTopLabel = true;
  bar = [] { return toolbar::navigationBar(); };
  frame();
  const toolbar::BarGeometry g = toolbar::barGeometry(BarKind::Navigation);
  // The top left corner of the menu button. Slot 1 is one bw higher, so its centre is y - 30 + 15.
  const float x = ma::sw - ma::bt_spc - ma::bw, y = g.ng - ma::bw;
  tap({x + ma::bw / 2, y - ma::bw + ma::bw / 2});
  EXPECT_EQ(mr::waytype, 0);
  EXPECT_EQ(ma::nvmak.get(), target);
  EXPECT_TRUE(ma::startPathing) << "a new walking search to the same point";
  EXPECT_FALSE(Tilvar::Input::MapInput::singleTap || ma::showTopLabel);
  EXPECT_EQ(last, Step::EndTrue);
}

TEST_F(Bars, TheWalkingBarIsHiddenUnderTheOptionsBarAndClosesWithoutPoints) {
  ma::ggorgeActive = true;
  ma::rmak = plat::handleOf(rig->marker("Old Town Walk", 43.73f, 7.42f));
  // The walk is also the selected marker, so that closing can be seen to clear the selection.
  ma::mak = ma::rmak;
  bar = [] { return toolbar::walkingRouteBar(); };
  ma::rou = {plat::handleOf(rig->marker("Fountain", 43.731f, 7.421f))};
  // The walk's length stays in metres above 1000, unlike the text from barDistance.
  mr::gorgedist = 1234;
  ma::se.showOptionsWindow = true;
  frame();
  EXPECT_FALSE(shows("Old Town Walk")) << "not drawn while the options bar is open";
  ma::se.showOptionsWindow = false;
  rig->user(43.7301f, 7.4211f);
  Tilvar::Marker* fountain = ma::rou.front().get();
  fountain->distance = 187.6f;
  plat::SceneObject* line = plat::SceneObject::create("line");
  ma::_line = line->handle();
  frame();
  EXPECT_TRUE(shows("Old Town Walk"));
  EXPECT_TRUE(shows("1234 m"));
  EXPECT_TRUE(shows("Fountain")) << "the page of the nearest point";
  EXPECT_TRUE(shows(" > 187 m")) << "its distance while the connecting line shows";
  line->setActive(false);
  frame();
  EXPECT_FALSE(shows(" > 187 m"));
  ma::_line = {};
  // Without points only the close button, at the screen's bottom.
  ma::rou.clear();
  frame();
  EXPECT_FALSE(shows("Old Town Walk"));
  // With no header to stand on, the button sits where closeButton(kH) would put it.
  tap({5 + ma::bw / 2, kH - ma::bw5 - 5 + ma::bw5 / 2});
  EXPECT_EQ(last, Step::EndTrue);
  EXPECT_FALSE(ma::ggorgeActive);
  EXPECT_EQ(ma::mak.get(), nullptr);
}

// The rows build on each other, since the list keeps the order left by the row before. It starts
// as far, near; the first move brings near to the front, the second leaves it there, the third
// brings far forward. Only a changed front resets the page.
TEST_F(Bars, AMoveReSortsTheWalkAndReturnsToTheFirstPageOnlyForANewNearestPoint) {
  ma::ggorgeActive = true;
  ma::rmak = plat::handleOf(rig->marker("Walk", 43.73f, 7.42f));
  Tilvar::Marker* near = rig->marker("Near", 43.7301f, 7.4201f);
  Tilvar::Marker* far = rig->marker("Far", 43.74f, 7.43f);
  bar = [] { return toolbar::walkingRouteBar(); };
  const struct {
    float userLat, userLon;
    Tilvar::Marker* first;
    bool backToFirstPage;
  } cases[] = {{43.7302f, 7.4202f, near, true}, {43.7303f, 7.4203f, near, false}, {43.7399f, 7.4299f, far, true}};
  ma::rou = {plat::handleOf(far), plat::handleOf(near)};
  for (const auto& c : cases) {
    rig->user(c.userLat, c.userLon);
    // Page 1 is set anew for each row, so a 0 afterwards shows a reset and a 1 shows that the page
    // was left alone. moving2 is the request to sort, and the bar clears it.
    smFields::currentValue2 = 1;
    ma::moving2 = true;
    frame();
    EXPECT_FALSE(ma::moving2);
    EXPECT_EQ(ma::rou.front().get(), c.first) << c.userLat;
    EXPECT_EQ(smFields::currentValue2, c.backToFirstPage ? 0 : 1) << c.userLat;
  }
}

}  // namespace
