// ctest-label: lists
// The drop-down menus and the folder tabs: which entry sits in which slot, the
// direction they open, help mode, and the tabs' pager page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/engine/scene_object.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_fixture.h"
#include "platform/native/dialogs.h"
#include "screens/dropdowns.h"
#include "screens/sm.h"
#include "state/lang.h"

namespace {

// Slot k begins k * S above or below Y. Y leaves room for four slots upward, the farthest one a
// test taps.
constexpr float X = 50, Y = 140, S = 20;  // menu button and slot size

// Each test puts a menu call into `menu`, and the fixture's GUI callback runs it for the GUI
// events of every frame. Taps then go to slots worked out from X, Y and S. Whether a menu is open
// is kept in the global ma::multidropOn, so the flags are reset around each test.
class DropDowns : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    ma::multidropOn = ma::help = ma::routeActive = ma::camMode = false;
    ma::se = {};
    ma::toastCounter = 0;
    // The tabs lie just above the top of this rectangle, and their height comes from bw.
    ma::windowRect = {0, 100, float(kW), 150};
    ma::bw = 30;
    // Looks up `menu` at every call, so a test can swap the menu between two taps. Nothing is
    // drawn while it is empty.
    callback([this] {
      if (menu) result = menu();
    });
  }
  void TearDown() override {
    ma::multidropOn = ma::help = ma::routeActive = false;
    plat::native::Dialogs::instance().reset();
    GuiTest::TearDown();
  }
  // Taps the centre of slot k (0 is the menu button) of a menu opening up or down.
  void tapSlot(int k, float dir) { tap({X + S / 2, Y + dir * k * S + S / 2}); }
  std::function<int()> menu;
  int result = -99;
};

