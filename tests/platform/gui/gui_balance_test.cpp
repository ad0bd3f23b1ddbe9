// ctest-label: gui
// GUI passes that leave groups or scroll views open are reported (and then closed).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui_fixture.h"
#include "platform/engine/time.h"

using namespace plat;
using namespace guitest;

namespace {

class GuiBalance : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    GUIRecorder::clearUnbalanced();
  }
  void TearDown() override {
    GUIRecorder::setWarnOnStderr(false);
    GUIRecorder::clearUnbalanced();
    GuiTest::TearDown();
  }
};

struct BalanceCase {
  const char* what;
  std::function<void()> onGUI;
  int openGroups;
  int openScrollViews;
};

const Rect kView{0, 0, 100, 100};
const Rect kContent{0, 0, 100, 400};

TEST_F(GuiBalance, OpenGroupsAndScrollViewsAreCountedPerPass) {
  const BalanceCase cases[] = {
      {"balanced group and scroll view",
       [] {
         GUI::beginGroup({10, 10, 50, 50});
         GUI::endGroup();
         GUI::beginScrollView(kView, {}, kContent);
         GUI::beginGroup({0, 0, 20, 20});
         GUI::endGroup();
         GUI::endScrollView();
       },
       0, 0},
      {"a group left open", [] { GUI::beginGroup({10, 10, 50, 50}); }, 1, 0},
      {"a scroll view left open", [] { GUI::beginScrollView(kView, {}, kContent); }, 0, 1},
      {"one of two nested groups closed",
       [] {
         GUI::beginGroup({10, 10, 50, 50});
         GUI::beginGroup({0, 0, 20, 20});
         GUI::endGroup();
       },
       1, 0},
      {"a group inside a scroll view, both left open",
       [] {
         GUI::beginScrollView(kView, {}, kContent);
         GUI::beginGroup({0, 0, 20, 20});
       },
       1, 1},
      {"two scroll views and a group left open",
       [] {
         GUI::beginGroup({0, 0, 150, 150});
         GUI::beginScrollView(kView, {}, kContent);
         GUI::beginScrollView({0, 0, 50, 50}, {}, kContent);
       },
       1, 2},
  };
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrameLoop::resetForTest();
    GUIRecorder::clearUnbalanced();
    callback(c.onGUI, 0, "panel");
    frame();  // a frame without input: one Repaint pass
    const bool faulty = c.openGroups + c.openScrollViews > 0;
    ASSERT_EQ(GUIRecorder::unbalancedCount(), faulty ? 1u : 0u);
    ASSERT_EQ(GUIRecorder::unbalancedPasses().size(), faulty ? 1u : 0u);
    if (!faulty) continue;
    const GUIUnbalancedPass& p = GUIRecorder::unbalancedPasses()[0];
    EXPECT_EQ(p.callback, "panel");
    EXPECT_EQ(p.event, "Repaint");
    EXPECT_EQ(p.frame, Time::frameCount());
    EXPECT_EQ(p.openGroups, c.openGroups);
    EXPECT_EQ(p.openScrollViews, c.openScrollViews);
  }
}

// Every event's pass is checked, and the repair still gives the next callback the
// whole screen: its button is neither clipped nor moved by the group left open.
TEST_F(GuiBalance, EveryEventIsCheckedAndTheNextCallbackStartsAtTheScreen) {
  callback([] { GUI::beginGroup({100, 100, 20, 20}); }, 1, "leaky");
  int clicks = 0;
  callback(
      [&] {
        if (GUI::button({10, 10, 60, 30}, "after")) ++clicks;
      },
      0, "clean");
  frame();
  const GUIRecord* after = GUIRecorder::find("after");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->rect, Rect(10, 10, 60, 30));
  EXPECT_EQ(after->visible, Rect(10, 10, 60, 30));
  GUIRecorder::clearUnbalanced();
  tap({40, 25});
  EXPECT_EQ(clicks, 1);
  // Press frame: MouseDown and Repaint; release frame: MouseUp and Repaint. Only the
  // leaky callback is reported.
  ASSERT_EQ(GUIRecorder::unbalancedCount(), 4u);
  std::string events;
  for (const GUIUnbalancedPass& p : GUIRecorder::unbalancedPasses()) {
    EXPECT_EQ(p.callback, "leaky");
    EXPECT_EQ(p.openGroups, 1);
    events += p.event + " ";
  }
  EXPECT_EQ(events, "MouseDown Repaint MouseUp Repaint ");
}

// The desktop's warning names the callback once, not in every frame.
TEST_F(GuiBalance, DesktopWarningIsPrintedOncePerFault) {
  GUIRecorder::setWarnOnStderr(true);
  callback([] { GUI::beginScrollView(kView, {}, kContent); }, 0, "list");
  testing::internal::CaptureStderr();
  frame();
  frame();
  frame();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(GUIRecorder::unbalancedCount(), 3u);
  const std::string line = "GUI callback \"list\" left 0 group(s) and 1 scroll view(s) open";
  const size_t first = err.find(line);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find(line, first + 1), std::string::npos) << err;
  // Without the desktop nothing is printed, and the error is still recorded.
  GUIRecorder::setWarnOnStderr(false);
  GUIRecorder::clearUnbalanced();
  testing::internal::CaptureStderr();
  frame();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(GUIRecorder::unbalancedCount(), 1u);
}

}  // namespace
