// ctest-label: download
// Version lists, the check file, the local "crc.bin" and the purge of stale files.
#include "startup/download/version_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/prefs.h"
#include "state/data_folder.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace dataserver;

namespace {

VersionLines fresh() { return VersionLines(123); }

std::string listOf(int lines, const std::string& prefix = "v") {
  std::string t;
  for (int i = 1; i <= lines; ++i) t += prefix + std::to_string(i) + "\n";
  return t;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) { return tvtest::ScratchDir::read(path); }

}  // namespace

TEST(Lines, AllLineEnds) {
  EXPECT_EQ(splitLines("a\nb\r\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(splitLines("a\n\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(splitLines("\xEF\xBB\xBFx\r\n"), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(splitLines("").empty());
}

TEST(CheckFile, LastLineNamesFolder) {
  EXPECT_EQ(folderFromCheckFile("old\r\n2024b\r\n", false), "2024b/");
  EXPECT_EQ(folderFromCheckFile("  2024b \n", false), "  2024b /");
  EXPECT_EQ(folderFromCheckFile("  2024b \n", true), "2024b/");
  EXPECT_EQ(folderFromCheckFile("", true), std::nullopt);
}

TEST(ServerList, ExtraLinesIgnoredMissingLinesStayAbsent) {
  // 125 lines: only 1 ... 122 are taken.
  VersionLines cr2 = fresh(), cr3 = fresh();
  EXPECT_EQ(takeVersionLines(listOf(125), cr2, &cr3), 122);
  EXPECT_EQ(cr2[122], "v122");
  EXPECT_EQ(cr3[1], "v1");
  EXPECT_FALSE(cr2[0].has_value());
  EXPECT_EQ(cr2.size(), 123u);

  // 100 lines: 101 ... 122 stay absent and count as changed against a local list
  // whose lines are at least empty texts.
  VersionLines server = fresh();
  EXPECT_EQ(takeVersionLines(listOf(100), server), 100);
  EXPECT_FALSE(server[101].has_value());
  VersionLines local = fresh();
  for (int k = 1; k <= 100; ++k) local[k] = "v" + std::to_string(k);
  for (int k = 101; k <= 122; ++k) local[k] = "";
  std::vector<bool> dif(123, false);
  dif[0] = true;
  EXPECT_TRUE(compareVersions(local, server, dif));
  for (int k = 1; k <= 100; ++k) EXPECT_TRUE(dif[k]) << k;
  for (int k = 101; k <= 122; ++k) EXPECT_FALSE(dif[k]) << k;
  EXPECT_TRUE(dif[0]);

  // Unchanged lists: no difference.
  local = server;
  EXPECT_FALSE(compareVersions(local, server, dif));
}

TEST(LocalList, WrittenAs122LinesAndReadBack) {
  tvtest::ScratchDir tmp{"versions"};
  const std::string dir = tmp.str() + "/";
  const std::string path = dir + "crc.bin";
  VersionLines cr3 = fresh();
  takeVersionLines(listOf(100), cr3);  // 101 ... 122 absent: empty lines
  ASSERT_TRUE(writeVersionFile(path, cr3));
  const std::string bytes = readFile(path);
  EXPECT_EQ(bytes, listOf(100) + std::string(22, '\n'));
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  VersionLines cr1 = fresh();
  ASSERT_TRUE(readVersionFile(path, cr1));
  EXPECT_EQ(cr1[100], "v100");
  EXPECT_EQ(cr1[101], "");
  EXPECT_EQ(cr1[122], "");

  // A short local file: elements past its end are absent.
  writeFile(path, "a\r\nb");
  ASSERT_TRUE(readVersionFile(path, cr1));
  EXPECT_EQ(cr1[2], "b");
  EXPECT_FALSE(cr1[3].has_value());

  // A missing file leaves the list unchanged.
  cr1[5] = "keep";
  EXPECT_FALSE(readVersionFile(dir + "none.bin", cr1));
  EXPECT_EQ(cr1[5], "keep");
}

TEST(LocalList, FailedWriteKeepsOldFile) {
  tvtest::ScratchDir tmp{"versions"};
  const std::string dir = tmp.str() + "/";
  // Folder missing: nothing can be written, and nothing appears.
  EXPECT_FALSE(writeVersionFile(dir + "sub/crc.bin", fresh()));
  EXPECT_FALSE(fs::exists(dir + "sub/crc.bin"));

  // An old list whose replacement cannot be written (its temporary name is taken by
  // a folder) stays as it was, whole.
  const std::string path = dir + "crc.bin";
  const std::string old = "old1\r\nold2\r\n";
  writeFile(path, old);
  fs::create_directories(path + ".tmp");
  EXPECT_FALSE(writeVersionFile(path, fresh()));
  EXPECT_EQ(tvtest::ScratchDir::read(path), old);
  // With the way free the same write replaces it.
  fs::remove(path + ".tmp");
  EXPECT_TRUE(writeVersionFile(path, fresh()));
  EXPECT_NE(tvtest::ScratchDir::read(path), old);
}

TEST(Purge, RuleTable) {
  struct Case {
    std::optional<std::string> recorded, server;
    bool exists;
    PurgeAction action;
  };
  const Case cases[] = {
      {"abcdef", "abcdef", true, PurgeAction::Keep},
      {"abcdef", "abcdeg", true, PurgeAction::DeleteAndForget},
      {"abcdef", std::nullopt, true, PurgeAction::DeleteAndForget},
      {"abc", "zzzzzz", true, PurgeAction::Keep},      // under 6 characters
      {"", "zzzzzz", true, PurgeAction::Keep},
      {"\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5", "x", true, PurgeAction::Keep},  // 5 Greek letters
      {std::nullopt, "abcdef", true, PurgeAction::Delete},  // no recorded version
      {std::nullopt, "abcdef", false, PurgeAction::Keep},
      {"abcdef", "abcdeg", false, PurgeAction::Keep},
  };
  for (const Case& c : cases)
    EXPECT_EQ(purgeAction(c.recorded, c.server, c.exists), c.action)
        << c.recorded.value_or("<none>") << " / " << c.server.value_or("<none>");
}

TEST(Purge, OverDataFolderAndPreferences) {
  tvtest::ScratchDir tmp{"versions"};
  const std::string dir = tmp.str() + "/";
  plat::Prefs::open(dir + "prefs.xml");
  std::vector<std::string> names(123);
  for (int k = 1; k <= 122; ++k) names[k] = "f" + std::to_string(k) + ".bin";
  VersionLines server = fresh();
  for (int k = 1; k <= 122; ++k) server[k] = "server" + std::to_string(k);
  for (int k = 1; k <= 5; ++k) writeFile(dir + names[k], "data");
  plat::Prefs::setString("_f1.bin", "server1");  // current: stays
  plat::Prefs::setString("_f2.bin", "old-version");  // stale: goes, version forgotten
  plat::Prefs::setString("_f3.bin", "abc");  // short version: stays
  // f4.bin has no version: goes; f5.bin's partial download goes too.
  plat::Prefs::setString("_f5.bin", "server5");
  writeFile(dir + partialName("f5.bin"), "half");
  writeFile(dir + partialName("f6.bin.7z"), "half");
  plat::Prefs::setString("_f9.bin", "old-version");  // no file: untouched

  datafolder::set(tmp.str());
  purgeStaleFiles(names, server);

  EXPECT_TRUE(fs::exists(dir + "f1.bin"));
  EXPECT_FALSE(fs::exists(dir + "f2.bin"));
  EXPECT_EQ(plat::Prefs::getString("_f2.bin", "?"), "");
  EXPECT_TRUE(fs::exists(dir + "f3.bin"));
  EXPECT_FALSE(fs::exists(dir + "f4.bin"));
  EXPECT_TRUE(fs::exists(dir + "f5.bin"));
  EXPECT_FALSE(fs::exists(dir + partialName("f5.bin")));
  EXPECT_FALSE(fs::exists(dir + partialName("f6.bin.7z")));
  EXPECT_EQ(plat::Prefs::getString("_f9.bin"), "old-version");
}
