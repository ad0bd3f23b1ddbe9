// ctest-label: menus
// ctest-fixtures: sample-package
// The main menu as the program shows it, headless, on the installed sample guide
// against the local server (main_menu_run.txt): the first frame's main menu with
// the server's message over it, the message closed, the top level and a group with
// their pictures, an information page, the settings window in portrait and, after
// its landscape button, in landscape, the menu and the help legend in landscape.
// The screenshots are compared with expected/ (TARVOLEN_UPDATE_EXPECTED=1 writes
// them anew); the chosen orientation is stored at quit.
#include <gtest/gtest.h>

#include "platform/device/prefs.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

TEST(MainMenuRun, OpensOnTheMenuWithTheMessageAndWalksItsLevelsAndWindows) {
  tvtest::MainSceneRun run("mainmenu");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;
  ASSERT_TRUE(run.run(kHere + "main_menu_run.txt", 1260, &error)) << error;
  for (const char* name : {"menu-message", "menu-level0", "menu-info", "menu-level1", "menu-settings",
                           "menu-settings-landscape", "menu-level0-landscape", "menu-help-landscape"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");
  plat::Prefs::open(run.data() + "/prefs.xml");
  EXPECT_EQ(plat::Prefs::getInt("screenMode"), 1);
  EXPECT_EQ(plat::Prefs::getInt("messageID"), 1);
}

}  // namespace
