#include "startup/download/download_driver.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/codec/archive.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/engine/time.h"
#include "startup/data/data_file_io.h"
#include "startup/download/data_server.h"
#include "startup/download/downloader.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"
#include "screens/dialogs.h"
#include "startup/data/mh_startup.h"
#include "startup/download/progress.h"
#include "startup/download/version_lists.h"
#include "state/data_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = introDataFiles::kFileCount;
const std::string kYes = "yes";

void removeFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

// ---- mailbox ------------------------------------------------------------------

bool gui1Download::answered(const std::string& label) { return NativeDialogListener::answeredWith(label); }

void gui1Download::clearAnswer() { NativeDialogListener::messageBoxReturned.clear(); }

void gui1Download::awake() {
  sap = plat::net::HttpSettings::assetUrlBase();
}

// ---- connectivity probe -------------------------------------------------------

void gui1Download::checkInternet(bool once) {
  probeTask_.stop();
  www.abort();
  www = plat::net::HttpRequest::get(mh::serverUrl(introDataFiles::fileToCheck));
  probeTask_ = startTask(CheckConnection(once));
}

plat::Task gui1Download::CheckConnection(bool once) {
  plat::net::HttpRequest probe = www;
  co_await probe;
  if (probe.hasError()) {
    internet = "no";
    co_return;
  }
  internet = kYes;
  for (const std::string& line : dataserver::splitLines(probe.text()))
    introDataFiles::folder = line + "/";
  if (introDataFiles::folder.empty()) {
    internet = "no";
    co_await plat::nextFrame();
  }
  if (introStartState::dataExists && internet == kYes && autoCheck && once) {
    autoFired = true;
    listTask_.stop();
    listTask_ = startTask(mh::checkUpdate());
  }
}

// ---- per frame ------------------------------------------------------------------

void gui1Download::downloadFrame() {
  if (icount > 0) --icount;
  if (showPopupWindow && icount == 0) checkMissingMapResponse();
  if (downloadingMap) checkCancelDownload();
  checkLostNetwork();
  if (acceptUpdate) checkUpdateAcceptance();
  if (introStartState::responded) checkUpdateResult();
}

void gui1Download::showMissingMapWarning() {
  introStartState::gotCrc = false;
  introStartState::crcfail = false;
  const size_t l = static_cast<size_t>(gui1Shared::currentLaguage) < 4
                       ? static_cast<size_t>(gui1Shared::currentLaguage)
                       : 1;
  if (!frun[l].empty()) lang::FIRST_RUN = frun[l];
  if (!FirstMessage[l].empty()) lang::DATA_NEED = datafile::replaceAll(FirstMessage[l], "/n", "\n");
  if (!yes[l].empty()) lang::YES = yes[l];
  if (!no[l].empty()) lang::NO = no[l];
  mh::mBox(lang::FIRST_RUN, lang::DATA_NEED, lang::YES, lang::NO);
  icount = 15;
}

void gui1Download::checkMissingMapResponse() {
  auto refuse = [this] {
    checkInternet(false);
    mh::mBox(lang::FAILED_SERVER, lang::SERVER_DOWN, lang::OK, "");
    showPopupWindow = false;
    showDownloadButton = true;
    downloadingMap = false;
    clearAnswer();
  };
  // Once the version list is asked for, its outcome decides, whatever the mailbox
  // holds by then (a failure box of the request empties it).
  if (scrc) {
    if (introStartState::gotCrc) {
      scrc = false;
      introStartState::crcfail = false;
      downloadingMap = true;
      showPopupWindow = false;
      getfil();
      clearAnswer();
      requestBanner();
    } else if (introStartState::crcfail) {
      introStartState::crcfail = false;
      introStartState::gotCrc = false;
      scrc = false;
      refuse();
    }
    return;
  }
  if (answered(lang::NO)) {
    showPopupWindow = false;
    showDownloadButton = true;
    clearAnswer();
  } else if (answered(lang::YES)) {
    if (internet != kYes) {
      refuse();
      return;
    }
    scrc = true;
    gui1Progress::showProgress("", "");
    listTask_.stop();
    listTask_ = startTask(mh::getCrc());
  }
}

