// The main screen's banner (shown on point pages) and interstitial (after every
// fifth opened point page) on the platform's advert network.
#include "mainscreen/ma.h"
#include "platform/device/application.h"
#include "platform/engine/time.h"

namespace {

using ::plat::native::BannerView;
using ::plat::native::InterstitialAd;

constexpr float kBannerRenewAfter = 12;         // s after the last request of a failed banner
constexpr double kBannerRenewWait = 6;          // s inside the renewal
constexpr int kBannerRenewals = 3;              // the third renewal ends banners for the scene
constexpr float kInterstitialSpacing = 15;      // s between requests made by showBanner
constexpr double kInterstitialReplace = 12;     // s after a show before the old one goes
constexpr double kInterstitialRequestWait = 1;  // s after that before the next request

float now() { return ::plat::Time::realtimeSinceStartup(); }

// The controller as the advert events see it: a weak reference (an advert the
// controller holds must not keep it alive), none once the controller is destroyed.
std::weak_ptr<ma> eventTarget(ma* a) { return ::plat::handleOf(a).shared(); }

ma* live(const std::weak_ptr<ma>& w) {
  std::shared_ptr<ma> m = w.lock();
  return m && !m->isDestroyed() ? m.get() : nullptr;
}

}  // namespace

// An event that arrives after the scene ended finds no controller and is dropped.

void ma::RequestBanner() {
  if (bannerView) {
    bannerView->destroy();
    bannerView.reset();
    bannerOffset = 0;
  }
  bannerRetryTime = now();
  bannerLoaded = false;
  bannerView = BannerView::create(maAdvertUnits::mainBanner, ::plat::native::AdPosition::Top);
  const std::weak_ptr<ma> self = eventTarget(this);
  bannerView->onAdLoaded = [self] {
    if (ma* m = live(self)) m->HandleAdLoaded();
  };
  bannerView->onAdFailedToLoad = [self](const std::string& message) {
    if (ma* m = live(self)) m->HandleAdFailedToLoad(message);
  };
  bannerView->load();
}

void ma::HandleAdLoaded() {
  if (!bannerView) return;
  bannerOffset = bannerView->heightInPixels();
  bannerLoaded = true;
  if (ispoi) bannerShow = true;
  else hideBanner();
  receivedBannerResponse = true;
}

void ma::HandleAdFailedToLoad(const std::string&) { receivedBannerResponse = true; }

void ma::showBanner() {
  bannerShow = true;
  if (bannerView) {
    bannerView->show();
    bannerOffset = bannerView->heightInPixels();
  }
  if (internet && !interstitialLoaded && !interstitialStarted && now() - interstitialTimer > kInterstitialSpacing)
    RequestInterstitial();
}

void ma::hideBanner() {
  bannerShow = false;
  bannerOffset = 0;
  if (bannerView) bannerView->hide();
}

void ma::clearBanner() {
  if (!useBanner || (!bannerView && !internet)) return;
  if (bannerView) bannerView->destroy();
  bannerLoaded = false;
  bannerView.reset();
  bannerOffset = 0;
}

void ma::checkBannerRenewal() {
  if (!useBanner || bannerLoaded || !internet || !receivedBannerResponse) return;
  if (now() - bannerRetryTime <= kBannerRenewAfter) return;
  bannerRetryTime = now();
  startTask(renewBanner());
}

::plat::Task ma::renewBanner() {
  ++bannerRetries;
  bannerOffset = 0;
  clearBanner();
  if (bannerRetries >= kBannerRenewals) useBanner = false;
  co_await ::plat::waitSecondsRealtime(kBannerRenewWait);
  if (internet && useBanner && !bannerLoaded) RequestBanner();
}

void ma::RequestInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitialStarted = true;
  interstitialTimer = now();
  interstitial = InterstitialAd::create(maAdvertUnits::mainInterstitial);
  const std::weak_ptr<ma> self = eventTarget(this);
  interstitial->onAdLoaded = [self] {
    if (ma* m = live(self)) m->HandleOnAdLoaded();
  };
  interstitial->onAdFailedToLoad = [self](const std::string& message) {
    if (ma* m = live(self)) m->HandleOnAdFailedToLoad(message);
  };
  interstitial->load();
}

void ma::HandleOnAdLoaded() {
  interstitialLoaded = true;
  interstitialStarted = false;
}

void ma::HandleOnAdFailedToLoad(const std::string&) {
  interstitialLoaded = interstitialStarted = false;
  checkInternet();
}

void ma::showInterstitial() {
  interstitialCounter = 0;
  if (!internet) return;
  if (::plat::Application::isMobilePlatform() && interstitial && interstitial->isLoaded()) interstitial->show();
  startTask(newInterstitial());
}

::plat::Task ma::newInterstitial() {
  co_await ::plat::waitSecondsRealtime(kInterstitialReplace);
  if (interstitial) {
    interstitial->destroy();
    interstitial.reset();
  }
  co_await ::plat::waitSecondsRealtime(kInterstitialRequestWait);
  RequestInterstitial();
}

void ma::countPointPage() {
  interstitialCounter += 1;
  if (interstitialCounter >= interstitialThreshold) showInterstitial();
}
