// Settings of the phone's native services in their desktop form. Plain values; the
// program's settings file fills them through applyNativeSetting() (keys below), tests
// set the fields directly.
//
//   key                        field                 default
//   native.launchExternal      launchExternal        false  (true: really open URLs and
//                                                            show shares; false: record)
//   native.dataDir             dataDir               ""     (the app's data folder)
//   advert.fill                advertFill            1.0    (share of requests that load)
//   advert.latency             advertLatency         0.5    (seconds until the answer)
//   advert.failFirst           advertFailFirst       0      (the first N requests fail)
//   advert.bannerHeight        advertBannerHeight    100    (pixels)
//   advert.seed                advertSeed            1      (the fill's random sequence)
//   device.language            deviceLanguage        "en"   (the phone's language code)
//   apps.translatorInstalled   adds/removes kTranslatorPackage in installedApps
//   apps.installed             installedApps         ""     (comma-separated package ids)
//   bridge.pluginAvailable     pluginAvailable       true   (the app's plug-in answers)
//   store.pageBase             storePageBase         the store's web page for an app id
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::native {

// The package id of the outside translator app the guide hands texts to.
inline constexpr const char* kTranslatorPackage = "com.google.android.apps.translate";

struct NativeSettings {
  bool launchExternal = false;
  std::string dataDir;

  double advertFill = 1.0;
  double advertLatency = 0.5;
  int advertFailFirst = 0;
  int advertBannerHeight = 100;
  uint32_t advertSeed = 1;

  std::string deviceLanguage = "en";
  std::vector<std::string> installedApps;
  bool pluginAvailable = true;
  std::string storePageBase = "https://play.google.com/store/apps/details?id=";
};

// The settings in force (main thread).
NativeSettings& nativeSettings();

// Sets one value from its key and text. False (and nothing changed) for an unknown key
// or a value that does not parse.
bool applyNativeSetting(std::string_view key, std::string_view value);

}  // namespace plat::native
