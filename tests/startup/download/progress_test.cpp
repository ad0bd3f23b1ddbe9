// ctest-label: download
// The progress dialog and the start screen's 15-second rule, on the virtual clock.
#include "startup/download/progress.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/native/dialogs.h"

namespace {

// The tests advance a virtual clock frame by frame, so fifteen seconds pass without real waiting.
// showProgress opens the dialog, sets prFired and starts the wait; progressFrame, called after
// each step, hides the dialog once the wait is over. The clock, the dialogs and prFired are shared
// state, so each test starts by resetting them.
class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::FrameLoop::resetForTest();
    plat::native::Dialogs::instance().reset();
    gui1Progress::prFired = false;
  }
  void TearDown() override { plat::FrameLoop::resetForTest(); }
  // Runs frames (the start screen's rule in each) until the dialog hides; returns the
  // real time of that frame.
  static double frameOfHiding() {
    // Ends after 1800 frames, a minute at 30 frames a second, so a dialog that never hides fails
    // the callers' upper limit instead of hanging the test.
    for (int i = 0; i < 30 * 60 && gui1Progress::prFired; ++i) {
      // The clock moves first and the rule judges the new time, so the time returned is that of
      // the hiding frame.
      plat::FrameLoop::step();
      gui1Progress::progressFrame();
    }
    return plat::Time::realtime();
  }
  static bool shown() { return plat::native::Dialogs::instance().progress().shown; }
};

}  // namespace

TEST_F(Progress, HiddenAtTheFirstFrameAfterFifteenSeconds) {
  plat::FrameLoop::step();  // second 0
  gui1Progress::showProgress("title", "text");
  EXPECT_TRUE(shown());
  EXPECT_EQ(plat::native::Dialogs::instance().progress().title, "title");
  const double hidden = frameOfHiding();
  EXPECT_FALSE(shown());
  EXPECT_GT(hidden, 15.0);
  // At 30 frames a second the dialog hides between 15 and about 15.033 seconds; the last term only
  // allows for rounding.
  EXPECT_LE(hidden, 15.0 + plat::Time::nominalFrameDelta() + 1e-6);
}

TEST_F(Progress, ShowingAgainRestartsTheWait) {
  plat::FrameLoop::step();
  gui1Progress::showProgress("", "");
  for (int i = 0; i < 30 * 10; ++i) plat::FrameLoop::step();  // second 10
  gui1Progress::showProgress("", "again");
  const double shownAgain = plat::Time::realtime();
  const double hidden = frameOfHiding();
  // Counted from the second showing, so the dialog lasts past second 25; an unrestarted wait would
  // hide it about five seconds after that showing.
  EXPECT_GT(hidden - shownAgain, 15.0);
  EXPECT_LE(hidden - shownAgain, 15.0 + plat::Time::nominalFrameDelta() + 1e-4);
}

TEST_F(Progress, HideClearsTheState) {
  plat::FrameLoop::step();
  gui1Progress::showProgress("", "");
  EXPECT_TRUE(gui1Progress::prFired);
  gui1Progress::hideProgress();
  EXPECT_FALSE(gui1Progress::prFired);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(gui1Progress::progressOverdue());
}
