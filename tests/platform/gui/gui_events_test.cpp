// ctest-label: gui
#include <gtest/gtest.h>

#include <vector>

#include "gui_fixture.h"

using namespace plat;
using namespace guitest;

namespace {

class GuiEvents : public GuiTest {};

// What a caller that focuses its fields on releases does around them: a press
// becomes Ignore, a release a press. Returns the type to put back afterwards.
EventType focusOnReleases(Event& e) {
  const EventType saved = e.type;
  if (e.type == EventType::MouseDown)
    e.type = EventType::Ignore;
  else if (e.type == EventType::MouseUp)
    e.type = EventType::MouseDown;
  return saved;
}

TEST_F(GuiEvents, ButtonFiresOnReleaseInsideAfterPressInside) {
  int fired = 0;
  const Rect r{20, 20, 80, 40};
  callback([&] {
    if (GUI::button(r, "OK")) ++fired;
  });
  frame();
  tap({50, 40});
  EXPECT_EQ(fired, 1);
  // Pressed inside, released outside.
  press({50, 40});
  release({150, 200});
  EXPECT_EQ(fired, 1);
  // Pressed outside, released inside.
  press({150, 200});
  release({50, 40});
  EXPECT_EQ(fired, 1);
  // Dragged out and back in before the release.
  press({50, 40});
  drag({150, 40});
  drag({60, 45});
  release({60, 45});
  EXPECT_EQ(fired, 2);
  // Down and up within one frame still fire once.
  Input::injectFingerDown(0, touch({30, 30}));
  Input::injectFingerUp(0, touch({30, 30}));
  frame();
  frame();
  EXPECT_EQ(fired, 3);
}

TEST_F(GuiEvents, LowerDepthSeesInputFirstAndIsDrawnOnTop) {
  // The toolbar at depth 1, a close button at depth 0 lying over it.
  const Rect full{0, 0, 200, 60}, close{150, 10, 40, 40};
  int lowerFired = 0, upperFired = 0;
  std::vector<std::string> lowerSaw;
  GUIStyle red, blue;
  red.normal.background = testscene::solidTexture(Color::red());
  blue.normal.background = testscene::solidTexture(Color::blue());
  callback(
      [&] {
        EventType before = Event::current().type;
        if (GUI::button(full, "", red)) ++lowerFired;
        if (before != EventType::Repaint) lowerSaw.push_back(eventTypeName(Event::current().type));
      },
      1, "toolbar");
  callback(
      [&] {
        if (GUI::button(close, "", blue)) ++upperFired;
      },
      0, "close");
  frame();
  EXPECT_EQ(at(170, 30), rgb(0, 0, 255));  // depth 0 on top
  EXPECT_EQ(at(50, 30), rgb(255, 0, 0));
  lowerSaw.clear();
  tap({170, 30});
  EXPECT_EQ(upperFired, 1);
  EXPECT_EQ(lowerFired, 0);
  // The lower callback saw both events already used.
  EXPECT_EQ(lowerSaw, (std::vector<std::string>{"Used", "Used"}));
  // A release nobody takes reaches the lower callback as a MouseUp.
  lowerSaw.clear();
  press({100, 200});
  release({100, 200});
  EXPECT_EQ(lowerSaw, (std::vector<std::string>{"MouseDown", "MouseUp"}));
}

TEST_F(GuiEvents, DepthChangedInsideTheCallbackTakesEffect) {
  GUIStyle red, blue;
  red.normal.background = testscene::solidTexture(Color::red());
  blue.normal.background = testscene::solidTexture(Color::blue());
  int depth = 0;
  callback([&] {
    GUI::depth = depth;
    GUI::box({0, 0, 100, 100}, "", red);
  });
  callback([&] { GUI::box({0, 0, 100, 100}, "", blue); });
  frame();
  EXPECT_EQ(at(50, 50), rgb(0, 0, 255));  // equal depth: the later one on top
  depth = -1;
  frame();
  frame();
  EXPECT_EQ(at(50, 50), rgb(255, 0, 0));
}

TEST_F(GuiEvents, TouchesArriveFlippedAndAgreeWithTheTouchState) {
  std::vector<Vector2> seen;
  std::vector<Vector2> touches;
  callback([&] {
    const Event& e = Event::current();
    if (e.type == EventType::MouseDown || e.type == EventType::MouseDrag || e.type == EventType::MouseUp) {
      seen.push_back(e.mousePosition());
      const Touch t = Input::getTouch(0);
      touches.push_back({t.position.x, kH - t.position.y});
    }
  });
  frame();
  press({10, 20});
  drag({30, 60});
  release({30, 60});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], Vector2(10, 20));
  EXPECT_EQ(seen[1], Vector2(30, 60));
  EXPECT_EQ(seen, touches);
}

TEST_F(GuiEvents, EventTypeCanBeRewritten) {
  // A text field is focused by a press: turning presses into Ignore and releases into
  // presses focuses it on the release of a tap.
  std::string text;
  EventType saved = EventType::Ignore;
  callback([&] {
    Event& e = Event::current();
    saved = focusOnReleases(e);
    GUI::setNextControlName("user");
    text = GUI::textField({10, 10, 150, 30}, text, 35);
    if (e.type != EventType::Used) e.type = saved;
  });
  frame();
  press({20, 20});
  EXPECT_EQ(GUI::getNameOfFocusedControl(), "");
  release({20, 20});
  EXPECT_EQ(GUI::getNameOfFocusedControl(), "user");
}