void gui1Download::downloadButton() {
  const bool online = internet == kYes;  // the previous probe's result
  checkInternet(false);
  if (online) {
    cc = 0;
    downloader::n = 0;
    downloader::read = 0;
    introStartState::gotCrc = false;
    introStartState::crcfail = false;
    icount = 15;
    showPopupWindow = true;
    NativeDialogListener::messageBoxReturned = lang::YES;
  } else {
    mh::mBox(lang::FAILED_SERVER, lang::SERVER_DOWN, lang::OK, "");
  }
}

void gui1Download::askCancelDownload() {
  if (!downloadingMap) return;
  if (cancelAsked && mh::boxOpen(cancelBox_)) return;  // one cancel question at a time
  cancelAsked = true;
  cancelBox_ = mh::mBox(lang::CANCEL_DOWNLOAD, lang::CANCEL_SURE, lang::YES, lang::NO);
}

void gui1Download::checkCancelDownload() {
  if (!cancelAsked) return;
  if (answered(lang::YES)) {
    cancelAsked = false;
    cancelDownload();
    clearAnswer();
  } else if (answered(lang::NO) || NativeDialogListener::canceled) {
    cancelAsked = false;
    NativeDialogListener::canceled = false;
    clearAnswer();
  } else if (!mh::boxOpen(cancelBox_)) {
    // Its box was answered with the labels of a box opened over it: the answer
    // belongs to that one, and this question is over.
    cancelAsked = false;
  }
}

void gui1Download::endRunQuestions() { cancelAsked = false; }

void gui1Download::checkLostNetwork() {
  if (!downloadingMap || plat::internetReachability() != plat::Reachability::NotReachable) return;
  downloadingMap = false;
  mh::mBox(lang::FAILED_SERVER, lang::SERVER_DOWN, lang::OK, "");
  cancelDownload();
}

void gui1Download::checkForUpdates() {
  introStartState::hasUpdate = false;
  gui1Progress::showProgress("", "");
  listTask_.stop();
  listTask_ = startTask(mh::checkUpdate());
}

void gui1Download::checkUpdateResult() {
  introStartState::responded = false;
  if (introStartState::hasUpdate) {
    if (autoFired) {
      autoFired = false;
      mh::showToast(lang::HASUPDATE2, false);
      updated = false;
    }
    mh::mBox(lang::HASUPDATE1, lang::GETUPDATE, lang::OK, lang::CANCEL);
    acceptUpdate = true;
  } else if (autoFired) {
    autoFired = false;
  } else {
    mh::mBox(lang::HASNOUPDATE, "", lang::OK, "");
    updated = true;
  }
  gui1Progress::hideProgress();
}

void gui1Download::checkUpdateAcceptance() {
  if (answered(lang::OK)) {
    resetSif();
    if (!introStartState::loadedOnce) resetSif2();
    acceptUpdate = false;
    updateON = true;
    downloadingMap = true;
    showPopupWindow = false;
    closeOptions();
    clearAnswer();
    getfil2();
    introStartState::dataExists = false;
    gui1Progress::hideProgress();
    for (int k = 1; k < kFiles; ++k) {
      if (!introDataFiles::dif[static_cast<size_t>(k)]) {
        introDataFiles::bins[static_cast<size_t>(k)] = false;
        introDataFiles::sif[static_cast<size_t>(k)] = false;
      }
    }
  } else if (answered(lang::CANCEL)) {
    acceptUpdate = false;
    clearAnswer();
    updated = false;
    gui1Progress::hideProgress();
  }
}

// ---- planning -------------------------------------------------------------------

void gui1Download::getfil() {
  intro::checkMapExists();
  startRate();
  tot = 0;
  for (int k = 0; k < kFiles; ++k)
    if (introDataFiles::bins[static_cast<size_t>(k)]) ++tot;
  currentD = 0;
}

void gui1Download::getfil2() {
  startRate();
  tot = 1;
  for (int k = 1; k < kFiles; ++k) {
    if (introDataFiles::dif[static_cast<size_t>(k)])
      ++tot;
    else
      introDataFiles::bins[static_cast<size_t>(k)] = false;
  }
  currentD = 0;
}

void gui1Download::resetSif() {
  for (int k = 1; k < kFiles; ++k) introDataFiles::sif[static_cast<size_t>(k)] = true;
}

void gui1Download::resetSif2() {
  for (int k = 1; k < kFiles; ++k) introDataFiles::sif[static_cast<size_t>(k)] = false;
}

