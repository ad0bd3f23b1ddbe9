// ctest-label: download
// The download and update dialogs' state machine: the missing-data countdown, the
// refused lengths, the failed version list, cancelling, the update checks and the
// files read again afterwards.
#include <gtest/gtest.h>

#include <thread>

#include "download_fixture.h"

using namespace dltest;
using tvtest::TestHttpResponse;

namespace {

class DownloadDialogs : public LocalRun {
 protected:
  const plat::native::DialogSpec& lastBox() const {
    return plat::native::Dialogs::instance().openDialogs().back().desc;
  }
  // A first install whose file 50 ("pb33.bin") stalls part way: the run waits there.
  void installUntilStalledInFile50() {
    downloader::stallTimeout = 30;
    TestHttpResponse stall = TestHttpResponse::bytes(bodyOfFile(50, pkg.versions[50]));
    stall.mode = TestHttpResponse::Mode::StallMidBody;
    stall.faultAfter = 10;
    server.fault("/guide/data1/pb33.bin", stall);
    startScene();
    ASSERT_TRUE(probe(true));
    screen->showPopupWindow = true;
    screen->showMissingMapWarning();
    answer(lang::YES);
    ASSERT_TRUE(stepUntil([&] { return screen->currentD == 50 && downloader::n > 0; }));
  }
  void install() {
    startScene();
    ASSERT_TRUE(probe(true));
    installFromDialog();
  }
};

}  // namespace

TEST_F(DownloadDialogs, AnswerWithinTheFirstFifteenFramesWaitsForTheCountdown) {
  startScene();
  ASSERT_TRUE(probe(true));
  // The scene's texts of the current language replace the table's, "/n" a line break.
  const std::string dataNeed = lang::DATA_NEED;
  screen->FirstMessage[static_cast<size_t>(gui1Shared::currentLaguage)] = "Download?/nIt is large.";
  screen->showPopupWindow = true;
  screen->showMissingMapWarning();
  EXPECT_EQ(lastBox().title, lang::FIRST_RUN);
  EXPECT_EQ(lastBox().message, "Download?\nIt is large.");
  EXPECT_EQ(lastBox().positive, lang::YES);
  EXPECT_EQ(lastBox().negative, lang::NO);
  lang::DATA_NEED = dataNeed;
  answer(lang::YES);
  plat::FrameLoop::runFrames(14);
  EXPECT_FALSE(screen->scrc);
  EXPECT_EQ(screen->icount, 1);
  plat::FrameLoop::runFrames(1);
  EXPECT_TRUE(screen->scrc);
  EXPECT_TRUE(gui1Progress::prFired);
}

TEST_F(DownloadDialogs, NoShowsTheDownloadScreen) {
  startScene();
  ASSERT_TRUE(probe(true));
  screen->showPopupWindow = true;
  screen->showMissingMapWarning();
  answer(lang::NO);
  plat::FrameLoop::runFrames(16);
  EXPECT_FALSE(screen->showPopupWindow);
  EXPECT_TRUE(gui1Download::showDownloadButton);
  EXPECT_FALSE(screen->downloadingMap);
  EXPECT_TRUE(NativeDialogListener::messageBoxReturned.empty());
}

TEST_F(DownloadDialogs, AnnouncedLengthsOfErrorPagesAndEmptyBodies) {
  struct Case {
    size_t length;
    bool runFails;  // refused at once by the download step
    bool valid;     // passes the validity rule afterwards
  };
  const Case cases[] = {{26, true, false}, {18, true, false}, {27, false, false},
                        {17, false, true}, {28, false, true}, {0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    resetState();
    server.fault("/guide/data1/pb33.bin", TestHttpResponse::bytes(std::string(c.length, 'x')));
    install();
    EXPECT_EQ(screen->fforce, !c.runFails);
    if (c.runFails) {
      EXPECT_EQ(lastBox().title, lang::FAILED_SERVER);
      EXPECT_EQ(screen->currentD, 50);
      EXPECT_FALSE(fs::exists(dataDir() + "pb33.bin"));
    } else {
      EXPECT_EQ(plat::Prefs::getInt("pb33.bin", -1), static_cast<int>(c.length) + 1);
      intro::checkMapExists();
      EXPECT_EQ(introDataFiles::bins[50], c.valid);
      EXPECT_EQ(fs::exists(dataDir() + "pb33.bin"), c.valid);
    }
  }
}

TEST_F(DownloadDialogs, FailedVersionListThenTheDownloadButtonAsksAgain) {
  server.fault("/guide/data1/crc.bin", TestHttpResponse::text("gone", 500, "Server Error"));
  install();
  EXPECT_FALSE(screen->scrc);
  EXPECT_FALSE(introStartState::crcfail);
  EXPECT_TRUE(gui1Download::showDownloadButton);
  EXPECT_FALSE(gui1Progress::prFired);
  EXPECT_EQ(lastBox().title, lang::FAILED_SERVER);

  server.clearFault("/guide/data1/crc.bin");
  server.clearLog();
  screen->downloadButton();
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, lang::YES);
  plat::FrameLoop::runFrames(14);
  EXPECT_FALSE(screen->scrc);
  runToItsEnd();
  expectInstalled();
}