TEST_F(GuiEvents, AFieldFocusedOnReleasesTakesTapsOnlyNotTheEndsOfDrags) {
  // The caller hands releases on as presses (as above). A release that ends where
  // the press began focuses the field; one that went further than a tap's slop on
  // the way is the end of a drag (the page scrolled under it): no field takes or
  // loses the focus.
  const struct {
    const char* name;
    bool otherFocused;  // the second field has the focus before the gesture
    std::vector<Vector2> path;  // the press, the moves, the release (GUI pixels)
    const char* focusAfter;
  } cases[] = {
      {"a tap", false, {{20, 20}, {20, 20}}, "user"},
      {"a tap that trembles a little", false, {{20, 20}, {22, 23}, {23, 22}}, "user"},
      {"a drag up the screen", false, {{20, 280}, {20, 150}, {20, 20}}, ""},
      {"a drag out and back", false, {{20, 20}, {20, 120}, {20, 20}}, ""},
      {"a drag across it with the other field focused", true, {{20, 280}, {20, 150}, {20, 20}}, "other"},
      {"a tap with the other field focused", true, {{20, 20}, {20, 20}}, "user"},
  };
  std::string text, other;
  callback([&] {
    Event& e = Event::current();
    const EventType saved = focusOnReleases(e);
    GUI::setNextControlName("user");
    text = GUI::textField({10, 10, 150, 30}, text, 35);
    GUI::setNextControlName("other");
    other = GUI::textField({10, 250, 150, 40}, other, 35);
    if (e.type != EventType::Used) e.type = saved;
  });
  frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GUI::unfocus();
    if (c.otherFocused) {
      tap({15, 255});
      ASSERT_EQ(GUI::getNameOfFocusedControl(), "other");
    }
    press(c.path.front());
    for (size_t i = 1; i + 1 < c.path.size(); ++i) drag(c.path[i]);
    release(c.path.back());
    EXPECT_EQ(GUI::getNameOfFocusedControl(), c.focusAfter);
  }
}

TEST_F(GuiEvents, ANamedFieldKeepsTheFocusWhileControlsBeforeItComeAndGo) {
  // A page scrolled under the pointer draws more or fewer controls above its fields.
  int before = 0;
  std::string text, other;
  callback([&] {
    for (int i = 0; i < before; ++i) GUI::button({10, 100 + 10.0f * i, 50, 8}, "");
    GUI::setNextControlName("user");
    text = GUI::textField({10, 10, 150, 30}, text, 35);
    GUI::setNextControlName("other");
    other = GUI::textField({10, 50, 150, 30}, other, 35);
  });
  frame();
  std::string typed;
  for (const int shown : {0, 3, 1}) {
    SCOPED_TRACE(shown);
    before = shown;
    tap({20, 20});
    ASSERT_EQ(GUI::getNameOfFocusedControl(), "user");
    for (const int later : {0, 2, 5}) {
      before = later;
      frame();
      EXPECT_EQ(GUI::getNameOfFocusedControl(), "user") << later << " controls above";
    }
    type("a");
    typed += "a";
    EXPECT_EQ(text, typed);
    EXPECT_EQ(other, "");
  }
}

TEST_F(GuiEvents, OverlaysLieAboveComponentsTheLastAddedOnTop) {
  GUIStyle red, blue, green;
  red.normal.background = testscene::solidTexture(Color::red());
  blue.normal.background = testscene::solidTexture(Color::blue());
  green.normal.background = testscene::solidTexture(Color::green());
  std::vector<std::string> fired;
  callback([&] {
    if (GUI::button({0, 0, 100, 100}, "", red)) fired.push_back("component");
  }, -100);
  const int a = gui::addOverlay([&] {
    if (GUI::button({0, 0, 100, 100}, "", blue)) fired.push_back("first");
  });
  const int b = gui::addOverlay([&] {
    if (GUI::button({50, 0, 100, 100}, "", green)) fired.push_back("second");
  });
  frame();
  EXPECT_EQ(at(25, 50), rgb(0, 0, 255));
  EXPECT_EQ(at(75, 50), rgb(0, 255, 0));
  tap({75, 50});
  tap({25, 50});
  EXPECT_EQ(fired, (std::vector<std::string>{"second", "first"}));
  gui::removeOverlay(a);
  gui::removeOverlay(b);
  tap({25, 50});
  EXPECT_EQ(fired.back(), "component");
}

TEST_F(GuiEvents, PressedPointerLeavingTheWindowIsDragExited) {
  std::vector<EventType> types;
  int fired = 0;
  callback([&] {
    if (Event::current().type != EventType::Repaint) types.push_back(Event::current().type);
    if (GUI::button({0, 0, 100, 100}, "x")) ++fired;
  });
  frame();
  press({50, 50});
  Input::injectFingerCancel(0);
  frame();
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1], EventType::DragExited);
  EXPECT_EQ(GUI::hotControl(), 0u);
  release({50, 50});
  EXPECT_EQ(fired, 0);
}

}  // namespace
