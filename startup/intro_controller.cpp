// The start-scene controller's own steps: font sizes, the review request and the
// engine callbacks.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <cstdio>

#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/native/dialogs.h"
#include "screens/dialogs.h"
#include "screens/mailbox.h"
#include "platform/device/prefs.h"
#include "screens/screen_mode.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "state/mh_fields.h"
#include "state/mr_fields.h"
#include "startup/language_state.h"
#include "startup/data/mh_startup.h"
#include "tilemap/tile_package.h"
#include "tilemap/wms_cache.h"
#include "state/data_folder.h"

// The density decides first: 1080 x 1920 at 400 dpi is 2.7 x 4.8 inches, a diagonal of about 5.5,
// so the factor is 0.72 and 36.28 is cut to 36. A result of 0 falls through to the table by pixel
// size.
int intro::defaultFontSize(int width, int height, float dpi, bool phone, float* diagonal) {
  int small = std::min(width, height);
  float diag = 0;
  if (phone) {
    float w = static_cast<float>(width) / dpi;
    float h = static_cast<float>(height) / dpi;
    diag = std::sqrt(w * w + h * h);  // no density reported: infinite
  }
  if (diagonal) *diagonal = diag;
  float f = diag > 6.5f ? 1.1f : 0.72f;
  float exact = dpi * 0.39370078f * f * 0.32f;
  // Converting an infinite or NaN float to int is undefined, hence the test before the cast.
  int fs = std::isfinite(exact) && exact > 0 ? static_cast<int>(exact) : 0;
  if (fs != 0) return fs;
  // No density: by the smaller side and the diagonal.
  if (small <= 320) return 0;
  if (small < 640) return diag < 6.5f ? 22 : 26;
  // A phone without a density has an infinite diagonal and skips this row: a smaller side of 1080
  // gives 29 there, but 40 with the diagonal of 0 used off phones.
  if (diag < 6.5f) return small <= 999 ? 33 : (small <= 1359 ? 40 : 45);
  return small <= 1399 ? 29 : 34;
}

// The first counted start only stores 1. The third arms a countdown of 40 frames, run down by
// reviewFrame, unless askn exists; only its presence is tested, not its value.
void intro::countStart() {
  if (plat::Prefs::hasKey("askCounter")) {
    int c = plat::Prefs::getInt("askCounter") + 1;
    askCounter = c;
    plat::Prefs::setInt("askCounter", c);
    if (c >= 4) plat::Prefs::setInt("askn", 1);
    plat::Prefs::save();
    if (c == 3 && !plat::Prefs::hasKey("askn")) {
      askFired = true;
      askCounter2 = 40;
    }
  } else {
    plat::Prefs::setInt("askCounter", 1);
    plat::Prefs::save();
  }
}

namespace {

// Labels of the store-review prompt's buttons.
constexpr const char* kRate = "Rate now";
constexpr const char* kLater = "Remind me later";
constexpr const char* kNever = "No, thanks";

}  // namespace

void intro::reviewFrame() {
  if (askCounter2 > 0) {
    --askCounter2;
    if (askCounter2 == 0 && askFired) {
      askFired = false;
      plat::native::Dialogs::instance().showReviewPrompt(lang::ASK1, lang::ASK2, kRate, kLater, kNever);
    }
  }
  // The answer flags are polled each frame and cleared at once, so one answer is stored only once.
  if (NativeDialogListener::ask_dont) {
    NativeDialogListener::ask_dont = false;
    plat::Prefs::setInt("askn", 1);
    plat::Prefs::save();
  }
  if (NativeDialogListener::ask_later) {
    NativeDialogListener::ask_later = false;
    // Mark and count are both reset, so the prompt returns on the third counted start from here:
    // 0, then 1, 2, 3.
    plat::Prefs::deleteKey("askn");
    plat::Prefs::setInt("askCounter", 0);
    askCounter = 0;
    plat::Prefs::save();
  }
}

