// ctest-label: gui
// The contrast measure of the picture tests (support/contrast.h) on texts and
// pictures drawn by the GUI in known colours: it must give the published ratio of
// the two colours for thin and bold text alike, see through a translucent fill drawn
// over a label, call a text in its background's colour unreadable, find its boxes
// through the GUI's records (also as a scripted run saves them) and leave out a row
// that a clip cuts to a sliver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gui_fixture.h"
#include "support/contrast.h"

using namespace plat;
using namespace guitest;

namespace {

class ContrastMeasure : public GuiTest {
 protected:
  codec::Image shot() {
    std::vector<uint8_t> png;
    codec::Image img;
    EXPECT_TRUE(render::encodePng(picture(), png));
    EXPECT_TRUE(codec::decodeImage(png.data(), png.size(), img, codec::kLargestPicture));
    return img;
  }
};

Color hexColor(uint32_t rgb, float a = 1) {
  return Color::rgba8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                      static_cast<uint8_t>(a * 255 + 0.5f));
}

TEST_F(ContrastMeasure, GivesThePublishedRatioOfTheTextAndItsBackground) {
  struct Case {
    const char* what;
    uint32_t text, back;
    int size;
    bool bold;
    float overlay;  // alpha of a white fill drawn over the label afterwards
    double ratio;   // WCAG ratio of the colours the user sees
  } cases[] = {
      {"black on white, small", 0x000000, 0xffffff, 14, false, 0, 21.0},
      {"black on white, bold", 0x000000, 0xffffff, 28, true, 0, 21.0},
      {"the lightest grey that passes on white", 0x767676, 0xffffff, 16, false, 0, 4.54},
      {"white on pure blue", 0xffffff, 0x0000ff, 18, false, 0, 8.59},
      {"grey on white", 0x808080, 0xffffff, 24, true, 0, 3.95},
      {"black on white under a half-white fill: grey on white", 0x000000, 0xffffff, 24, true, 0.5f, 3.95},
      {"text in its background's colour", 0x336699, 0x336699, 24, false, 0, 1.0},
  };
  const Case* now = nullptr;
  GUIStyle text("text"), back("back"), fill("fill");
  text.alignment = TextAnchor::MiddleCenter;
  callback([&] {
    GUI::box({0, 0, kW, kH}, "", back);
    GUI::label({10, 100, 180, 60}, "Harbour Museum", text);
    if (now->overlay > 0) GUI::box({0, 90, kW, 80}, "", fill);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now = &c;
    text.normal.textColor = hexColor(c.text);
    text.fontSize = c.size;
    text.fontStyle = c.bold ? FontStyle::Bold : FontStyle::Normal;
    back.normal.background = testscene::solidTexture(hexColor(c.back));
    fill.normal.background = testscene::solidTexture(hexColor(0xffffff, c.overlay));
    frame();
    const tvtest::ContrastLine line =
        tvtest::measureCase(shot(), GUIRecorder::records(), {"bench", "label", {"Harbour Museum"}});
    ASSERT_EQ(line.found, 1);
    EXPECT_NEAR(line.lowest, c.ratio, c.ratio * 0.03);
  }
}

TEST_F(ContrastMeasure, MeasuresEachMatchingBoxAndKeepsTheLowest) {
  GUIStyle dark("row"), pale("row");
  dark.normal.textColor = hexColor(0x1d2a33);
  pale.normal.textColor = hexColor(0x9aa5ad);
  dark.fontSize = pale.fontSize = 20;
  GUIStyle clipped = dark;
  clipped.name = "clipped";
  GUIStyle back("back");
  back.normal.background = testscene::solidTexture(hexColor(0xf4f6f7));
  // An icon: a dark square in the middle of a clear picture.
  auto sign = makeAsset<Texture2D>(16, 16, Color::clear());
  for (int y = 5; y < 11; ++y)
    for (int x = 5; x < 11; ++x) sign->setPixel(x, y, hexColor(0x33414a));
  sign->markChanged();
  sign->setName("28");
  // Dials: a dark disc in the middle of a clear picture; over each, a needle half the
  // dial picture's size (its corners reach past the disc onto the page), one red and
  // one in the dial's own colour.
  auto dial = makeAsset<Texture2D>(16, 16, Color::clear());
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (std::hypot(x - 7.5, y - 7.5) < 5) dial->setPixel(x, y, hexColor(0x1d2a33));
  dial->markChanged();
  dial->setName("dial");
  auto needle = [&](uint32_t colour, const char* name) {
    auto t = makeAsset<Texture2D>(12, 12, Color::clear());
    for (int y = 0; y < 12; ++y)
      for (int x = 4; x < 8; ++x) t->setPixel(x, y, hexColor(colour));
    t->markChanged();
    t->setName(name);
    return t;
  };
  auto red = needle(0xd0343c, "needle"), same = needle(0x1d2a33, "hidden needle");
  // A compass card: a white face with a dark north mark, and a red needle on it whose
  // box takes in the mark (fewer of the mark's pixels than of the needle's).
  auto card = makeAsset<Texture2D>(16, 16, Color::clear());
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (std::hypot(x - 7.5, y - 7.5) < 7.5) card->setPixel(x, y, hexColor(0xffffff));
  for (int y = 4; y < 7; ++y)
    for (int x = 4; x < 6; ++x) card->setPixel(x, y, hexColor(0x1d2a33));
  card->markChanged();
  card->setName("card");
  auto cardNeedle = needle(0xd0343c, "card needle");
  callback([&] {
    GUI::box({0, 0, kW, kH}, "", back);
    GUI::label({10, 10, 180, 30}, "Sights", dark);
    GUI::label({10, 50, 180, 30}, "Nature", pale);
    GUI::label({10, 90, 180, 30}, "Museums", dark);
    GUI::drawTexture({60, 200, 80, 80}, sign, ScaleMode::StretchToFill);
    GUI::drawTexture({140, 190, 48, 48}, dial, ScaleMode::StretchToFill);
    GUI::drawTexture({152, 202, 24, 24}, red, ScaleMode::StretchToFill);
    GUI::drawTexture({140, 240, 48, 48}, dial, ScaleMode::StretchToFill);
    GUI::drawTexture({152, 252, 24, 24}, same, ScaleMode::StretchToFill);
    GUI::drawTexture({0, 226, 56, 56}, card, ScaleMode::StretchToFill);
    GUI::drawTexture({14, 236, 28, 28}, cardNeedle, ScaleMode::StretchToFill);
    // A clip 40 high: the first row shows whole, the second only its top few pixels.
    GUI::beginGroup({0, 140, kW, 40});
    GUI::label({10, 0, 180, 30}, "Whole row", clipped);
    GUI::label({10, 34, 180, 30}, "Cut to a sliver", clipped);
    GUI::endGroup();
  });
  frame();
  const codec::Image img = shot();
  const auto& records = GUIRecorder::records();
  struct Case {
    const char* what;
    tvtest::BoxMatch match;
    tvtest::BoxPart part;
    int found;
    const char* worst;
    double low, high;  // where the lowest ratio lies
    tvtest::BoxMatch under = {};
    bool mainInk = false;
  } cases[] = {
      {"every row: the pale one is the lowest", {"", "row"}, tvtest::BoxPart::Text, 3, "Nature", 2.0, 2.6},
      {"one row by its text", {"Sights"}, tvtest::BoxPart::Text, 1, "Sights", 13.0, 15.5},
      {"rows by the start of their text", {"S*"}, tvtest::BoxPart::Text, 1, "Sights", 13.0, 15.5},
      {"rows by the end of their text", {"*ums"}, tvtest::BoxPart::Text, 1, "Museums", 13.0, 15.5},
      {"a picture by its name", {"", "", "28"}, tvtest::BoxPart::Picture, 1, "picture 28", 9.0, 11.0},
      {"a text that is not drawn", {"Beaches"}, tvtest::BoxPart::Text, 0, "", 0, 0},
      {"a label has no picture part", {"Sights"}, tvtest::BoxPart::Picture, 0, "", 0, 0},
      {"a row shown whole in a clip", {"Whole row"}, tvtest::BoxPart::Text, 1, "Whole row", 13.0, 15.5},
      {"a row the clip cuts to a sliver is not read", {"Cut to a sliver"}, tvtest::BoxPart::Text, 0, "", 0, 0},
      // Measured over the dial: the needle's colour against the dial's.
      {"the needle over the dial", {"", "", "needle"}, tvtest::BoxPart::Picture, 1, "picture needle", 2.7, 3.3,
       {"", "", "dial"}},
      {"a needle in the dial's colour does not show", {"", "", "hidden needle"}, tvtest::BoxPart::Picture, 1,
       "picture hidden needle", 1, 1, {"", "", "dial"}},
      {"over a picture that is not drawn", {"", "", "needle"}, tvtest::BoxPart::Picture, 0, "", 0, 0,
       {"", "", "compass"}},
      // On a plain face: the needle's own colour against the face, not the face's dark
      // mark, which pulls the 90th-percentile pixel of the plain measure up.
      {"a needle on a card, by its main ink", {"", "", "card needle"}, tvtest::BoxPart::Picture, 1,
       "picture card needle", 4.6, 5.3, {}, true},
      {"the same needle by the plain measure reads more than the needle", {"", "", "card needle"},
       tvtest::BoxPart::Picture, 1, "picture card needle", 5.5, 15.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tvtest::ContrastLine line =
        tvtest::measureCase(img, records, {"bench", c.what, c.match, c.part, 4.5, c.under, c.mainInk});
    EXPECT_EQ(line.found, c.found);
    if (!c.found) continue;
    EXPECT_EQ(line.worst, c.worst);
    EXPECT_GE(line.lowest, c.low);
    EXPECT_LE(line.lowest, c.high);
  }
}

TEST_F(ContrastMeasure, TheRecordsOfAScriptedRunReadBackAsTheyWereDrawn) {
  GUIStyle st("label");
  st.fontSize = 18;
  st.alignment = TextAnchor::MiddleCenter;
  auto sign = testscene::solidTexture(Color::white(), 8);
  sign->setName("icon\t9");
  callback([&] {
    GUI::label({10, 10, 180, 40}, "<b>Two</b>\tcolumns\nand a back\\slash", st);
    GUI::button({20, 60, 60, 60}, GUIContent(sign), st);
  });
  frame();
  const std::vector<GUIRecord> drawn = GUIRecorder::records();
  ASSERT_EQ(drawn.size(), 2u);
  // The text's block is centred in its label and narrower; the picture, never drawn
  // larger than it is, sits in the middle of the button.
  EXPECT_GT(drawn[0].textRect.x, 10);
  EXPECT_LT(drawn[0].textRect.width, 180);
  EXPECT_NEAR(drawn[0].textRect.center().x, 100, 1);
  EXPECT_EQ(drawn[0].imageRect, Rect());
  EXPECT_EQ(drawn[1].imageRect, Rect(46, 86, 8, 8));
  std::vector<GUIRecord> back;
  ASSERT_TRUE(GUIRecorder::parseTable(GUIRecorder::table(drawn), back));
  ASSERT_EQ(back.size(), drawn.size());
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, drawn[i].kind);
    EXPECT_EQ(back[i].text, drawn[i].text);
    EXPECT_EQ(back[i].plainText, drawn[i].plainText);
    EXPECT_EQ(back[i].style, drawn[i].style);
    EXPECT_EQ(back[i].image, drawn[i].image);
    EXPECT_EQ(back[i].rect, drawn[i].rect);
    EXPECT_EQ(back[i].visible, drawn[i].visible);
    EXPECT_NEAR(back[i].textRect.x, drawn[i].textRect.x, 0.01);
    EXPECT_NEAR(back[i].textRect.width, drawn[i].textRect.width, 0.01);
    EXPECT_EQ(back[i].imageRect, drawn[i].imageRect);
    EXPECT_EQ(back[i].depth, drawn[i].depth);
  }
  // A line that is not a record is refused.
  for (const char* bad : {"Label\t1 2 3\n", "Label\t1 2 3 x\t0 0 0 0\t0 0 0 0\t0 0 0 0\ts\t\t0\t0\t0\tt\n",
                          "Label\t0 0 1 1\t0 0 1 1\t0 0 0 0\t0 0 0 0\ts\t\t0\t2\t0\tt\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(GUIRecorder::parseTable(bad, back));
  }
}

}  // namespace
