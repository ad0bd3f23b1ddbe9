/*
 * Answers the app's platform calls from the native settings. Plug-in calls first check that the
 * plug-in is available; hand-offs to the translator are only recorded, in a list guarded by a
 * mutex. Store links are reduced to an app id, which must pass a character check before it is
 * appended to the store page's base, and the result goes through the same URL opener as other
 * links.
 */
#include "platform/native/bridge.h"

#include <algorithm>
#include <mutex>

#include "platform/native/settings.h"
#include "platform/net/urls.h"

namespace plat::native::bridge {

namespace {
// Guards gHandOffs; hold it for every access to the list.
std::mutex gMutex;
std::vector<TranslatorHandOff> gHandOffs;

// Keeps the characters an app id consists of (letters, digits, "." and "_"), so the
// id cannot change the store page's address.
bool isAppId(const std::string& id) {
  if (id.empty()) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    // Plain ASCII ranges, independent of the locale: a slash, "%", "&" or any accented letter
    // makes the whole id fail.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
}
}  // namespace

bool pluginAvailable() { return nativeSettings().pluginAvailable; }

std::string deviceLanguage() { return pluginAvailable() ? nativeSettings().deviceLanguage : std::string(); }

bool isAppInstalled(const std::string& packageId) {
  const auto& apps = nativeSettings().installedApps;
  return std::find(apps.begin(), apps.end(), packageId) != apps.end();
}

bool handToTranslator(const std::string& text, const std::string& appLanguage,
                      const std::string& deviceLanguageCode) {
  // Checked before the lock is taken, so a failed hand-off leaves no record.
  if (!pluginAvailable() || !isAppInstalled(kTranslatorPackage)) return false;
  std::lock_guard<std::mutex> lock(gMutex);
  gHandOffs.push_back({text, appLanguage, deviceLanguageCode});
  return true;
}

// Returns a copy made under the lock, so the caller can walk it while further hand-offs are added.
std::vector<TranslatorHandOff> translatorHandOffs() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gHandOffs;
}

void clearTranslatorHandOffs() {
  std::lock_guard<std::mutex> lock(gMutex);
  gHandOffs.clear();
}

OpenResult openStorePage(const std::string& appId) {
  if (!isAppId(appId)) return OpenResult::Refused;
  return openUrl(nativeSettings().storePageBase + appId, "store");
}

OpenResult viewIntent(const std::string& uri) {
  if (net::urlScheme(uri) == "market") {
    const std::string key = "id=";
    size_t q = uri.find('?');
    if (q == std::string::npos) return OpenResult::Refused;
    std::string query = uri.substr(q + 1);
    size_t pos = 0;
    // Walks the "&"-separated parts up to the first one that starts with "id=". For the query
    // "a=1&id=my.app", the first part "a=1" does not match, pos becomes 4, and the second part
    // yields "my.app".
    while (pos < query.size()) {
      size_t amp = query.find('&', pos);
      if (amp == std::string::npos) amp = query.size();
      std::string part = query.substr(pos, amp - pos);
      // The first id decides, even an empty one, which openStorePage() refuses. The value is not
      // percent-decoded.
      if (part.compare(0, key.size(), key) == 0) return openStorePage(part.substr(key.size()));
      pos = amp + 1;
    }
    return OpenResult::Refused;
  }
  return openUrl(uri, "intent");
}

}  // namespace plat::native::bridge
