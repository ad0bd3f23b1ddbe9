// A GUI test bench: the frame loop with the render and GUI passes installed, a small
// screen, callbacks made of lambdas, and touches given in GUI coordinates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../render/test_scene.h"
#include "platform/engine/frame_hooks.h"
#include "platform/engine/frame_loop.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_frame.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/input/input.h"
#include "platform/render/frame.h"

namespace guitest {

using namespace plat;

// A component whose GUI callback is a function.
struct Callback : Component {
  // Runs on each GUI pass, so whatever a test's lambda captures by reference must outlive the last
  // frame stepped.
  std::function<void()> fn;
  void onGUI() override {
    if (fn) fn();
  }
};

class GuiTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 300;
  // A failed install is fatal here: gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    FrameLoop::resetForTest();
    gui::resetState();
    std::string error;
    ASSERT_TRUE(installRenderAndGui(&error)) << error;
    GUIRecorder::setEnabled(true);
  }
  void TearDown() override {
    FrameLoop::resetForTest();
    gui::resetState();
    // The hooks are global, so the installed passes would otherwise stay in place for the next
    // test.
    frameHooks() = {};
    GUIRecorder::setEnabled(false);
  }

  Callback* callback(std::function<void()> fn, int depth = 0, const char* name = "gui") {
    SceneObject* o = SceneObject::create(name);
    Callback* c = o->addComponent<Callback>();
    c->fn = std::move(fn);
    c->useGUI(depth);
    return c;
  }

  void frame() { FrameLoop::step(); }
  // GUI point to touch point.
  static Vector2 touch(Vector2 gui) { return {gui.x, kH - gui.y}; }
  // Finger 0 goes down at the flipped point, e.g. GUI (10, 20) becomes touch (10, 280) with kH =
  // 300, and one frame delivers it.
  void press(Vector2 gui) {
    Input::injectFingerDown(0, touch(gui));
    frame();
  }
  void drag(Vector2 gui) {
    Input::injectFingerMove(0, touch(gui));
    frame();
  }
  void release(Vector2 gui) {
    Input::injectFingerUp(0, touch(gui));
    frame();
  }
  // Takes two frames, so the press is handled before the release arrives.
  void tap(Vector2 gui) {
    press(gui);
    release(gui);
  }
  void type(const std::string& text) {
    Input::injectText(text);
    frame();
  }
  // Down and up are both queued before the single frame.
  void key(KeyCode k) {
    Input::injectKeyDown(k);
    Input::injectKeyUp(k);
    frame();
  }
  const render::Surface& picture() const { return render::frameSurface(); }
  // Takes GUI coordinates unflipped, y growing downwards, and shows the last frame drawn.
  render::Pixel at(int x, int y) const { return picture().at(x, y); }

  // As a member it is constructed before SetUp and destroyed after TearDown.
  testscene::ScreenSize screen{kW, kH};
};

inline render::Pixel rgb(uint8_t r, uint8_t g, uint8_t b) { return render::packPixel(r, g, b, 255); }

}  // namespace guitest
