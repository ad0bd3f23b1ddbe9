// ctest-label: gui
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/utf8.h"

using namespace plat;
using namespace guitest;

namespace {

class GuiControls : public GuiTest {};

GUIStyle filled(Color c, const char* name = "filled") {
  GUIStyle s(name);
  s.normal.background = testscene::solidTexture(c);
  return s;
}

TEST_F(GuiControls, ScrollViewClipsDrawingAndHits) {
  // Rows 40 high in a view 100 high at y = 100; scrolled by 60 the first row lies
  // above the view, the second half inside.
  Vector2 scroll{0, 60};
  std::vector<int> pressed;
  const GUIStyle row = filled(Color::green(), "row");
  callback([&] {
    scroll = GUI::beginScrollView({0, 100, 200, 100}, scroll, {0, 0, 180, 400});
    for (int i = 0; i < 10; ++i)
      if (GUI::button({0, i * 40.0f, 180, 38}, "row " + std::to_string(i), row)) pressed.push_back(i);
    GUI::endScrollView();
  });
  frame();
  EXPECT_EQ(GUIRecorder::find("row 0"), nullptr);  // not drawn
  const GUIRecord* r1 = GUIRecorder::find("row 1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->rect, Rect(0, 80, 180, 38));
  EXPECT_EQ(r1->visible, Rect(0, 100, 180, 18));
  EXPECT_EQ(at(10, 90), rgb(0, 0, 0));     // above the view nothing shows
  EXPECT_EQ(at(10, 105), rgb(0, 255, 0));  // row 1's visible part
  // Where row 1's hidden part (and row 0) would be: no hit.
  tap({10, 90});
  EXPECT_TRUE(pressed.empty());
  tap(GUIRecorder::find("row 1")->visible.center());
  EXPECT_EQ(pressed, std::vector<int>{1});
  // The position is kept within the content.
  scroll = {-5, 1000};
  frame();
  EXPECT_EQ(scroll, Vector2(0, 300));
  scroll = {0, 10};
  Vector2 small{0, 50};
  callback([&] {
    small = GUI::beginScrollView({0, 0, 100, 100}, small, {0, 0, 80, 60});
    GUI::endScrollView();
  });
  frame();
  EXPECT_EQ(small, Vector2(0, 0));
}

TEST_F(GuiControls, GroupsClipAndTranslate) {
  const GUIStyle bar = filled(Color::red(), "bar");
  int hits = 0;
  callback([&] {
    // A progress bar: outer clip, inner clip of 40 % of the width.
    GUI::beginGroup({20, 20, 100, 30});
    GUI::beginGroup({0, 0, 40, 30});
    if (GUI::button({2, 2, 96, 26}, "", bar)) ++hits;
    GUI::endGroup();
    GUI::endGroup();
  });
  frame();
  EXPECT_EQ(at(25, 25), rgb(255, 0, 0));
  EXPECT_EQ(at(58, 40), rgb(255, 0, 0));
  EXPECT_EQ(at(62, 40), rgb(0, 0, 0));  // clipped at 20 + 40
  tap({80, 35});
  EXPECT_EQ(hits, 0);
  tap({40, 35});
  EXPECT_EQ(hits, 1);
}

TEST_F(GuiControls, SliderJumpsToAPressOnTheTrackThenDrags) {
  float v = 0;
  const Rect r{0, 100, 200, 20};  // thumb 20 wide, 180 of travel
  callback([&] { v = GUI::horizontalSlider(r, v, 0, 100); });
  frame();
  press({100, 110});  // the thumb's centre goes to the press
  EXPECT_NEAR(v, 50, 0.01);
  drag({145, 112});
  EXPECT_NEAR(v, 75, 0.01);
  drag({500, 112});
  EXPECT_FLOAT_EQ(v, 100);
  release({500, 112});
  // Grabbing the thumb off its centre does not make it jump.
  press({195, 110});
  EXPECT_FLOAT_EQ(v, 100);
  release({195, 110});
  const GUIRecord* rec = GUIRecorder::records().empty() ? nullptr : &GUIRecorder::records().back();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->kind, "HorizontalSlider");
  EXPECT_FLOAT_EQ(rec->value, 100);
}

TEST_F(GuiControls, ToggleFlipsOnATap) {
  bool on = false;
  callback([&] { on = GUI::toggle({10, 10, 150, 30}, on, "Navigation Bar"); });
  frame();
  const GUIRecord* t = GUIRecorder::find("Navigation Bar", "Toggle");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->on);
  tap(t->visible.center());
  EXPECT_TRUE(on);
  EXPECT_TRUE(GUIRecorder::find("Navigation Bar")->on);
  tap({100, 200});
  EXPECT_TRUE(on);
}

