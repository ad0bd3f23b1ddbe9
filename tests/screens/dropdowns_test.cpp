// ctest-label: lists
// The drop-down menus and the folder tabs: which entry sits in which slot, the
// direction they open, help mode, and the tabs' pager page.
#include <gtest/gtest.h>

#include <string>

#include "mainscreen/ma.h"
#include "platform/gui/gui_fixture.h"
#include "platform/native/dialogs.h"
#include "screens/dropdowns.h"
#include "screens/sm.h"
#include "state/lang.h"

namespace {

constexpr float X = 50, Y = 140, S = 20;  // menu button and slot size

class DropDowns : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    ma::multidropOn = ma::help = ma::routeActive = ma::camMode = false;
    ma::se = {};
    ma::toastCounter = 0;
    ma::windowRect = {0, 100, float(kW), 150};
    ma::bw = 30;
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
      if (r) got = r;
      return r;
    };
    tapSlot(c.slot, c.up ? -1 : 1);
    EXPECT_EQ(got, c.code);
    EXPECT_FALSE(ma::multidropOn);
  }
}

TEST_F(DropDowns, HelpModeToastsAndKeepsTheMenu) {
  int got = 0;
  menu = [&] {
    const int r = mh::multidrop(X, Y, S, S, false, true, false, false, false, false, false, false, false, false,
                                false);
    if (r) got = r;
    return r;
  };
  tapSlot(0, 1);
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

TEST_F(DropDowns, RouteMenuOpensUpwardWithARoute) {
  struct Case {
    bool route;
    float dir;
  } cases[] = {{false, 1}, {true, -1}};
  for (const Case& c : cases) {
    ma::routeActive = c.route;
    ma::multidropOn = false;
    int got = -1;
    menu = [&] {
      const int r = mh::multidrop2(X, Y, S, S);
      if (r >= 0) got = r;
      return r;
    };
    tapSlot(0, 1);
    tapSlot(2, c.dir);
    EXPECT_EQ(got, 1) << c.route;
    EXPECT_EQ(mrRouteChoice::waytype, 1);
    tapSlot(0, 1);
    tapSlot(4, c.dir);
    EXPECT_EQ(got, 5);
  }
}

TEST_F(DropDowns, GuideStateMenuOffersTwoStatesAbove) {
  ma::guideState = 1;
  bool chosen = false;
  menu = [&] {
    chosen = chosen || mh::multidrop3(X, Y, S, S, ma::guideState);
    return 0;
  };
  tapSlot(0, 1);
  EXPECT_EQ(ma::oldguideState, 1);
  tapSlot(1, -1);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(ma::guideState, 0);
}

TEST_F(DropDowns, TabsSlideThePagerAndCloseADropDown) {
  struct Case {
    std::string s2;
    float x;
    bool want;
    int page;
    bool pressed;
  } cases[] = {{"", 8, false, 0, true}, {"Second", 8, false, 0, true}, {"", 150, true, 1, false}};
  for (const Case& c : cases) {
    bool b = true;
    sm::currentValue = 1;
    ma::multidropOn = true;
    menu = [&] {
      mh::tab("First", c.s2, b);
      return 0;
    };
    const float t = 0.65f * ma::bw;
    tap({c.x, ma::windowRect.y - t / 2});
    EXPECT_EQ(b, c.want);
    EXPECT_EQ(sm::currentValue, c.page);
    EXPECT_EQ(ma::multidropOn, !c.pressed);
    if (c.pressed) EXPECT_EQ(mh::filMode, b);
  }
}

}  // namespace