TEST_F(DownloadDialogs, FailedCheckFileStillEndsTheQuestion) {
  // The check file fails after the probe has named the folder: the version-list
  // request's own failure box must not leave the missing-data question stuck.
  startScene();
  ASSERT_TRUE(probe(true));
  server.fault("/guide/current.txt", TestHttpResponse::text("gone", 500, "Server Error"));
  server.fault("/guide/data1/crc.bin", TestHttpResponse::text("gone", 500, "Server Error"));
  screen->showPopupWindow = true;
  screen->showMissingMapWarning();
  answer(lang::YES);
  ASSERT_TRUE(stepUntil([&] { return !screen->showPopupWindow; }));
  EXPECT_TRUE(gui1Download::showDownloadButton);
  EXPECT_FALSE(screen->downloadingMap);
  // The folder known from the probe is used: with the check file back, it completes.
  server.clearFault("/guide/current.txt");
  server.clearFault("/guide/data1/crc.bin");
  ASSERT_TRUE(probe(false));
  screen->downloadButton();
  runToItsEnd();
  expectInstalled();
}

TEST_F(DownloadDialogs, CancellingARun) {
  ASSERT_NO_FATAL_FAILURE(installUntilStalledInFile50());
  const std::string partial = dataDir() + dataserver::partialName("pb33.bin");
  EXPECT_TRUE(fs::exists(partial));

  screen->askCancelDownload();
  EXPECT_EQ(lastBox().title, lang::CANCEL_DOWNLOAD);
  answer(lang::NO);
  plat::FrameLoop::runFrames(2);
  EXPECT_TRUE(screen->downloadingMap);
  EXPECT_TRUE(NativeDialogListener::messageBoxReturned.empty());

  screen->askCancelDownload();
  answer(lang::YES);
  plat::FrameLoop::runFrames(2);
  EXPECT_FALSE(screen->downloadingMap);
  EXPECT_TRUE(gui1Download::showDownloadButton);
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_FALSE(introDataFiles::bins[50]);
  EXPECT_EQ(screen->cc, 0u);
  // Files already completed keep their preferences.
  EXPECT_EQ(plat::Prefs::getString("_pb32.bin"), pkg.versions[49]);
}

TEST_F(DownloadDialogs, ArchiveThatDoesNotUnpack) {
  const std::string junk(300, 'z');
  server.fault("/guide/data1/markernames_el.bin.7z", TestHttpResponse::bytes(junk));
  install();
  EXPECT_TRUE(screen->fforce);
  const auto& toasts = plat::native::Dialogs::instance().toastHistory();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.front(), "7z error ...");
  EXPECT_EQ(plat::Prefs::getInt("markernames_el.bin"), 301);
  EXPECT_TRUE(fs::exists(dataDir() + "markernames_el.bin.7z"));
  intro::checkMapExists();
  EXPECT_FALSE(introDataFiles::bins[7]);
  EXPECT_FALSE(introStartState::dataExists);
}

