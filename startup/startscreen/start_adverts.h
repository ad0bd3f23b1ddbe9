// The start screen's adverts: a banner at the top of the screen while the guide data
// downloads, and an interstitial shown in the first frame after the start button.
// Both are requested, retried a bounded number of times and then switched off for
// the rest of the start screen's life. The start screen `gui1` derives from
// gui1Adverts (instance fields: every entry into the start scene starts again);
// its operations are members of gui1 (start_adverts.cpp).
#pragma once

#include <memory>

#include "platform/native/adverts.h"

struct gui1Adverts {
  // A start screen asks for at most this many banners and interstitials.
  static constexpr int kMaxAdvertRequests = 3;
  // Seconds after a failed load before the next try (banner, interstitial).
  static constexpr float kBannerRetrySeconds = 5.0f;
  static constexpr float kInterstitialRetrySeconds = 3.0f;

  // ---- banner ---------------------------------------------------------------------
  std::shared_ptr<plat::native::BannerView> bannerView;  // the current banner, or none
  bool useBanner = true;                  // banners are still allowed
  float bannerRetryTime = 0;              // real time of the last request or renewal
  int bannerRetries = 0;                  // renewals started
  bool bannerLoaded = false;
  bool bannerfailed = false;              // the last load failed
  bool receivedAnyBannerResponse = false;
  float bannerOffset = 0;                 // height of the loaded banner, 0 when none

  // ---- interstitial -----------------------------------------------------------------
  std::shared_ptr<plat::native::InterstitialAd> interstitial;
  bool useInterstitial = true;
  float interstitialRetryTime = 0;        // real time of the last request
  int interstitialRetries = 0;            // requests made
  bool interstitialLoaded = false;
  bool interstitialFailed = false;        // the last load failed
  bool receivedAnyResponse = false;       // the network has answered at least once
};
