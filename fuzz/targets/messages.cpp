// The in-app messages file, fetched and read by the main controller as it does at
// start (with its rules: ids, dates, places, counters) and as the hidden preview
// does (without them), here from a local file address. The controller is not in a
// scene; its tasks run on the frame loop, which steps past the picture's grace.
#include <chrono>
#include <thread>

#include "fuzz/fuzz_target.h"
#include "mainscreen/ma.h"
#include "platform/device/prefs.h"
#include "platform/engine/frame_loop.h"
#include "state/startup_state.h"

namespace {

void runUntilRead(ma& app) {
  for (int i = 0; i < 20000 && !app.mww.isDone(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(20));
  // The task reads the file in the next frame; the grace of the picture ends 1.5 s
  // of frame time later.
  for (int i = 0; i < 4; ++i) plat::FrameLoop::step(0.6);
  app.mtw.abort();
}

}  // namespace

TARVOLEN_FUZZ_TARGET(messages) {
  tvfuzz::keepRequestsLocal();
  static std::shared_ptr<ma> app = [] {
    auto a = std::make_shared<ma>();
    ma::mApp = plat::Handle<ma>(a);
    return a;
  }();
  const std::string& dir = tvfuzz::scratch("messages");
  plat::Prefs::open(dir + "/prefs.xml");
  plat::Prefs::deleteAll();
  introStartState::dt1 = {2031, 3, 5};
  ma::showMainMenu = true;
  tvfuzz::writeFile(dir + "/messages.txt", data, size);
  app->message = "file://" + dir + "/messages.txt";
  app->messageID = -1;
  app->showMessage = false;
  app->checkMessage();
  runUntilRead(*app);
  app->showMessage = false;
  app->checkMessage2();
  runUntilRead(*app);
  return 0;
}
