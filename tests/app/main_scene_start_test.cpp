// ctest-label: mainscene
// ctest-fixtures: sample-package
// The main scene's start and stop on the installed sample guide against the local
// server: the order of settings and markers, the long-lived files, the app's plug-in
// gating author, message and adverts, the offline view upload, the probe, the
// server's own message, and what a second entry keeps and resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "main_scene_fixture.h"
#include "platform/device/reachability.h"
#include "platform/native/adverts.h"
#include "platform/native/settings.h"
#include "startup/download/downloader.h"
#include "state/lang.h"

namespace {

using mainscenetest::MainScene;

class MainSceneStart : public MainScene {
 protected:
  void TearDown() override {
    plat::native::nativeSettings().pluginAvailable = true;
    plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork);
    ma::offlineViewsUploadHook = {};
    intro::offViews.clear();
    intro::hasInternet = false;
    ma::showMainMenu = false;
    ma::author.clear();
    MainScene::TearDown();
  }
  // Runs `n` frames, or fewer once `done` holds (the network answers on its own thread).
  static void frames(int n, const std::function<bool()>& done = {}) {
    for (int i = 0; i < n; ++i) {
      if (done && done()) return;
      plat::FrameLoop::step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(MainSceneStart, SettingsComeBeforeMarkersAndTheFilesCloseAtQuitAndOpenAgain) {
  // A stored filter level 0 for the first group with types cuts all its points: only
  // when the settings are read before the markers are made.
  const auto g = std::find_if(intro::ls.begin(), intro::ls.end(), [](const auto& x) { return x.hasct && !x.ct.empty(); });
  ASSERT_NE(g, intro::ls.end());
  const std::vector<int> types = g->ct;
  plat::Prefs::setInt(ma::groupKey(g->levelName[0]), 0);
  ASSERT_TRUE(plat::Prefs::save());
  ma& a = open();
  int cut = 0;
  for (const auto& m : a.map->markers)
    if (m && std::find(types.begin(), types.end(), m->type) != types.end()) {
      EXPECT_TRUE(m->cutoff) << m->sceneObject().name();
      ++cut;
    }
  EXPECT_GT(cut, 0);
  ASSERT_TRUE(ma::msCbr);
  ASSERT_TRUE(ma::msDbr);
  EXPECT_TRUE(ma::msCbr->isOpen());

  // Leaving: the disable step saves the settings; quit closes the files.
  ma::markerScale = 0.37f;
  a.onDisable();
  a.onQuit();
  EXPECT_FALSE(ma::msCbr);
  EXPECT_FALSE(ma::msDbr);

  // A second entry keeps the marker scale, resets the zoom limits, reopens the files.
  ma::minz = 3;
  ma::maxz = 10;
  ma& b = open();
  EXPECT_FLOAT_EQ(ma::markerScale, 0.37f);
  EXPECT_FLOAT_EQ(ma::minz, 7);
  EXPECT_FLOAT_EQ(ma::maxz, 18.79f);
  EXPECT_FLOAT_EQ(b.map->MaxZoom(), 18.79f);
  EXPECT_TRUE(ma::msCbr && ma::msCbr->isOpen());
}

TEST_F(MainSceneStart, AMissingRecordsFileLeavesItsReaderEmpty) {
  std::filesystem::remove(intro::dataPath + intro::binN[12]);
  ma& a = open();
  EXPECT_FALSE(ma::msCbr);
  EXPECT_TRUE(ma::msDbr);
  EXPECT_TRUE(a.map);
}

TEST_F(MainSceneStart, WithoutThePlugInNoAuthorMessageOrAdvertsAreAsked) {
  plat::Prefs::setString("author", "Maria");
  ASSERT_TRUE(plat::Prefs::save());
  for (bool plugin : {true, false}) {
    plat::native::nativeSettings().pluginAvailable = plugin;
    plat::native::AdNetwork::reset();
    ma::author.clear();
    ma::lout.clear();
    ma& a = open();
    EXPECT_EQ(ma::author, plugin ? "Maria" : "") << plugin;
    EXPECT_EQ(ma::lout, plugin ? "en" : "") << plugin;
    EXPECT_EQ(!a.mww.url().empty(), plugin) << "the message request";
    EXPECT_EQ(plat::native::AdNetwork::bannerRequests(), plugin ? 1 : 0);
    EXPECT_EQ(plat::native::AdNetwork::interstitialRequests(), plugin ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(a.bannerView), plugin);
    a.onDisable();
  }
}

TEST_F(MainSceneStart, TheOfflineViewsGoUpOnlyThroughALocalNetwork) {
  const struct {
    plat::Reachability reach;
    bool uploaded;
  } cases[] = {{plat::Reachability::ViaLocalAreaNetwork, true},
               {plat::Reachability::ViaCarrierDataNetwork, false},
               {plat::Reachability::NotReachable, false}};
  for (const auto& c : cases) {
    std::vector<std::vector<int>> sent;
    std::vector<std::string> files;
    ma::offlineViewsUploadHook = [&](std::vector<int>& off, std::string file) -> plat::Task {
      sent.push_back(off);
      files.push_back(file);
      co_return;
    };
    plat::setInternetReachability(c.reach);
    intro::hasInternet = true;
    intro::offViews = {11, 12};
    open();
    EXPECT_EQ(sent.size(), c.uploaded ? 1u : 0u) << static_cast<int>(c.reach);
    if (c.uploaded) {
      EXPECT_EQ(sent[0], (std::vector<int>{11, 12}));
      EXPECT_EQ(files[0], intro::dataPath + "offV");
    }
  }
}

TEST_F(MainSceneStart, TheProbeFindsTheServerAndAStoppedServerLeavesTheSceneOffline) {
  const int port = downloader::port;
  for (bool served : {true, false}) {
    downloader::port = served ? port : 1;
    ma::internet = !served;
    ma& a = open();
    frames(5000, [&] { return !a.ifired; });
    EXPECT_FALSE(a.ifired);
    EXPECT_EQ(ma::internet, served);
  }
  downloader::port = port;
}

TEST_F(MainSceneStart, TheServersMessageIsShownOnceOnTheMainMenu) {
  // The first frame opens the main menu; the message comes over it.
  ma& a = open();
  frames(5000, [&] { return a.showMessage; });
  EXPECT_TRUE(a.showMessage);
  EXPECT_EQ(a.messageID, 1);
  EXPECT_EQ(a.mLang[1].rfind("Welcome", 0), 0u) << a.mLang[1];
  EXPECT_EQ(a.mLink, "https://www.openstreetmap.org/copyright");
  a.onDisable();
  ma& b = open();
  frames(5000, [&] { return b.mww.isDone(); });
  frames(90);  // past the picture grace after the answer
  EXPECT_FALSE(b.showMessage);
  EXPECT_EQ(b.messageID, 1);
}

}  // namespace
