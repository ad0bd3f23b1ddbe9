// ctest-label: net
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codec/image.h"
#include "platform/native/adverts.h"
#include "platform/native/bridge.h"
#include "platform/native/image_scaler.h"
#include "platform/native/native.h"
#include "platform/native/settings.h"
#include "platform/native/share.h"
#include "platform/native/url_opener.h"
#include "platform/native/web_view.h"
#include "support/scratch_dir.h"
#include "support/test_images.h"

using namespace plat::native;
namespace fs = std::filesystem;

namespace {

// Checks the native services by the traces they leave: the list of opened addresses, the
// translator hand-offs, the share folders and the advert counters. What the services do is steered
// through one global settings object, which tests set either directly or by key with
// applyNativeSetting. Time for the adverts is whatever nativeFrame is given, so latency is tested
// without waiting. Settings, logs and advert state are global, so they are put back to their
// defaults before each test.
class NativeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nativeSettings() = NativeSettings{};
    clearOpenedUrls();
    bridge::clearTranslatorHandOffs();
    AdNetwork::reset();
  }
  void TearDown() override { nativeSettings() = NativeSettings{}; }
};

TEST_F(NativeTest, OnlyWebMailAndTelephoneUrlsOpen) {
  // The scheme is matched without regard to case, and tel is accepted with or without slashes.
  for (const char* ok : {"http://example.org/a?b=c", "HTTPS://example.org", "mailto:info@example.org",
                         "tel://+30 2810 123456", "tel:+302810"}) {
    EXPECT_EQ(openUrl(ok), OpenResult::Recorded) << ok;
  }
  // Refused here are other schemes, an address with no scheme, an empty text, a leading
  // option-like dash and a line break inside an otherwise good address.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://h/x", "market://details?id=x",
                          "-x http://a", "http://a\nb", "intent://x#Intent;end", "", "www.example.org",
                          "sms:123", "http://a;rm -rf ~"}) {
    if (std::string(bad) == "http://a;rm -rf ~") {
      // Not a shell: the whole text is one argument, so it is a (strange) web address.
      EXPECT_EQ(openUrl(bad), OpenResult::Recorded);
      continue;
    }
    EXPECT_EQ(openUrl(bad), OpenResult::Refused) << bad;
  }
  auto opened = openedUrls();
  // The five good addresses and the one with the semicolon; refused ones leave no entry.
  ASSERT_EQ(opened.size(), 6u);
  EXPECT_EQ(opened[2].url, "mailto:info@example.org");
  EXPECT_EQ(opened[0].via, "browser");
}

// On the desktop the page goes to xdg-open; an opener that cannot start or gives up
// at once (no browser) is a failure the caller can tell the user about.
TEST_F(NativeTest, AnOpenerThatFailsIsReported) {
  struct Case {
    const char* name;
    const char* script;  // the opener's body; nullptr: none on the path
    OpenResult result;
  };
  const Case cases[] = {
      {"no opener", nullptr, OpenResult::Failed},
      {"no browser found", "exit 3", OpenResult::Failed},
      {"opened and ended", "exit 0", OpenResult::Opened},
      {"still running", "/bin/sleep 2", OpenResult::Opened},
  };
  const char* oldPath = std::getenv("PATH");
  // Copied into a string because setenv may invalidate the pointer that getenv returned, and the
  // value is needed again after each case.
  const std::string path = oldPath ? oldPath : "";
  // With this setting off, openUrl only records the address, as the test above shows, and no
  // opener would be run.
  nativeSettings().launchExternal = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an empty directory of its own as the whole path, so an xdg-open installed on
    // the machine cannot be found in its place.
    tvtest::ScratchDir bin{"opener"};
    if (c.script) {
      const std::string opener = bin.write("xdg-open", std::string("#!/bin/sh\n") + c.script + "\n");
      // The script needs its execute permission, or the cases expecting Opened would fail to
      // start.
      std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    // Only the opener is on the path (its shell and tools are named in full).
    ::setenv("PATH", bin.str().c_str(), 1);
    const OpenResult r = openUrl("https://example.org/privacy");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(r, c.result);
  }
  EXPECT_EQ(openedUrls().size(), 4u);  // every attempt is recorded
}

