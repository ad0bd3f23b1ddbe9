// Small services of the main screen: the offline view upload, the comment author,
// the page backgrounds, the app's plug-in, the connectivity probe, picture sharing
// and the translator app.
#include <filesystem>

#include "mainscreen/ma.h"
#include "platform/codec/image.h"
#include "platform/device/file_write.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/engine/time.h"
#include "platform/native/bridge.h"
#include "platform/native/share.h"
#include "startup/data/mh_startup.h"
#include "startup/download/data_server.h"
#include "startup/language_state.h"
#include "state/data_files.h"
#include "state/data_folder.h"
#include "state/lang.h"
#include "state/startup_state.h"

namespace {

// Seconds between two looks for the picture file of a share, and the give-up time.
constexpr double kShareStep = 0.05;
constexpr double kShareGiveUp = 10.0;

}  // namespace

void ma::sendOfflineStats() {
  const bool online = introStartState::hasInternet || internet;
  if (!online || ::plat::internetReachability() != ::plat::Reachability::ViaLocalAreaNetwork) return;
  if (introOfflineViews::offViews.empty() || !offlineViewsUploadHook) return;
  startTask(offlineViewsUploadHook(introOfflineViews::offViews, datafolder::pathUnder("offV")));
}

void ma::checkAuthor() {
  if (hasauth) return;
  if (::plat::Prefs::hasKey("author")) {
    author = ::plat::Prefs::getString("author");
    hasauth = true;
  } else {
    author = lang::USER;
  }
}

void ma::deg() { mh::loadBim(bim, "MAIN_back.png"); }

void ma::def() { mh::loadBim(bim, "DEFAULT_back.png"); }

bool ma::connectPlugin() {
  // "instance" and "setContext" with the current activity, then "getDevideLang".
  if (!::plat::native::bridge::pluginAvailable()) return false;
  lout = ::plat::native::bridge::deviceLanguage();
  return true;
}

// ---- The connectivity probe ---------------------------------------------------------

void ma::checkInternet() {
  www.abort();
  www = ::plat::net::HttpRequest::get(mh::serverUrl(introDataFiles::fileToCheck));
  startTask(CheckConnection());
}

::plat::Task ma::CheckConnection() {
  // The outcome of the controller's current request (a newer probe replaces ours).
  co_await ::plat::waitUntil([this] { return www.isDone(); });
  internet = !www.hasError();
  ifired = false;
}

// ---- Sharing ---------------------------------------------------------------------------

bool ma::SocialShare(const ::plat::Texture2D* screenshot, const std::string& text, const std::string& subject,
                     const std::string& url, const std::string& title) {
  const std::string path = datafolder::pathUnder("socialShare.jpg");
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (!screenshot) return false;
  std::vector<uint8_t> jpeg;
  if (!::plat::codec::encodeJpeg(::plat::codec::imageOf(*screenshot), 75, jpeg)) return false;
  if (!::plat::replaceFile(path, jpeg.data(), jpeg.size())) return false;
  startTask(DelayedShare_Image(text, subject, url, title, path));
  return true;
}

::plat::Task ma::DelayedShare_Image(std::string text, std::string subject, std::string url, std::string title,
                                    std::string screenShotPath) {
  const double giveUp = ::plat::Time::realtime() + kShareGiveUp;
  while (!std::filesystem::exists(screenShotPath)) {
    // The picture never arrived: no share sheet (the caller's progress dialog hides
    // itself).
    if (::plat::Time::realtime() >= giveUp) co_return;
    co_await ::plat::waitSeconds(kShareStep);
  }
  ::plat::native::ShareRequest r;
  r.imagePath = screenShotPath;
  r.text = text;
  r.subject = subject;
  r.url = url;
  r.mimeType = "image/jpg";
  r.chooserTitle = title;
  (void)::plat::native::shareImage(r);
}

// ---- The translator app ----------------------------------------------------------------

void ma::checkHasTrans() {
  if (!hasTrans) hasTrans = IsAppInstalled(kTranslatorApp);
}

bool ma::IsAppInstalled(const std::string& bundleID) { return ::plat::native::bridge::isAppInstalled(bundleID); }

void ma::translate(const std::string& tst) {
  checkHasTrans();
  if (hasTrans) {
    const int l = gui1Shared::currentLaguage;
    const std::string app = l >= 0 && l < 4 ? introDataFiles::_Language[static_cast<size_t>(l)] : "en";
    (void)::plat::native::bridge::handToTranslator(tst, app, lout);
  } else {
    (void)::plat::native::bridge::viewIntent(std::string("market://details?id=") + kTranslatorApp);
  }
}