// Entries that are switched off take no slot; the ones after them move up. With filter2, options
// and help on, options answers in slot 2 and help in slot 3, while help alone sits in slot 1.
// Opening upward, slot 2 is tapped at y = 140 - 40 + 10 = 110.
TEST_F(DropDowns, MoreActionsEntriesFillConsecutiveSlots) {
  struct Case {
    const char* name;
    bool search, alpha, filter2, options, help, up;
    int slot;
    int code;
  } cases[] = {
      {"only help: slot 1", false, false, false, false, true, false, 1, 10},
      {"only help upward", false, false, false, false, true, true, 1, 10},
      {"main menu: options first", false, false, true, true, true, true, 2, 7},
      {"main menu: help third", false, false, true, true, true, true, 3, 10},
      {"search then name", true, true, false, false, false, false, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu = [&c] {
      return mh::multidrop(X, Y, S, S, false, c.search, false, c.up, c.alpha, false, false, c.options, false,
                           c.filter2, c.help);
    };
    ma::multidropOn = false;
    tapSlot(0, 1);
    EXPECT_TRUE(ma::multidropOn);
    int got = 0;
    menu = [&] {
      const int r = mh::multidrop(X, Y, S, S, false, c.search, false, c.up, c.alpha, false, false, c.options,
                                  false, c.filter2, c.help);
      // The menu runs for several GUI events during a tap and returns its code in just one of
      // them, so the nonzero value is kept.
      if (r) got = r;
      return r;
    };
    tapSlot(c.slot, c.up ? -1 : 1);
    EXPECT_EQ(got, c.code);
    EXPECT_FALSE(ma::multidropOn);
  }
}

// In help mode a tap on an entry shows its name as a toast, returns no code, leaves the menu open
// and ends help mode. The next tap on the same entry then acts.
TEST_F(DropDowns, HelpModeToastsAndKeepsTheMenu) {
  int got = 0;
  menu = [&] {
    const int r = mh::multidrop(X, Y, S, S, false, true, false, false, false, false, false, false, false, false,
                                false);
    if (r) got = r;
    return r;
  };
  tapSlot(0, 1);
  // Switched on only after the menu is open, so that the help tap lands on the search entry and
  // not on the menu button.
  ma::help = true;
  tapSlot(1, 1);
  EXPECT_EQ(got, 0);
  EXPECT_TRUE(ma::multidropOn);
  EXPECT_FALSE(ma::help);
  ASSERT_FALSE(plat::native::Dialogs::instance().toastHistory().empty());
  EXPECT_EQ(plat::native::Dialogs::instance().toastHistory().back(), lang::_search);
  tapSlot(1, 1);  // now it searches
  EXPECT_EQ(got, 2);
}

// multidrop2 opens downward without a route and upward with one. In all the variants slot 2 gives
// 1 and slot 4 gives 5. With slots 22 pixels apart, slot 4 of the upward variant spans y 52 to 72,
// and the tap at 70 still hits it.
TEST_F(DropDowns, RouteMenuOpensUpwardWithARoute) {
  // The route-button variant always opens upward, its slots 2 pixels apart; the
  // taps below land inside its slots 2 and 4 as well.
  struct Case {
    bool route;
    float dir;
    int (*menu)(float, float, float, float);
  } cases[] = {{false, 1, mh::multidrop2}, {true, -1, mh::multidrop2}, {false, -1, mh::multidrop2b}};
  for (const Case& c : cases) {
    ma::routeActive = c.route;
    ma::multidropOn = false;
    int got = -1;
    menu = [&] {
      const int r = c.menu(X, Y, S, S);
      // Here a negative value means no choice, unlike multidrop, where it is 0.
      if (r >= 0) got = r;
      return r;
    };
    tapSlot(0, 1);
    tapSlot(2, c.dir);
    EXPECT_EQ(got, 1) << c.route;
    EXPECT_EQ(mrRouteChoice::waytype, 1);
    // The first choice closed the menu, so it is opened again.
    tapSlot(0, 1);
    tapSlot(4, c.dir);
    EXPECT_EQ(got, 5);
  }
}

TEST_F(DropDowns, GuideStateMenuOffersTwoStatesAbove) {
  ma::guideState = 1;
  bool chosen = false;
  menu = [&] {
    // Once a state is chosen the menu isn't called any more, so later events can't change the
    // state again.
    chosen = chosen || mh::multidrop3(X, Y, S, S, ma::guideState);
    return 0;
  };
  tapSlot(0, 1);
  // The state from before the choice is kept while guideState moves on to 0.
  EXPECT_EQ(ma::oldguideState, 1);
  tapSlot(1, -1);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(ma::guideState, 0);
}

// The flag passed to tab() is false for the first tab and true for the second, and the pager goes
// to page 0 or 1 to match. A tap that hits no tab leaves the flag, the page and an open drop-down
// alone.
TEST_F(DropDowns, TabsSlideThePagerAndCloseADropDown) {
  // Where the second tab begins: right of the first one's text width.
  float second = 0;
  struct Case {
    const char* name;
    std::string s2;
    bool onSecond;  // tap the second tab's place, else the x below
    float x;
    bool start;
    int startPage;
    bool want;
    int page;
    bool pressed;
  } cases[] = {
      {"one tab pressed", "", false, 8, true, 1, false, 0, true},
      {"first of two pressed", "Second", false, 8, true, 1, false, 0, true},
      {"nothing where a second tab would be", "", false, 150, true, 1, true, 1, false},
      {"second of two pressed", "Second", true, 0, false, 0, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool b = c.start;
    sm::currentValue = c.startPage;
    ma::multidropOn = true;
    // Starts as the opposite of the wanted value, so the check at the end passes only if the tab
    // wrote it.
    mh::filMode = !c.want;
    menu = [&] {
      const plat::GUIStyle& style = ma::karta ? *ma::karta : plat::GUI::skin().button;
      // Measured with the style the tabs use, inside the GUI callback. The 10 is the space added
      // to the first tab's text.
      second = style.calcSize(plat::GUIContent("First")).x + 10;
      mh::tab("First", c.s2, b);
      return 0;
    };
    // Runs the callback once so that `second` is known before the tap position is worked out from
    // it.
    frame();
    // Tab height, 0.65 * 30 = 19.5, so the tap lands about 10 pixels above the window's top edge.
    const float t = 0.65f * ma::bw;
    tap({c.onSecond ? second + 6 : c.x, ma::windowRect.y - t / 2});
    EXPECT_EQ(b, c.want);
    EXPECT_EQ(sm::currentValue, c.page);
    EXPECT_EQ(ma::multidropOn, !c.pressed);
    if (c.pressed) EXPECT_EQ(mh::filMode, b);
  }
}

// The main controller steps the scroll in its per-frame callback; the panels judge a
// tap by framesTouched in the GUI events of the same frame, so they must see the
// count of this frame's touch phase, not the previous frame's.
struct ScrollStepper : plat::Component {
  // Set by SetUp before the first frame; update() uses it unchecked.
  std::vector<std::pair<std::string, int>>* log = nullptr;
  void update() override {
    sm::instance->scroll();
    log->push_back({"update", sm::framesTouched});
  }
};

// Logs framesTouched from the update and from the mouse and repaint events into one list, so a
// test can check both the values and their order within a frame.
class TouchOrder : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ma::multidropOn = ma::help = ma::ispoi = ma::showMainMenu = false;
    ma::se = {};
    sm::framesTouched = 0;
    sm::scrollPosition = {};
    sm::scrollVelocity = 0;
    pager = plat::SceneObject::create("swM")->addComponent<sm>();
    sm::instance = plat::handleOf(pager);
    plat::SceneObject::create("ma")->addComponent<ScrollStepper>()->log = &log;
    callback([this] {
      const plat::EventType e = plat::Event::current().type;
      const char* name = e == plat::EventType::MouseDown   ? "down"
                         : e == plat::EventType::MouseDrag ? "drag"
                         : e == plat::EventType::MouseUp   ? "up"
                         : e == plat::EventType::Repaint   ? "repaint"
                                                           : nullptr;
      // Events of other types get no name and stay out of the log.
      if (name) log.push_back({name, sm::framesTouched});
    });
  }
  void TearDown() override {
    // The handle is static and would otherwise outlast this test's pager.
    sm::instance.reset();
    GuiTest::TearDown();
  }
  sm* pager = nullptr;
  std::vector<std::pair<std::string, int>> log;
};

// The steps form one gesture and must run in this order. A press starts the count at 0, each move
// adds one, and the release keeps it, so the "up" event can still tell a tap from a drag. If the
// scroll were stepped after the GUI events, the first move would log "drag" with 0.
TEST_F(TouchOrder, GuiEventsSeeTheFramesTouchedOfTheirOwnFrame) {
  using Log = std::vector<std::pair<std::string, int>>;
  struct Step {
    const char* name;
    std::function<void()> act;
    Log want;
  } steps[] = {
      {"press", [this] { press({100, 200}); }, {{"update", 0}, {"down", 0}, {"repaint", 0}}},
      {"first move", [this] { drag({100, 190}); }, {{"update", 1}, {"drag", 1}, {"repaint", 1}}},
      {"second move", [this] { drag({100, 180}); }, {{"update", 2}, {"drag", 2}, {"repaint", 2}}},
      {"release", [this] { release({100, 180}); }, {{"update", 2}, {"up", 2}, {"repaint", 2}}},
      {"a new press", [this] { press({50, 50}); }, {{"update", 0}, {"down", 0}, {"repaint", 0}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Leaves just the entries of the coming step's frame to compare.
    log.clear();
    s.act();
    EXPECT_EQ(log, s.want);
  }
}

}  // namespace
