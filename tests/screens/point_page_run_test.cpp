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
// Every text and icon on the screens is measured against what it is drawn on
// (support/contrast.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/prefs.h"
#include "support/contrast.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

namespace fs = std::filesystem;

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

using tvtest::BoxPart;

// Texts at 4.5 : 1 at least against what they are drawn on, icons at 3 : 1.
const std::vector<tvtest::ContrastCase> kPageContrast = {
    {"label", "tapped point's name", {.text = "Chapel of St George"}},
    {"label", "its distance", {.text = "[1.15 Km]"}},
    {"page", "title", {.text = "Chapel of St George"}},
    {"page", "rating count", {.text = "(0)"}},
    {"page", "distance", {.text = "[1.15 Km]"}},
    {"page", "title's rating stars", {.image = "23"}, BoxPart::Picture, 3},
    {"page", "on the photo: online photos", {.style = "bButton", .image = "57"}, BoxPart::Picture, 3},
    {"page", "on the photo: full screen", {.style = "bButton", .image = "49"}, BoxPart::Picture, 3},
    {"page", "action icons", {.style = "LABEL"}, BoxPart::Picture, 3},
    {"page", "description", {.text = "\nChurch in Limenas."}},
    {"page", "caption \"translate\"", {.text = "translate"}},
    {"page", "translate icon", {.style = "bButton", .image = "76"}, BoxPart::Picture, 3},
    {"page", "button \"Features\"", {.text = "Features"}},
    {"page", "counters", {.text = "0", .style = "label"}},
    {"page", "counter icons", {.image = "7*", .kind = "DrawTexture"}, BoxPart::Picture, 3},
    {"form-filled", "name typed", {.text = "Ann", .style = "textfield"}},
    {"form-filled", "comment typed", {.text = "Lovely chapel", .style = "textarea"}},
    {"form-filled", "button \"Submit\"", {.text = "Submit"}},
    {"form-filled", "button \"Comments\"", {.text = "Comments*"}},
    {"submitted", "name kept", {.text = "Ann", .style = "textfield", .kind = "Label"}},
    {"comments", "comment author and date", {.text = "Ann - *", .style = "lblue"}},
    {"comments", "comment", {.text = "Lovely chapel*"}},
    {"comments", "comment's rating", {.image = "47"}, BoxPart::Picture, 3},
    {"point-me", "dial", {.image = "30"}, BoxPart::Picture, 3},
    // The dial is a white compass card: the arrow is measured against its face.
    {"point-me", "arrow on the dial's face", {.image = "31"}, BoxPart::Picture, 3, {}, true},
};

const std::vector<tvtest::ContrastCase> kSearchContrast = {
    {"search-results", "window title", {.text = "Search results"}},
    {"search-results", "row names", {.text = "  *", .style = "ButtonTiny"}},
    {"search-results", "row distances", {.text = "*km", .style = "lbl2"}},
    {"search-results", "sort bar: name, in force", {.style = "button", .image = "40"}, BoxPart::Picture, 3},
    {"search-results", "sort bar: importance", {.style = "label", .image = "60"}, BoxPart::Picture, 3},
    {"search-results", "sort bar: stars", {.style = "label", .image = "32"}, BoxPart::Picture, 3},
    {"search-results", "sort bar: distance", {.style = "label", .image = "36"}, BoxPart::Picture, 3},
    {"search-hit-page", "description", {.text = "\n*"}},
};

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
  tvtest::expectContrast(run.shots(), kPageContrast);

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
  tvtest::expectContrast(run.shots(), kSearchContrast);
}

}  // namespace
