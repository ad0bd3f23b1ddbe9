// ctest-label: gui
#include "platform/gui/skin_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "gui_fixture.h"
#include "platform/gui/skin_pictures.h"
#include "platform/render/frame.h"
#include "support/contrast.h"
#include "support/picture_compare.h"

using namespace plat;
using namespace guitest;

namespace {

const std::string kAssets = std::string(TARVOLEN_SOURCE_DIR) + "/assets/gui/";

long ink(const Texture2D& t) {
  long sum = 0;
  for (size_t i = 3; i < t.pixels().size(); i += 4) sum += t.pixels()[i];
  return sum;
}

class SkinFiles : public GuiTest {};

TEST_F(SkinFiles, TheSuppliedSkinsHaveEveryNamedStyle) {
  std::string error;
  Handle<GUISkin> one = loadSkin(kAssets + "mySkin1.xml", &error);
  ASSERT_TRUE(one) << error;
  for (const char* name : {"lbl2", "lbl3", "lbl4", "ruler", "rulerGradient", "karta", "kart", "karta2", "karta3",
                           "ButtonTiny", "ButtonTiny2", "icon", "lblue", "lButton", "bButton", "link", "linkl",
                           "linkl2", "xButton", "RadioButton", "wButton", "LABEL", "img", "mLabel"})
    EXPECT_NE(one->findStyle(name), nullptr) << name;
  for (GUIStyle* s : {&one->box, &one->button, &one->textField, &one->textArea, &one->horizontalSlider,
                      &one->horizontalSliderThumb, &one->toggle})
    EXPECT_TRUE(s->normal.background) << s->name;
  EXPECT_TRUE(one->getStyle("xButton").normal.background);  // the close cross
  EXPECT_TRUE(one->getStyle("ruler").normal.background);   // an empty label that shows a line
  EXPECT_TRUE(one->getStyle("RadioButton").onNormal.background);
  EXPECT_TRUE(one->textArea.wordWrap);                      // from its base, changed
  EXPECT_EQ(one->textArea.alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(one->textArea.padding, one->textField.padding);
  Handle<GUISkin> two = loadSkin(kAssets + "mySkin2.xml", &error);
  ASSERT_TRUE(two) << error;
  EXPECT_NE(two->findStyle("style1"), nullptr);
  EXPECT_TRUE(two->box.normal.background);
}

TEST_F(SkinFiles, TheSuppliedIconSheetsAreComplete) {
  std::string error;
  auto ui = loadIconSheet(kAssets + "icons_ui.xml", &error);
  ASSERT_EQ(ui.size(), 84u) << error;
  for (size_t i = 0; i < ui.size(); ++i) EXPECT_GT(ink(*ui[i]), 255 * 40) << "icon " << i;
  auto turns = loadIconSheet(kAssets + "icons_turns.xml", &error);
  ASSERT_EQ(turns.size(), 5u) << error;
  auto weather = loadIconSheet(kAssets + "icons_weather.xml", &error);
  ASSERT_EQ(weather.size(), 18u) << error;
  EXPECT_EQ(weather[0]->name(), "01d");
  EXPECT_EQ(weather[17]->name(), "50n");
}

// Where an icon's glyph pixels lie, from the picture's centre, in parts of its size:
// the mean position of the pixels of colour `c` (alpha weighted).
Vector2 centroidOf(const Texture2D& t, Color c) {
  const auto& px = t.pixels();
  double sx = 0, sy = 0, sw = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * t.width() + x) * 4];
      const int d = std::abs(p[0] - static_cast<int>(c.r * 255)) + std::abs(p[1] - static_cast<int>(c.g * 255)) +
                    std::abs(p[2] - static_cast<int>(c.b * 255));
      if (d > 60) continue;
      const double w = p[3] / 255.0;
      sx += w * (x + 0.5);
      sy += w * (y + 0.5);
      sw += w;
    }
  if (sw <= 0) return {0, 0};
  return {static_cast<float>(sx / sw / t.width() - 0.5), static_cast<float>(sy / sw / t.height() - 0.5)};
}

// The share of pixels whose coverage differs clearly between two pictures of one size.
double shapeDifference(const Texture2D& a, const Texture2D& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 1;
  long off = 0;
  for (size_t i = 3; i < a.pixels().size(); i += 4) off += std::abs(a.pixels()[i] - b.pixels()[i]) > 64;
  return static_cast<double>(off) / (a.pixels().size() / 4);
}

