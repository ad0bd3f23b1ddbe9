// ctest-label: menus
// ctest-fixtures: sample-package
// The main menu as the program shows it, headless, on the installed sample guide
// against the local server (main_menu_run.txt): the first frame's main menu with
// the server's message over it, the message closed, the top level and a group with
// their pictures, an information page, the settings window in portrait and, after
// its landscape button, in landscape, the menu and the help legend in landscape.
// The screenshots are compared with expected/ (TARVOLEN_UPDATE_EXPECTED=1 writes
// them anew) and every text and icon on them is measured against what it is drawn
// on (support/contrast.h); the chosen orientation is stored at quit.
#include <gtest/gtest.h>

#include "platform/device/prefs.h"
#include "support/contrast.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

using tvtest::BoxPart;

// Texts at 4.5 : 1 at least against what they are drawn on, icons at 3 : 1.
const std::vector<tvtest::ContrastCase> kContrast = {
    {"menu-message", "message text", {.text = "Welcome*"}},
    {"menu-message", "link \"Data licence\"", {.text = "Data licence"}},
    {"menu-level0", "window title", {.text = "Main menu"}},
    {"menu-level0", "row \"Sights\", under its fill", {.text = "Sights"}},
    {"menu-level0", "row \"Food and drink\"", {.text = "Food*"}},
    {"menu-level0", "row \"Accommodation\"", {.text = "Accommodation"}},
    {"menu-level0", "rows' information icons", {.style = "bButton", .image = "17"}, BoxPart::Picture, 3},
    {"menu-level0", "bottom bar: map", {.style = "label", .image = "28"}, BoxPart::Picture, 3},
    {"menu-level0", "bottom bar: near me", {.style = "label", .image = "56"}, BoxPart::Picture, 3},
    {"menu-level0", "bottom bar: search", {.style = "label", .image = "14"}, BoxPart::Picture, 3},
    {"menu-level0", "bottom bar: favourites", {.style = "label", .image = "25"}, BoxPart::Picture, 3},
    {"menu-level0", "bottom bar: drop-up", {.style = "label", .image = "9"}, BoxPart::Picture, 3},
    {"menu-info", "category name", {.text = "Sights"}},
    {"menu-info", "category description", {.text = "Museums, churches*"}},
    {"menu-info", "button \"Show the list\"", {.text = "Show the list"}},
    {"menu-info", "translate icon", {.image = "76"}, BoxPart::Picture, 3},
    {"menu-level1", "row \"Museums\"", {.text = "Museums"}},
    {"menu-level1", "row \"History\"", {.text = "History"}},
    {"menu-settings", "toggle \"Keep the screen on\"", {.text = "Keep the screen on"}},
    {"menu-settings", "toggle \"Navigation Bar\"", {.text = "Navigation Bar"}},
    {"menu-settings", "label \"Map resolution\"", {.text = "Map resolution"}},
    {"menu-settings", "label \"Marker size\"", {.text = "Marker size"}},
    {"menu-settings", "label \"Screen orientation\"", {.text = "Screen orientation"}},
    {"menu-settings", "chosen orientation", {.style = "style1", .image = "51"}, BoxPart::Picture, 3},
    {"menu-settings", "orientation: landscape left", {.style = "label", .image = "34"}, BoxPart::Picture, 3},
    {"menu-settings", "orientation: portrait", {.style = "label", .image = "16"}, BoxPart::Picture, 3},
    {"menu-settings", "orientation: landscape right", {.style = "label", .image = "35"}, BoxPart::Picture, 3},
    {"menu-settings-landscape", "toggle \"Show tooltips\"", {.text = "Show tooltips"}},
    {"menu-level0-landscape", "row \"Nature\"", {.text = "Nature"}},
    {"menu-level0-landscape", "bottom bar: search", {.style = "label", .image = "14"}, BoxPart::Picture, 3},
    {"menu-help-landscape", "legend introduction", {.text = "If you don't*"}},
    {"menu-help-landscape", "legend row: map", {.text = "Go to the map*"}},
    {"menu-help-landscape", "legend row: filter", {.text = "Filter the markers*"}},
    {"menu-help-landscape", "legend icon: map", {.image = "28"}, BoxPart::Picture, 3},
    {"menu-help-landscape", "legend icon: filter", {.image = "15"}, BoxPart::Picture, 3},
};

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
  tvtest::expectContrast(run.shots(), kContrast);
  plat::Prefs::open(run.data() + "/prefs.xml");
  EXPECT_EQ(plat::Prefs::getInt("screenMode"), 1);
  EXPECT_EQ(plat::Prefs::getInt("messageID"), 1);
}

}  // namespace
