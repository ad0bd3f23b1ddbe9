// ctest-label: download
// Broken servers and a killed process: a run that fails leaves the file absent (or
// the previous valid one in place), never a truncated file that passes the validity
// rule, and the next run completes the download.
#include <gtest/gtest.h>

#include <cstdlib>

#include "download_fixture.h"

using namespace dltest;

namespace {

// File 27 ("pb10.bin") is the one that breaks.
constexpr int kBroken = 27;
const std::string kBrokenPath = "/guide/data1/pb10.bin";

// Set in the process a test starts to be killed (below).
const char* childArgs() { return std::getenv("TV_DOWNLOAD_CHILD"); }

// Each test starts the servers it needs (a server takes a few seconds to stop, so
// the faults are separate tests that run side by side).
class Faults : public ServerRun, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { DownloadRun::SetUp(); }

  // No file under a data file's name is truncated: each one present is either
  // complete or fails the validity rule (and is then deleted by it). A partial body
  // under its temporary name is left only by a killed process.
  void expectNothingTruncated(bool partialAllowed = false) {
    for (int k = 1; k <= 122; ++k) {
      const std::string path = dataDir() + introDataFiles::binN[k];
      if (!fs::exists(path)) continue;
      const std::string body = readAll(path);
      if (body == bodyOfFile(k, pkg.versions[k])) continue;
      intro::checkMapExists();
      EXPECT_FALSE(introDataFiles::bins[k]) << introDataFiles::binN[k] << " passes truncated";
    }
    for (const auto& e : fs::directory_iterator(dataDir()))
      if (!partialAllowed) {
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
      }
  }
};

}  // namespace

TEST_P(Faults, FailsCleanlyAndTheNextRunCompletes) {
  ASSERT_TRUE(startServer({{kBrokenPath, GetParam()}}));
  downloader::connectTimeout = 0.5;
  startScene();
  ASSERT_TRUE(probe(true));
  installFromDialog();
  EXPECT_FALSE(screen->fforce);
  EXPECT_TRUE(screen->showDownloadButton);
  EXPECT_EQ(screen->currentD, kBroken);
  EXPECT_EQ(plat::native::Dialogs::instance().openDialogs().back().desc.title,
            lang::FAILED_SERVER);
  EXPECT_FALSE(fs::exists(dataDir() + "pb10.bin"));
  EXPECT_TRUE(fs::exists(dataDir() + "pb9.bin"));
  expectNothingTruncated();
  intro::checkMapExists();
  EXPECT_FALSE(introStartState::dataExists);

  // The server mends; the download button starts the next run.
  ASSERT_TRUE(startServer({}));
  screen->downloadButton();
  runToItsEnd();
  EXPECT_TRUE(screen->fforce);
  expectInstalled();
  // Only what was missing is fetched again.
  size_t fetched = 0;
  for (const std::string& p : paths())
    if (p.rfind("/guide/data1/pb", 0) == 0) ++fetched;
  EXPECT_EQ(fetched, 100u - 9u);
}

INSTANTIATE_TEST_SUITE_P(ServerFaults, Faults,
                         ::testing::Values("stall", "stall-header", "close", "long-body",
                                           "short-body", "error-page", "404", "500"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return "fault_" + name;
                         });

TEST_F(Faults, UpdateThatBreaksLeavesNoTruncatedFile) {
  ASSERT_TRUE(startServer({}));
  startScene();
  ASSERT_TRUE(probe(true));
  installFromDialog();
  expectInstalled();

  ASSERT_TRUE(pkg.writeFile(kBroken, "2.0-new"));
  ASSERT_TRUE(startServer({{kBrokenPath, "close"}}));
  acceptedUpdateRun();
  EXPECT_FALSE(screen->fforce && screen->updateON);
  expectNothingTruncated();
  intro::checkMapExists();
  EXPECT_FALSE(introDataFiles::bins[kBroken]);

  ASSERT_TRUE(startServer({}));
  acceptedUpdateRun();
  expectInstalled();
}

