// ctest-label: startscreen
// ctest-fixtures: sample-package
// The program's first start, headless, from an empty data folder against
// tarvolen-server serving the sample package, driven by a script
// (first_start_run.txt): the first-language choice, the missing-data dialog answered
// yes, the download with its progress bars, the start button, the data read and the
// main scene loaded. Its screenshots are compared with the expected pictures in
// expected/ (run with TARVOLEN_UPDATE_EXPECTED=1 to write them anew), and the texts
// of the start screen's buttons are measured against what they are drawn on
// (support/contrast.h).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/prefs.h"
#include "startup/download/download_driver.h"
#include "startup/intro.h"
#include "support/contrast.h"
#include "support/local_server.h"
#include "support/picture_compare.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/startup/startscreen/";

class FirstStartRun : public ::testing::Test {
 protected:
  void SetUp() override {
    package_ = std::string(TARVOLEN_BINARY_DIR) + "/sample-package";
    if (!fs::exists(package_ + "/current.txt")) GTEST_SKIP() << "no sample package in " << package_;
  }
  std::string package_;
  tvtest::ScratchDir dir_{"firststart"};
};

TEST_F(FirstStartRun, FromAnEmptyFolderToTheMainScene) {
  // The server answers each request two step budgets late, as one far away does: a
  // download step then fetches one file, so the download lasts at least a frame a
  // file whatever the machine's speed, and the screenshot at frame 150 shows it.
  const int delayMs = static_cast<int>(gui1Download::stepBudgetSeconds * 2000) + 1;
  const std::string ini = dir_.file("server.ini");
  std::ofstream(ini) << "[server]\nanswer_delay_ms = " << delayMs << "\n";
  tvtest::LocalServer server({"--root", package_, "--settings", ini}, dir_.file("server.log"));
  ASSERT_TRUE(server.ok()) << server.error();
  // The settings scripts/run.sh writes: the local server and the package's region.
  const std::string settings = dir_.file("settings.xml");
  ASSERT_EQ(std::system(("bash " + std::string(TARVOLEN_SOURCE_DIR) + "/scripts/run-settings.sh " + package_ + " " +
                         std::to_string(server.port()) + " " + settings)
                            .c_str()),
            0);
  const std::string data = dir_.file("data"), shots = dir_.file("shots");
  const std::string cmd = std::string(TARVOLEN_BINARY_DIR) + "/app/tarvolen --headless --frames 5330 --data " +
                          data + " --settings " + settings + " --script " + kHere + "first_start_run.txt" +
                          " --screenshot-dir " + shots + " >" + dir_.file("out") + " 2>" + dir_.file("err");
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tvtest::ScratchDir::read(dir_.file("err"));

  // The guide data is installed and valid.
  plat::Prefs::open(data + "/prefs.xml");
  intro::fillFileTable();
  intro::dataPath = data + "/";
  intro::checkMapExists();
  EXPECT_TRUE(intro::dataExists);
  EXPECT_EQ(plat::Prefs::getInt("language", -1), 1);
  EXPECT_EQ(plat::Prefs::getInt("updated"), 1);

  // The bars and the rate of the download screen move with the machine's speed:
  // that picture is compared above them (2.8 button units from the bottom). The main
  // scene shows the map at the region's centre; its lower third may still hold the
  // "Loading ..." toast.
  const struct {
    const char* name;
    int ignoreFrom;
  } pictures[] = {{"first-language", 1280},
                  {"downloading", 1280 - 219},
                  {"start-screen", 1280},
                  {"main-scene", 1280 * 2 / 3}};
  for (const auto& p : pictures)
    tvtest::expectPictureMatches(shots + "/" + p.name + ".png", kHere + "expected/" + p.name + ".png", p.ignoreFrom);
  // Texts at 4.5 : 1 at least against what they are drawn on.
  tvtest::expectContrast(shots, {{"first-language", "heading", {.text = "Select language"}},
                                 {"downloading", "file and rate", {.text = "*kb/sec"}},
                                 {"start-screen", "information button", {.text = "( i )"}},
                                 {"start-screen", "start button", {.text = "Start", .kind = "Button"}},
                                 {"start-screen", "privacy policy", {.text = "Privacy policy"}}});
}

}  // namespace