// How an arrow-like symbol of colour `c` points along the unit direction (dx, dy):
// the spread across the direction of its pixels in the front quarter of its length
// less that in the back quarter, in parts of the picture's size. An arrow's head is
// wider than its shaft's end, so an arrow pointing that way scores above 0.
float headAhead(const Texture2D& t, Color c, float dx, float dy) {
  struct P {
    float along, across;
  };
  std::vector<P> ink;
  const auto& px = t.pixels();
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * t.width() + x) * 4];
      const int d = std::abs(p[0] - static_cast<int>(c.r * 255)) + std::abs(p[1] - static_cast<int>(c.g * 255)) +
                    std::abs(p[2] - static_cast<int>(c.b * 255));
      if (d > 60 || p[3] < 128) continue;
      const float u = (x + 0.5f) / t.width() - 0.5f, v = (y + 0.5f) / t.height() - 0.5f;
      ink.push_back({u * dx + v * dy, -u * dy + v * dx});
    }
  if (ink.empty()) return 0;
  float lo = 1e9f, hi = -1e9f;
  for (const P& p : ink) {
    lo = std::min(lo, p.along);
    hi = std::max(hi, p.along);
  }
  auto spread = [&](float from, float to) {
    float a = 1e9f, b = -1e9f;
    for (const P& p : ink)
      if (p.along >= from && p.along <= to) {
        a = std::min(a, p.across);
        b = std::max(b, p.across);
      }
    return b > a ? b - a : 0.0f;
  };
  const float q = (hi - lo) / 4;
  return spread(hi - q, hi) - spread(lo, lo + q);
}

// The turn icons are drawn for right turns (left ones mirrored): each arrow points
// the way of its turn, and the roundabout's picture is not its own mirror image, so
// that an exit to the left and one to the right look different.
TEST_F(SkinFiles, EachTurnIconPointsTheWayOfItsTurn) {
  std::string error;
  auto turns = loadIconSheet(kAssets + "icons_turns.xml", &error);
  ASSERT_EQ(turns.size(), 5u) << error;
  const float k = std::sqrt(0.5f);
  const struct {
    const char* turn;
    float dx, dy;
  } arrows[] = {{"straight", 0, -1}, {"slight", k, -k}, {"turn", 1, 0}, {"sharp", k, k}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& c = arrows[i];
    EXPECT_GT(headAhead(*turns[i], Color::white(), c.dx, c.dy), 0.05f) << c.turn;
    EXPECT_LT(headAhead(*turns[i], Color::white(), -c.dx, -c.dy), 0.0f) << c.turn << " backwards";
  }
  // The symbol is white on the sign's disc.
  const Texture2D& round = *turns[4];
  auto symbol = [&](int x, int y) { return round.pixels()[(static_cast<size_t>(y) * round.width() + x) * 4] > 160; };
  long off = 0;
  for (int y = 0; y < round.height(); ++y)
    for (int x = 0; x < round.width(); ++x) off += symbol(x, y) != symbol(round.width() - 1 - x, y);
  EXPECT_GT(off, round.width() * round.height() / 50) << "the roundabout is its own mirror image";
}

// The forecast's codes of different weather (clear, few clouds, clouds, broken
// clouds, showers, rain, thunder, snow, mist) each have a picture of their own shape;
// a day code and its night twin differ too where the sky shows (sun or moon).
TEST_F(SkinFiles, DifferentWeatherHasDifferentPictures) {
  std::string error;
  auto w = loadIconSheet(kAssets + "icons_weather.xml", &error);
  ASSERT_EQ(w.size(), 18u) << error;
  const int days[] = {0, 2, 4, 6, 8, 10, 12, 14, 16};
  for (int a : days)
    for (int b : days)
      if (a < b) EXPECT_GT(shapeDifference(*w[a], *w[b]), 0.02) << w[a]->name() << " and " << w[b]->name();
  for (int day : {0, 2, 10}) EXPECT_GT(shapeDifference(*w[day], *w[day + 1]), 0.01) << w[day]->name();
}

// The link badges a page draws under its comments and in its booking row are letters
// on a coloured disc: the letter must stand out of its disc (3 : 1, as for every icon),
// measured on the frame that draws them on the page's light ground.
TEST_F(SkinFiles, TheLinkBadgesLettersStandOutOfTheirDiscs) {
  testscene::ScreenSize size{720, 160};
  std::string error;
  auto ui = loadIconSheet(kAssets + "icons_ui.xml", &error);
  ASSERT_GE(ui.size(), 83u) << error;
  const struct {
    int icon;
    const char* what;
  } badges[] = {{63, "booking"}, {74, "NEW"}, {78, "tripadvisor"}, {79, "e-table"}, {80, "facebook"}, {82, "instagram"}};
  const Handle<Texture2D> page = gui::gradientPicture(4, 4, Color::rgba8(236, 223, 241), Color::rgba8(236, 223, 241));
  callback([&] {
    GUI::drawTexture({0, 0, 720, 160}, page, ScaleMode::StretchToFill);
    for (size_t i = 0; i < std::size(badges); ++i)
      GUI::drawTexture({20 + i * 110.0f, 20, 100, 100}, ui[badges[i].icon], ScaleMode::ScaleToFit);
  });
  frame();
  const std::string shot = std::string(TARVOLEN_BINARY_DIR) + "/link_badges.png";
  ASSERT_TRUE(render::writePng(render::frameSurface(), shot, &error)) << error;
  codec::Image img;
  ASSERT_TRUE(tvtest::loadPng(shot, img));
  for (size_t i = 0; i < std::size(badges); ++i) {
    // The middle of the disc: the disc's colour around the letter.
    const tvtest::InkMeasure m = tvtest::measureInk(img, {45 + i * 110.0f, 45, 50, 50});
    EXPECT_GE(m.ratio, 3.0) << badges[i].what << " (icon " << badges[i].icon << ")";
  }
}

