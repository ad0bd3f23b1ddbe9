// ctest-label: startscreen
// The start screen's banner and interstitial: bounded retries on the simulated
// advert network, the banner's height, and the clean-ups.
#include "start_screen_fixture.h"

namespace sstest {
namespace {

using plat::native::AdNetwork;

class StartAdverts : public StartScreen {
 protected:
  void SetUp() override {
    StartScreen::SetUp();
    plat::native::nativeSettings().advertLatency = 0.1;
    installData();
  }
};

TEST_F(StartAdverts, ABannerThatKeepsFailingIsAskedForThreeTimesInTheScreensLife) {
  plat::native::nativeSettings().advertFailFirst = 1000;
  gui1* s = startScene();
  waitForProbe(s);
  const int before = AdNetwork::bannerRequests();
  // Two download runs, each long enough for every renewal; the screen renews the
  // banner on every GUI event of a run.
  for (int run = 0; run < 2; ++run) {
    s->requestBanner();
    for (int frame = 0; frame < 30 * 30; ++frame) {
      s->bannerRetry();
      plat::FrameLoop::step();
    }
  }
  EXPECT_EQ(AdNetwork::bannerRequests() - before, 3);
  EXPECT_FALSE(s->useBanner);
  EXPECT_FLOAT_EQ(s->bannerOffset, 0);
}

TEST_F(StartAdverts, ALoadedBannerPushesThePictureShowDownUntilItIsRemoved) {
  gui1* s = startScene();
  s->requestBanner();
  ASSERT_TRUE(stepUntil([&] { return s->bannerLoaded; }, 30));
  EXPECT_FLOAT_EQ(s->bannerOffset, static_cast<float>(plat::native::nativeSettings().advertBannerHeight));
  ASSERT_TRUE(s->bannerView);
  EXPECT_TRUE(s->bannerView->isVisible());
  auto banner = s->bannerView;
  s->removeBanner();
  EXPECT_FALSE(s->bannerLoaded);
  EXPECT_FLOAT_EQ(s->bannerOffset, 0);
  EXPECT_TRUE(banner->isDestroyed());
  EXPECT_FALSE(s->bannerView);
}

TEST_F(StartAdverts, AnInterstitialThatKeepsFailingIsAskedForThreeTimes) {
  plat::native::nativeSettings().advertFailFirst = 1000;
  gui1* s = startScene();
  waitForProbe(s);
  std::vector<float> asked;
  int seen = AdNetwork::interstitialRequests();
  ASSERT_EQ(seen, 0);
  for (int frame = 0; frame < 20 * 30; ++frame) {
    plat::FrameLoop::step();
    if (AdNetwork::interstitialRequests() > seen) {
      seen = AdNetwork::interstitialRequests();
      asked.push_back(s->sinceStart());
    }
  }
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_NEAR(asked[0], 0.3f, 1.5f / 30);
  // 0.3 s after each retry, which comes more than 3 s after the last request.
  for (size_t i = 1; i < asked.size(); ++i) {
    EXPECT_GT(asked[i] - asked[i - 1], 3.3f);
    EXPECT_LT(asked[i] - asked[i - 1], 3.3f + 3.0f / 30);
  }
  EXPECT_FALSE(s->useInterstitial);
  EXPECT_TRUE(s->receivedAnyResponse);
}

TEST_F(StartAdverts, WithoutTheNetworkAFailedInterstitialIsNotAskedForAgain) {
  plat::native::nativeSettings().advertFailFirst = 1000;
  serverOnline(false);
  gui1* s = startScene();
  waitForProbe(s);
  plat::FrameLoop::runFrames(10 * 30);
  EXPECT_EQ(AdNetwork::interstitialRequests(), 1);
  EXPECT_TRUE(s->interstitialFailed);
}

TEST_F(StartAdverts, TheScreensAdvertsGoWithIt) {
  gui1* s = startScene();
  s->requestBanner();
  ASSERT_TRUE(stepUntil([&] { return s->bannerLoaded && s->interstitialLoaded; }, 30));
  auto banner = s->bannerView;
  auto inter = s->interstitial;
  ASSERT_TRUE(plat::Scenes::load("Tarvolen"));
  EXPECT_TRUE(banner->isDestroyed());
  EXPECT_TRUE(inter->isDestroyed());
  EXPECT_EQ(AdNetwork::interstitialsShown(), 0);
}

}  // namespace
}  // namespace sstest
