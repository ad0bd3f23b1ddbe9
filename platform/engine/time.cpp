/*
 * Moves the frame, scene and virtual real-time clocks on by one step per beginFrame, and reads
 * real time from that virtual clock or from the monotonic system clock. Switching between the two
 * sources carries the current reading over, so callers see no jump.
 */
#include "platform/engine/time.h"

#include <chrono>

namespace plat {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point& startPoint() {
  static Clock::time_point t = Clock::now();
  return t;
}
}  // namespace

double Time::realtime() {
  State& s = state();
  if (!s.systemReal) return s.virtualReal;
  return std::chrono::duration<double>(Clock::now() - startPoint()).count();
}

void Time::useSystemRealtime(bool on) {
  State& s = state();
  if (on && !s.systemReal) {
    // Continue from the virtual clock's reading so real time never runs backwards.
    startPoint() = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(s.virtualReal));
  } else if (!on && s.systemReal) {
    s.virtualReal = realtime();
  }
  s.systemReal = on;
}

void Time::beginFrame(double dt) {
  State& s = state();
  // Negated so that a NaN dt also falls back to the nominal step, as zero and negative values do.
  if (!(dt > 0)) dt = nominalFrameDelta();
  if (s.frameCount < 0) {
    s.frameCount = 0;
    s.time = 0;
    s.delta = nominalFrameDelta();
  } else {
    ++s.frameCount;
    s.time += dt;
    s.delta = dt;
    if (!s.systemReal) s.virtualReal += dt;
  }
  if (s.sceneStartPending) {
    s.sceneStart = s.time;
    s.sceneStartPending = false;
  }
}

void Time::reset() {
  State& s = state();
  s = State{};
  startPoint() = Clock::now();
}

}  // namespace plat