TEST_F(NativeTest, ProgramsStartFromAnArgumentVector) {
  // The text with the semicolon is one argument of the program; no shell splits it into a second
  // command.
  EXPECT_TRUE(spawnDetached({"true", "http://a;touch /tmp/never"}));
  // A program that cannot be started is reported to the caller, and so is an empty vector, which
  // names no program.
  EXPECT_FALSE(spawnDetached({"no-such-program-tarvolen"}));
  EXPECT_FALSE(spawnDetached({}));
}

TEST_F(NativeTest, WebViewKeepsItsAddress) {
  auto& v = WebView::instance();
  EXPECT_FALSE(v.open("file:///etc/hosts", 0, 0, 720, 1200));
  EXPECT_FALSE(v.isOpen());
  ASSERT_TRUE(v.open("https://tickets.example.org/el", 0, 36, 720, 1220));
  EXPECT_TRUE(v.isOpen());
  EXPECT_TRUE(v.reload());
  v.close();
  EXPECT_FALSE(v.isOpen());
  EXPECT_FALSE(v.reload());
  auto opened = openedUrls();
  // The first open and the reload each record the address; the refused open and the reload after
  // close add nothing.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].via, "webview");
}

TEST_F(NativeTest, BridgeAnswersFromTheSettings) {
  ASSERT_TRUE(applyNativeSetting("device.language", "el"));
  EXPECT_EQ(bridge::deviceLanguage(), "el");
  EXPECT_FALSE(bridge::isAppInstalled(kTranslatorPackage));
  // Fails because the translator is not installed, whatever the languages are.
  EXPECT_FALSE(bridge::handToTranslator("Καλημέρα", "el", "el"));
  // Without the translator the app opens its store page through a view intent.
  EXPECT_EQ(bridge::viewIntent(std::string("market://details?id=") + kTranslatorPackage), OpenResult::Recorded);
  ASSERT_EQ(openedUrls().size(), 1u);
  // The store address is rewritten to the web page of the same app, and that rewritten form is
  // what gets recorded.
  EXPECT_EQ(openedUrls()[0].url, std::string("https://play.google.com/store/apps/details?id=") + kTranslatorPackage);
  // The id must look like a package name, since it becomes part of the web address; slashes and
  // dots that climb a path are refused. Of the market addresses tried here only the details form
  // opens.
  EXPECT_EQ(bridge::viewIntent("market://details?id=x/../../y"), OpenResult::Refused);
  EXPECT_EQ(bridge::viewIntent("market://search?q=maps"), OpenResult::Refused);

  ASSERT_TRUE(applyNativeSetting("apps.translatorInstalled", "true"));
  EXPECT_TRUE(bridge::isAppInstalled(kTranslatorPackage));
  EXPECT_TRUE(bridge::handToTranslator("Καλημέρα", "el", "en"));
  ASSERT_EQ(bridge::translatorHandOffs().size(), 1u);
  EXPECT_EQ(bridge::translatorHandOffs()[0].text, "Καλημέρα");
  // The hand-off carries the language passed as the last argument, "en", not the "el" set as the
  // device language above.
  EXPECT_EQ(bridge::translatorHandOffs()[0].deviceLanguage, "en");

  // With the plugin off the language is empty and the hand-off fails, although "el" and the
  // installed translator are both still set.
  ASSERT_TRUE(applyNativeSetting("bridge.pluginAvailable", "false"));
  EXPECT_EQ(bridge::deviceLanguage(), "");
  EXPECT_FALSE(bridge::handToTranslator("x", "en", "en"));
}

TEST_F(NativeTest, SettingsKeys) {
  EXPECT_TRUE(applyNativeSetting("advert.fill", "0.25"));
  EXPECT_TRUE(applyNativeSetting("advert.latency", "2"));
  EXPECT_TRUE(applyNativeSetting("advert.failFirst", "3"));
  // The list is split at commas and the blank after a comma is dropped.
  EXPECT_TRUE(applyNativeSetting("apps.installed", "a.b, c.d"));
  EXPECT_TRUE(applyNativeSetting("native.launchExternal", "false"));
  EXPECT_EQ(nativeSettings().advertFill, 0.25);
  EXPECT_EQ(nativeSettings().advertFailFirst, 3);
  EXPECT_EQ(nativeSettings().installedApps, (std::vector<std::string>{"a.b", "c.d"}));
  EXPECT_FALSE(applyNativeSetting("advert.fill", "lots"));
  // The whole value has to be a number; "2x" is not read as 2.
  EXPECT_FALSE(applyNativeSetting("advert.failFirst", "2x"));
  EXPECT_FALSE(applyNativeSetting("no.such.key", "1"));
  // A rejected value leaves the earlier setting in place.
  EXPECT_EQ(nativeSettings().advertFill, 0.25);
}