// ---- the download run -----------------------------------------------------------

void gui1Download::downloadEvent() {
  if (!downloadingMap) return;
  if (internet == kYes) {
    downloadMandatory();
    return;
  }
  // No network: back to the download screen; the next run fetches this file anew.
  checkInternet(false);
  downloader::discard();
  cc = 0;
  showDownloadButton = true;
  downloadingMap = false;
  endRunQuestions();
  makeSavesDurable();
}

double gui1Download::budgetRemaining() const {
  return budgetLeft_ - std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart_).count();
}

bool gui1Download::withinBudget() const { return budgetRemaining() > 0; }

void gui1Download::downloadMandatory() {
  stepStart_ = std::chrono::steady_clock::now();
  if (plat::Time::frameCount() != budgetFrame_) {
    budgetFrame_ = plat::Time::frameCount();
    budgetLeft_ = stepBudgetSeconds;
  }
  struct Spend {
    gui1Download& d;
    ~Spend() {
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - d.stepStart_).count();
      d.budgetLeft_ = std::max(0.0, d.budgetLeft_ - spent);
    }
  } spend{*this};
  // The screen is drawn by a step that had a request open, once, as it ends.
  bool requestSeen = false;
  for (;;) {
    if (currentD >= kFiles) {
      finishRun();
      return;
    }
    const size_t k = static_cast<size_t>(currentD);
    if (introDataFiles::bins[k]) {
      ++currentD;
      if (!withinBudget()) break;
      continue;
    }
    introDataFiles::sif[k] = false;
    if (cc == 0 && downloadingMap && !runMarked_) markRunFiles();
    if (cc == 0 && downloadingMap)
      cc = downloader::startNetDownload(introDataFiles::host,
                                        introDataFiles::uri + introDataFiles::folder,
                                        downloader::serverName(currentD));
    // An announced length of 18 to 26 bytes is a server's error page.
    if (cc == 0 || (cc >= 19 && cc <= 27)) {
      failCurrent();
      return;
    }
    requestSeen = true;
    if (!downloader::complete()) {
      const bool got = readBody();
      if (got) sampleRate();
      // A body that ended early, ran long or stalled.
      if (downloader::failed) {
        failCurrent();
        return;
      }
      if (!got || !downloader::complete()) break;  // the rest comes later
    }
    fileDone();
    if (!downloadingMap) return;  // the file could not be put in place
    sampleRate();  // a small body may come whole with its header, without a read
    if (!withinBudget()) break;
  }
  if (requestSeen && !quitDialogOpen()) drawDownloadScreen(repaint);
}

bool gui1Download::readBody() {
  bool got = downloader::doNetDownload();  // the step's one read
  // While the budget lasts, the rest of the body as it comes: bytes that are on
  // their way are waited for now, not a frame later.
  while (!downloader::failed && downloader::n < downloader::contentLength) {
    if (downloader::doNetDownload()) {
      got = true;
      if (!withinBudget()) break;
      continue;
    }
    if (!downloader::awaitBody(budgetRemaining())) break;
  }
  return got;
}

void gui1Download::sampleRate() {
  const float now = plat::Time::time();
  if (now - ktim < 1.0f) return;
  const int64_t bytes = runBytes_ + downloader::n;
  ktim = now;
  kbsec = static_cast<int32_t>((bytes - kb) / 1024);
  kb = bytes;
}

void gui1Download::startRate() {
  kbsec = 0;
  kb = 0;
  runBytes_ = 0;
  ktim = plat::Time::time();
}

