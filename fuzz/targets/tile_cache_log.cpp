// The tile-cache log "_wmsCache/log": read at start, the oldest listed pictures
// deleted while the list is over the size limit (1 MiB here), and written back. The
// reader deletes the files the log names, so the target checks that a file outside
// the folder, named by the log or not, is never touched.
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_target.h"
#include "state/data_files.h"
#include "state/startup_state.h"
#include "tilemap/wms_cache.h"

TARVOLEN_FUZZ_TARGET(tile_cache_log) {
  const std::string dir = tvfuzz::freshGuideFolder("tile_cache_log");
  introDataFiles::wmsPath = dir + "_wmsCache/";
  introTileCache::wmsLimit = 1;
  introTileCache::wmsFile.clear();
  introTileCache::wmsSize.clear();
  // Pictures the log may name, and files beside the folder it must not reach.
  for (const char* name : {"12.2048.1400.jpg", "12.2049.1400.jpg"}) tvfuzz::writeFile(introDataFiles::wmsPath + name, "x");
  const std::string outside[] = {dir + "prefs.jpg", dir + "_wmsCache.jpg"};
  for (const std::string& f : outside) tvfuzz::writeFile(f, "keep");
  tvfuzz::writeFile(introDataFiles::wmsPath + "log", data, size);
  Tilvar::wmsCache::checkWMS();
  Tilvar::wmsCache::writeWmsLog();
  Tilvar::wmsCache::checkWMS();
  std::error_code ec;
  for (const std::string& f : outside)
    if (!std::filesystem::exists(f, ec)) std::abort();
  return 0;
}