TEST_F(GuiControls, TextFieldTakesTypingUpToItsLimit) {
  std::string name = "Ann";
  std::string area;
  callback([&] {
    GUI::setNextControlName("user");
    name = GUI::textField({10, 10, 180, 30}, name, 5);
    GUI::setNextControlName("txt");
    area = GUI::textArea({10, 50, 180, 90}, area, -1);
  });
  frame();
  type("x");
  EXPECT_EQ(name, "Ann");  // not focused yet
  tap({20, 20});
  EXPECT_EQ(GUI::getNameOfFocusedControl(), "user");
  type("éλ∂z");  // two more fit: five characters, not five bytes
  EXPECT_EQ(name, "Annéλ");
  EXPECT_EQ(utf8::length(name), 5u);
  key(KeyCode::Backspace);
  EXPECT_EQ(name, "Anné");
  key(KeyCode::Return);
  EXPECT_EQ(name, "Anné");
  // The area takes line breaks; the focus moves with a tap.
  tap({20, 60});
  EXPECT_EQ(GUI::getNameOfFocusedControl(), "txt");
  type("Καλή");
  key(KeyCode::Return);
  type("Привет");
  EXPECT_EQ(area, "Καλή\nПривет");
  GUI::unfocus();
  type("!");
  EXPECT_EQ(area, "Καλή\nПривет");
  GUI::focusControl("user");
  type("s");
  EXPECT_EQ(name, "Annés");
}

TEST_F(GuiControls, DrawTextureModes) {
  auto wide = makeAsset<Texture2D>(40, 20, Color::green());  // 2 : 1
  wide->setName("wide");
  ScaleMode mode = ScaleMode::StretchToFill;
  callback([&] { GUI::drawTexture({0, 0, 100, 100}, wide, mode); });
  frame();
  EXPECT_EQ(GUIRecorder::find("", "DrawTexture")->rect, Rect(0, 0, 100, 100));
  EXPECT_EQ(at(50, 5), rgb(0, 255, 0));
  mode = ScaleMode::ScaleToFit;
  frame();
  EXPECT_EQ(GUIRecorder::records().back().rect, Rect(0, 25, 100, 50));
  EXPECT_EQ(at(50, 5), rgb(0, 0, 0));
  EXPECT_EQ(at(50, 30), rgb(0, 255, 0));
  EXPECT_EQ(GUIRecorder::records().back().image, "wide");
  mode = ScaleMode::ScaleAndCrop;
  frame();
  EXPECT_EQ(at(50, 5), rgb(0, 255, 0));
  EXPECT_EQ(at(99, 99), rgb(0, 255, 0));
}

TEST_F(GuiControls, ColourTintMirrorAndRotation) {
  auto tex = makeAsset<Texture2D>(2, 1);
  tex->setPixel(0, 0, Color::red());
  tex->setPixel(1, 0, Color::blue());
  tex->filterMode = TextureFilter::Point;
  float alpha = 1;
  float angle = 0;
  bool mirror = false;
  callback([&] {
    GUI::color = Color(1, 1, 1, alpha);
    const Matrix4x4 saved = GUI::matrix;
    GUI::rotateAroundPivot(angle, {50, 50});
    GUI::drawTexture(mirror ? Rect(100, 40, -100, 20) : Rect(0, 40, 100, 20), tex);
    GUI::matrix = saved;
  });
  frame();
  EXPECT_EQ(at(10, 50), rgb(255, 0, 0));
  EXPECT_EQ(at(90, 50), rgb(0, 0, 255));
  mirror = true;
  frame();
  EXPECT_EQ(at(10, 50), rgb(0, 0, 255));
  mirror = false;
  alpha = 0.5f;
  frame();
  EXPECT_NEAR(static_cast<int>(at(10, 50) & 0xff), 128, 1);
  // A quarter turn clockwise about the centre: the left end goes to the top.
  alpha = 1;
  angle = 90;
  frame();
  EXPECT_EQ(at(50, 10), rgb(255, 0, 0));
  EXPECT_EQ(at(50, 90), rgb(0, 0, 255));
  EXPECT_EQ(at(10, 50), rgb(0, 0, 0));
}

TEST_F(GuiControls, DisabledControlsTakeNoInput) {
  int fired = 0;
  callback([&] {
    GUI::enabled = false;
    if (GUI::button({0, 0, 100, 100}, "off")) ++fired;
    GUI::enabled = true;
    if (GUI::button({100, 0, 100, 100}, "on")) ++fired;
  });
  frame();
  tap({50, 50});
  EXPECT_EQ(fired, 0);
  tap({150, 50});
  EXPECT_EQ(fired, 1);
}

TEST_F(GuiControls, RepeatButtonHoldsWhilePressed) {
  int held = 0;
  callback([&] {
    if (GUI::repeatButton({0, 0, 100, 100}, "+") && Event::current().type == EventType::Repaint) ++held;
  });
  frame();
  press({50, 50});
  frame();
  frame();
  release({50, 50});
  frame();
  EXPECT_EQ(held, 3);
}

TEST_F(GuiControls, EmptyButtonInAStyleThatDrawsNothing) {
  int fired = 0;
  callback([&] {
    if (GUI::button({0, 0, 200, 300}, "", GUIStyle::none())) ++fired;
  });
  frame();
  EXPECT_EQ(at(100, 100), rgb(0, 0, 0));
  ASSERT_EQ(GUIRecorder::records().size(), 1u);
  tap({100, 100});
  EXPECT_EQ(fired, 1);
}

}  // namespace

// Code that draws outside a GUI pass (a step run from the frame loop by mistake)
// draws nothing and takes nothing, instead of failing.
TEST_F(GuiControls, ControlsOutsideAGuiPassDoNothing) {
  GUI::label({0, 0, 100, 20}, "outside");
  EXPECT_FALSE(GUI::button({0, 0, 100, 20}, "outside"));
  GUI::beginGroup({0, 0, 50, 50});
  GUI::endGroup();
  GUI::endScrollView();
  frame();
  EXPECT_EQ(GUIRecorder::find("outside"), nullptr);
}