// Glyphs laid over each other: the icon's own glyph, then its <glyph> children at
// their offsets, in the icon's colour unless they name one.
TEST_F(SkinFiles, AnIconIsMadeOfItsGlyphsAtTheirOffsets) {
  const std::string dir = std::string(TARVOLEN_BINARY_DIR) + "/skin_file_test";
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir + "/layers.xml")
        << "<icons size='64' color='#0000ff'>"
           "<icon index='0' glyph='\xE2\x97\x8F' scale='0.5' dx='-0.25'>"
           "<glyph text='\xE2\x97\x8F' color='#ff0000' scale='0.5' dx='0.25'/></icon>"
           "<icon index='1'><glyph text='\xE2\x97\x8F' scale='0.5' dy='0.25'/></icon>"
           "</icons>";
  }
  std::string error;
  auto sheet = loadIconSheet(dir + "/layers.xml", &error);
  ASSERT_EQ(sheet.size(), 2u) << error;
  const Vector2 own = centroidOf(*sheet[0], Color(0, 0, 1)), child = centroidOf(*sheet[0], Color(1, 0, 0));
  EXPECT_NEAR(own.x, -0.25f, 0.03f);
  EXPECT_NEAR(child.x, 0.25f, 0.03f);
  EXPECT_NEAR(own.y, 0, 0.03f);
  const Vector2 only = centroidOf(*sheet[1], Color(0, 0, 1));  // children only, in the sheet's colour
  EXPECT_NEAR(only.x, 0, 0.03f);
  EXPECT_NEAR(only.y, 0.25f, 0.03f);
}

