// ctest-label: tiles
// The offline tile package reader: the index of "map.bin", tile lookups into a
// texture with their origin mark, the placeholder, and packages whose index cannot
// be right.
#include <gtest/gtest.h>

#include "platform/device/application.h"
#include "support/scratch_dir.h"
#include "support/test_images.h"
#include "support/tile_package_bytes.h"
#include "tilemap/io.h"
#include "state/data_files.h"
#include "state/data_folder.h"

namespace {

constexpr uint8_t kPlaceholderRed = 7;

// A fresh reader over a scratch data folder, with a placeholder picture.
class OfflinePackage : public ::testing::Test {
 protected:
  tvtest::ScratchDir dir{"io"};
  void SetUp() override {
    io::close();
    io::ccc = 0;
    io::mp.clear();
    io::mapSize = 0;
    io::barray.assign(1, 0);
    const std::string p = tvtest::solidPng(8, 8, kPlaceholderRed);
    io::bb.assign(p.begin(), p.end());
    datafolder::set(dir.str());
  }
  void TearDown() override { io::close(); }

  void load(const std::string& bytes) {
    dir.write("map.bin", bytes);
    io::loadMap("map.bin");
  }

  // The red value of the texture's first pixel.
  static int redOf(const plat::Texture2D& t) { return t.pixels().empty() ? -1 : t.pixels()[0]; }
};

// PNG bytes of a solid picture, padded with zeros to exactly `size` bytes (the
// decoder stops at the picture's end).
std::string paddedPng(uint8_t red, size_t size) {
  std::string png = tvtest::solidPng(4, 4, red);
  EXPECT_LE(png.size(), size);
  png.resize(size, '\0');
  return png;
}

}  // namespace

TEST_F(OfflinePackage, TilesRunToTheNextOffsetAndTheLastToTheEnd) {
  // Two entries: images at 30 and 1030 in a file of 1500 bytes.
  const std::string pkg = tvtest::packageBytes({{12, 2048, 1400, paddedPng(40, 1000)},
                                                {12, 2049, 1400, paddedPng(80, 470)}});
  ASSERT_EQ(pkg.size(), 1500u);
  load(pkg);
  ASSERT_TRUE(io::fst);
  ASSERT_EQ(io::ccc, 2);
  EXPECT_EQ(io::mp[0].tilePos, 30);
  EXPECT_EQ(io::mp[1].tilePos, 1030);
  EXPECT_EQ(io::mapSize, 1500);

  plat::Texture2D tex(256, 256);
  EXPECT_TRUE(io::retrieveTile(12, 2048, 1400, tex));
  EXPECT_EQ(io::barray.size(), 1000u);
  EXPECT_EQ(redOf(tex), 40);
  EXPECT_EQ(originMark(tex), 1);

  EXPECT_TRUE(io::retrieveTile(12, 2049, 1400, tex));
  EXPECT_EQ(io::barray.size(), 1000u);  // the buffer only grows
  EXPECT_EQ(std::string(io::barray.begin(), io::barray.begin() + 470), pkg.substr(1030));
  EXPECT_EQ(redOf(tex), 80);
  EXPECT_EQ(originMark(tex), 1);
}

TEST_F(OfflinePackage, TheFirstMatchingEntryWinsInAnUnsortedIndex) {
  load(tvtest::packageBytes({{14, 9, 9, tvtest::solidPng(4, 4, 10)},
                             {13, 5, 6, tvtest::solidPng(4, 4, 20)},
                             {13, 5, 6, tvtest::solidPng(4, 4, 30)}}));
  plat::Texture2D tex(1, 1);
  io::retrieveTile(13, 5, 6, tex);
  EXPECT_EQ(redOf(tex), 20);
  EXPECT_EQ(tex.width(), 4);
}

TEST_F(OfflinePackage, MissingTilesAndMissingPackagesGiveThePlaceholder) {
  plat::Texture2D tex(256, 256);
  // No package at all: nothing is open, every lookup is the placeholder.
  io::loadMap("map.bin");
  EXPECT_FALSE(io::fst);
  EXPECT_TRUE(io::retrieveTile(12, 1, 1, tex));
  EXPECT_EQ(redOf(tex), kPlaceholderRed);
  EXPECT_EQ(originMark(tex), 2);

  // A package without the tile, and one whose image for it does not decode.
  load(tvtest::packageBytes({{12, 1, 2, tvtest::solidPng(4, 4, 50)}, {12, 3, 3, "not a picture"}}));
  ASSERT_TRUE(io::fst);
  EXPECT_TRUE(io::retrieveTile(12, 1, 2, tex));
  EXPECT_EQ(originMark(tex), 1);
  for (auto [x, y] : {std::pair{1, 1}, std::pair{3, 3}}) {
    EXPECT_TRUE(io::retrieveTile(12, x, y, tex));
    EXPECT_EQ(redOf(tex), kPlaceholderRed) << x << "," << y;
    EXPECT_EQ(originMark(tex), 2);
  }

  // Without a picture that decodes the texture keeps what it showed.
  io::bb.clear();
  EXPECT_FALSE(io::retrieveTile(12, 1, 1, tex));
  EXPECT_EQ(redOf(tex), kPlaceholderRed);
}

