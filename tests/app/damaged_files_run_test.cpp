// ctest-label: startup
// ctest-fixtures: sample-package
// The program run headless on the installed sample guide with one changed byte in
// one of the files it keeps: the menu file unpacked from the intact menu package,
// and the preferences. Each run goes through the start button to the map and quits
// (main_scene_run.txt); afterwards the favourites, the language and the records of
// the installed data are still there and nothing was downloaded again; with the menu
// file mended the map shows the guide's points as it always does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/device/prefs.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

namespace fs = std::filesystem;

const std::string kRun = std::string(TARVOLEN_SOURCE_DIR) + "/tests/mainscreen/main_scene_run.txt";
const std::string kExpected = std::string(TARVOLEN_SOURCE_DIR) + "/tests/mainscreen/expected/";
// The chapel of the sample island.
const char* kFavourite = "f611749098";

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// The file with one byte changed: the first byte of `find` after `from` becomes `to`.
std::string damage(const std::string& path, const std::string& find, size_t from, char to) {
  std::string bytes = readAll(path);
  const size_t at = bytes.find(find, from);
  if (at == std::string::npos) return "";
  bytes[at + 1] = to;
  writeAll(path, bytes);
  return bytes;
}

// Data files the program asked the server for (the check file and the version list
// are asked at every start; anything more is a download).
int downloads(const std::string& serverLog) {
  std::ifstream in(serverLog);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("GET /tarvolen/data/", 0) == 0 && line.find("current.txt") == std::string::npos &&
        line.find("crc.bin") == std::string::npos)
      ++n;
  return n;
}

class DamagedFilesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!run_.packageBuilt()) GTEST_SKIP() << "no sample package";
    std::string error;
    ASSERT_TRUE(run_.install(&error)) << error;
    plat::Prefs::open(prefs());
    plat::Prefs::setInt(kFavourite, 1);
    ASSERT_TRUE(plat::Prefs::save());
    ASSERT_TRUE(run_.serve(&error)) << error;
  }
  std::string prefs() const { return run_.data() + "/prefs.xml"; }
  // The guide's records in the preferences: one per installed data file.
  static int installedRecords() {
    int n = 0;
    for (const std::string& k : {"_lang.bin", "_map.bin", "_mdata.bin", "_markers_common.bin"})
      n += plat::Prefs::hasKey(k) ? 1 : 0;
    return n;
  }
  tvtest::MainSceneRun run_{"damaged"};
};

TEST_F(DamagedFilesRun, OneChangedByteInTheMenuFileLeavesTheMapItsPoints) {
  // A first start unpacks the menu package.
  std::string error;
  std::ofstream(run_.dir().file("quit.txt")) << "5 quit\n";
  ASSERT_TRUE(run_.run(run_.dir().file("quit.txt"), 10, &error)) << error;
  const std::string menu = run_.data() + "/_mdata/menus.xml";
  const std::string intact = readAll(menu);
  ASSERT_FALSE(intact.empty());
  ASSERT_FALSE(damage(menu, "<level1", 0, '\x01').empty());
  ASSERT_TRUE(run_.run(kRun, 620, &error)) << error;
  EXPECT_EQ(readAll(menu), intact);
  tvtest::expectPictureMatches(run_.shot("map-z15"), kExpected + "map-z15.png");
  plat::Prefs::open(prefs());
  EXPECT_EQ(plat::Prefs::getInt(kFavourite), 1);
  EXPECT_EQ(downloads(run_.dir().file("server.log")), 0);
}

TEST_F(DamagedFilesRun, OneChangedByteInThePreferencesKeepsFavouritesLanguageAndTheInstalledData) {
  // A first visit: its saves keep the last good copy.
  std::string error;
  ASSERT_TRUE(run_.run(kRun, 620, &error)) << error;
  const std::string damaged = damage(prefs(), "<int key=", 0, '\x01');
  ASSERT_FALSE(damaged.empty());
  ASSERT_TRUE(run_.run(kRun, 620, &error)) << error;
  EXPECT_EQ(readAll(prefs() + ".damaged"), damaged);
  plat::Prefs::open(prefs());
  EXPECT_EQ(plat::Prefs::openedFrom(), plat::Prefs::Source::File);
  EXPECT_EQ(plat::Prefs::getInt(kFavourite), 1);
  EXPECT_EQ(plat::Prefs::getInt("language"), 1);
  EXPECT_EQ(installedRecords(), 4);
  EXPECT_EQ(downloads(run_.dir().file("server.log")), 0);
}

}  // namespace
