// ctest-label: pointpage
// ctest-fixtures: sample-package
// The point's page run as the program runs it, headless, on the installed sample
// guide against the local server (point_page_run.txt): a tapped marker's label, its
// page, the online photos fetched from the photo service, a rating and comment sent
// to the comment service and read back in the comments window, the point-me page and
// the way back to the map. The screenshots are compared with expected/
// (TARVOLEN_UPDATE_EXPECTED=1 writes them anew); the ones whose content depends on
// the time (a toast, a text cursor, a download under way) are only written. Then the
// name search from the options bar (point_search_run.txt): the hits and one opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/prefs.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

namespace fs = std::filesystem;

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

// The .jpg files the photo download left in the data folder's "_photos/".
int downloadedPhotos(const std::string& data) {
  int n = 0;
  std::error_code ec;
  if (!fs::is_directory(data + "/_photos", ec)) return 0;
  for (const auto& e : fs::recursive_directory_iterator(data + "/_photos", ec))
    if (e.is_regular_file() && e.path().extension() == ".jpg" && e.file_size() > 0) ++n;
  return n;
}

TEST(PointPageRun, TapLabelPagePhotosCommentPointMeAndBack) {
  tvtest::MainSceneRun run("pointpage");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  // A comment store of this run's own, so that the comments window shows this run's
  // comment alone.
  std::ofstream(run.dir().file("server.ini")) << "[comments]\ndatabase = " << run.dir().file("comments.sqlite")
                                              << "\n";
  ASSERT_TRUE(run.serve(&error, {"--settings", run.dir().file("server.ini")})) << error;
  ASSERT_TRUE(run.run(kHere + "point_page_run.txt", 1400, &error)) << error;
  for (const char* name :
       {"label", "page", "photo-question", "comments", "back-on-page", "point-me", "map-again"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");
  for (const char* name : {"photos", "form-filled", "submitted"}) EXPECT_TRUE(fs::exists(run.shot(name))) << name;

  // The photos listed for the chapel were fetched from the photo service.
  EXPECT_GT(downloadedPhotos(run.data()), 0);
  // The name typed in the form is kept for the next comment; the placeholder never.
  plat::Prefs::open(run.data() + "/prefs.xml");
  EXPECT_EQ(plat::Prefs::getString("author"), "Ann");
}

TEST(PointPageRun, TheOptionsBarsSearchListsTheHitsAndOpensOne) {
  tvtest::MainSceneRun run("pointsearch");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  ASSERT_TRUE(run.serve(&error)) << error;
  ASSERT_TRUE(run.run(kHere + "point_search_run.txt", 560, &error)) << error;
  for (const char* name : {"search-results", "search-hit-page"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");
}

}  // namespace
