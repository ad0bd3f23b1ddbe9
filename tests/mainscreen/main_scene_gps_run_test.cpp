// ctest-label: frameloop
// ctest-fixtures: sample-package
// The main scene run headless with a GPX track as the location: the location marker
// follows the track over the island (three screenshots that differ where the marker
// moved), and the back key walks from the map to the main menu page and on to the
// start screen.
#include <gtest/gtest.h>

#include "platform/codec/image.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/mainscreen/";

plat::codec::Image shot(const tvtest::MainSceneRun& run, const std::string& name) {
  plat::codec::Image img;
  EXPECT_TRUE(tvtest::loadPng(run.shot(name), img)) << name;
  return img;
}

TEST(MainSceneGpsRun, TheMarkerFollowsTheTrackAndBackWalksToTheStartScreen) {
  tvtest::MainSceneRun run("mainscene-gps");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;
  ASSERT_TRUE(run.run(kHere + "main_scene_gps_run.txt", 1020, &error, "--gps " + kHere + "island_track.gpx")) << error;

  const plat::codec::Image t1 = shot(run, "track-1"), t2 = shot(run, "track-2"), t3 = shot(run, "track-3");
  // The map stays put; only the location marker moves between the shots.
  const tvtest::PictureDifference d12 = tvtest::comparePictures(t1, t2, t1.height);
  const tvtest::PictureDifference d23 = tvtest::comparePictures(t2, t3, t2.height);
  EXPECT_GT(d12.share, 0.0) << "the marker did not move between " << run.shot("track-1") << " and track-2";
  EXPECT_GT(d23.share, 0.0) << "the marker did not move between track-2 and track-3";
  EXPECT_LT(d12.share, 0.05) << "more than the marker changed";
  EXPECT_LT(d23.share, 0.05) << "more than the marker changed";

  // Back: the map gives way to the main menu page, then the start screen comes again.
  const tvtest::PictureDifference toMenu = tvtest::comparePictures(t3, shot(run, "main-menu"), t3.height);
  EXPECT_GT(toMenu.share, 0.5) << "see " << run.shot("main-menu");
  const plat::codec::Image start = shot(run, "start-screen"), again = shot(run, "start-again");
  EXPECT_LT(tvtest::comparePictures(start, again, start.height).share, 0.02) << "see " << run.shot("start-again");
}

}  // namespace
