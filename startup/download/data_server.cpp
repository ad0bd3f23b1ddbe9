/*
 * Asks the data server for its current folder, then fetches the version list from it, either to
 * compare with the local list or to prepare a first download. The two tasks report through
 * introStartState flags, which gui1Download polls each frame. Both go through the shared request
 * ww, so a new list request aborts the one before it.
 */
#include "startup/download/data_server.h"

#include "state/data_files.h"
#include "startup/download/downloader.h"
#include "state/lang.h"
#include "screens/dialogs.h"
#include "startup/download/progress.h"
#include "state/startup_state.h"
#include "startup/download/version_lists.h"
#include "state/data_folder.h"

namespace mh {

std::string serverUrl(const std::string& path) {
  std::string url = introDataFiles::htt + introDataFiles::host;
  if (downloader::port != dataserver::kDefaultPort) url += ":" + std::to_string(downloader::port);
  return url + introDataFiles::uri + path;
}

void readCrc() {
  dataserver::readVersionFile(datafolder::pathUnder("crc.bin"),
                              introDataFiles::cr1);
}

bool getDFolder() {
  plat::net::HttpRequest req = plat::net::HttpRequest::get(serverUrl(introDataFiles::fileToCheck));
  if (!req.wait(checkFileWait) || req.hasError()) return false;
  if (std::optional<std::string> f = dataserver::folderFromCheckFile(req.text(), true))
    introDataFiles::folder = *f;
  return true;
}

namespace {

// Requests the version list of the current data folder into ww.
plat::net::HttpRequest requestVersionList() {
  ww.abort();
  ww = plat::net::HttpRequest::get(serverUrl(introDataFiles::folder + "crc.bin"));
  return ww;
}

}  // namespace

plat::Task checkUpdate() {
  if (!getDFolder()) {
    introStartState::responded = false;
    mBox(lang::FAILED_SERVER, lang::SERVER_DOWN, lang::OK, "");
    co_await plat::nextFrame();
  }
  // The task awaits its own handle, because ww can be replaced by a later request or by finishRun.
  plat::net::HttpRequest list = requestVersionList();
  co_await list;
  // A failed request changes nothing; the progress dialog hides itself in time.
  if (list.hasError()) co_return;
  dataserver::takeVersionLines(list.text(), introDataFiles::cr2, &introDataFiles::cr3);
  // The comparison needs cr1, so readCrc has to run earlier; getfil2 later counts the files to
  // fetch from dif.
  if (dataserver::compareVersions(introDataFiles::cr1, introDataFiles::cr2, introDataFiles::dif))
    introStartState::hasUpdate = true;
  // This comes after the comparison because checkUpdateResult acts on this flag and then reads
  // hasUpdate.
  introStartState::responded = true;
  introStartState::hasInternet = true;
}

plat::Task getCrc() {
  if (!getDFolder()) {
    introStartState::gotCrc = false;
    gui1Progress::hideProgress();
    mBox(lang::FAILED_SERVER, lang::SERVER_DOWN, lang::OK, "");
    co_await plat::nextFrame();
  }
  plat::net::HttpRequest list = requestVersionList();
  co_await list;
  if (list.hasError()) {
    introStartState::gotCrc = false;
    // While gotCrc and crcfail are both false, checkMissingMapResponse keeps waiting, so a failed
    // request needs this flag to end the wait.
    introStartState::crcfail = true;
    gui1Progress::hideProgress();
    co_return;
  }
  dataserver::takeVersionLines(list.text(), introDataFiles::cr3);
  // The purge works against cr3, so the new list must be in place first, and gotCrc follows
  // because it starts the download planning.
  purgeStale();
  introStartState::gotCrc = true;
  gui1Progress::hideProgress();
}

void purgeStale() {
  dataserver::purgeStaleFiles(introDataFiles::binN, introDataFiles::cr3);
}

}  // namespace mh
