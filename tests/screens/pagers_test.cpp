// ctest-label: lists
// The swipe pagers and the touch scrolling: where a release lands, the pull beyond
// the ends, the damping without overshoot, the photo question, the gallery double
// tap, the scroll direction and inertia (none after a tap), the axis lock and the
// help hold.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/native/dialogs.h"
#include "screens/mailbox.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "state/lang.h"

namespace {

// Injected fingers drive the pagers and the scrolling here: a test places a finger event, steps
// one frame so that the input takes it in, then calls the pager or scroll method itself and checks
// what it left behind. The target page is a whole number in currentValue and smoothValue is the
// position that follows it; the bottom bar has its own pair ending in 2. Most of this state is
// static in ma, sm and mh, so the fixture sets it before each test, and cases in a loop set again
// what they depend on. Touch y counts up from the bottom edge and GUI y counts down from the top,
// hence the kH - y conversions.
constexpr int kW = 600, kH = 1000;
constexpr double kDt = 1.0 / 30;

class Pagers : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::FrameLoop::resetForTest();
    plat::Screen::setSize(kW, kH);
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    // These flags are static and outlive a test, so one left on by an earlier test would change
    // how the next one reads a touch.
    ma::multidropOn = ma::help = ma::repaint = ma::ispoi = ma::showMainMenu = ma::showList = false;
    ma::flickrFired = ma::flickrFired2 = false;
    ma::se = {};
    ma::windowRect = {0, 100, static_cast<float>(kW), 800};
    ma::bw = 60;
    ma::bwe = 60;
    ma::slideAllow = 0;
    sm::currentValue = sm::currentValue2 = 0;
    sm::smoothValue = sm::smoothValue2 = 0;
    sm::xVelocity = 0;
    sm::scrollPosition = {};
    sm::scrollVelocity = 0;
    sm::fullScreen = false;
    sm::allow = false;
    sm::imgCount = 0;
    sm::cnt = 0;
    // The component is created after the static state is set, and one frame runs with it in place
    // before the test body starts.
    s = plat::SceneObject::create("swM")->addComponent<sm>();
    sm::instance = plat::handleOf(s);
    frame();
  }
  void TearDown() override {
    // A test that ends early can leave a finger down; releasing it here keeps the touch out of the
    // next test.
    plat::Input::injectReleaseAll();
    sm::instance.reset();
    plat::FrameLoop::resetForTest();
    plat::native::Dialogs::instance().reset();
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    ma::multidropOn = ma::help = ma::repaint = ma::ispoi = false;
    ma::flickrFired2 = false;
  }
  void frame(double dt = kDt) { plat::FrameLoop::step(dt); }
  // One frame of the two-page windows' pager (or another member).
  void pagerFrame(int co = 2, char member = 'A', double dt = kDt) {
    // The frame comes first, so the pager sees the input injected just before this call. A member
    // letter that matches none of the four steps the frame and runs no pager.
    frame(dt);
    if (member == 'A') s->doUpdateA(co);
    if (member == 'B') s->doUpdateB(co);
    if (member == 'G') s->doUpdate(co);
    if (member == '2') s->doUpdate2(co);
  }
  // A drag from x0 to x1 over `steps` frames, held still `hold` frames, released at x1.
  void drag(float x0, float x1, int steps, int hold, int co = 2, char member = 'A', float y = 500) {
    plat::Input::injectFingerDown(0, {x0, kH - y});
    pagerFrame(co, member);
    // The travel is split evenly and the last move already reaches x1, so the release adds no
    // motion of its own. With steps 1 the whole travel falls in one frame, which makes it a flick.
    for (int i = 1; i <= steps; ++i) {
      plat::Input::injectFingerMove(0, {x0 + (x1 - x0) * i / steps, kH - y});
      pagerFrame(co, member);
    }
    // Held frames add no travel, so the recent motion dies away before the release; with hold 0
    // the finger leaves while still moving.
    for (int i = 0; i < hold; ++i) pagerFrame(co, member);
    plat::Input::injectFingerUp(0, {x1, kH - y});
    pagerFrame(co, member);
  }
  // Pages of travel to pixels on the list pagers (1.2 pages per screen width).
  static float px(float pages) { return pages * kW / 1.2f; }
  sm* s = nullptr;
};

