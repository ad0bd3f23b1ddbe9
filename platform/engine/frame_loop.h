// The frame loop: what the engine does in one frame, and in which order.
//
// One frame (FrameLoop::step):
//   1. clocks        Time::beginFrame (frame count, frame clock, delta, scene clock)
//   2. input feeds   the "before input" hooks, in the order added (the script player
//                    queues this frame's scripted touches, keys and fixes)
//   3. input         Input::beginFrame: the frame's touches, keys, pointer events and
//                    typed text are fixed for the whole frame
//   4. devices       the "after input" hooks, in the order added (location, compass
//                    and gyroscope providers; keyboard nudges)
//   5. start         start() of every active and enabled component that has not
//                    started, in creation order (components created by these calls
//                    are started in the same pass)
//   6. update        update() of every started, active and enabled component, in
//                    creation order; components created during the pass wait for
//                    the next frame
//   7. tasks         the resumable tasks, in start order (task.h)
//   8. lateUpdate    lateUpdate() of the same components, in creation order
//   9. render        frameHooks().render
//  10. gui           frameHooks().gui: the GUI layer calls onGUI of the components that
//                    use the GUI, once per input event, then once for the Repaint
//  11. destroys      the objects and components destroyed during the frame go
//  12. scenes        a requested scene load is done, or an asynchronous one advances
//  13. present       the backend shows frameHooks().image() (desktop) or keeps it
//                    for screenshots (headless)
//
// Outside the frame: pause(bool) delivers onPause to the components; quit() delivers
// onQuit to every component in creation order and then destroys every object (each
// component gets onDisable and onDestroy).
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

class FrameLoop {
 public:
  enum class Hook { BeforeInput, AfterInput };
  // Adds a per-frame hook; returns an id for removeHook.
  static int addHook(Hook where, std::function<void()> fn);
  static void removeHook(int id);

  // Runs one frame `dt` seconds after the previous one (dt <= 0: one nominal frame at
  // the target frame rate). The headless backend and tests call this directly.
  static void step(double dt = 0);
  // Runs n frames on the virtual clock.
  static void runFrames(int n);
  static bool inFrame();

  // The application goes to the background (true) or comes back (false).
  static void pause(bool paused);
  // Ends the program's run: onQuit to every component, then every object destroyed.
  static void quit();

  // Asks the backend to stop after the current frame (the app's own quit).
  static void requestQuit();
  static bool quitRequested();

  // Back to a clean engine: no objects, tasks, scenes loaded, clocks at zero, no
  // input, hooks kept. For tests.
  static void resetForTest();
};

}  // namespace plat