TEST_F(DownloadDialogs, UpdateChecksAndTheFilesReadAgain) {
  install();
  expectInstalled();
  plat::native::Dialogs::instance().clearHistory();

  // A manual check that finds nothing says so.
  screen->updated = false;
  screen->checkForUpdates();
  ASSERT_TRUE(stepUntil([&] { return !gui1Progress::prFired; }));
  EXPECT_EQ(lastBox().title, lang::HASNOUPDATE);
  EXPECT_TRUE(screen->updated);

  // An automatic one that finds a change: toast, then the offer. Before the menu
  // file names it, CANCEL is the empty text: the box has one button, and an empty
  // mailbox is no answer.
  ASSERT_TRUE(pkg.writeFile(40, "2.0-new"));
  ASSERT_TRUE(probe(true));
  ASSERT_TRUE(stepUntil([&] { return screen->acceptUpdate; }));
  EXPECT_EQ(lastBox().title, lang::HASUPDATE1);
  EXPECT_EQ(lastBox().negative, "");
  EXPECT_FALSE(screen->autoFired);
  EXPECT_FALSE(screen->updated);
  EXPECT_EQ(plat::native::Dialogs::instance().toastHistory().size(), 1u);
  plat::FrameLoop::runFrames(3);
  EXPECT_TRUE(screen->acceptUpdate);

  // Declined (with the texts of a language that names CANCEL): nothing is fetched.
  const std::string cancelText = lang::CANCEL;
  lang::CANCEL = "Cancel";
  screen->checkForUpdates();
  ASSERT_TRUE(stepUntil([&] { return screen->acceptUpdate && !gui1Progress::prFired; }));
  EXPECT_EQ(lastBox().negative, "Cancel");
  answer(lang::CANCEL);
  plat::FrameLoop::runFrames(2);
  lang::CANCEL = cancelText;
  EXPECT_FALSE(screen->acceptUpdate);
  EXPECT_FALSE(screen->downloadingMap);

  // Accepted in a process that has read the guide data: only the changed file is
  // marked to be read again.
  introStartState::loadedOnce = true;
  acceptedUpdateRun();
  for (int k = 1; k <= 122; ++k) EXPECT_EQ(introDataFiles::sif[k], k != 40) << k;
  expectInstalled();

  // In a process that has not, every file is.
  ASSERT_TRUE(pkg.writeFile(41, "2.0-new"));
  introStartState::loadedOnce = false;
  acceptedUpdateRun();
  for (int k = 1; k <= 122; ++k) EXPECT_FALSE(introDataFiles::sif[k]) << k;
  expectInstalled();
}

TEST_F(DownloadDialogs, CancellingAnUpdatePurgesStaleFiles) {
  install();
  downloader::stallTimeout = 30;
  ASSERT_TRUE(pkg.writeFile(60, "3.0-new"));
  ASSERT_TRUE(pkg.writeFile(70, "3.0-new"));
  TestHttpResponse stall = TestHttpResponse::bytes(bodyOfFile(77, "x"));
  stall.mode = TestHttpResponse::Mode::StallMidBody;
  stall.faultAfter = 10;
  server.fault("/guide/data1/pb53.bin", stall);  // file 70
  screen->checkForUpdates();
  ASSERT_TRUE(stepUntil([&] { return screen->acceptUpdate; }));
  answer(lang::OK);
  ASSERT_TRUE(stepUntil([&] { return screen->currentD == 70; }));
  EXPECT_EQ(plat::Prefs::getString("_pb43.bin"), "3.0-new");  // file 60 done
  screen->askCancelDownload();
  answer(lang::YES);
  plat::FrameLoop::runFrames(2);
  EXPECT_FALSE(screen->updateON);
  EXPECT_FALSE(fs::exists(dataDir() + "pb53.bin"));
  EXPECT_TRUE(fs::exists(dataDir() + "pb43.bin"));
  EXPECT_TRUE(fs::exists(dataDir() + "pb52.bin"));
}

TEST_F(DownloadDialogs, LostNetworkStopsTheRun) {
  ASSERT_NO_FATAL_FAILURE(installUntilStalledInFile50());
  plat::setInternetReachability(plat::Reachability::NotReachable);
  plat::FrameLoop::runFrames(1);
  EXPECT_FALSE(screen->downloadingMap);
  EXPECT_TRUE(gui1Download::showDownloadButton);
  EXPECT_EQ(lastBox().title, lang::FAILED_SERVER);
  EXPECT_FALSE(fs::exists(dataDir() + dataserver::partialName("pb33.bin")));
  intro::checkMapExists();
  EXPECT_FALSE(introDataFiles::bins[50]);
  EXPECT_TRUE(introDataFiles::bins[49]);
}

// A step reads on while data is waiting: a part of a body that has all arrived is
// taken in the one step of a frame, not one block per step.
TEST_F(DownloadDialogs, OneStepReadsEverythingThatIsWaiting) {
  constexpr int kWaiting = 200000;
  downloader::stallTimeout = 30;
  TestHttpResponse stall = TestHttpResponse::bytes(std::string(kWaiting + 1000, 'w'));
  stall.mode = TestHttpResponse::Mode::StallMidBody;
  stall.faultAfter = kWaiting;
  server.fault("/guide/data1/pb33.bin", stall);
  screen->eventsPerFrame = 1;
  startScene();
  ASSERT_TRUE(probe(true));
  screen->showPopupWindow = true;
  screen->showMissingMapWarning();
  answer(lang::YES);
  ASSERT_TRUE(stepUntil([&] { return screen->currentD == 50 && downloader::n > 0; }));
  // Wait (without frames) until the server has sent everything before its stall.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server.stalledCount() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GT(server.stalledCount(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // loopback hand-over
  plat::FrameLoop::step();
  EXPECT_EQ(downloader::n, kWaiting);
  EXPECT_EQ(screen->currentD, 50);
}