// A power cut in the middle of a run: the records saved after each file may be lost
// (they are flushed only when the run ends), and with them the tail of a file that
// was renamed into place. What the disk then holds is at worst the preferences of
// the last flushed save before the first file arrived, and a file cut short: the
// validity rule must refuse that file, and the next run completes.
TEST_F(Faults, APowerCutDuringARunLeavesNothingTruncatedThatPassesAsValid) {
  ASSERT_TRUE(startServer({{kBrokenPath, "stall"}}, 60));
  downloader::stallTimeout = 60;
  const std::string prefsPath = dataDir() + "prefs.xml";
  const std::string firstFile = dataDir() + introDataFiles::binN[1];
  std::string flushedBeforeAnyFile;
  plat::Prefs::setBeforeRenameHookForTest([&] {
    if (!fs::exists(firstFile)) flushedBeforeAnyFile = readAll(prefsPath + ".tmp");
  });
  startScene();
  ASSERT_TRUE(probe(true));
  answerTheMissingDataDialog();
  const std::string partial = dataDir() + dataserver::partialName("pb10.bin");
  ASSERT_TRUE(stepUntil([&] {
    std::error_code ec;
    return fs::exists(partial, ec) && fs::file_size(partial, ec) > 0;
  }));
  plat::Prefs::setBeforeRenameHookForTest(nullptr);
  downloader::discard();

  // The cut: the preferences as flushed before the first file, one finished file
  // short of its tail.
  constexpr int kCut = kBroken - 3;
  const std::string cutFile = dataDir() + introDataFiles::binN[kCut];
  ASSERT_TRUE(fs::exists(cutFile));
  ASSERT_FALSE(flushedBeforeAnyFile.empty());
  std::ofstream(prefsPath, std::ios::binary | std::ios::trunc) << flushedBeforeAnyFile;
  fs::resize_file(cutFile, fs::file_size(cutFile) / 2);

  resetState();
  startScene();
  EXPECT_FALSE(introDataFiles::bins[kCut]);
  EXPECT_FALSE(fs::exists(cutFile));
  expectNothingTruncated(true);

  ASSERT_TRUE(startServer({}));
  ASSERT_TRUE(probe(true));
  installFromDialog();
  expectInstalled();
}

// The process is killed (SIGKILL) while a body arrives. The test runs itself a second
// time as that process: with TV_DOWNLOAD_CHILD set it is the downloader and the first
// run the killer.
TEST_F(Faults, KilledDuringADownloadLeavesNothingThatPassesAsValid) {
  if (const char* child = childArgs()) {
    // "PORT DATA_DIR": download until killed.
    char dir[4096] = {0};
    int port = 0;
    ASSERT_EQ(std::sscanf(child, "%d %4095s", &port, dir), 2);
    introDataFiles::dataPath = dir;
    plat::Prefs::open(introDataFiles::dataPath + "prefs.xml");
    servePort(port);
    downloader::stallTimeout = 60;
    startScene();
    ASSERT_TRUE(probe(true));
    installFromDialog();
    std::_Exit(3);  // not reached: the stalled body keeps it waiting
  }

  ASSERT_TRUE(startServer({{kBrokenPath, "stall"}}, 60));
  const std::string env = "TV_DOWNLOAD_CHILD=" + std::to_string(port_) + " " + dataDir();
  const std::string filter =
      "--gtest_filter=Faults.KilledDuringADownloadLeavesNothingThatPassesAsValid";
  char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
  char* envp[] = {const_cast<char*>(env.c_str()), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp), 0);
  const std::string partial = dataDir() + dataserver::partialName("pb10.bin");
  bool midBody = stepUntil(
      [&] {
        std::error_code ec;
        return fs::exists(partial, ec) && fs::file_size(partial, ec) > 0;
      },
      30);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(midBody) << "the child never got into the body";
  ASSERT_TRUE(WIFSIGNALED(status));

  // The next start in the same folder: nothing truncated passes.
  resetState();
  startScene();
  EXPECT_FALSE(introStartState::dataExists);
  EXPECT_FALSE(introDataFiles::bins[kBroken]);
  EXPECT_TRUE(introDataFiles::bins[kBroken - 1]);
  expectNothingTruncated(true);

  // ... and the next run completes.
  ASSERT_TRUE(startServer({}));
  ASSERT_TRUE(probe(true));
  installFromDialog();
  expectInstalled();
}
