// ctest-label: gui
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/font.h"
#include "platform/gui/gui_context.h"
#include "platform/gui/rich_text.h"
#include "platform/gui/text_layout.h"

using namespace plat;
using namespace guitest;

namespace {

class GuiText : public GuiTest {};

long coverage(const gui::TextMask* m) {
  long sum = 0;
  if (m)
    for (uint8_t c : m->coverage) sum += c;
  return sum;
}

TEST_F(GuiText, GreekAndCyrillicHaveGlyphs) {
  for (const char* word : {"Καλημέρα", "Ωραία θέα", "Привет", "Достопримечательности", "Café"}) {
    const gui::TextMask* m = gui::Fonts::render(word, 18, gui::Face::Regular);
    ASSERT_NE(m, nullptr) << word;
    EXPECT_GT(m->width, 20) << word;
    EXPECT_GT(coverage(m), 255 * 20) << word;
    EXPECT_GT(coverage(gui::Fonts::render(word, 18, gui::Face::Bold)), coverage(m) / 2) << word;
  }
  for (uint32_t cp : {0x03A9u /* Ω */, 0x03AEu /* ή */, 0x0416u /* Ж */, 0x044Fu /* я */})
    EXPECT_TRUE(gui::Fonts::hasGlyph(cp, gui::Face::Regular)) << cp;
  // Drawn as a label, the text leaves ink on the screen.
  GUIStyle st("lbl");
  st.normal.textColor = Color::white();
  st.fontSize = 20;
  callback([&] { GUI::label({0, 0, 200, 40}, "Ελληνικά Русский", st); });
  frame();
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) lit += (at(x, y) & 0xff) > 128;
  EXPECT_GT(lit, 150);
}

TEST_F(GuiText, WrappedHeightGrowsWithTheText) {
  GUIStyle st("desc");
  st.wordWrap = true;
  st.fontSize = 16;
  st.padding = {4, 4, 2, 2};
  std::string text = "Museum";
  float last = st.calcHeight(text, 150);
  EXPECT_NEAR(last, gui::lineHeight({16, false, false, true}) + 4, 0.5f);
  int grew = 0;
  for (int i = 0; i < 12; ++i) {
    text += " of the island and its old harbour";
    const float h = st.calcHeight(text, 150);
    EXPECT_GE(h, last);
    grew += h > last;
    last = h;
  }
  EXPECT_GE(grew, 8);
  // No line is wider than the width; a word longer than a line is cut.
  const gui::TextLayout& l = gui::layoutText(text + " Αρχαιολογικόμουσείοτηςπόλης", gui::lookOf(st), 142);
  for (const auto& line : l.lines) EXPECT_LE(line.width, 142);
  // Without wrap the text stays on one line.
  st.wordWrap = false;
  EXPECT_NEAR(st.calcHeight(text, 150), gui::lineHeight({16, false, false, true}) + 4, 0.5f);
  const Vector2 size = st.calcSize(GUIContent("12345.97 km"));
  EXPECT_GT(size.x, 60);
  EXPECT_EQ(size.x, gui::textWidth("12345.97 km", {16, false, false, true}) + 8);
  // Line breaks count in both.
  EXPECT_NEAR(st.calcSize(GUIContent("a\nb")).y, 2 * gui::lineHeight({16, false, false, true}) + 4, 0.5f);
}

TEST_F(GuiText, RichTextRuns) {
  auto runs = gui::parseRichText("<b>Bold</b> <color=lime>green</color><size=30>big</size><i>it</i>", true);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[0].text, "Bold");
  EXPECT_EQ(runs[1].text, " ");
  EXPECT_TRUE(runs[2].hasColor);
  EXPECT_EQ(runs[2].color, Color::rgba8(0, 255, 0));
  EXPECT_EQ(runs[3].size, 30);
  EXPECT_TRUE(runs[4].italic);
  // Nesting, hex colours, and tags that are not tags.
  runs = gui::parseRichText("<color=#ff000080>a<b>b</b></color></b><x>", true);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].color, Color::rgba8(255, 0, 0, 128));
  EXPECT_TRUE(runs[1].bold && runs[1].hasColor);
  EXPECT_EQ(runs[2].text, "</b><x>");
  EXPECT_FALSE(runs[2].hasColor);
  EXPECT_EQ(gui::parseRichText("<b>x</b>", false)[0].text, "<b>x</b>");
  Color c;
  EXPECT_TRUE(gui::namedColor("lightblue", c));
  EXPECT_EQ(c, Color::rgba8(173, 216, 230));
  // Drawn: the coloured run shows in its colour, the rest in the style's.
  GUIStyle st("rich");
  st.fontSize = 28;
  st.normal.textColor = Color::white();
  callback([&] { GUI::label({0, 0, 200, 60}, "<color=#00ff00>WWW</color> <b>WWW</b>", st); });
  frame();
  int green = 0, white = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const render::Pixel p = at(x, y);
      const int r = p & 0xff, g = (p >> 8) & 0xff;
      green += g > 200 && r < 60;
      white += g > 200 && r > 200;
    }
  EXPECT_GT(green, 40);
  EXPECT_GT(white, 40);
  // The record keeps the text with and without its tags.
  EXPECT_NE(GUIRecorder::find("WWW WWW"), nullptr);
}

TEST(Fonts, MissingFontStopsWithItsNameAndPackage) {
  gui::Fonts::shutdown();
  std::string error;
  EXPECT_FALSE(gui::Fonts::init(&error, "/nonexistent/fonts"));
  EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
  EXPECT_FALSE(gui::Fonts::ready());
  // Start-up installs nothing then.
  frameHooks() = {};
  std::string error2;
  EXPECT_FALSE(installRenderAndGui(&error2, "/nonexistent/fonts"));
  EXPECT_EQ(error2, error);
  EXPECT_FALSE(frameHooks().gui);
  EXPECT_TRUE(gui::Fonts::init(&error));
}

}  // namespace