TEST_F(SkinFiles, BadFilesAreReported) {
  const std::string dir = std::string(TARVOLEN_BINARY_DIR) + "/skin_file_test";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_FALSE(loadSkin(dir + "/missing.xml", &error));
  EXPECT_NE(error.find("missing.xml"), std::string::npos);
  {
    std::ofstream(dir + "/wrong.xml") << "<icons/>";
    std::ofstream(dir + "/broken.xml") << "<skin><style name=";
  }
  EXPECT_FALSE(loadSkin(dir + "/wrong.xml", &error));
  EXPECT_FALSE(loadSkin(dir + "/broken.xml", &error));
  EXPECT_TRUE(loadIconSheet(dir + "/broken.xml", &error).empty());
  // A missing picture leaves its state without one; bad values keep the defaults.
  {
    std::ofstream(dir + "/partial.xml")
        << "<skin><style name='lbl' fontSize='x' alignment='Nowhere' padding='1 2'>"
           "<normal textColor='#12345'><file path='none.png'/></normal>"
           "<hover textColor='lime'/></style></skin>";
  }
  Handle<GUISkin> s = loadSkin(dir + "/partial.xml", &error);
  ASSERT_TRUE(s);
  const GUIStyle& lbl = s->getStyle("lbl");
  EXPECT_FALSE(lbl.normal.background);
  EXPECT_EQ(lbl.fontSize, 0);
  EXPECT_EQ(lbl.alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(lbl.padding, RectOffset());
  EXPECT_EQ(lbl.normal.textColor, Color::black());
  EXPECT_EQ(lbl.hover.textColor, Color::rgba8(0, 255, 0));
}

// Not a check: draws the supplied skin and icons into the build folder to look at.
TEST_F(SkinFiles, ContactSheet) {
  testscene::ScreenSize size{720, 1280};
  std::string error;
  Handle<GUISkin> one = loadSkin(kAssets + "mySkin1.xml", &error);
  Handle<GUISkin> two = loadSkin(kAssets + "mySkin2.xml", &error);
  auto ui = loadIconSheet(kAssets + "icons_ui.xml", &error);
  auto turns = loadIconSheet(kAssets + "icons_turns.xml", &error);
  auto weather = loadIconSheet(kAssets + "icons_weather.xml", &error);
  ASSERT_TRUE(one && two);
  bool on = true;
  float v = 0.6f;
  callback([&] {
    GUI::setSkin(one);
    GUI::box({0, 0, 720, 90}, "Museum of the island");
    GUI::label({20, 100, 680, 40}, "<b>Label</b> text with <color=lime>rich</color> runs · Καλημέρα · Привет");
    GUI::button({20, 150, 200, 80}, "Button");
    GUI::button({240, 150, 200, 80}, "lButton", one->getStyle("lButton"));
    GUI::button({460, 150, 200, 80}, "wButton", one->getStyle("wButton"));
    GUI::button({20, 250, 90, 90}, ui[33], one->getStyle("bButton"));
    GUI::button({120, 250, 90, 50}, "", one->getStyle("xButton"));
    GUI::button({230, 250, 200, 60}, "Route", one->getStyle("LABEL"));
    GUI::label({20, 350, 680, 10}, "", one->getStyle("ruler"));
    GUI::label({20, 370, 680, 30}, "", one->getStyle("rulerGradient"));
    GUI::button({20, 410, 200, 70}, "POINTS", one->getStyle("karta"));
    GUI::button({230, 410, 200, 70}, "ROUTES", one->getStyle("karta2"));
    on = GUI::toggle({20, 500, 400, 50}, on, "Screen sleep", one->getStyle("RadioButton"));
    v = GUI::horizontalSlider({20, 570, 680, 48}, v, 0, 1);
    GUI::textField({20, 640, 680, 60}, "Ελένη", 35);
    GUI::box({20, 720, 300, 60}, "Main menu", two->box);
    GUI::button({340, 720, 120, 60}, "", two->getStyle("style1"));
    for (size_t i = 0; i < ui.size(); ++i)
      GUI::drawTexture({20 + (i % 12) * 57.0f, 800 + (i / 12) * 57.0f, 50, 50}, ui[i], ScaleMode::ScaleToFit);
    for (size_t i = 0; i < turns.size(); ++i) GUI::drawTexture({20 + i * 70.0f, 1210, 60, 60}, turns[i]);
    for (size_t i = 0; i < weather.size(); ++i)
      GUI::drawTexture({380 + (i % 9) * 37.0f, 1200 + (i / 9) * 37.0f, 34, 34}, weather[i]);
  });
  render::frameSurface().fill(render::packPixel(120, 150, 160, 255), render::frameSurface().bounds());
  frame();
  render::writePng(render::frameSurface(), std::string(TARVOLEN_BINARY_DIR) + "/skin_contact_sheet.png");
}

// Not a check: every icon of the three sheets large, with its index, on a light and
// on a dark ground, into the build folder to look at (icon_sheets.png).
TEST_F(SkinFiles, IconSheetsWithTheirIndexes) {
  testscene::ScreenSize size{1280, 1240};
  std::string error;
  const std::vector<Handle<Texture2D>> sheets[3] = {loadIconSheet(kAssets + "icons_ui.xml", &error),
                                                    loadIconSheet(kAssets + "icons_turns.xml", &error),
                                                    loadIconSheet(kAssets + "icons_weather.xml", &error)};
  Handle<GUISkin> one = loadSkin(kAssets + "mySkin1.xml", &error);
  ASSERT_TRUE(one) << error;
  GUIStyle number = one->label;
  number.fontSize = 16;
  number.normal.textColor = Color::rgba8(128, 128, 128);
  const Handle<Texture2D> light = gui::gradientPicture(4, 4, Color::rgba8(236, 240, 242), Color::rgba8(236, 240, 242)),
                          dark = gui::gradientPicture(4, 4, Color::rgba8(40, 48, 56), Color::rgba8(40, 48, 56));
  callback([&] {
    GUI::drawTexture({0, 0, 640, 1240}, light, ScaleMode::StretchToFill);
    GUI::drawTexture({640, 0, 640, 1240}, dark, ScaleMode::StretchToFill);
    float top = 0;
    for (const auto& sheet : sheets) {
      for (size_t i = 0; i < sheet.size(); ++i) {
        const float x = (i % 12) * 106.0f + 4, y = top + (i / 12) * 104.0f + 4;
        GUI::label({x, y, 40, 20}, std::to_string(i), number);
        GUI::drawTexture({x + 18, y + 18, 80, 80}, sheet[i], ScaleMode::ScaleToFit);
      }
      top += ((sheet.size() + 11) / 12) * 104.0f + 8;
    }
  });
  frame();
  render::writePng(render::frameSurface(), std::string(TARVOLEN_BINARY_DIR) + "/icon_sheets.png");
}

}  // namespace
