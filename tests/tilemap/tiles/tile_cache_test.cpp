// ctest-label: tiles
// Tile-cache folder upkeep: the empty log, the start-up trim to the size limit, the
// log written at quit, refused names; the folder size in MiB and the folder purge.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"
#include "support/tile_package_bytes.h"
#include "tilemap/wms_cache.h"
#include "state/data_files.h"
#include "state/startup_state.h"

namespace fs = std::filesystem;

namespace {

// The limit is given in MiB but log sizes in bytes, so the tests multiply by this. The product is
// a signed 32-bit value, so a single size must stay below 2048 MiB.
constexpr int32_t kMiB = 1048576;

// One log record: the picture's name without ".jpg", and the size in bytes that the log claims for
// it.
struct LogEntry {
  std::string name;
  int32_t size;
};

// A log of `count` (the stated count) followed by the entries.
std::string logBytes(int32_t count, const std::vector<LogEntry>& entries) {
  // The stated count is written as given, not checked against the entries, so a test can build a
  // log whose count is wrong.
  std::string b;
  tvtest::putI32(b, count);
  for (const LogEntry& e : entries) {
    uint32_t n = static_cast<uint32_t>(e.name.size());
    // The name length goes out seven bits at a time, low bits first, with the high bit set while
    // more follow. For 200 the low seven bits are 0x48, written as 0xC8, and the remaining 1 ends
    // the count.
    while (n >= 0x80) {
      b.push_back(static_cast<char>((n & 0x7f) | 0x80));
      n >>= 7;
    }
    b.push_back(static_cast<char>(n));
    b += e.name;
    tvtest::putI32(b, e.size);
  }
  return b;
}

// The code under test works on globals, so each test points the folder path at its own scratch
// folder and starts with both lists empty. wmsFile and wmsSize run in parallel: index i in both
// describes one picture.
class TileCache : public ::testing::Test {
 protected:
  tvtest::ScratchDir dir{"wms"};
  std::string cache;
  void SetUp() override {
    cache = dir.str() + "/_wmsCache/";
    fs::create_directories(cache);
    introDataFiles::wmsPath = cache;
    introTileCache::wmsLimit = 100;
    introTileCache::wmsFile.clear();
    introTileCache::wmsSize.clear();
  }
  void TearDown() override {
    introTileCache::wmsFile.clear();
    introTileCache::wmsSize.clear();
  }
  std::string log() const { return tvtest::ScratchDir::read(cache + "log"); }
  // Writes the log and a picture file for each entry.
  void prepare(int32_t count, const std::vector<LogEntry>& entries) {
    dir.write("_wmsCache/log", logBytes(count, entries));
    // Each picture is four bytes whatever its entry claims, so a trim in these tests can only
    // follow from the logged sizes.
    for (const LogEntry& e : entries) dir.write("_wmsCache/" + e.name + ".jpg", "jpeg");
  }
  bool picture(const std::string& name) const { return fs::exists(cache + name + ".jpg"); }
};

}  // namespace

TEST_F(TileCache, AFirstStartMakesAnEmptyLogThatStaysEmpty) {
  // The explicit length is needed: without it the string would end at the first zero byte and be
  // empty.
  const std::string empty("\0\0\0\0", 4);
  Tilvar::wmsCache::makeNewWmsLog();
  EXPECT_EQ(log(), empty);
  Tilvar::wmsCache::checkWMS();
  EXPECT_TRUE(introTileCache::wmsFile.empty());
  Tilvar::wmsCache::writeWmsLog();
  EXPECT_EQ(log(), empty);

  // An existing log is kept; a missing one is made again.
  prepare(1, {{"12.1.1", 5}});
  Tilvar::wmsCache::makeNewWmsLog();
  EXPECT_EQ(log(), logBytes(1, {{"12.1.1", 5}}));
  fs::remove(cache + "log");
  Tilvar::wmsCache::checkWMS();  // no log: nothing is read
  EXPECT_TRUE(introTileCache::wmsFile.empty());
  Tilvar::wmsCache::makeNewWmsLog();
  EXPECT_EQ(log(), empty);
}

