// The start screen's steps: creation, the first frame, every frame, the countdown
// after the start button with the reading of the guide data and the load of the main
// scene, the quit question and the actions of the start screen's buttons.
#include "startup/startscreen/gui1.h"

#include <algorithm>
#include <cmath>

#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/native/adverts.h"
#include "screens/dialogs.h"
#include "screens/screen_mode.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "tilemap/map_input.h"

namespace {

const std::string kYes = "yes";
// The version key of the offline tile package: set once it was installed.
const std::string kMapVersionKey = "_map.bin";

float now() { return plat::Time::realtimeSinceStartup(); }

bool validLanguage(int i) { return i >= 0 && i < 4; }

}  // namespace

// ---- creation and the first frame -----------------------------------------------------

void gui1::awake() {
  gui1Download::awake();
  noinstall = !plat::Prefs::hasKey("language");
  firsti = noinstall || !plat::Prefs::hasKey(kMapVersionKey);
  if (plat::Prefs::hasKey("screenMode")) mg::setSceenMode(plat::Prefs::getInt("screenMode"));
  acceptUpdate = false;
  checkLanguages();
  checkScreen();
  status.clear();
  cc = 0;
  // Pictures the scene did not supply are drawn for this screen.
  if (!mySkin1) supply(bw);
  setupStyles();
  useGUI(0);
}

void gui1::start() {
  plat::Time::setTargetFrameRate(30);
  if (plat::Prefs::hasKey("navigatorBar")) {
    const int bar = plat::Prefs::getInt("navigatorBar");
    if (bar == 1) plat::Screen::setFullScreen(false);
    if (bar == 0) plat::Screen::setFullScreen(true);
  }
  bco = kCountdownFrames;
  calcFont();
  if (plat::Prefs::hasKey("language")) {
    const int l = plat::Prefs::getInt("language");
    if (validLanguage(l)) currentLaguage = l;
  }
  if (plat::Prefs::hasKey("autoupdate")) autoCheck = plat::Prefs::getInt("autoupdate") != 0;
  if (plat::Prefs::hasKey("updated")) updated = plat::Prefs::getInt("updated") != 0;
  currentD = 0;
  checkInternet(true);
  resetListener();
  plat::Screen::setSleepTimeout(plat::SleepTimeout::NeverSleep);
  if (!noinstall && !intro::dataExists && !intro::incQ1) reopenMissingData();
  ttn = 0;
  interstitialLoaded = false;
  interstitialFailed = false;
  plat::native::AdNetwork::initialize([] {});
  interstitialTask_ = startTask(requestI());
  initialTimer = now();
}

// ---- every frame ------------------------------------------------------------------

void gui1::update() {
  if (internet == kYes) {
    hasInternet = true;
    interstitialRetry();
  }
  checkScreen();
  if (noinstall) {
    if (plat::Input::getKeyDown(plat::KeyCode::Escape)) plat::Application::quit();
    return;
  }
  progressFrame();
  if (plat::Input::getKeyDown(plat::KeyCode::Home)) onstop = true;
  backKey();
  checkQuit();
  downloadFrame();
  if (loadFired) countdownFrame();
}

void gui1::backKey() {
  const bool back = plat::Input::getKeyDown(plat::KeyCode::Escape);
  if (!back && !cancelByButton) return;
  cancelByButton = false;
  if (showOptions || showLanguage) {
    showOptions = false;
    showLanguage = false;
    hideProgress();
    if (plat::Application::isMobilePlatform()) {
      plat::Prefs::setInt("autoupdate", autoCheck ? 1 : 0);
      plat::Prefs::setInt("language", currentLaguage);
      plat::Prefs::setInt("updated", updated ? 1 : 0);
      plat::Prefs::save();
    }
  } else {
    requestQuit();
  }
  if (downloadingMap) askCancelDownload();
}

void gui1::countdownFrame() {
  if (bco > 0) {
    if (plat::Application::isMobilePlatform() && bco == kCountdownFrames) {
      showInterstitialOnStart();
      bco = kCountdownFrames - 2;
    } else {
      --bco;
    }
    return;
  }
  if (!intro::dataExists) {
    // Data went bad since the start button: back to the start screen and the offer
    // to download, rather than a screen that stays empty.
    loadFired = lf2 = lf3 = lf4 = false;
    bco = kCountdownFrames;
    reopenMissingData();
    return;
  }
  if (intro::firstRun) {
    if (fforce) {
      intro::prepareData(true);
      fforce = false;
    }
  } else if (fforce) {
    intro::prepareData(true);
    fforce = false;
  } else {
    intro::prepareData(false);
    intro::loadedOnce = true;
  }
  intro::firstRun = true;
  loadFired = false;
  clearBanner();
  loadTask_ = startTask(LoadAsync());
}

