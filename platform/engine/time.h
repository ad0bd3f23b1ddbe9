// The engine's clocks.
//
//   frameCount            frames run so far; 0 during the first frame
//   time                  the frame clock: seconds since start-up at the beginning of
//                         this frame (0 in the first frame); constant within a frame
//   timeSinceSceneLoad    the scene clock: `time` minus the time of the first frame
//                         of the current scene (0 in that frame)
//   realtimeSinceStartup  the real-time clock: seconds since start-up. The desktop
//                         backend reads the system's monotonic clock; the headless
//                         backend advances it with the virtual clock, so it equals
//                         `time` there (tests can push it on to test time-outs)
//   deltaTime             seconds from the previous frame to this one; the first
//                         frame reports one nominal frame (1 / targetFrameRate)
//   targetFrameRate       frames per second the desktop backend paces to (30)
//
// Within a frame every reader sees the same values. The clocks are kept in double
// precision; the float accessors are for code that works in single precision.
#pragma once

#include <cstdint>

namespace plat {

class Time {
 public:
  static int64_t frameCount() { return state().frameCount; }
  static float time() { return static_cast<float>(state().time); }
  static double timeAsDouble() { return state().time; }
  static float timeSinceSceneLoad() { return static_cast<float>(state().time - state().sceneStart); }
  static double timeSinceSceneLoadAsDouble() { return state().time - state().sceneStart; }
  static float realtimeSinceStartup() { return static_cast<float>(realtime()); }
  static double realtime();
  static float deltaTime() { return static_cast<float>(state().delta); }
  static double deltaTimeAsDouble() { return state().delta; }
  static int targetFrameRate() { return state().targetFrameRate; }
  // Values below 1 restore the default of 30.
  static void setTargetFrameRate(int fps) { state().targetFrameRate = fps >= 1 ? fps : kDefaultFrameRate; }
  static double nominalFrameDelta() { return 1.0 / state().targetFrameRate; }

  static constexpr int kDefaultFrameRate = 30;

  // ---- Backends and the frame loop
  // The real-time source: the desktop uses the monotonic system clock; the headless
  // backend (the default) a virtual clock advanced by beginFrame.
  static void useSystemRealtime(bool on);
  // Pushes the virtual real-time clock on (headless time-out tests).
  static void advanceVirtualRealtime(double seconds) { state().virtualReal += seconds; }
  // Starts the next frame, `dt` seconds after the previous one (ignored for the first).
  static void beginFrame(double dt);
  // The next frame is the first one of a new scene.
  static void markSceneStart() { state().sceneStartPending = true; }
  // Back to the state before the first frame (tests).
  static void reset();

 private:
  struct State {
    int64_t frameCount = -1;  // -1 until the first frame begins
    double time = 0;
    double sceneStart = 0;
    double delta = 1.0 / kDefaultFrameRate;
    double virtualReal = 0;
    int targetFrameRate = kDefaultFrameRate;
    bool systemReal = false;
    bool sceneStartPending = true;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace plat
