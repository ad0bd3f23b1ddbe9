// ctest-label: pages
// ctest-fixtures: sample-package
// The toolbar as the program runs it, headless, on the installed sample guide: the
// menu button and its list, the near-me entry while the location service starts and
// after, my points, the main menu, and the close button back to the map; then from
// the main menu a category list with its sort bar and the filter panel's two tabs
// (toolbar_run.txt). The screenshots are compared with expected/
// (TARVOLEN_UPDATE_EXPECTED=1 writes them anew) and every text and icon on them is
// measured against what it is drawn on (support/contrast.h).
#include <gtest/gtest.h>

#include "support/contrast.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"
#include "support/scratch_dir.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

using tvtest::BoxPart;

// Texts at 4.5 : 1 at least against what they are drawn on, icons at 3 : 1.
const std::vector<tvtest::ContrastCase> kContrast = {
    {"toolbar-map", "top icon: favourites", {.image = "26"}, BoxPart::Picture, 3},
    {"toolbar-map", "top icon: no location", {.image = "7"}, BoxPart::Picture, 3},
    {"toolbar-map", "menu button", {.image = "33"}, BoxPart::Picture, 3},
    {"toolbar-menu", "menu list entries", {.style = "box", .kind = "Button"}},
    {"toolbar-nearme", "window title", {.text = "Near me"}},
    {"toolbar-nearme", "tab \"Points\"", {.text = "Points", .style = "karta"}},
    {"toolbar-nearme", "radius label", {.text = "Radius*"}},
    {"toolbar-nearme", "row names", {.text = "  *", .style = "ButtonTiny"}},
    {"toolbar-nearme", "row distances", {.text = "*km", .style = "lbl2"}},
    {"toolbar-nearme", "sort bar: name", {.style = "label", .image = "40"}, BoxPart::Picture, 3},
    {"toolbar-nearme", "sort bar: importance", {.style = "label", .image = "60"}, BoxPart::Picture, 3},
    {"toolbar-nearme", "sort bar: stars", {.style = "label", .image = "32"}, BoxPart::Picture, 3},
    {"toolbar-nearme", "sort bar: distance, in force", {.style = "button", .image = "36"}, BoxPart::Picture, 3},
    {"toolbar-mypoints", "tab \"Favourites\"", {.text = "Favourites", .style = "karta"}},
    {"toolbar-mypoints", "tab \"My points\"", {.text = "My points", .style = "karta2"}},
    {"toolbar-mypoints", "sort bar: name", {.style = "label", .image = "40"}, BoxPart::Picture, 3},
    {"toolbar-mypoints", "sort bar: distance", {.style = "label", .image = "36"}, BoxPart::Picture, 3},
    {"list-top100", "window title", {.text = "Top\n100"}},
    {"list-top100", "page counter", {.style = "kart"}},
    {"list-top100", "row names", {.text = "  *", .style = "ButtonTiny"}},
    {"list-top100", "row distances", {.text = "*km", .style = "lbl2"}},
    {"list-top100", "sort bar: previous page", {.style = "label", .image = "34"}, BoxPart::Picture, 3},
    {"list-top100", "sort bar: place filter", {.style = "label", .image = "38"}, BoxPart::Picture, 3},
    {"list-top100", "sort bar: importance", {.style = "label", .image = "60"}, BoxPart::Picture, 3},
    {"list-top100", "sort bar: stars", {.style = "label", .image = "32"}, BoxPart::Picture, 3},
    {"list-top100", "sort bar: distance", {.style = "label", .image = "36"}, BoxPart::Picture, 3},
    {"list-top100", "sort bar: next page", {.style = "label", .image = "35"}, BoxPart::Picture, 3},
    {"filter-importance", "tab \"Importance\", chosen", {.text = "Importance", .style = "karta"}},
    {"filter-importance", "tab \"Categories\"", {.text = "Categories", .style = "karta2"}},
    {"filter-importance", "explanation", {.text = "Move a slider*"}},
    {"filter-importance", "group names", {.text = "Sights"}},
    {"filter-importance", "group \"Accommodation\"", {.text = "Accommodation"}},
    {"filter-importance", "levels", {.text = "*%"}},
    {"filter-types", "type rows", {.text = "  *", .style = "ButtonTiny"}},
    {"filter-types", "type shown icons", {.style = "label", .image = "18"}, BoxPart::Picture, 3},
};

TEST(ToolbarRun, TheMenuListOpensTheMainMenuNearMeAndMyPointsAndTheCloseButtonGoesBack) {
  tvtest::MainSceneRun run("toolbar");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;
  // The location service takes 12 s to start: the first near-me press finds it still
  // starting.
  std::string settings = tvtest::ScratchDir::read(run.settings());
  const size_t at = settings.find("<device>");
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, 8, "<device locationStartDelay=\"12\">");
  run.dir().write("settings.xml", settings);
  ASSERT_TRUE(run.run(kHere + "toolbar_run.txt", 1190, &error)) << error;
  for (const char* name : {"toolbar-map", "toolbar-menu", "toolbar-nearme-nogps", "toolbar-nearme",
                           "toolbar-back-to-map", "toolbar-mypoints", "toolbar-main-menu", "list-top100",
                           "filter-importance", "filter-types"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");
  tvtest::expectContrast(run.shots(), kContrast);
}

}  // namespace
