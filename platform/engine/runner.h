// Running the frame loop on a backend: the headless one (stepped on the virtual
// clock, no window) or the desktop one (platform/desktop/: an SDL2 window at the
// screen profile's size, paced at the target frame rate, mouse and keys as touches
// and phone keys).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/frame_hooks.h"

namespace plat {

class Backend {
 public:
  virtual ~Backend() = default;
  // Before each frame: takes the window's events into Input (and pause / resume);
  // false when the user closed the window.
  virtual bool pump() = 0;
  // Seconds from the previous frame to the coming one.
  virtual double frameDelta() = 0;
  // After each frame: shows the finished frame, then waits for the next frame's time.
  virtual void present(const FrameImage& image) = 0;
  // Whether present() wants the frame image (the headless backend does not).
  virtual bool showsFrames() const { return true; }
};

// Keeps frames 1 / targetFrameRate of real time apart, as a phone's display does:
// wait() sleeps until the next frame is due. A run that fell more than a frame
// behind (a long frame, a pause) goes on from now instead of racing to catch up.
class FramePacer {
 public:
  // The next frame is due one frame from now.
  void restart();
  // After a frame: sleeps until the next one is due.
  void wait();

 private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// Frames advance by exactly 1 / targetFrameRate of virtual time; nothing is shown.
// Paced, each frame also waits for its time in real time as the window's do (the
// frames stay the same), so that what a frame costs can be compared with the
// window's at the same pace: a process that sleeps between frames finds its caches
// and its core colder than one that runs them back to back.
class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(bool paced = false) : paced_(paced) {}
  bool pump() override { return true; }
  double frameDelta() override;
  void present(const FrameImage&) override {
    if (paced_) pacer_.wait();
  }
  bool showsFrames() const override { return false; }

 private:
  bool paced_;
  FramePacer pacer_;
};

// The desktop backend's factory lives with the backend, above this room, in
// platform/desktop/desktop_backend.h.

struct RunConfig {
  int64_t frames = -1;                  // frames to run; -1: until the app quits
  std::function<void()> afterFrame;     // after each frame (screenshots)
};

// Runs frames until the count is reached, the app asks to quit, the window closes or
// a stop signal came; then ends the run the way the app quits (FrameLoop::quit).
// Returns the frames run.
int64_t runFrameLoop(Backend& backend, const RunConfig& config);

// From now on SIGTERM, and SIGINT (Ctrl+C) unless the program was started with it
// ignored (a background job of a script), end the run after the current frame the
// way the app quits, so the app's quit step runs and the window closes before the
// display goes. Each signal does so once: a second one of the same kind ends the
// program at once, as it would without this.
void quitOnStopSignals();
// True once a stop signal came (the desktop backend stops waiting while minimised).
bool stopSignalled();

}  // namespace plat
