// The start screen's banner and interstitial on the platform's advert network.
#include <string>

#include "platform/device/application.h"
#include "platform/engine/time.h"
#include "startup/startscreen/gui1.h"

namespace {

float now() { return plat::Time::realtimeSinceStartup(); }

}  // namespace

// ---- banner ---------------------------------------------------------------------

void gui1::requestBanner() {
  // A start screen that gave up on banners asks for none in a later run either.
  if (useBanner) RequestBanner();
}

// Replaces any current banner with a new request. The offset returns to 0 with the old view, since
// the new one has no height until it loads.
void gui1::RequestBanner() {
  if (bannerView) {
    bannerView->destroy();
    bannerView.reset();
    bannerOffset = 0;
  }
  bannerRetryTime = now();
  bannerLoaded = false;
  bannerView = plat::native::BannerView::create(bannerUnit,
                                                plat::native::AdPosition::Top);
  // Both callbacks are set before load(), so an answer cannot come before there is a handler for
  // it.
  bannerView->onAdLoaded = [this] { HandleAdLoaded(); };
  bannerView->onAdFailedToLoad = [this](const std::string& message) { HandleAdFailedToLoad(message); };
  bannerView->load();
}

void gui1::HandleAdLoaded() {
  receivedAnyBannerResponse = true;
  // clearBanner may already have dropped the view; then only the fact that an answer came is
  // recorded.
  if (!bannerView) return;
  bannerOffset = bannerView->heightInPixels();
  bannerLoaded = true;
  bannerfailed = false;
}

void gui1::HandleAdFailedToLoad(const std::string&) {
  bannerfailed = true;
  receivedAnyBannerResponse = true;
}

// Does nothing once useBanner is false, so whoever switches banners off must clear the current one
// first, as renewBanner does.
void gui1::clearBanner() {
  if (!useBanner || !bannerView) return;
  bannerView->destroy();
  bannerLoaded = false;
  bannerView.reset();
  bannerOffset = 0;
}

void gui1::bannerRetry() {
  if (bannerLoaded || !bannerfailed || !receivedAnyBannerResponse) return;
  if (now() - bannerRetryTime <= kBannerRetrySeconds) return;
  // Moved forward before the task starts: GUI events keep calling this while the failure flag is
  // set, and without it each call would start another renewal.
  bannerRetryTime = now();
  bannerTask_ = startTask(renewBanner());
}

plat::Task gui1::renewBanner() {
  ++bannerRetries;
  bannerOffset = 0;
  clearBanner();
  // With a limit of 3, renewals 1 and 2 ask for a new banner; renewal 3 only removes the old one
  // and ends banners for this start screen.
  if (bannerRetries >= kMaxAdvertRequests) useBanner = false;
  co_await plat::waitSeconds(1.0);
  // Both flags are tested after the wait, because they may have changed during that second.
  if (useBanner && !bannerLoaded) RequestBanner();
}

// ---- interstitial ------------------------------------------------------------------

void gui1::RequestInterstitial() {
  interstitial = plat::native::InterstitialAd::create(interstitialUnit);
  interstitialRetryTime = now();
  interstitial->onAdLoaded = [this] { HandleOnAdLoaded(); };
  interstitial->onAdFailedToLoad = [this](const std::string& message) { HandleOnAdFailedToLoad(message); };
  interstitial->load();
}

void gui1::HandleOnAdLoaded() {
  interstitialLoaded = true;
  interstitialFailed = false;
  receivedAnyResponse = true;
}

void gui1::HandleOnAdFailedToLoad(const std::string&) {
  interstitialFailed = true;
  receivedAnyResponse = true;
}

void gui1::clearInterstitial() {
  if (!useInterstitial || !interstitial || !interstitial->isLoaded()) return;
  interstitial->destroy();
  interstitialLoaded = false;
}

plat::Task gui1::requestI() {
  if (interstitialLoaded) co_await plat::nextFrame();
  clearInterstitial();
  co_await plat::waitSeconds(0.3);
  // The count is tested before it is raised: runs with 0, 1 and 2 make a request, and the run that
  // finds 3 switches interstitials off.
  if (interstitialRetries >= kMaxAdvertRequests) {
    useInterstitial = false;
    co_await plat::nextFrame();
  }
  ++interstitialRetries;
  if (useInterstitial) RequestInterstitial();
}

void gui1::interstitialRetry() {
  if (interstitialLoaded || !interstitialFailed) return;
  if (now() - interstitialRetryTime <= kInterstitialRetrySeconds) return;
  interstitialRetryTime = now();
  interstitialTask_ = startTask(requestI());
}

// Without a loaded interstitial nothing shows, and the countdown goes on all the same.
void gui1::showInterstitialOnStart() {
  if (interstitial && interstitialLoaded && !interstitialFailed) interstitial->show();
}
