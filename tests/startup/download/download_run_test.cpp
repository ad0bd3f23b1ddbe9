// ctest-label: download
// Whole download runs from an empty data folder against tarvolen-server: every file
// installed and valid, a second start that finds nothing to fetch, and an update
// that fetches exactly the changed files. Then the same first install from Python's
// plain static web server, which knows nothing of this project. How far one step
// goes within its budget, and the transfer rate of a run of small files.
#include <gtest/gtest.h>

#include <algorithm>

#include "download_fixture.h"
#include "platform/engine/time.h"
#include "step_budget.h"

using namespace dltest;

TEST_F(ServerRun, FirstInstallSecondStartAndOneChangedFile) {
  startScene();
  EXPECT_FALSE(introStartState::dataExists);
  ASSERT_TRUE(probe(true));
  EXPECT_EQ(introDataFiles::folder, "data1/");
  installFromDialog();
  EXPECT_TRUE(screen->fforce);
  EXPECT_FALSE(gui1Download::showDownloadButton);
  EXPECT_EQ(screen->tot, 123);
  expectInstalled();
  EXPECT_EQ(dataRequests().size(), 122u);  // file 0 is the version list itself
  EXPECT_EQ(plat::native::Dialogs::instance().openDialogs().back().desc.title,
            lang::DOWNLOADS_COMPLETE);

  // A second start: the automatic check finds every file current and shows nothing.
  resetState();
  startScene();
  ASSERT_TRUE(introStartState::dataExists);
  clearLog();
  plat::native::Dialogs::instance().clearHistory();
  ASSERT_TRUE(probe(true));
  ASSERT_TRUE(stepUntil([&] { return !screen->autoFired; }));
  EXPECT_FALSE(introStartState::hasUpdate);
  EXPECT_FALSE(screen->acceptUpdate);
  EXPECT_TRUE(plat::native::Dialogs::instance().history().empty());
  EXPECT_TRUE(dataRequests().empty());

  // Version lines change on the server: the check offers the update, and the run
  // fetches exactly those files.
  ASSERT_TRUE(pkg.writeFile(50, "2.0-changed"));
  ASSERT_TRUE(pkg.writeFile(120, "2.0-changed"));  // an archived one too
  clearLog();
  screen->checkForUpdates();
  EXPECT_TRUE(gui1Progress::prFired);
  ASSERT_TRUE(stepUntil([&] { return screen->acceptUpdate; }));
  EXPECT_FALSE(gui1Progress::prFired);
  EXPECT_FALSE(introDataFiles::dif[50]);
  EXPECT_FALSE(introDataFiles::dif[120]);
  EXPECT_TRUE(introDataFiles::dif[51]);
  // No budget: every step fetches or skips one file, so the run lasts frames.
  const StepBudget fileByFile(0);
  answer(lang::OK);
  ASSERT_TRUE(stepUntil([&] { return screen->downloadingMap; }));
  EXPECT_TRUE(screen->updateON);
  ASSERT_TRUE(stepUntil([&] { return !screen->downloadingMap; }));
  EXPECT_EQ(dataRequests(),
            (std::vector<std::string>{"/guide/data1/pb33.bin", "/guide/data1/ways.wbf.7z"}));
  EXPECT_FALSE(introDataFiles::sif[50]);
  EXPECT_FALSE(introDataFiles::sif[120]);
  expectInstalled();
}

TEST_F(DownloadRun, FirstInstallFromPlainStaticWebServer) {
  PythonServer python(wwwDir());
  ASSERT_GT(python.port(), 0) << "python3 -m http.server did not start";
  servePort(python.port());
  startScene();
  ASSERT_TRUE(probe(true));
  installFromDialog();
  EXPECT_TRUE(screen->fforce);
  expectInstalled();
}

// One download step goes on through the run's files while its budget lasts: the step
// that completes a file starts the next one, and skips the files already valid.
TEST_F(LocalRun, OneStepGoesOnThroughTheFilesWithinItsBudget) {
  struct Case {
    const char* what;
    double budget;
    int validBefore;  // files 0 ... validBefore - 1 count as valid already
    bool finished;    // the run ends in that one step
  };
  const Case cases[] = {
      {"a first install, time to spare", 30, 0, true},
      {"the last two files of a run, time to spare", 30, 121, true},
      {"no time to spare: one file, the rest in later steps", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetState();
    for (const auto& e : fs::directory_iterator(dataDir()))
      if (e.path().filename() != "prefs.xml") fs::remove_all(e.path());
    server.clearLog();
    const StepBudget budget(c.budget);
    introDataFiles::folder = "data1/";
    for (int k = 1; k <= 122; ++k) introDataFiles::cr3[static_cast<size_t>(k)] = pkg.versions[static_cast<size_t>(k)];
    screen->internet = "yes";
    screen->getfil();
    for (int k = 0; k < c.validBefore; ++k) introDataFiles::bins[static_cast<size_t>(k)] = true;
    screen->downloadingMap = true;
    screen->downloadEvent();
    EXPECT_EQ(!screen->downloadingMap, c.finished);
    EXPECT_EQ(screen->fforce, c.finished);
    EXPECT_FALSE(gui1Download::showDownloadButton);  // no failure
    if (!c.finished) {
      EXPECT_LE(screen->currentD, 1);
      ASSERT_TRUE(stepUntil([&] { return !screen->downloadingMap; }));
    }
    std::vector<std::string> expected;
    for (int k = std::max(c.validBefore, 1); k <= 122; ++k)
      expected.push_back("/guide/data1/" + MiniPackage::serverName(introDataFiles::binN[static_cast<size_t>(k)], k));
    EXPECT_EQ(dataRequests(), expected);
    if (c.validBefore == 0) expectInstalled();
  }
}

// Files that each arrive in less than a second still show the run's transfer rate:
// it is sampled over the run, not from the start of each file.
TEST_F(LocalRun, TheRateOfARunOfSmallFilesIsShownWhileTheyArrive) {
  // Answers come later than a step's budget: one file a frame, each one much shorter
  // than a second, the run some four seconds of frames.
  server.delayAnswers(static_cast<int>(gui1Download::stepBudgetSeconds * 1000) + 5);
  screen->eventsPerFrame = 1;
  startScene();
  ASSERT_TRUE(probe(true));
  answerTheMissingDataDialog();
  ASSERT_TRUE(stepUntil([&] { return screen->downloadingMap; }));
  const float start = plat::Time::time();
  int framesAfterASecond = 0;
  while (screen->downloadingMap) {
    const int32_t file = screen->currentD;
    plat::FrameLoop::step();
    if (!screen->downloadingMap || plat::Time::time() - start < 1.1f) continue;
    ++framesAfterASecond;
    EXPECT_GT(screen->kbsec, 0) << "at file " << file;
    EXPECT_EQ(screen->rateLabel().find(" 0 kb/sec"), std::string::npos) << screen->rateLabel();
  }
  EXPECT_GT(framesAfterASecond, 30);
  expectInstalled();
}