plat::Task gui1::LoadAsync() {
  co_await plat::waitSeconds(0.5);
  mh::showToast("Loading ...", mh::ToastDuration::Long);
  asyncL = plat::Scenes::loadAsync("Tarvolen");
  if (!asyncL) co_return;
  asyncL->allowSceneActivation = true;
  std::shared_ptr<plat::SceneLoad> load = asyncL;
  co_await plat::waitUntil([load] { return load->isDone(); });
}

void gui1::onQuit() { cancelDownload(); }

void gui1::onDestroy() {
  // Adverts of a start screen that has gone get no more events.
  if (bannerView) bannerView->destroy();
  bannerView.reset();
  if (interstitial) interstitial->destroy();
  interstitial.reset();
}

// ---- questions and flags ----------------------------------------------------------

void gui1::requestQuit() {
  if (downloadingMap) return;
  // No second box for a second press while the first is still open.
  if (showPopupQuit && mh::boxOpen(quitBox_)) return;
  resetPopupFlags();
  showPopupQuit = true;
  quitBox_ = mh::mBox(lang::QUITTING, lang::QUITTING_SURE, lang::YES, lang::NO);
}

void gui1::checkQuit() {
  if (!showPopupQuit || downloadingMap) return;
  if (NativeDialogListener::answeredWith(lang::YES)) {
    plat::Application::quit();
  } else if (NativeDialogListener::answeredWith(lang::NO)) {
    showPopupQuit = false;
    resetListener();
  } else if (!mh::boxOpen(quitBox_)) {
    // Answered with the labels of a box opened over it (the answer is that box's),
    // or gone: the question is over and the next back press asks again.
    showPopupQuit = false;
  }
}

void gui1::resetListener() { NativeDialogListener::messageBoxReturned.clear(); }

void gui1::resetPopupFlags() {
  showPopupWindow = false;
  showPopupQuit = false;
}

void gui1::reopenMissingData() {
  resetPopupFlags();
  showPopupWindow = true;
  showMissingMapWarning();
}

float gui1::buttonUnit(float width, float height) {
  return std::min(0.1f * std::min(width, height) + 6.0f, 96.0f);
}

void gui1::checkScreen() {
  sw = static_cast<float>(plat::Screen::width());
  sh = static_cast<float>(plat::Screen::height());
  bw = buttonUnit(sw, sh);
}

// ---- time gates ---------------------------------------------------------------------

float gui1::sinceStart() const { return now() - initialTimer; }

bool gui1::gate(float seconds) const {
  return sinceStart() > seconds || intro::firstRun || receivedAnyResponse;
}

bool gui1::startButtonGate() const {
  return iconsGate() && (receivedAnyResponse || sinceStart() > 5.0f || !hasInternet || intro::firstRun);
}

std::string gui1::headingText() const {
  return sinceStart() <= 5.0f && !intro::firstRun ? loading : lang::WELCOME;
}

// ---- the start screen's actions ---------------------------------------------------

void gui1::chooseFirstLanguage(int index) {
  if (!validLanguage(index)) return;
  currentLaguage = index;
  plat::Prefs::setInt("language", index);
  plat::Prefs::save();
  noinstall = false;
  if (!(intro::dataExists || intro::incQ1)) reopenMissingData();
}

void gui1::chooseLanguage(int index) {
  if (!validLanguage(index)) return;
  currentLaguage = index;
  showLanguage = false;
  plat::Prefs::setInt("language", index);
  plat::Prefs::save();
  intro::readAttLang();
  intro::readMarkerNames();
  intro::readCommonSD();
  intro::readGeneralInfo();
  checkLanguages();
  intro::readAppLanguage();
}

bool gui1::pressStart() {
  if (intro::hasGyro) plat::Gyroscope::setEnabled(false);
  if (intro::hasCompass) plat::Compass::setEnabled(false);
  intro::checkMapExists();
  if (!intro::dataExists) {
    // Nothing to read: offer the download again instead of an empty countdown.
    reopenMissingData();
    return false;
  }
  // No highlight and nothing of the start screen's touches is carried into the main
  // scene.
  intro::tempMaterial.reset();
  Tilvar::Input::MapInput::singleTap = false;
  lf3 = true;
  return true;
}

void gui1::openCompanyInfo() {
  std::string text = std::string("Tarvolen version ") + kAppVersion;
  for (const std::string& line : companyInfo) text += "\n" + line;
  mh::mBox("Company info", text, lang::OK, "");
}

void gui1::openPrivacyPolicy() { mh::openOutsidePage(privacyPolicyUrl, "browser"); }