std::string writeJpeg(const tvtest::ScratchDir& dir, const std::string& name, int w, int h, uint8_t red) {
  return dir.write(name, tvtest::solidJpeg(w, h, red));
}

TEST_F(NativeTest, ShareWritesTheOutbox) {
  tvtest::ScratchDir dir("share");
  nativeSettings().dataDir = dir.str();
  std::string pic = writeJpeg(dir, "socialShare.jpg", 8, 8, 10);
  ShareRequest req;
  req.imagePath = pic;
  req.text = "Old harbour";
  ShareResult a = shareImage(req);
  ASSERT_TRUE(a.ok) << a.error;
  // The picture is overwritten under the same name with another red, so the second share must copy
  // the new bytes into a folder of its own to pass the comparison below.
  writeJpeg(dir, "socialShare.jpg", 8, 8, 240);
  req.text = "Lighthouse";
  ShareResult b = shareImage(req);
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_NE(a.folder, b.folder);
  EXPECT_EQ(fs::path(a.folder).parent_path(), dir.path() / "_outbox");
  EXPECT_EQ(tvtest::ScratchDir::read(b.folder + "/socialShare.jpg"), tvtest::ScratchDir::read(pic));
  std::string info = tvtest::ScratchDir::read(b.folder + "/share.txt");
  EXPECT_NE(info.find("text: Lighthouse\n"), std::string::npos);
  EXPECT_NE(info.find("mime: image/jpg\n"), std::string::npos);

  req.imagePath = dir.file("missing.jpg");
  ShareResult c = shareImage(req);
  EXPECT_FALSE(c.ok);
  EXPECT_NE(c.error, "");
}

TEST_F(NativeTest, ImageScalerRewritesInPlace) {
  tvtest::ScratchDir dir("scale");
  std::string pic = writeJpeg(dir, "a.jpg", 40, 20, 100);
  ASSERT_TRUE(scaleImageFile(pic, 1.0f, plat::codec::kLargestPicture));
  // Half of 40 by 20 gives the 20 by 10 checked below; the factor 1.0 before it must have left the
  // size alone.
  ASSERT_TRUE(scaleImageFile(pic, 0.5f, plat::codec::kLargestPicture));
  std::string bytes = tvtest::ScratchDir::read(pic);
  plat::codec::Image img;
  ASSERT_TRUE(plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img, plat::codec::kLargestPicture));
  EXPECT_EQ(img.width, 20);
  EXPECT_EQ(img.height, 10);
  std::string junk = dir.write("junk.jpg", "not a picture");
  // A file that cannot be decoded fails without being touched, and no partial output stays beside
  // it.
  EXPECT_FALSE(scaleImageFile(junk, 1.0f, plat::codec::kLargestPicture));
  EXPECT_EQ(tvtest::ScratchDir::read(junk), "not a picture");
  EXPECT_FALSE(fs::exists(junk + ".part"));
}

struct AdLog {
  int loaded = 0, failed = 0;
};

