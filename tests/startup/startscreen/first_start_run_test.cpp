// ctest-label: startscreen
// ctest-fixtures: sample-package
// The program's first start, headless, from an empty data folder against
// tarvolen-server serving the sample package, driven by a script
// (first_start_run.txt): the first-language choice, the missing-data dialog answered
// yes, the download with its progress bars, the start button, the data read and the
// main scene loaded. Its screenshots are compared with the expected pictures in
// expected/ (run with TARVOLEN_UPDATE_EXPECTED=1 to write them anew).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codec/image.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "support/local_server.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/startup/startscreen/";

bool loadPng(const std::string& path, plat::codec::Image& out) {
  const std::string bytes = tvtest::ScratchDir::read(path);
  return !bytes.empty() &&
         plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

struct Difference {
  double share = 0;    // of the compared pixels, those off by more than the tolerance
  double meanAbs = 0;  // mean absolute channel difference
};

// Compares two pictures of the same size, leaving out the rows from `ignoreFrom` down.
Difference compare(const plat::codec::Image& a, const plat::codec::Image& b, int ignoreFrom) {
  Difference d;
  const int rows = std::min(a.height, ignoreFrom);
  long off = 0, sum = 0, count = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int delta = std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
        worst = std::max(worst, delta);
        sum += delta;
      }
      if (worst > 40) ++off;
      ++count;
    }
  if (count) {
    d.share = static_cast<double>(off) / count;
    d.meanAbs = static_cast<double>(sum) / (3.0 * count);
  }
  return d;
}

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
  tvtest::LocalServer server({"--root", package_}, dir_.file("server.log"));
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string settings = dir_.write(
      "settings.xml", "<settings><dataServer host=\"127.0.0.1\" port=\"" + std::to_string(server.port()) +
                          "\" basePath=\"/tarvolen/data/\"/></settings>");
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

  const bool update = std::getenv("TARVOLEN_UPDATE_EXPECTED") != nullptr;
  // The bars and the rate of the download screen move with the machine's speed:
  // that picture is compared above them (2.8 button units from the bottom).
  const struct {
    const char* name;
    int ignoreFrom;
  } pictures[] = {{"first-language", 1280}, {"downloading", 1280 - 219}, {"start-screen", 1280}};
  for (const auto& p : pictures) {
    const std::string got = shots + "/" + p.name + ".png", want = kHere + "expected/" + p.name + ".png";
    ASSERT_TRUE(fs::exists(got)) << p.name;
    if (update) fs::copy_file(got, want, fs::copy_options::overwrite_existing);
    plat::codec::Image a, b;
    ASSERT_TRUE(loadPng(got, a)) << got;
    ASSERT_TRUE(loadPng(want, b)) << want;
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    const Difference d = compare(a, b, p.ignoreFrom);
    EXPECT_LT(d.share, 0.01) << p.name << ": see " << got;
    EXPECT_LT(d.meanAbs, 2.0) << p.name << ": see " << got;
  }

  // The main scene is shown: an empty scene without a camera, a black frame (the
  // start scene's screens lie on its deep blue backdrop). The lower part may still
  // hold the "Loading ..." toast.
  plat::codec::Image main;
  ASSERT_TRUE(loadPng(shots + "/main-scene.png", main));
  long lit = 0;
  const size_t upper = static_cast<size_t>(main.width) * (main.height * 2 / 3) * 4;
  for (size_t i = 0; i < upper && i < main.rgba.size(); i += 4)
    lit += main.rgba[i] + main.rgba[i + 1] + main.rgba[i + 2] > 30;
  EXPECT_LT(lit, 100) << "the main scene is not showing";
}

}  // namespace
