// The check file "current.txt" that names the data folder, fetched the way the
// start scene fetches it (here from a local file address).
#include "fuzz/fuzz_target.h"
#include "startup/download/data_server.h"
#include "startup/download/downloader.h"
#include "state/data_files.h"

TARVOLEN_FUZZ_TARGET(check_file) {
  const std::string& dir = tvfuzz::scratch("check_file");
  introDataFiles::htt = "file://";
  introDataFiles::host = "";
  introDataFiles::uri = dir + "/";
  introDataFiles::fileToCheck = "current.txt";
  introDataFiles::folder.clear();
  downloader::port = dataserver::kDefaultPort;
  tvfuzz::writeFile(dir + "/current.txt", data, size);
  mh::getDFolder();
  return 0;
}
