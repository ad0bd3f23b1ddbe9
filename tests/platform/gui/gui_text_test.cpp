// ctest-label: gui
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// The text of each line of a layout, its pieces joined.
std::vector<std::string> linesOf(const gui::TextLayout& l) {
  std::vector<std::string> out(l.lines.size());
  for (const auto& p : l.pieces) out[static_cast<size_t>(p.line)] += p.text;
  return out;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text + " ")
    if (c == ' ') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  return out;
}

// Lines break at spaces; a word is cut only when it alone is wider than the line.
TEST_F(GuiText, AWordThatFitsOnALineOfItsOwnIsNeverCut) {
  struct Case {
    std::string text;  // without tags
    gui::TextLook look;
    // The width: that of `measure` in the same look, plus `extra` pixels.
    std::string measure;
    int extra;
    bool cut;  // whether a word must be cut
  };
  const gui::TextLook plain{18, false, false, false}, bold{24, true, false, false};
  const std::vector<Case> cases = {
      {"Démarrer", bold, "Démarrer", 0, false},
      {"Démarrer", bold, "Démarrer", -1, true},
      {"Télécharger les données", plain, "Télécharger", 2, false},
      {"Télécharger les données", plain, "Télécharger les", 0, false},
      {"Politique de confidentialité", bold, "confidentialité", 0, false},
      {"Ξεκινήστε την περιήγηση τώρα", plain, "περιήγηση", 1, false},
      {"Достопримечательности рядом", plain, "Достопримечательности", 0, false},
      {"Достопримечательности рядом", plain, "рядом", 0, true},
      {"a Αρχαιολογικόμουσείο b", plain, "Αρχαιολογικό", 0, true},
  };
  for (const Case& c : cases) {
    const int limit = gui::textWidth(c.measure, c.look) + c.extra;
    const gui::TextLayout& l = gui::layoutText(c.text, c.look, static_cast<float>(limit));
    const std::vector<std::string> lines = linesOf(l);
    const std::string where = c.text + " at " + std::to_string(limit) + " px";
    ASSERT_EQ(lines.size(), l.lines.size()) << where;
    // Nothing is lost, nothing added: the lines hold the words in order.
    std::string joined;
    for (const std::string& line : lines) joined += line;
    std::string squeezed;
    for (const std::string& w : wordsOf(c.text)) squeezed += w;
    std::string joinedSqueezed;
    for (const std::string& w : wordsOf(joined)) joinedSqueezed += w;
    EXPECT_EQ(joinedSqueezed, squeezed) << where;
    bool anyCut = false;
    const std::vector<std::string> words = wordsOf(c.text);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(l.lines[i].width, limit) << where << ", line " << i << " \"" << lines[i] << "\"";
      for (const std::string& w : wordsOf(lines[i])) {
        const bool whole = std::find(words.begin(), words.end(), w) != words.end();
        anyCut |= !whole;
        // A cut piece belongs to a word wider than the whole line.
        if (!whole) {
          bool fromWide = false;
          for (const std::string& word : words)
            fromWide |= word.find(w) != std::string::npos && gui::textWidth(word, c.look) > limit;
          EXPECT_TRUE(fromWide) << where << ": \"" << w << "\" was cut from a word that fits";
        }
      }
      // A line ends only where the next word would not fit after it.
      if (i + 1 < lines.size() && !wordsOf(lines[i + 1]).empty() && !wordsOf(lines[i]).empty()) {
        const std::string next = wordsOf(lines[i + 1]).front();
        if (std::find(words.begin(), words.end(), next) != words.end())
          EXPECT_GT(gui::textWidth(lines[i] + " " + next, c.look), limit) << where << ", line " << i;
      }
    }
    EXPECT_EQ(anyCut, c.cut) << where;
  }
}

// Characters the main faces lack (the icon sheets' symbols) come from the fallback;
// measured and drawn runs agree, so layout and drawing line up.
TEST_F(GuiText, SymbolsComeFromTheFallbackFaces) {
  struct Case {
    std::string text;
    uint32_t probe;      // a code point of the text
    bool fromFallback;   // where that code point comes from
  };
  const std::vector<Case> cases = {
      {"Démarrer", 0x00E9, false},    // é
      {"Ωραία", 0x03A9, false},       // Ω
      {"Жёлтый", 0x0416, false},      // Ж
      {"★", 0x2605, true},            // the favourite star
      {"☀ 24°", 0x2600, true},        // weather: sun
      {"⚙", 0x2699, true},            // settings
      {"Route ➜ Port", 0x279C, true},  // an arrow inside text
  };
  for (const Case& c : cases)
    for (gui::Face face : {gui::Face::Regular, gui::Face::Bold}) {
      EXPECT_TRUE(gui::Fonts::hasGlyph(c.probe, face)) << c.text;
      EXPECT_EQ(gui::Fonts::fromFallback(c.probe, face), c.fromFallback) << c.text;
      const gui::TextMask* m = gui::Fonts::render(c.text, 24, face);
      ASSERT_NE(m, nullptr) << c.text;
      EXPECT_EQ(m->width, gui::Fonts::width(c.text, 24, face)) << c.text;
      EXPECT_GT(coverage(m), 255 * 15) << c.text;
      // The baseline is where the main face puts it, or lower for a taller fallback.
      EXPECT_GE(m->ascent, gui::Fonts::metrics(24, face).ascent) << c.text;
    }
  // A symbol inside text leaves ink where it stands: between the words, not only
  // where the words are.
  const std::string before = "Route ", sym = "➜";
  const gui::TextMask* m = gui::Fonts::render(before + sym + " Port", 24, gui::Face::Regular);
  ASSERT_NE(m, nullptr);
  const int x0 = gui::Fonts::width(before, 24, gui::Face::Regular);
  const int x1 = x0 + gui::Fonts::width(sym, 24, gui::Face::Regular);
  long ink = 0;
  for (int y = 0; y < m->height; ++y)
    for (int x = x0; x < x1; ++x) ink += m->coverage[static_cast<size_t>(y) * m->width + x];
  EXPECT_GT(ink, 255 * 15);
}

TEST(Fonts, MissingFontStopsWithItsNameAndPackage) {
  gui::Fonts::shutdown();
  std::string error;
  EXPECT_FALSE(gui::Fonts::init(&error, "/nonexistent/fonts"));
  EXPECT_NE(error.find("LiberationSans-Regular.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-liberation2"), std::string::npos) << error;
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
