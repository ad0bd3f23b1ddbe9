#include "platform/engine/runner.h"

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/worker.h"

namespace plat {

double HeadlessBackend::frameDelta() { return Time::nominalFrameDelta(); }

int64_t runFrameLoop(Backend& backend, const RunConfig& config) {
  int64_t ran = 0;
  while (!FrameLoop::quitRequested() && (config.frames < 0 || ran < config.frames)) {
    if (!backend.pump()) break;
    FrameLoop::step(backend.frameDelta());
    ++ran;
    if (config.afterFrame) config.afterFrame();
    FrameImage img;
    if (backend.showsFrames() && frameHooks().image) img = frameHooks().image();
    backend.present(img);
  }
  FrameLoop::quit();
  shutdownWorkers();
  return ran;
}

}  // namespace plat
