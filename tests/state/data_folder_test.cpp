// ctest-label: startup
// The data folder's one holder and the paths named through it.
#include "state/data_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device/application.h"
#include "platform/native/settings.h"
#include "state/data_files.h"

namespace {

struct Restore {
  std::string held = introDataFiles::dataPath;
  std::vector<std::string> names = introDataFiles::binN;
  ~Restore() {
    introDataFiles::dataPath = held;
    introDataFiles::binN = names;
  }
};

}  // namespace

TEST(DataFolder, SetFillsTheHolderAndHandsThePlatformTheSameFolder) {
  Restore restore;
  struct Case {
    const char* folder;
    const char* held;      // the holder, ending in "/"
    const char* platform;  // the platform's seams, without it
  } cases[] = {
      {"/home/u/.local/share/tarvolen", "/home/u/.local/share/tarvolen/", "/home/u/.local/share/tarvolen"},
      {"/", "/", "/"},
      {"/data//", "/data/", "/data"},
  };
  for (const Case& c : cases) {
    datafolder::set(c.folder);
    EXPECT_EQ(datafolder::path(), c.held);
    EXPECT_EQ(introDataFiles::dataPath, c.held);
    EXPECT_EQ(plat::Application::persistentDataPath(), c.platform);
    EXPECT_EQ(plat::native::nativeSettings().dataDir, c.platform);
  }
}

TEST(DataFolder, PathsOfDataFilesAndPathsUnderTheFolder) {
  Restore restore;
  datafolder::set("/d");
  introDataFiles::binN.assign(introDataFiles::kFileCount, "");
  introDataFiles::binN[introDataFiles::kLang] = "lang.bin";
  introDataFiles::binN[introDataFiles::kMap] = "map.bin";
  struct Case {
    int k;
    const char* path;
  } files[] = {
      {introDataFiles::kLang, "/d/lang.bin"},
      {introDataFiles::kMap, "/d/map.bin"},   // the last number of the table
      {introDataFiles::kCrc, ""},             // no name yet: no path, never the folder itself
      {-1, ""},
      {introDataFiles::kFileCount, ""},
  };
  for (const Case& c : files) EXPECT_EQ(datafolder::pathOfFile(c.k), c.path) << c.k;

  EXPECT_EQ(datafolder::pathUnder("_mdata/menus.xml"), "/d/_mdata/menus.xml");
  EXPECT_EQ(datafolder::pathUnder("offV"), "/d/offV");
  // Paths follow the holder at the time of the call.
  introDataFiles::dataPath = "/e/";
  EXPECT_EQ(datafolder::pathUnder("offV"), "/e/offV");
  EXPECT_EQ(datafolder::pathOfFile(introDataFiles::kLang), "/e/lang.bin");
}