TEST_F(OfflinePackage, LoadingAgainClosesTheOldPackage) {
  load(tvtest::packageBytes({{12, 1, 2, tvtest::solidPng(4, 4, 50)}}));
  ASSERT_TRUE(io::fst);
  std::filesystem::remove(dir.file("map.bin"));
  io::loadMap("map.bin");
  EXPECT_FALSE(io::fst);
  plat::Texture2D tex(4, 4);
  io::retrieveTile(12, 1, 2, tex);
  EXPECT_EQ(originMark(tex), 2);
}

// Packages whose index cannot be right count as missing: nothing is kept open, no
// entry is read, and no lookup reads from them.
TEST_F(OfflinePackage, AnUnsoundIndexIsTreatedAsMissing) {
  const std::string good = tvtest::packageBytes(
      {{12, 1, 1, tvtest::solidPng(4, 4, 50)}, {12, 1, 2, tvtest::solidPng(4, 4, 60)}});
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  {
    std::string b = good;
    b.replace(0, 4, std::string("\xff\xff\xff\x7f", 4));  // count 2147483647
    cases.push_back({"huge count", b});
  }
  {
    std::string b = good;
    b.replace(0, 4, std::string("\xfe\xff\xff\xff", 4));  // count -2
    cases.push_back({"negative count", b});
  }
  {
    std::string b = good;
    tvtest::setTilePos(b, 1, static_cast<int32_t>(b.size()) + 1);
    cases.push_back({"offset past the end", b});
  }
  {
    std::string b = good;
    tvtest::setTilePos(b, 0, 10);  // inside the index
    cases.push_back({"offset inside the index", b});
  }
  {
    std::string b = good;
    tvtest::setTilePos(b, 0, 40);  // entry 1 starts before entry 0
    tvtest::setTilePos(b, 1, 35);
    cases.push_back({"decreasing offsets", b});
  }
  cases.push_back({"shorter than its count", "\x01\x00"});
  cases.push_back({"index cut short", good.substr(0, 20)});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.bytes);
    EXPECT_FALSE(io::fst);
    EXPECT_EQ(io::ccc, 0);
    EXPECT_TRUE(io::mp.empty());
    plat::Texture2D tex(4, 4);
    io::retrieveTile(12, 1, 1, tex);
    EXPECT_EQ(originMark(tex), 2);
    EXPECT_EQ(io::barray.size(), 1u);  // nothing was read from the file
  }
}

TEST_F(OfflinePackage, AFileCutShortAfterLoadingIsNeverReadPastItsEnd) {
  const std::string pkg = tvtest::packageBytes(
      {{12, 1, 1, tvtest::solidPng(4, 4, 50)}, {12, 1, 2, tvtest::solidPng(4, 4, 60)}});
  load(pkg);
  ASSERT_TRUE(io::fst);
  std::filesystem::resize_file(dir.file("map.bin"), pkg.size() - 10);
  plat::Texture2D tex(4, 4);
  io::retrieveTile(12, 1, 2, tex);  // its last 10 bytes are gone
  EXPECT_EQ(originMark(tex), 2);
  io::retrieveTile(12, 1, 1, tex);  // still whole
  EXPECT_EQ(originMark(tex), 1);
}

TEST_F(OfflinePackage, ThePackageIsOpenedInTheGuidesDataFolder) {
  // The guide's holder names the folder, whatever the platform's folder says.
  tvtest::ScratchDir other{"io-other"};
  other.write("map.bin", "not a package");
  plat::Application::setPersistentDataPath(other.str());
  tvtest::ScratchDir guide{"io-guide"};
  introDataFiles::dataPath = guide.str() + "/";
  const std::string bytes = tvtest::packageBytes({{12, 2048, 1400, paddedPng(40, 100)}});
  guide.write("map.bin", bytes);
  io::loadMap("map.bin");
  EXPECT_EQ(io::ccc, 1);
  EXPECT_EQ(io::mapSize, static_cast<int>(bytes.size()));
  EXPECT_TRUE(io::fst);
}
