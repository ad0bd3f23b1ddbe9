// ctest-label: engine
// Ctrl+C and SIGTERM end a run of the frame loop through the app's quit step. Each
// case runs in a child process, since a signal's handling lasts for the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/engine/runner.h"
#include "platform/engine/world.h"

using namespace plat;

namespace {

// Sends itself the signals at its third update and counts its quit calls.
struct Sender : Component {
  std::vector<int> signals;
  int updates = 0;
  static inline int quits = 0;
  void update() override {
    if (++updates == 3)
      for (int s : signals) raise(s);
  }
  void onQuit() override { ++quits; }
};

constexpr int kCap = 50;  // frames a run may take at most

// The child's exit code: 10 * quit calls + 1 when the run stopped after the third
// frame, + 2 when it ran to the cap.
int runChild(const std::vector<int>& ignoredBefore, const std::vector<int>& signals) {
  for (int s : ignoredBefore) signal(s, SIG_IGN);
  quitOnStopSignals();
  FrameLoop::resetForTest();
  SceneObject::create("sender")->addComponent<Sender>()->signals = signals;
  HeadlessBackend backend;
  RunConfig config;
  config.frames = kCap;
  const int64_t ran = runFrameLoop(backend, config);
  return 10 * Sender::quits + (ran == 3 ? 1 : 0) + (ran == kCap ? 2 : 0);
}

TEST(StopSignals, EndTheRunThroughTheQuitStep) {
  struct Case {
    std::string what;
    std::vector<int> ignoredBefore;
    std::vector<int> signals;
    int exitCode;      // -1: ended by the signal instead
    int killedBy = 0;  // the signal that ended it
  };
  const std::vector<Case> cases = {
      {"Ctrl+C", {}, {SIGINT}, 11},
      {"SIGTERM", {}, {SIGTERM}, 11},
      {"Ctrl+C and SIGTERM together", {}, {SIGINT, SIGTERM}, 11},
      // A background job of a script is not stopped by the terminal's Ctrl+C.
      {"Ctrl+C ignored at the start", {SIGINT}, {SIGINT}, 12},
      {"SIGTERM even when it was ignored at the start", {SIGTERM}, {SIGTERM}, 11},
      // An impatient second signal ends the program the plain way.
      {"a second SIGTERM", {}, {SIGTERM, SIGTERM}, -1, SIGTERM},
  };
  for (const Case& c : cases) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(runChild(c.ignoredBefore, c.signals));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << c.what;
    if (c.exitCode >= 0) {
      ASSERT_TRUE(WIFEXITED(status)) << c.what << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
      EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.what;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << c.what;
      EXPECT_EQ(WTERMSIG(status), c.killedBy) << c.what;
    }
  }
}

}  // namespace