void gui1Download::fileDone() {
  const std::string& file = introDataFiles::binN[static_cast<size_t>(currentD)];
  const std::string& dataPath = datafolder::path();
  if (!downloader::finishFile()) {
    failCurrent();
    return;
  }
  // The rate runs on over the next file: only the file's own count starts again.
  runBytes_ += downloader::n;
  downloader::n = 0;
  downloader::read = 0;
  if (downloader::isArchive(currentD)) {
    const std::string archive = datafolder::pathUnder(downloader::serverName(currentD));
    removeFile(datafolder::pathUnder(file));
    plat::codec::ExtractResult r = plat::codec::extractArchive(archive, dataPath);
    std::error_code ec;
    const uintmax_t size = r.ok ? fs::file_size(datafolder::pathUnder(file), ec) : 0;
    if (r.ok && !ec && size < static_cast<uintmax_t>(std::numeric_limits<int32_t>::max())) {
      removeFile(archive);
      cc = static_cast<uint32_t>(size) + 1;
    } else {
      mh::showToast("7z error ...", true);
    }
  }
  const size_t k = static_cast<size_t>(currentD);
  introDataFiles::bins[k] = true;
  plat::Prefs::setInt(file, static_cast<int>(cc));
  plat::Prefs::setString("_" + file, introDataFiles::cr3[k].value_or(""));
  // The file is in its place, whole, before its length is recorded. The record is not
  // flushed here but once at the end of the run: a killed process keeps every save
  // it made (the file is replaced in one step), and a file without its record is one
  // that was renamed complete.
  plat::Prefs::save(false);
  savesPending_ = true;
  cc = 0;
  ++currentD;
  ++tot;
}

void gui1Download::makeSavesDurable() {
  runMarked_ = false;
  if (!savesPending_) return;
  savesPending_ = false;
  plat::Prefs::save();
}

void gui1Download::markRunFiles() {
  runMarked_ = true;
  // A stored length + 1 of 0 matches no file (lengths are below 2^31 - 1).
  constexpr int kNoFileRecord = 0;
  bool changed = false;
  for (int k = std::max(currentD, 0); k < kFiles; ++k) {
    const size_t i = static_cast<size_t>(k);
    const std::string& name = introDataFiles::binN[i];
    if (introDataFiles::bins[i] || name.empty()) continue;
    std::error_code ec;
    if (fs::exists(datafolder::pathOfFile(k), ec)) continue;  // an update replaces it whole
    if (plat::Prefs::hasKey(name) && plat::Prefs::getInt(name, -1) == kNoFileRecord) continue;
    plat::Prefs::setInt(name, kNoFileRecord);
    changed = true;
  }
  if (changed) plat::Prefs::save();
}

void gui1Download::failCurrent() {
  mh::mBox(lang::FAILED_SERVER, lang::SERVER_DOWN, lang::OK, "");
  if (currentD >= 0 && currentD < kFiles) introDataFiles::bins[static_cast<size_t>(currentD)] = false;
  cancelDownload();
  showDownloadButton = true;
  downloadingMap = false;
}

void gui1Download::cancelDownload() {
  // The connection, the open target file and its partial body go.
  downloader::discard();
  if (downloadingMap && currentD >= 0 && currentD < kFiles) {
    const std::string base = datafolder::pathOfFile(currentD);
    removeFile(base);
    removeFile(base + ".7z");
    introDataFiles::bins[static_cast<size_t>(currentD)] = false;
  }
  downloadingMap = false;
  endRunQuestions();
  makeSavesDurable();
  cc = 0;
  downloader::n = 0;
  downloader::read = 0;
  showDownloadButton = true;
  removeBanner();
  if (updateON) {
    updateON = false;
    mh::purgeStale();
  }
  checkInternet(false);
}

void gui1Download::finishRun() {
  downloadingMap = false;
  endRunQuestions();
  showDownloadButton = false;
  introStartState::dataExists = true;
  showPopupWindow = false;
  // The update run is over: a later cancel or quit must not purge files for it.
  updateON = false;
  dataserver::writeVersionFile(datafolder::pathUnder("crc.bin"), introDataFiles::cr3);
  if (introStartState::hasUpdate) {
    introStartState::hasUpdate = false;
    mh::ww.abort();
    mh::ww = plat::net::HttpRequest();
    updated = true;
  }
  getfil();
  intro::extractmData(true, false);
  gui1Shared::checkLanguages();
  intro::readLang();
  intro::readAppLanguage();
  intro::readAttCommon();
  fforce = true;
  updated = true;
  plat::Prefs::setInt("updated", 1);
  plat::Prefs::save();  // durable: with it every file's record of the run
  savesPending_ = false;
  runMarked_ = false;
  mh::readCrc();
  removeBanner();
  mh::mBox(lang::DOWNLOADS_COMPLETE, lang::DOWNLOADS_PROCEED, lang::OK, "");
  // The background picture was loaded anew by the unpacking of the menu package
  // above; decoding it a second time would give the same picture.
}
