// ctest-label: startscreen
// The start screen's banner and interstitial: bounded retries on the simulated
// advert network, the banner's height, and the clean-ups.
#include <cmath>

#include "platform/codec/image.h"
#include "platform/gui/event.h"
#include "platform/net/http.h"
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

// Draws the download screen of the start screen `s` in every GUI event, as a run
// does (the run itself is not needed to place its picture show).
class DownloadScreenPass : public plat::Component {
 public:
  gui1* s = nullptr;
  void awake() override { useGUI(0); }
  void onGUI() override { s->drawDownloadScreen(plat::Event::current().type == plat::EventType::Repaint); }
};

TEST_F(StartAdverts, ALoadedBannerPushesThePictureShowDownUntilItIsRemoved) {
  // The first picture of the show, a square, in the assets folder of language 1.
  tvtest::ScratchDir assets{"show"};
  plat::codec::Image img;
  img.width = img.height = 4;
  img.rgba.assign(4 * 4 * 4, 200);
  std::vector<uint8_t> png;
  ASSERT_TRUE(plat::codec::encodePng(img, png));
  assets.write("1/1.png", std::string(png.begin(), png.end()));
  plat::net::HttpSettings::setAssetDir(assets.str());
  withGui();
  gui1* s = startScene();
  gui1::firsti = true;
  plat::SceneObject::create("pass")->addComponent<DownloadScreenPass>()->s = s;
  const float sw = static_cast<float>(plat::Screen::width()), sh = static_cast<float>(plat::Screen::height());
  // The picture show: the picture fitted into (0, top, sw, sh - 2.8 bw - top).
  auto picture = [&]() -> std::optional<plat::Rect> {
    for (const plat::GUIRecord& r : plat::GUIRecorder::records())
      if (r.kind == "DrawTexture" && s->bim2 && r.image == s->bim2->name()) return r.rect;
    return std::nullopt;
  };
  auto expectShowBelow = [&](float top) {
    plat::FrameLoop::step();
    const std::optional<plat::Rect> r = picture();
    ASSERT_TRUE(r.has_value());
    EXPECT_GE(r->y, top - 0.01f);
    EXPECT_NEAR(r->y + r->height / 2, top + (sh - 2.8f * gui1::bw - top) / 2, 0.5f);
    EXPECT_NEAR(r->width, sw, 0.5f);
  };

  ASSERT_NO_FATAL_FAILURE(expectShowBelow(0));  // no banner yet
  s->requestBanner();
  ASSERT_TRUE(stepUntil([&] { return s->bannerLoaded; }, 30));
  const float banner = static_cast<float>(plat::native::nativeSettings().advertBannerHeight);
  ASSERT_GT(banner, 0);
  EXPECT_FLOAT_EQ(s->bannerOffset, banner);
  ASSERT_TRUE(s->bannerView);
  EXPECT_TRUE(s->bannerView->isVisible());
  ASSERT_NO_FATAL_FAILURE(expectShowBelow(banner));

  auto bannerView = s->bannerView;
  s->removeBanner();
  EXPECT_FALSE(s->bannerLoaded);
  EXPECT_FLOAT_EQ(s->bannerOffset, 0);
  EXPECT_TRUE(bannerView->isDestroyed());
  EXPECT_FALSE(s->bannerView);
  ASSERT_NO_FATAL_FAILURE(expectShowBelow(0));
  gui1::firsti = false;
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
