// A simulated advert network with banners and interstitials.
//
// Requests are answered after advertLatency seconds of real time with a load or a
// failure event: the first advertFailFirst requests fail, the others load with the
// probability advertFill (a fixed random sequence from advertSeed, so runs repeat).
// Events are raised on the main thread, from nativeFrame(), never inside load(); an
// advert destroyed before its answer gets no event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat::native {

enum class AdPosition { Top, Bottom };

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // A full-width banner of the network's adaptive height at the given position.
  // Adverts live in shared pointers: only those made here get their events.
  static std::shared_ptr<BannerView> create(const std::string& unitId, AdPosition position);
  ~BannerView();

  // A default request (no targeting).
  void load();
  // A loaded banner is visible until hidden.
  void show();
  void hide();
  void destroy();

  bool isLoaded() const { return loaded_; }
  bool isVisible() const { return loaded_ && visible_ && !destroyed_; }
  bool isDestroyed() const { return destroyed_; }
  // The banner's height in pixels (0 until it has loaded).
  float heightInPixels() const;
  const std::string& unitId() const { return unit_; }
  AdPosition position() const { return position_; }

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;

  BannerView(const std::string& unitId, AdPosition position);

 private:
  friend class AdNetwork;
  std::string unit_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> create(const std::string& unitId);
  ~InterstitialAd();

  void load();
  bool isLoaded() const { return loaded_ && !destroyed_; }
  // Shows a loaded interstitial once (recorded); false when none is loaded.
  bool show();
  void destroy();
  bool isDestroyed() const { return destroyed_; }
  int timesShown() const { return shown_; }
  const std::string& unitId() const { return unit_; }

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;

  explicit InterstitialAd(const std::string& unitId);

 private:
  friend class AdNetwork;
  std::string unit_;
  bool loaded_ = false;
  bool destroyed_ = false;
  int shown_ = 0;
};

class AdNetwork {
 public:
  // The completion callback runs on the next frame.
  static void initialize(std::function<void()> onComplete);
  // Counts since the last reset (for tests and headless records).
  static int bannerRequests();
  // The banners that show now (loaded, visible, not destroyed), for the overlay
  // that draws them.
  static std::vector<std::shared_ptr<BannerView>> visibleBanners();
  static int interstitialRequests();
  static int interstitialsShown();
  // Forgets pending answers and counts and restarts the fill sequence.
  static void reset();
  // Raises the events whose time has come (called from nativeFrame()).
  static void onFrame(double realTime);

 private:
  friend class BannerView;
  friend class InterstitialAd;
  static void request(std::weak_ptr<BannerView> banner, std::weak_ptr<InterstitialAd> inter);
};

}  // namespace plat::native
