// ctest-label: download
// ctest-fixtures: sample-package
// The sample island's guide package, as the package builder writes it, installed from
// an empty data folder: from tarvolen-server (then a second start that finds nothing
// to fetch, and one changed version line that fetches exactly that file), and from
// Python's plain static web server serving the same folder.
#include <gtest/gtest.h>

#include "download_fixture.h"

using namespace dltest;

namespace {

class SamplePackage : public ServerRun {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(TARVOLEN_BINARY_DIR) / "sample-package";
    if (!fs::exists(built / "current.txt")) GTEST_SKIP() << "no sample package in " << built;
    DownloadRun::SetUp();
    // A copy, since a test changes the server's version list.
    root_ = base_.file("sample");
    fs::copy(built, root_, fs::copy_options::recursive);
    folder_ = dataserver::trimmed(dataserver::splitLines(readAll(root_ + "/current.txt")).back());
    versions_ = dataserver::splitLines(readAll(root_ + "/" + folder_ + "/crc.bin"));
    ASSERT_GE(versions_.size(), 122u);
  }

  // Every data file present and valid by the validity rule, its length and version
  // recorded, and the local version list the server's.
  void expectSampleInstalled() {
    intro::checkMapExists();
    EXPECT_TRUE(introStartState::dataExists);
    std::string list;
    for (int k = 1; k <= 122; ++k) {
      const std::string& name = introDataFiles::binN[k];
      EXPECT_TRUE(introDataFiles::bins[k]) << name;
      ASSERT_TRUE(fs::exists(dataDir() + name)) << name;
      const auto size = fs::file_size(dataDir() + name);
      EXPECT_EQ(plat::Prefs::getInt(name), static_cast<int>(size) + 1) << name;
      EXPECT_FALSE(size >= 18 && size <= 27) << name;
      EXPECT_EQ(plat::Prefs::getString("_" + name), versions_[k - 1]) << name;
      if (!dltest::isArchiveNumber(k)) {
        EXPECT_EQ(readAll(dataDir() + name), readAll(root_ + "/" + folder_ + "/" + name)) << name;
      }
      list += versions_[k - 1] + "\n";
    }
    EXPECT_EQ(readAll(dataDir() + "crc.bin"), list);
    EXPECT_TRUE(plat::Prefs::hasKey("_map.bin"));
  }

  std::string root_, folder_;
  std::vector<std::string> versions_;
};

}  // namespace

TEST_F(SamplePackage, FromTheServerThenNothingThenOneChangedFile) {
  ASSERT_TRUE(startServerOn(root_, {}));
  startScene();
  ASSERT_TRUE(probe(true));
  EXPECT_EQ(introDataFiles::folder, folder_ + "/");
  installFromDialog();
  ASSERT_TRUE(screen->fforce);
  expectSampleInstalled();

  resetState();
  startScene();
  ASSERT_TRUE(introStartState::dataExists);
  clearLog();
  ASSERT_TRUE(probe(true));
  ASSERT_TRUE(stepUntil([&] { return !screen->autoFired; }));
  EXPECT_FALSE(introStartState::hasUpdate);
  EXPECT_TRUE(dataRequestsOf(folder_).empty());

  // File 50's version line changes on the server.
  versions_[49] = "changed-" + versions_[49];
  std::string list;
  for (const std::string& v : versions_) list += v + "\n";
  std::ofstream(root_ + "/" + folder_ + "/crc.bin", std::ios::binary | std::ios::trunc) << list;
  clearLog();
  acceptedUpdateRun();
  EXPECT_EQ(dataRequestsOf(folder_), (std::vector<std::string>{"/guide/" + folder_ + "/pb33.bin"}));
  expectSampleInstalled();
}

TEST_F(SamplePackage, FromAPlainStaticWebServer) {
  PythonServer python(root_);
  ASSERT_GT(python.port(), 0) << "python3 -m http.server did not start";
  servePort(python.port(), "/");
  startScene();
  ASSERT_TRUE(probe(true));
  installFromDialog();
  ASSERT_TRUE(screen->fforce);
  expectSampleInstalled();
}
