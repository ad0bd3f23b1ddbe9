// ctest-label: pages
// ctest-fixtures: sample-package
// The toolbar as the program runs it, headless, on the installed sample guide: the
// menu button and its list, the near-me entry while the location service starts and
// after, my points,
// the main menu, and the close button back to the map (toolbar_run.txt). The
// screenshots are compared with expected/ (TARVOLEN_UPDATE_EXPECTED=1 writes them
// anew).
#include <gtest/gtest.h>

#include "support/main_scene_run.h"
#include "support/picture_compare.h"
#include "support/scratch_dir.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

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
  ASSERT_TRUE(run.run(kHere + "toolbar_run.txt", 980, &error)) << error;
  for (const char* name : {"toolbar-map", "toolbar-menu", "toolbar-nearme-nogps", "toolbar-nearme",
                           "toolbar-back-to-map", "toolbar-mypoints", "toolbar-main-menu"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");
}

}  // namespace