TEST_F(Pagers, ReleaseLandsOnTheNearestPageAfterTheRecentMotion) {
  // A page is 500 pixels here, so 0.3 of a page is 150 pixels: held still it returns to page 0,
  // released in motion it goes on to page 1. The halves 1.5 and 2.5 both want page 2, the even
  // neighbour, and with four pages this is not the clamp at the last page. Long drags run to
  // negative x, which the injected input allows.
  struct Case {
    const char* name;
    int start;     // target page before the drag
    float pages;   // travel to the left, in pages
    int steps, hold, co;
    int want;
  } cases[] = {
      {"slow 0.19 stays", 0, 0.19f, 6, 6, 2, 0},
      {"slow 0.2 stays", 0, 0.2f, 6, 6, 2, 0},
      {"slow 0.3 returns", 0, 0.3f, 6, 6, 2, 0},
      {"a flick of 0.3 moves", 0, 0.3f, 1, 0, 2, 1},
      {"1.5 goes to 2", 0, 1.5f, 6, 6, 4, 2},
      {"2.5 goes to 2", 0, 2.5f, 6, 6, 4, 2},
      {"a flick past the last page", 0, 1.0f, 1, 0, 2, 1},
      {"back from page 1", 1, -0.7f, 6, 6, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts at rest on its own page, so neither the position nor the speed of the
    // previous case can decide where this one lands.
    s->setB();
    sm::currentValue = c.start;
    sm::smoothValue = static_cast<float>(c.start);
    sm::xVelocity = 0;
    drag(500, 500 - px(c.pages), c.steps, c.hold, c.co, 'B');
    EXPECT_EQ(sm::currentValue, c.want);
    EXPECT_EQ(sm::framesTouched, 0);
  }
}

TEST_F(Pagers, BottomBarChannelEasesWhileDraggedAndStopsAtItsLastPage) {
  struct Case {
    const char* name;
    int co;
    float pages;
    int want;
  } cases[] = {{"one page forward", 3, 1.0f, 1}, {"past the last page", 2, 1.6f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->set2();
    sm::currentValue = sm::currentValue2 = 0;
    sm::smoothValue = sm::smoothValue2 = 0;
    s->xVelocity2 = 0;
    ma::npcount = true;
    // One frame of travel: the main channel would show the dragged position itself;
    // the bar shows it after one step toward its target.
    plat::Input::injectFingerDown(0, {500, 100});
    pagerFrame(c.co, '2');
    plat::Input::injectFingerMove(0, {500 - px(0.5f), 100});
    pagerFrame(c.co, '2');
    // Half a page was dragged in one frame. A value strictly between 0 and 0.5 shows that the bar
    // eases toward the finger and does not jump to it.
    EXPECT_GT(sm::smoothValue2, 0.0f);
    EXPECT_LT(sm::smoothValue2, 0.5f - 1e-3f);
    const float x1 = 500 - px(c.pages);
    for (int i = 1; i <= 6; ++i) {
      // The moves go on from the half page already dragged: for one page, x runs from 250 to 0 in
      // six steps. The limit is checked after each step because an overshoot could be gone again
      // by the end.
      plat::Input::injectFingerMove(0, {500 - px(0.5f) + (x1 - 500 + px(0.5f)) * i / 6, 100});
      pagerFrame(c.co, '2');
      EXPECT_LE(sm::smoothValue2, float(c.co - 1));
    }
    for (int i = 0; i < 6; ++i) pagerFrame(c.co, '2');
    plat::Input::injectFingerUp(0, {x1, 100});
    pagerFrame(c.co, '2');
    // Sixty frames are two seconds, enough for the easing to settle exactly on the target page.
    for (int i = 0; i < 60; ++i) {
      pagerFrame(c.co, '2');
      EXPECT_LE(sm::smoothValue2, float(c.co - 1));
    }
    EXPECT_EQ(sm::currentValue2, c.want);
    EXPECT_FLOAT_EQ(sm::smoothValue2, float(c.want));
    // The main channel and the page buttons' flag are left alone.
    EXPECT_EQ(sm::currentValue, 0);
    EXPECT_FLOAT_EQ(sm::smoothValue, 0.0f);
    EXPECT_TRUE(ma::npcount);
  }
}

// The mean divides by all five slots, zeros included: a single 5 among zeros gives 1, and -1, 1,
// -2, 2, 0.5 sum to 0.5 and give 0.1.
TEST_F(Pagers, HistoryHelpersFillAndAverage) {
  struct Case {
    std::array<float, 5> values;
    float mean;
  } cases[] = {{{0, 0, 0, 0, 0}, 0}, {{1, 2, 3, 4, 5}, 3}, {{-1, 1, -2, 2, 0.5f}, 0.1f}, {{5, 0, 0, 0, 0}, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(sm::GetAvgValue(c.values), c.mean);
  std::array<float, 5> a{1, 2, 3, 4, 5};
  sm::FillArrayWithValue(a, 0.25f);
  for (float v : a) EXPECT_EQ(v, 0.25f);
}

TEST_F(Pagers, DragPullsAtMostAnEighthBeyondTheEndsAndEasesBackWithoutOvershoot) {
  s->set2();
  struct Case {
    float pages;
    float held;
  } cases[] = {{-0.5f, -0.12f}, {1.6f, 1.12f}};
  for (const Case& c : cases) {
    sm::currentValue = 0;
    sm::smoothValue = 0;
    plat::Input::injectFingerDown(0, {300, 500});
    pagerFrame();
    plat::Input::injectFingerMove(0, {300 - px(c.pages), 500});
    pagerFrame();
    // The main channel shows the dragged position after one frame, but limits the pull to 0.12 of
    // a page past either end: -0.5 is held at -0.12, and 1.6 at 1.12 with page 1 the last.
    EXPECT_FLOAT_EQ(sm::smoothValue, c.held);
    plat::Input::injectFingerUp(0, {300 - px(c.pages), 500});
    pagerFrame();
    const int target = sm::currentValue;
    EXPECT_GE(target, 0);
    EXPECT_LE(target, 1);
    // Taken after the release frame, so the range checked below runs from the first position after
    // letting go to the target.
    const float from = sm::smoothValue;
    for (int i = 0; i < 60; ++i) {
      pagerFrame();
      // Between where it was released and the target, never past it.
      EXPECT_LE(std::min(from, float(target)) - 1e-4f, sm::smoothValue);
      EXPECT_GE(std::max(from, float(target)) + 1e-4f, sm::smoothValue);
    }
    EXPECT_FLOAT_EQ(sm::smoothValue, static_cast<float>(target));
  }
}

// Three pictures are loaded out of a count of five and the gallery stands on the last one, so a
// pull to the left asks for more.
TEST_F(Pagers, GalleryAsksForMorePhotosOnce) {
  sm::imgCount = 3;
  s->set1(false);
  ma::repaint = true;
  ma::ispoi = true;
  ma::texLength = 3;
  ma::flickrCount = 5;
  sm::currentValue = 2;
  sm::smoothValue = 2;
  const float y = sm::imgRect.y + 10;
  // Each round pulls 180 pixels in one step. The second round repeats the pull with flickrFired2
  // already set, and must not bring up the question again.
  for (int round = 0; round < 2; ++round) drag(500, 500 - 0.5f * 0.6f * kW, 1, 0, 0, 'G', y);
  EXPECT_TRUE(ma::flickrFired2);
  int asked = 0;
  for (const auto& d : plat::native::Dialogs::instance().history()) asked += d.message == lang::FLICKR;
  EXPECT_EQ(asked, 1);
  // The position eases back to the last picture.
  for (int i = 0; i < 60; ++i) pagerFrame(0, 'G');
  EXPECT_FLOAT_EQ(sm::smoothValue, 2.0f);
}

TEST_F(Pagers, GalleryDoubleTapTogglesFullScreen) {
  struct Case {
    double gap;
    float dx;
    bool toggles;
  } cases[] = {{0.39, 23, true}, {0.39, 24, false}, {0.4, 5, false}, {0.42, 5, false}};
  for (const Case& c : cases) {
    sm::imgCount = 2;
    sm::fullScreen = false;
    s->set1(false);
    sm::allow = true;
    frame(1.0);  // the previous taps are forgotten
    const float y = sm::imgRect.y + 20;
    plat::Input::injectFingerDown(0, {100, kH - y});
    pagerFrame(0, 'G');
    plat::Input::injectFingerUp(0, {100, kH - y});
    pagerFrame(0, 'G', 0.05);
    // The gap is measured from finger down to finger down: 0.05 s for the release frame, this
    // frame, and 0.01 s for the second press add up to c.gap.
    frame(c.gap - 0.05 - 0.01);
    plat::Input::injectFingerDown(0, {100 + c.dx, kH - y});
    pagerFrame(0, 'G', 0.01);
    EXPECT_EQ(sm::fullScreen, c.toggles) << c.gap << " s, " << c.dx << " px";
    plat::Input::injectFingerUp(0, {100 + c.dx, kH - y});
    frame();
  }
}

TEST_F(Pagers, RotationClosesAnOpenDropDown) {
  s->set2();
  pagerFrame();
  ma::multidropOn = true;
  // A frame at the unchanged size comes first, to show that the pager leaves the drop-down open
  // until the screen's size changes.
  pagerFrame();
  EXPECT_TRUE(ma::multidropOn);
  plat::Screen::setSize(kH, kW);
  pagerFrame();
  EXPECT_FALSE(ma::multidropOn);
}

// On a point's page a finger on the gallery does not move the page at scroll 0 or 30, but does at
// 40, where three moves of 10 give 70. A release at 30 still leaves inertia although the drag
// itself moved nothing.
TEST_F(Pagers, ScrollFollowsTheRawTouchAndKeepsInertia) {
  // The finger goes down at GUI (300, 600): inside this gallery rectangle.
  const plat::Rect gallery{0, 450, float(kW), 300};
  const plat::Rect none{0, 0, 0, 0};
  struct Case {
    const char* name;
    bool pointPage;
    plat::Rect galleryRect;
    float start;
    float dy;  // finger travel per frame, touch coordinates (up is positive)
    float afterDrag;
    int frames;  // framesTouched after the three moves
    bool inertia;
    bool allow;
  } cases[] = {
      {"up scrolls forward", false, none, 0, 10, 30, 3, true, false},
      {"down scrolls back", false, none, 100, -10, 70, 3, true, false},
      {"point page near its top", true, none, 0, 5, 15, 3, false, false},
      {"point page, on the gallery at its top", true, gallery, 0, 10, 0, 0, false, true},
      {"point page, on the gallery at 30 px", true, gallery, 30, 10, 30, 0, true, true},
      {"point page, on the gallery scrolled 40 px", true, gallery, 40, 10, 70, 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::ispoi = c.pointPage;
    s->mouseRect = c.galleryRect;
    // Starting from the opposite value proves that scroll() wrote the flag; it is checked on point
    // pages only.
    sm::allow = !c.allow;
    sm::scrollPosition.y = c.start;
    plat::Input::injectFingerDown(0, {300, 400});
    frame();
    s->scroll();
    for (int i = 1; i <= 3; ++i) {
      plat::Input::injectFingerMove(0, {300, 400 + c.dy * i});
      frame();
      s->scroll();
    }
    EXPECT_FLOAT_EQ(sm::scrollPosition.y, c.afterDrag);
    EXPECT_EQ(sm::framesTouched, c.frames);
    if (c.pointPage) EXPECT_EQ(sm::allow, c.allow);
    plat::Input::injectFingerUp(0, {300, 400 + c.dy * 3});
    frame();
    s->scroll();
    EXPECT_EQ(sm::scrollVelocity != 0, c.inertia);
    // Forty frames let the inertia run out, so the velocity must be exactly zero and the next case
    // starts at rest.
    for (int i = 0; i < 40; ++i) {
      frame();
      s->scroll();
    }
    EXPECT_EQ(sm::scrollPosition.y != c.afterDrag, c.inertia);
    EXPECT_EQ(sm::scrollVelocity, 0);
  }
}

TEST_F(Pagers, ATapAfterADragLeavesTheWindowWhereItIs) {
  // A tap (say the page's to-top button, or a button that opens another window and
  // sets the scroll) must not fling the window with the last drag's motion.
  struct Case {
    const char* name;
    bool pointPage;
    float tapAt;  // the scroll position the tap finds
  } cases[] = {{"a list", false, 0}, {"a point's page at its top", true, 0}, {"a point's page below", true, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::ispoi = c.pointPage;
    s->mouseRect = {0, 0, 0, 0};
    sm::scrollPosition.y = 100;
    plat::Input::injectFingerDown(0, {300, 300});
    frame();
    s->scroll();
    for (int i = 1; i <= 3; ++i) {
      plat::Input::injectFingerMove(0, {300, 300.0f + 40 * i});
      frame();
      s->scroll();
    }
    plat::Input::injectFingerUp(0, {300, 420});
    frame();
    s->scroll();
    for (int i = 0; i < 40; ++i) {
      frame();
      s->scroll();
    }
    // The drag's own inertia must be over first, otherwise movement after the tap could not be
    // blamed on the tap.
    ASSERT_EQ(sm::scrollVelocity, 0);
    // Set directly, as a button that opens another window would, so the tap finds a position the
    // drag did not produce.
    sm::scrollPosition.y = c.tapAt;
    plat::Input::injectFingerDown(0, {300, 600});
    frame();
    s->scroll();
    plat::Input::injectFingerUp(0, {300, 600});
    frame();
    s->scroll();
    EXPECT_EQ(sm::scrollVelocity, 0);
    for (int i = 0; i < 40; ++i) {
      frame();
      s->scroll();
    }
    EXPECT_FLOAT_EQ(sm::scrollPosition.y, c.tapAt);
  }
}

TEST_F(Pagers, AStillFingerStartsHelpModeAlsoUnderADropDown) {
  for (bool drop : {false, true}) {
    ma::help = false;
    ma::multidropOn = drop;
    plat::Input::injectFingerDown(0, {300, 400});
    frame();
    s->scroll();
    // The finger stays put for two seconds of frame time, with no move injected.
    for (int i = 0; i < 40; ++i) {
      frame(0.05);
      s->scroll();
    }
    EXPECT_TRUE(ma::help) << drop;
    plat::Input::injectFingerUp(0, {300, 400});
    frame();
    s->scroll();
  }
}

// Both functions count in the same mh::tapCount but let it fall back after different times. For
// 0.4 s the taps are 0.2 s apart and count 2; two more frames of 0.24 s pass the window and the
// count is 0.
TEST_F(Pagers, TapCountersFallBack) {
  struct Case {
    void (*tap)();
    double window;
  } cases[] = {{mh::countTaps, 0.4}, {mh::countTaps2, 0.2}};
  for (const Case& c : cases) {
    mh::tapCount = 0;
    c.tap();
    frame(c.window * 0.5);
    c.tap();
    EXPECT_EQ(mh::tapCount, 2);
    frame(c.window * 0.6);
    frame(c.window * 0.6);
    EXPECT_EQ(mh::tapCount, 0);
  }
}

}  // namespace
