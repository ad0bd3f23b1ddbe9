/*
 * Takes a backend through pump, step, afterFrame and present for each frame. The signal handler
 * only sets an atomic flag that the loop reads between frames, so a frame under way is finished.
 * Whatever ends the loop, the app quits before the workers are shut down.
 */
#include "platform/engine/runner.h"

#include <signal.h>

#include <atomic>
#include <thread>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/worker.h"

namespace plat {

namespace {

std::atomic<bool> stopped{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void onStopSignal(int) { stopped.store(true); }

void catchStop(int sig, bool keepIgnored) {
  struct sigaction old {};
  if (sigaction(sig, nullptr, &old) != 0) return;
  if (keepIgnored && old.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  // SA_RESETHAND restores the default action after one signal; SA_RESTART lets many interrupted
  // system calls resume.
  sa.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void quitOnStopSignals() {
  catchStop(SIGINT, true);
  catchStop(SIGTERM, false);
}

bool stopSignalled() { return stopped.load(); }

double HeadlessBackend::frameDelta() { return Time::nominalFrameDelta(); }

void FramePacer::restart() {
  next_ = std::chrono::steady_clock::now();
}

void FramePacer::wait() {
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::nominalFrameDelta()));
  // Counts from the previous due time, not from now, so a late wake-up shortens the next sleep and
  // delays do not add up.
  next_ += frame;
  const Clock::time_point now = Clock::now();
  if (next_ < now - frame) next_ = now;  // far behind: do not race to catch up
  if (next_ > now) std::this_thread::sleep_until(next_);
}

int64_t runFrameLoop(Backend& backend, const RunConfig& config) {
  int64_t ran = 0;
  while (!FrameLoop::quitRequested() && (config.frames < 0 || ran < config.frames)) {
    if (stopSignalled()) break;
    if (!backend.pump()) break;
    FrameLoop::step(backend.frameDelta());
    ++ran;
    if (config.afterFrame) config.afterFrame();
    FrameImage img;
    if (backend.showsFrames() && frameHooks().image) img = frameHooks().image();
    // Called even without an image, because a paced backend does its waiting here.
    backend.present(img);
  }
  FrameLoop::quit();
  shutdownWorkers();
  return ran;
}

}  // namespace plat
