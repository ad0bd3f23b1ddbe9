// ctest-label: engine
// A frame of the frame loop whose scene and GUI draw what the last frame drew is not
// drawn again: its image keeps its serial (the window presents nothing new) and its
// pixels; a change anywhere (a label's text, a fading colour, a marker that moved,
// a spinner that turned) gives a new picture, the same as drawing it afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../render/test_scene.h"
#include "gui_fixture.h"
#include "platform/gui/gui_frame.h"

namespace {

using namespace guitest;

class UnchangedFrame : public GuiTest {};

std::vector<render::Pixel> pixelsOf(const render::Surface& s) {
  std::vector<render::Pixel> out;
  for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width());
  return out;
}

TEST_F(UnchangedFrame, OnlyAFrameThatDrawsSomethingElseIsANewPicture) {
  // A map-like scene (a tile and a marker under a camera looking down) under a GUI
  // with a label, a fading box and a turning picture.
  testscene::topCamera(10);
  SceneObject* marker =
      testscene::quad("marker", {0, 0, 0}, 2, testscene::material(testscene::solidTexture(Color(1, 0, 0, 1))));
  testscene::quad("tile", {0, -0.1f, 0}, 8,
                  testscene::material(testscene::checkerTexture(16, Color(0.9f, 0.9f, 0.8f, 1),
                                                                Color(0.6f, 0.7f, 0.6f, 1))));
  std::string text = "Near me";
  float fade = 1;
  float angle = 0;
  Handle<Texture2D> spinner = testscene::iconTexture(16, Color(0, 0, 1, 1));
  callback([&] {
    if (Event::current().type != EventType::Repaint) return;
    GUI::label(Rect(10, 10, 150, 30), GUIContent(text));
    GUI::color = Color(1, 1, 1, fade);
    GUI::box(Rect(10, 50, 100, 40), GUIContent("Saved"));
    GUI::color = Color::white();
    const Matrix4x4 saved = GUI::matrix;
    GUI::rotateAroundPivot(angle, Vector2(100, 200));
    GUI::drawTexture(Rect(92, 192, 16, 16), spinner);
    GUI::matrix = saved;
  });

  struct Case {
    const char* what;
    std::function<void()> change;
    bool newPicture;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"the label's text", [&] { text = "Near mf"; }, true},
      {"nothing again", [] {}, false},
      {"a toast's fade", [&] { fade = 0.95f; }, true},
      {"the marker moved by a hundredth of a unit", [&] { marker->transform().setPosition({0.01f, 0, 0}); }, true},
      {"the spinner turned", [&] { angle += 30; }, true},
      {"nothing once more", [] {}, false},
  };
  frame();
  uint64_t serial = frameHooks().image().serial;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    frame();
    const uint64_t now = frameHooks().image().serial;
    EXPECT_EQ(now != serial, c.newPicture);
    serial = now;
    // What the frame holds is what drawing the same scene and GUI afresh gives.
    const std::vector<render::Pixel> kept = pixelsOf(render::frameSurface());
    render::renderFrame();
    gui::runEvents({});
    EXPECT_EQ(kept, pixelsOf(render::frameSurface()));
    // That drawing touched the frame: the next frame draws it anew, and is the one
    // the next case starts from.
    frame();
    serial = frameHooks().image().serial;
  }
}

}  // namespace