TEST_F(NativeTest, AdvertsAnswerAfterTheirLatencyOnTheMainThread) {
  nativeSettings().advertLatency = 0.5;
  AdLog log;
  // Sets the clock to 10.0 before the request. With a latency of 0.5 the answer is due at 10.5, so
  // the frame at 10.4 brings nothing and the one at exactly 10.5 does.
  nativeFrame(1, 10.0);
  auto banner = BannerView::create("unit-banner", AdPosition::Top);
  banner->onAdLoaded = [&] { ++log.loaded; };
  banner->onAdFailedToLoad = [&](const std::string&) { ++log.failed; };
  banner->load();
  EXPECT_EQ(log.loaded, 0);  // never inside load()
  nativeFrame(2, 10.4);
  EXPECT_EQ(log.loaded, 0);
  EXPECT_EQ(banner->heightInPixels(), 0.0f);
  nativeFrame(3, 10.5);
  EXPECT_EQ(log.loaded, 1);
  EXPECT_TRUE(banner->isLoaded());
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->heightInPixels(), 100.0f);
  banner->hide();
  EXPECT_FALSE(banner->isVisible());
  EXPECT_EQ(AdNetwork::bannerRequests(), 1);

  // An advert destroyed before its answer gets no event.
  auto gone = BannerView::create("unit-banner", AdPosition::Top);
  gone->onAdLoaded = [&] { ++log.loaded; };
  gone->load();
  gone->destroy();
  auto dropped = InterstitialAd::create("unit-inter");
  dropped->onAdLoaded = [&] { ++log.loaded; };
  dropped->load();
  // Letting go of the advert cancels its answer just as destroy() does for the banner. At 12.0
  // both answers would be overdue, yet the count stays at 1.
  dropped.reset();
  nativeFrame(4, 12.0);
  EXPECT_EQ(log.loaded, 1);
}

TEST_F(NativeTest, AdvertFailuresAndFillFollowTheSettings) {
  // Even with no latency the answer comes in the next nativeFrame, so each load needs a frame
  // after it.
  nativeSettings().advertLatency = 0;
  nativeSettings().advertFailFirst = 2;
  AdLog log;
  auto inter = InterstitialAd::create("unit-inter");
  inter->onAdLoaded = [&] { ++log.loaded; };
  inter->onAdFailedToLoad = [&](const std::string&) { ++log.failed; };
  // Three requests with the first two set to fail: failed, failed, loaded.
  for (int i = 0; i < 3; ++i) {
    inter->load();
    nativeFrame(i + 1, i + 1.0);
  }
  EXPECT_EQ(log.failed, 2);
  EXPECT_EQ(log.loaded, 1);
  EXPECT_TRUE(inter->show());
  EXPECT_FALSE(inter->show());  // shown once
  EXPECT_EQ(AdNetwork::interstitialsShown(), 1);

  // No fill: every request fails.
  AdNetwork::reset();
  // Cleared so that the fill rate alone decides the results from here on.
  nativeSettings().advertFailFirst = 0;
  nativeSettings().advertFill = 0;
  log = {};
  for (int i = 0; i < 5; ++i) {
    inter->load();
    nativeFrame(10 + i, 10.0 + i);
  }
  EXPECT_EQ(log.failed, 5);
  EXPECT_FALSE(inter->isLoaded());

  // Half fill repeats with the same seed.
  double clock = 20.0;
  auto run = [&] {
    // The reset starts the fill sequence over, which is why each run gives the same pattern. The
    // clock stays outside and keeps rising, 20 to 32 to 44 to 56, so time never goes backwards for
    // the advert network.
    AdNetwork::reset();
    nativeSettings().advertFill = 0.5;
    std::string pattern;
    // These callbacks refer to this run's local pattern, so no request may still be waiting when
    // run() returns; the frame after each load sees to that.
    inter->onAdLoaded = [&] { pattern += 'L'; };
    inter->onAdFailedToLoad = [&](const std::string&) { pattern += 'F'; };
    for (int i = 0; i < 12; ++i) {
      inter->load();
      clock += 1.0;
      nativeFrame(static_cast<long>(clock), clock);
    }
    return pattern;
  };
  std::string first = run();
  std::string second = run();
  EXPECT_EQ(first, second);
  std::string third = run();
  EXPECT_EQ(second, third);
  // Both results must occur, since a run of only one kind would compare equal without showing that
  // the sequence repeats.
  EXPECT_NE(first.find('L'), std::string::npos);
  EXPECT_NE(first.find('F'), std::string::npos);

  bool initialised = false;
  AdNetwork::initialize([&] { initialised = true; });
  // The callback is not made inside initialize(); it waits for the next frame, like the advert
  // events.
  EXPECT_FALSE(initialised);
  nativeFrame(100, clock + 1);
  EXPECT_TRUE(initialised);
}

}  // namespace