void intro::LOG(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

std::string intro::persistentDataPath() { return plat::Application::persistentDataPath(); }

namespace {

introDate today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

void intro::awake() {
  const int width = plat::Screen::width(), height = plat::Screen::height();
  // Only opens the box and sets incQ1: creation carries on behind it, and update quits once the
  // box is answered.
  auto fatalBox = [this](const std::string& title, const std::string& text) {
    incQ1 = true;
    incQ1Label = lang::OK;
    mh::mBox(title, text, lang::OK, "");
  };
  // 1. A screen too small for the app.
  if (std::max(width, height) <= 320) fatalBox("(!)", lang::INCOMPATIBLE);
  // 2-4. The file table, the update flags, the data folders.
  fillFileTable();
  hasUpdate = false;
  responded = false;
  getMapPath();
  // 5. The offline tile package was installed once and has gone (a removed card).
  if (plat::Prefs::hasKey("_" + binN[kMap]) && !std::filesystem::exists(datafolder::pathOfFile(kMap)))
    fatalBox(lang::SD1, lang::SD2);
  // 6-7.
  checkMapExists();
  dt1 = today();
  // 8. Entering the start scene again in the same process.
  if (firstRun) return;
  // 9-11.
  loadOfflineStats();
  if (dataExists) countStart();
  if (!std::filesystem::exists(datafolder::pathUnder("_mdata/menus.xml")) &&
      std::filesystem::exists(datafolder::pathOfFile(kMenuPackage))) {
    extractmData(true, false);
    gui1Shared::currentLaguage = 1;
  }
  // 12. Font sizes.
  smallWidth = std::min(width, height);
  fsize = defaultFontSize(width, height, plat::Screen::dpi(), plat::Application::isMobilePlatform(), &size);
  fsize2 = fsize + 5;
  // Keeps the computed size apart from a saved one. With 36 computed and only fsize saved as 30,
  // fsize is 30, fsize2 stays 41 and _fsize stays 36.
  _fsize = fsize;
  if (plat::Prefs::hasKey("fsize")) fsize = plat::Prefs::getInt("fsize");
  if (plat::Prefs::hasKey("fsize2")) fsize2 = plat::Prefs::getInt("fsize2");
  mg::currentFsize = static_cast<float>(fsize);
  // 13. What lives for the whole process.
  cr1.assign(kFileCount, std::nullopt);
  cr2.assign(kFileCount, std::nullopt);
  cr3.assign(kFileCount, std::nullopt);
  dif.assign(kFileCount, false);
  sif.assign(kFileCount, false);
  // Index 0 has no version line to compare, so it is preset here instead of being left false.
  dif[0] = true;
  sif[0] = true;
  nr.assign(5, {});
  np.assign(5, {});
  gp.assign(5, {});
  // A negative count cast to size_t would ask for a huge vector, so it is raised to 0 first.
  img.assign(static_cast<size_t>(std::max(0, MaxGalleryImages)), {});
  // Smaller and larger side whatever the orientation: 1920 x 1080 and 1080 x 1920 both give 1080
  // and 1920.
  LsizeH = std::min(width, height);
  LsizeW = std::max(width, height);
  bar.clear();
  sd.clear();
  _district.clear();
  _prefecture.clear();
  _province.clear();
  pop.clear();
  op.clear();
  att.clear();
  pos.clear();
  markers.clear();
  mh::bar.clear();
  mrKeptPoints::pointIndexsToKeep = {};
  // seatex must be filled before this component is attached, as introscene::build does; set later,
  // it would miss this hand-over.
  tilepackage::setPlaceholder(seatex);
  glang.assign(7, {});
  // 14-16.
  readLang();
  readAppLanguage();
  plat::Screen::setSleepTimeout(plat::SleepTimeout::NeverSleep);
  pool.assign(150, {});
  pused.assign(150, false);
  // 17-20.
  ActivateGPS();
  readAttCommon();
  if (plat::Prefs::hasKey("wmsLimit")) wmsLimit = plat::Prefs::getInt("wmsLimit");
  if (plat::Prefs::hasKey("wmsUseCache")) wmsUseCache = plat::Prefs::getInt("wmsUseCache") == 1;
  checkWMS();
}

void intro::start() {
  gotCrc = false;
  id = -1;
  getMapPath();
  checkMapExists();
  mh::readCrc();
  // The gyroscope task reads hasGyro, so it is set before ActivateGyroscope. The compass is
  // switched on only in place of a missing gyroscope.
  hasGyro = plat::Gyroscope::supported();
  if (!hasGyro) plat::Compass::setEnabled(true);
  ActivateGyroscope();
  mh::readFilters();
  mh::loadBim(bim, "DEFAULT_back.png");
}

void intro::update() {
  // A compass is recognised by its readings: the first timestamp above 1.0 sets hasCompass, and
  // the test is then skipped.
  if (!hasGyro && !hasCompass && plat::Compass::timestamp() > 1.0) hasCompass = true;
  if (incQ1) {
    // The box quits on the label it was opened with, whatever the texts are now.
    if (NativeDialogListener::answeredWith(incQ1Label) || plat::Input::getKeyDown(plat::KeyCode::Escape))
      plat::Application::quit();
  }
  reviewFrame();
}

// The argument is ignored, so pausing and resuming both reset the two ids.
void intro::onPause(bool) {
  pushId = -1;
  id = -1;
}

void intro::onQuit() {
  tilepackage::close();
  plat::Location::stop();
  writeWmsLog();
}

void intro::ActivateGPS() { startTask(gpsTask()); }

void intro::ActivateGyroscope() { startTask(gyroscopeTask()); }

// Each co_await hands control back to the engine, so the waits do not stall the frames. Once the
// service runs, the task lives on and checks every 2 s; it ends when the status is no longer
// Running, or if the service has not come up after the first wait.
plat::Task intro::gpsTask() {
  using Status = plat::LocationStatus;
  if (!plat::Location::isEnabledByUser()) {
    enabledByUser = false;
    co_return;
  }
  enabledByUser = true;
  plat::Location::start(2.0f, 1.0f);
  // Up to about 20 s for the service to run or fail, in steps of 0.1 s.
  for (int step = 0; step < 200; ++step) {
    Status s = plat::Location::status();
    if (s == Status::Running || s == Status::Failed) break;
    co_await plat::waitSeconds(0.1);
  }
  while (plat::Location::status() == Status::Running) co_await plat::waitSeconds(2.0);
}

plat::Task intro::gyroscopeTask() {
  if (hasGyro) plat::Gyroscope::setEnabled(true);
  co_await plat::waitSeconds(1.0);
}

// The tile-cache log belongs to the tile code; the start scene calls it through
// these names.
void intro::makeNewWmsLog() { Tilvar::wmsCache::makeNewWmsLog(); }
void intro::checkWMS() { Tilvar::wmsCache::checkWMS(); }
void intro::writeWmsLog() { Tilvar::wmsCache::writeWmsLog(); }
