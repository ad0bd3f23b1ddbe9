/*
 * Queues advert requests and answers them later from the frame loop. load() passes a weak pointer
 * to AdNetwork::request(), which decides the outcome at once and stores it with a due time;
 * onFrame() moves the clock on, takes out the due entries and sets the advert's flags before
 * calling its handler. The queue, clock, counters and random generator are one shared state
 * without a lock, so the calls belong on one thread.
 */
#include "platform/native/adverts.h"

#include <algorithm>
#include <random>
#include <vector>

#include "platform/native/settings.h"

namespace plat::native {

namespace {

// One waiting answer: either an initialize() callback in init, or a fill result for one of the two
// adverts. The weak pointers let an advert die while its request waits; its entry then comes due
// without effect.
struct Pending {
  double due = 0;
  bool fill = false;
  std::weak_ptr<BannerView> banner;
  std::weak_ptr<InterstitialAd> interstitial;
  std::function<void()> init;
};

struct NetworkState {
  std::vector<Pending> pending;
  std::vector<std::weak_ptr<BannerView>> banners;  // every banner made, while it lives
  // Time of the latest onFrame(); due times are counted from it, not from a clock read at the
  // request.
  double now = 0;
  int requests = 0;
  int bannerRequests = 0;
  int interstitialRequests = 0;
  int shown = 0;
  std::mt19937 rng{1};
  uint32_t seededWith = 0;
  bool seeded = false;

  // Decides one request's outcome. A changed seed restarts the random sequence, but the request
  // count runs on until reset().
  bool nextFill() {
    const NativeSettings& s = nativeSettings();
    if (!seeded || seededWith != s.advertSeed) {
      rng.seed(s.advertSeed);
      seededWith = s.advertSeed;
      seeded = true;
    }
    int n = requests++;
    // Drawn even for a request that is bound to fail, so the n-th request gets the n-th number.
    // With advertFailFirst at 2, requests 0 and 1 fail and request 2 is judged by the third draw.
    double draw = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    if (n < s.advertFailFirst) return false;
    return draw < s.advertFill;
  }
};

NetworkState& net() {
  static NetworkState s;
  return s;
}

}  // namespace

std::shared_ptr<BannerView> BannerView::create(const std::string& unitId, AdPosition position) {
  auto b = std::make_shared<BannerView>(unitId, position);
  std::vector<std::weak_ptr<BannerView>>& all = net().banners;
  // Dead entries are dropped at each creation, so the list does not grow with every banner ever
  // made.
  std::erase_if(all, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  all.push_back(b);
  return b;
}

BannerView::BannerView(const std::string& unitId, AdPosition position) : unit_(unitId), position_(position) {}
BannerView::~BannerView() = default;

void BannerView::load() {
  if (destroyed_) return;
  net().bannerRequests++;
  AdNetwork::request(weak_from_this(), {});
}

void BannerView::show() { visible_ = true; }
void BannerView::hide() { visible_ = false; }
void BannerView::destroy() {
  destroyed_ = true;
  loaded_ = false;
  visible_ = false;
}

// Hiding does not change the height: a loaded banner that is hidden still reports it.
float BannerView::heightInPixels() const {
  return loaded_ && !destroyed_ ? static_cast<float>(nativeSettings().advertBannerHeight) : 0.0f;
}

std::shared_ptr<InterstitialAd> InterstitialAd::create(const std::string& unitId) {
  return std::make_shared<InterstitialAd>(unitId);
}

InterstitialAd::InterstitialAd(const std::string& unitId) : unit_(unitId) {}
InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::load() {
  if (destroyed_) return;
  net().interstitialRequests++;
  AdNetwork::request({}, weak_from_this());
}

// Clearing loaded_ makes a second call return false until another load() has been answered with a
// fill.
bool InterstitialAd::show() {
  if (!isLoaded()) return false;
  ++shown_;
  net().shown++;
  loaded_ = false;  // an interstitial is shown once
  return true;
}

void InterstitialAd::destroy() {
  destroyed_ = true;
  loaded_ = false;
}

void AdNetwork::initialize(std::function<void()> onComplete) {
  Pending p;
  // Due at the current time, so the next onFrame() runs it, never this call itself.
  p.due = net().now;
  p.init = std::move(onComplete);
  net().pending.push_back(std::move(p));
}

int AdNetwork::bannerRequests() { return net().bannerRequests; }
std::vector<std::shared_ptr<BannerView>> AdNetwork::visibleBanners() {
  std::vector<std::shared_ptr<BannerView>> out;
  for (const auto& w : net().banners)
    if (auto b = w.lock())
      if (b->isVisible()) out.push_back(b);
  return out;
}

int AdNetwork::interstitialRequests() { return net().interstitialRequests; }
int AdNetwork::interstitialsShown() { return net().shown; }

// Living banners stay registered and keep their flags; only queue, clock and counts are cleared.
// Unsetting seeded makes the next request reseed even when the seed is the same.
void AdNetwork::reset() {
  NetworkState& s = net();
  s.pending.clear();
  // The clock starts again with the frame loop's (a test's reset restarts both).
  s.now = 0;
  s.requests = s.bannerRequests = s.interstitialRequests = s.shown = 0;
  s.seeded = false;
}

void AdNetwork::request(std::weak_ptr<BannerView> banner, std::weak_ptr<InterstitialAd> inter) {
  NetworkState& s = net();
  Pending p;
  // A negative latency counts as 0, which still means the next onFrame().
  p.due = s.now + std::max(0.0, nativeSettings().advertLatency);
  // Settled now rather than when the answer is due, so outcomes follow the order of requests and
  // later changes of the settings do not touch them.
  p.fill = s.nextFill();
  p.banner = std::move(banner);
  p.interstitial = std::move(inter);
  s.pending.push_back(std::move(p));
}

void AdNetwork::onFrame(double realTime) {
  NetworkState& s = net();
  s.now = realTime;
  // Take the due answers first: handlers may request again.
  std::vector<Pending> due;
  // Entries keep their order when taken out, so answers due in the same frame arrive in the order
  // of their requests.
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    if (it->due <= realTime) {
      due.push_back(std::move(*it));
      it = s.pending.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    if (p.init) {
      p.init();
      continue;
    }
    // The locked pointer keeps the advert alive while its handler runs, even if the handler lets
    // go of the last other owner.
    if (auto b = p.banner.lock()) {
      // Checked at delivery, so an advert destroyed by an earlier handler of this same batch gets
      // no event either.
      if (b->destroyed_) continue;
      b->loaded_ = p.fill;
      if (p.fill) {
        // Set before the handler is called, so a hide() inside onAdLoaded has the last word.
        b->visible_ = true;
        if (b->onAdLoaded) b->onAdLoaded();
      } else if (b->onAdFailedToLoad) {
        b->onAdFailedToLoad("no fill");
      }
    } else if (auto i = p.interstitial.lock()) {
      if (i->destroyed_) continue;
      i->loaded_ = p.fill;
      if (p.fill) {
        if (i->onAdLoaded) i->onAdLoaded();
      } else if (i->onAdFailedToLoad) {
        i->onAdFailedToLoad("no fill");
      }
    }
  }
}

}  // namespace plat::native
