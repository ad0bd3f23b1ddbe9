// ctest-label: gui
#include "platform/gui/skin_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gui_fixture.h"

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

}  // namespace
