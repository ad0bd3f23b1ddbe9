/*
 * Holds one shared settings object and fills it from key and value texts. applyNativeSetting()
 * matches the key, and the parsers write their target only when the whole value is accepted, so a
 * refused value leaves the old one in force.
 */
#include "platform/native/settings.h"

#include <algorithm>
#include <charconv>

#include "platform/codec/numtext.h"

namespace plat::native {

NativeSettings& nativeSettings() {
  static NativeSettings s;
  return s;
}

namespace {

// Case matters: "True" is refused.
bool parseBool(std::string_view v, bool& out) {
  if (v == "true" || v == "1" || v == "yes") {
    out = true;
    return true;
  }
  if (v == "false" || v == "0" || v == "no") {
    out = false;
    return true;
  }
  return false;
}

// The whole text must be the number: for "12px" from_chars stops at the p, short of the end, and
// the value is refused. Out-of-range numbers are refused too.
template <class T>
bool parseInt(std::string_view v, T& out) {
  T x{};
  auto r = std::from_chars(v.data(), v.data() + v.size(), x);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return false;
  out = x;
  return true;
}

void setInstalled(std::vector<std::string>& apps, const std::string& id, bool on) {
  auto it = std::find(apps.begin(), apps.end(), id);
  if (on && it == apps.end()) apps.push_back(id);
  if (!on && it != apps.end()) apps.erase(it);
}

}  // namespace

bool applyNativeSetting(std::string_view key, std::string_view value) {
  NativeSettings& s = nativeSettings();
  if (key == "native.launchExternal") return parseBool(value, s.launchExternal);
  if (key == "native.dataDir") {
    s.dataDir = std::string(value);
    return true;
  }
  if (key == "advert.fill" || key == "advert.latency") {
    auto d = codec::parseDouble(value);
    // The negated test also refuses NaN.
    if (!d || !(*d >= 0)) return false;
    (key == "advert.fill" ? s.advertFill : s.advertLatency) = *d;
    return true;
  }
  if (key == "advert.failFirst") return parseInt(value, s.advertFailFirst);
  if (key == "advert.bannerHeight") return parseInt(value, s.advertBannerHeight);
  if (key == "advert.seed") return parseInt(value, s.advertSeed);
  if (key == "device.language") {
    s.deviceLanguage = std::string(value);
    return true;
  }
  if (key == "apps.translatorInstalled") {
    bool on = false;
    if (!parseBool(value, on)) return false;
    setInstalled(s.installedApps, kTranslatorPackage, on);
    return true;
  }
  if (key == "apps.installed") {
    // The list replaces earlier entries, including one added by apps.translatorInstalled, so the
    // order of these two keys matters.
    s.installedApps.clear();
    size_t start = 0;
    // For "a, b" start goes 0, 2, 5: the last piece sets comma to the size 4, so the next start
    // passes the end and the loop stops. Empty pieces are skipped.
    while (start <= value.size()) {
      size_t comma = value.find(',', start);
      if (comma == std::string_view::npos) comma = value.size();
      std::string_view id = value.substr(start, comma - start);
      while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
      while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
      if (!id.empty()) s.installedApps.emplace_back(id);
      start = comma + 1;
    }
    return true;
  }
  if (key == "bridge.pluginAvailable") return parseBool(value, s.pluginAvailable);
  if (key == "store.pageBase") {
    s.storePageBase = std::string(value);
    return true;
  }
  return false;
}

}  // namespace plat::native
