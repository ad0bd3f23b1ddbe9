// ctest-label: download
// Whole download runs from an empty data folder against tarvolen-server: every file
// installed and valid, a second start that finds nothing to fetch, and an update
// that fetches exactly the changed files. Then the same first install from Python's
// plain static web server, which knows nothing of this project.
#include <gtest/gtest.h>

#include "download_fixture.h"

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
