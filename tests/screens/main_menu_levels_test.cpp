// ctest-label: menus
// ctest-fixtures: sample-package
// link-libraries: tv_app
// The main menu's three levels in this process on the installed sample guide, through
// the toolbar and the page frame as the program installs them. The sample guide's
// menu has no third level, so the test gives the first entry of "Sights" three
// entries of its own (with the pictures of its neighbours) before the taps reach it:
// the message closed, "Sights", its first entry; the third level is compared with
// expected/ (TARVOLEN_UPDATE_EXPECTED=1 writes it anew) and its texts and icons are
// measured against what they are drawn on (support/contrast.h).
#include <gtest/gtest.h>

#include <string>

#include "app/main_scene_fixture.h"
#include "app/scenes.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/input/input.h"
#include "platform/render/frame.h"
#include "support/contrast.h"
#include "support/picture_compare.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

class MenuLevels : public mainscenetest::MainSceneGui {
 protected:
  static void frames(int n) {
    for (int i = 0; i < n; ++i) plat::FrameLoop::step();
  }
  // A tap at a GUI point (top-left origin) of the phone screen.
  static void tap(plat::Vector2 gui) {
    const plat::Vector2 touch{gui.x, static_cast<float>(plat::Screen::height()) - gui.y};
    plat::Input::injectFingerDown(0, touch);
    frames(1);
    plat::Input::injectFingerUp(0, touch);
    frames(3);
  }
  static bool drawn(const std::string& text) { return plat::GUIRecorder::find(text, "Label") != nullptr; }
};

introRecords::SubMenu3 leaf(const std::string& name, const std::string& picture) {
  introRecords::SubMenu3 e;
  e.levelName = {name, name, name, name};
  e.levelTex = picture;
  e.levelHasMarker = true;
  e.mid = 5;
  return e;
}

TEST_F(MenuLevels, TheThirdLevelShowsItsEntriesWithTheirPictures) {
  ma& a = open();
  ASSERT_TRUE(ma::showMainMenu);
  introRecords::SubMenu1* sights = nullptr;
  for (auto& g : intro::ls)
    if (g.levelName[1] == "Sights") sights = &g;
  ASSERT_NE(sights, nullptr);
  ASSERT_GE(sights->lsB.size(), 4u);
  introRecords::SubMenu2& first = sights->lsB[0];
  first.levelHasMarker = false;
  first.lsC = {leaf("Old town", sights->lsB[1].levelTex), leaf("Harbour", sights->lsB[2].levelTex),
               leaf("Castle hill", sights->lsB[3].levelTex)};

  // The server's message comes over the menu; its close button takes it down.
  for (int i = 0; i < 5000 && !a.showMessage; ++i) frames(1);
  ASSERT_TRUE(a.showMessage);
  frames(1);
  const plat::GUIRecord* close = nullptr;
  for (const plat::GUIRecord& r : plat::GUIRecorder::records())
    if (r.kind == "Button" && r.style == "xButton") close = &r;
  ASSERT_NE(close, nullptr);
  tap({close->rect.x + close->rect.width / 2, close->rect.y + close->rect.height / 2});
  ASSERT_FALSE(a.showMessage);

  // Rows are th = 2 button units high below the title bar: "Sights" is the second
  // row of the top level, its first entry the first row of the group.
  const float th = 2 * ma::bw, wy = ma::windowRect.y;
  tap({ma::sw / 2, wy + th * 1.5f});
  ASSERT_EQ(ma::menuLevel, 1);
  tap({ma::sw / 2, wy + th * 0.5f});
  ASSERT_EQ(ma::menuLevel, 2);
  frames(3);
  for (const char* name : {"Old town", "Harbour", "Castle hill"})
    EXPECT_TRUE(drawn("<b>" + std::string(name) + "</b>")) << name;
  int pictures = 0;
  for (const plat::GUIRecord& r : plat::GUIRecorder::records()) pictures += r.kind == "DrawTexture";
  EXPECT_GE(pictures, 3);
  const std::string shot = std::string(TARVOLEN_BINARY_DIR) + "/menu-level2.png";
  std::string err;
  ASSERT_TRUE(plat::render::writePng(plat::render::frameSurface(), shot, &err)) << err;
  tvtest::expectPictureMatches(shot, kHere + "expected/menu-level2.png");
  plat::codec::Image img;
  ASSERT_TRUE(tvtest::loadPng(shot, img));
  using tvtest::BoxPart;
  tvtest::expectContrast(img, plat::GUIRecorder::records(),
                         {{"menu-level2", "window title", {.text = "Museums"}},
                          {"menu-level2", "row \"Old town\", under its fill", {.text = "Old town"}},
                          {"menu-level2", "row \"Castle hill\"", {.text = "Castle hill"}},
                          {"menu-level2", "bottom bar icons", {.style = "label", .kind = "Button"}, BoxPart::Picture, 3}});
}

}  // namespace
