// ctest-label: markers
// ctest-fixtures: sample-package
// The main scene run as the program runs it, headless, on the installed sample guide
// against the local server, driven by scripts: the start button, the map at its start
// zoom with the guide's markers, two pinches out, a drag (main_scene_run.txt); then a
// second run that opens at the view the first one left (main_scene_rerun.txt). The
// screenshots are compared with expected/ (TARVOLEN_UPDATE_EXPECTED=1 writes them
// anew).
#include <gtest/gtest.h>

#include "platform/codec/image.h"
#include "platform/device/prefs.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/mainscreen/";

TEST(MainSceneRun, OpensOnTheMapZoomsPansAndComesBackToTheSameView) {
  tvtest::MainSceneRun run("mainscene");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;
  ASSERT_TRUE(run.run(kHere + "main_scene_run.txt", 620, &error)) << error;
  for (const char* name : {"map-z15", "map-z11", "map-drag"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");

  // The view left at quit: the pinches reached zoom 11, the drag moved the centre south
  // of the region's centre (the map followed the finger up).
  plat::Prefs::open(run.data() + "/prefs.xml");
  EXPECT_GE(plat::Prefs::getFloat("zoom"), 11.0f);
  EXPECT_LT(plat::Prefs::getFloat("zoom"), 11.5f);
  const float leftLat = plat::Prefs::getFloat("globalPosY");
  EXPECT_LT(leftLat, 35.6327134f - 0.05f);

  // The next start opens where the first run ended.
  ASSERT_TRUE(run.run(kHere + "main_scene_rerun.txt", 320, &error)) << error;
  plat::codec::Image again, left;
  ASSERT_TRUE(tvtest::loadPng(run.shot("map-again"), again));
  ASSERT_TRUE(tvtest::loadPng(run.shot("map-drag"), left));
  const tvtest::PictureDifference d = tvtest::comparePictures(again, left, again.height);
  EXPECT_LT(d.share, 0.01) << "see " << run.shot("map-again");
  plat::Prefs::open(run.data() + "/prefs.xml");
  EXPECT_FLOAT_EQ(plat::Prefs::getFloat("globalPosY"), leftLat);
}

}  // namespace
