// ctest-label: mainscene
// ctest-fixtures: sample-package
// The program run headless on the installed sample guide through pause, resume and
// quit (main_scene_pause_quit.txt): the run ends at the quit, and the settings the
// next start reads are in prefs.xml, with the offline view queue beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/prefs.h"
#include "support/main_scene_run.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/mainscreen/";

TEST(MainScenePauseQuit, PauseResumeAndQuitLeaveTheSettingsInThePreferences) {
  tvtest::MainSceneRun run("mainscene-pause");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;
  // Far more frames than the script needs: the quit ends the run.
  ASSERT_TRUE(run.run(kHere + "main_scene_pause_quit.txt", 5000, &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(run.shot("before-pause")));
  plat::Prefs::open(run.data() + "/prefs.xml");
  const struct {
    const char* key;
  } keys[] = {{"zoom"}, {"globalPosX"}, {"globalPosY"}, {"markerScale"}, {"views"}};
  for (const auto& k : keys) EXPECT_TRUE(plat::Prefs::hasKey(k.key)) << k.key;
  // The pinch out left the zoom below the start zoom 15.
  EXPECT_LT(plat::Prefs::getFloat("zoom"), 14.9f);
  EXPECT_GE(plat::Prefs::getFloat("zoom"), 7.0f);
  EXPECT_TRUE(std::filesystem::exists(run.data() + "/offV"));
}

}  // namespace