TEST_F(TileCache, TheStartUpTrimDeletesTheOldestUntilTheRestFits) {
  struct Case {
    const char* what;
    int32_t count;
    std::vector<int> mib;            // sizes, oldest first
    std::vector<int> remainingMib;   // what stays listed
  };
  // Entries go from the front until the removed sizes reach the excess. For 5, 5, 100 the sum is
  // 110 and the excess 10, so both fives go. For 90, 5, 10 the excess is only 5, yet the whole 90
  // goes.
  const std::vector<Case> cases = {
      {"110 over 100: the oldest reaches the excess", 4, {10, 20, 30, 50}, {20, 30, 50}},
      {"two of 60", 2, {60, 60}, {60}},
      {"exactly the limit", 3, {50, 25, 25}, {50, 25, 25}},
      {"a count of 5 over 3 entries", 5, {90, 5, 10}, {5, 10}},
      {"the excess needs two", 3, {5, 5, 100}, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder and reuse names, so a picture left by an earlier case would spoil
    // the checks. The lists are not cleared here, which also shows that checkWMS replaces their
    // old contents.
    for (const auto& e : fs::directory_iterator(cache)) fs::remove(e.path());
    std::vector<LogEntry> entries;
    for (size_t i = 0; i < c.mib.size(); ++i) entries.push_back({"14.8." + std::to_string(i), c.mib[i] * kMiB});
    prepare(c.count, entries);
    const std::string before = log();

    Tilvar::wmsCache::checkWMS();
    // Removed entries are always a prefix, so kept entry i is the original entry gone + i.
    const size_t gone = c.mib.size() - c.remainingMib.size();
    ASSERT_EQ(introTileCache::wmsFile.size(), c.remainingMib.size());
    ASSERT_EQ(introTileCache::wmsSize.size(), c.remainingMib.size());
    for (size_t i = 0; i < c.remainingMib.size(); ++i) {
      EXPECT_EQ(introTileCache::wmsFile[i], entries[gone + i].name);
      EXPECT_EQ(introTileCache::wmsSize[i], c.remainingMib[i] * kMiB);
    }
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(picture(entries[i].name), i >= gone) << i;
    EXPECT_EQ(log(), before);  // the log is rewritten only at quit

    Tilvar::wmsCache::writeWmsLog();
    std::vector<LogEntry> kept(entries.begin() + static_cast<std::ptrdiff_t>(gone), entries.end());
    // The new log states the number of entries kept: the case that claimed 5 ends with a count of
    // 2.
    EXPECT_EQ(log(), logBytes(static_cast<int32_t>(kept.size()), kept));
  }
}

TEST_F(TileCache, ALogEntryMissingItsPictureStillLeaves) {
  prepare(2, {{"10.1.1", 120 * kMiB}, {"10.1.2", 1}});
  fs::remove(cache + "10.1.1.jpg");
  Tilvar::wmsCache::checkWMS();
  EXPECT_EQ(introTileCache::wmsFile, std::vector<std::string>{"10.1.2"});
  EXPECT_TRUE(picture("10.1.2"));
}

TEST_F(TileCache, NamesThatLeaveTheFolderAreRefused) {
  dir.write("victim.jpg", "keep me");
  dir.write("_wmsCache/sub/x.jpg", "keep me too");
  // With ".jpg" added, "../victim" would reach the file above the cache and "sub/x" the one in the
  // subfolder. At 150 MiB each, an accepted name would be over the limit and its file deleted.
  // Refused names leave the lists, but their files stay.
  dir.write("_wmsCache/log", logBytes(5, {{"../victim", 150 * kMiB},
                                          {"sub/x", 150 * kMiB},
                                          {"..", 150 * kMiB},
                                          {"", 150 * kMiB},
                                          {"12.2.2", 2 * kMiB}}));
  Tilvar::wmsCache::checkWMS();
  EXPECT_TRUE(fs::exists(dir.file("victim.jpg")));
  EXPECT_TRUE(fs::exists(dir.file("_wmsCache/sub/x.jpg")));
  EXPECT_EQ(introTileCache::wmsFile, std::vector<std::string>{"12.2.2"});
  EXPECT_EQ(introTileCache::wmsSize, std::vector<int>{2 * kMiB});
}

TEST_F(TileCache, TheLogNamesCarryTheirByteCount) {
  const std::string longName(200, '7');  // a two-byte count: 0xC8 0x01
  introTileCache::wmsFile = {"12.2048.1400", longName};
  introTileCache::wmsSize = {3 * kMiB, 5};
  Tilvar::wmsCache::writeWmsLog();
  const std::string b = log();
  ASSERT_EQ(b.size(), 4u + 1 + 12 + 4 + 2 + 200 + 4);
  EXPECT_EQ(b.substr(0, 5), std::string("\x02\0\0\0\x0c", 5));
  // The first size starts at byte 17, after 4 for the count, 1 for the length and 12 for the name.
  // 3 MiB is 0x300000, stored low byte first.
  EXPECT_EQ(b.substr(17, 4), std::string("\0\0\x30\0", 4));
  EXPECT_EQ(b.substr(21, 2), "\xc8\x01");
  // Emptying the lists makes the next check depend on what is read back from the log, including
  // the two-byte length.
  introTileCache::wmsFile.clear();
  introTileCache::wmsSize.clear();
  introTileCache::wmsLimit = 1;  // over the limit by 2 MiB: the oldest goes
  Tilvar::wmsCache::checkWMS();
  EXPECT_EQ(introTileCache::wmsFile, std::vector<std::string>{longName});
  EXPECT_FALSE(fs::exists(cache + "log.tmp"));
}

TEST_F(TileCache, FolderSizeInWholeMiB) {
  EXPECT_EQ(mg::getDirSize(dir.file("none")), 0);
  const std::string d = dir.file("photos");
  fs::create_directories(d + "/sub");
  EXPECT_EQ(mg::getDirSize(d), 0);
  auto sized = [&](const std::string& rel, uintmax_t bytes) {
    dir.write("photos/" + rel, "");
    fs::resize_file(d + "/" + rel, bytes);
  };
  sized("a", 1048575);
  sized("b", 524289);
  sized("sub/big", 50u * kMiB);  // subfolders do not count
  // The two files add up to exactly 1.5 MiB, and the fraction is dropped. Each alone is under 1
  // MiB, so dropping fractions per file would give 0.
  EXPECT_EQ(mg::getDirSize(d), 1);
  // 104,857,599 bytes round to 104,857,600 in single precision: 100, not 99.
  fs::remove(d + "/b");
  sized("a", 104857599);
  EXPECT_EQ(mg::getDirSize(d), 100);
}

TEST_F(TileCache, DeletingAFoldersFiles) {
  mh::deleteDirContent(dir.file("none"), true);  // nothing happens
  const std::string d = dir.file("p");
  dir.write("p/1.jpg", "x");
  dir.write("p/2.jpg", "y");
  dir.write("p/sub/3.jpg", "z");
  mh::deleteDirContent(d, false);
  EXPECT_FALSE(fs::exists(d + "/1.jpg"));
  EXPECT_FALSE(fs::exists(d + "/2.jpg"));
  EXPECT_TRUE(fs::exists(d + "/sub/3.jpg"));
  // The flag asks for the folder itself to go too, but that happens only once nothing is left in
  // it. Subfolders are never entered.
  mh::deleteDirContent(d, true);  // a subfolder keeps the folder
  EXPECT_TRUE(fs::exists(d));
  mh::deleteDirContent(d + "/sub", true);
  EXPECT_FALSE(fs::exists(d + "/sub"));
  mh::deleteDirContent(d, true);
  EXPECT_FALSE(fs::exists(d));
}

TEST_F(TileCache, CleaningTheFolderLeavesOnlyAnEmptyLog) {
  prepare(4, {{"12.2048.1400", 10 * kMiB}, {"12.2049.1400", 20 * kMiB}, {"12.2050.1400", 30 * kMiB},
              {"12.2051.1400", 50 * kMiB}});
  // Only the real file size changes; the log still says 50 MiB. This picture survives the trim, so
  // the folder measures 3 MiB while the list claims 100.
  fs::resize_file(cache + "12.2051.1400.jpg", 3u * kMiB);
  // No log entry names this file, so cleaning by the lists alone would leave it behind.
  dir.write("_wmsCache/stray.bin", "left by someone");
  Tilvar::wmsCache::checkWMS();  // 110 MiB listed: the oldest goes, three stay
  ASSERT_EQ(introTileCache::wmsFile.size(), 3u);
  introTileCache::wmsDirSize = mg::getDirSize(cache);
  EXPECT_EQ(introTileCache::wmsDirSize, 3);

  mg::cleanWmsDir();
  EXPECT_TRUE(introTileCache::wmsFile.empty());
  EXPECT_TRUE(introTileCache::wmsSize.empty());
  EXPECT_EQ(introTileCache::wmsDirSize, 0);
  EXPECT_EQ(log(), std::string(4, '\0'));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(cache)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"log"});
  // The quit step then writes the same empty log.
  Tilvar::wmsCache::writeWmsLog();
  EXPECT_EQ(log(), std::string(4, '\0'));
}
