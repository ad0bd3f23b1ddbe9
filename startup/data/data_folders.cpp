// The data-file table, the data folders and the validity rule of the data files.
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "state/data_folder.h"

namespace fs = std::filesystem;

// A name's position in binN is the file number that also indexes bins and the readers' flags. The
// packs follow the fixed names: p = 1 lands at kFirstPack, p = 100 at kFirstPack + 99.
void intro::fillFileTable() {
  static const char* const fixed[] = {
      "crc.bin",          "lang.bin",          "attributes_common.bin", "attributes_el.bin",
      "attributes_en.bin", "attributes_fr.bin", "attributes_de.bin",     "markernames_el.bin",
      "markernames_en.bin", "markernames_fr.bin", "markernames_de.bin",  "markers_common.bin",
      "markers_Scommon.bin", "markerSD_el.bin",  "markerSD_en.bin",      "markerSD_fr.bin",
      "markerSD_de.bin",  "photos_basic.idx"};
  binN.assign(kFileCount, std::string());
  // The fixed list needs at least kFirstPack names, with each language group in the order el, en,
  // fr, de that the readers' languageFile relies on.
  for (int k = 0; k < kFirstPack; ++k) binN[k] = fixed[k];
  for (int p = 1; p <= 100; ++p) binN[kFirstPack + p - 1] = "pb" + std::to_string(p) + ".bin";
  binN[kMenuPackage] = "mdata.bin";
  binN[kNodes] = "nodes.nbf";
  binN[kWays] = "ways.wbf";
  binN[kCross] = "cross.cbf";
  binN[kMap] = "map.bin";
}

void intro::getMapPath() {
  std::error_code ec;
  dataPath = persistentDataPath() + "/";
  wmsPath = datafolder::pathUnder("_wmsCache/");
  thumbsPath = datafolder::pathUnder("_thumbsCache/");
  customPath = datafolder::pathUnder("_photos/custom/");
  // A folder that already exists is no error, and a failed creation is passed over because ec is
  // not looked at.
  for (const char* sub : {"_wmsCache", "_thumbsCache", "_photos", "_photos/custom", "_mdata",
                          "_mdata/menu", "_mdata/markers"})
    fs::create_directories(datafolder::pathUnder(sub), ec);
  makeNewWmsLog();
  // Every cached thumbnail goes, whatever its extension.
  for (const fs::directory_entry& e : fs::directory_iterator(thumbsPath, ec))
    if (e.is_regular_file(ec)) fs::remove(e.path(), ec);
}

// Starts from true and lets each bad file lower the flag; the loop does not stop early, so every
// entry of bins gets its own answer.
void intro::checkMapExists() {
  dataExists = true;
  for (int k = 0; k < kFileCount; ++k) {
    const std::string path = datafolder::pathOfFile(k);
    std::error_code ec;
    // One look-up a file: the length of anything but a regular file is an error.
    const uintmax_t bytes = binN[k].empty() ? 0 : fs::file_size(path, ec);
    // An unnamed entry skips the size query and leaves ec clear, so it needs its own test.
    if (binN[k].empty() || ec) {
      dataExists = false;
      bins[k] = false;
      continue;
    }
    bins[k] = true;
    // The checksum file, and a file without a stored length, pass on existence alone.
    if (k == kCrc || !plat::Prefs::hasKey(binN[k])) continue;
    // Lengths as 32-bit integers, as the preference stores them.
    int32_t length = static_cast<int32_t>(static_cast<uint32_t>(bytes));
    int64_t stored = plat::Prefs::getInt(binN[k]);
    bool errorPage = length >= 18 && length <= 27;
    // The preference holds the length plus one: a 1000-byte file needs 1001. The sum is made in 64
    // bits so the largest length cannot overflow. A length from 18 to 27 fails even when it
    // matches.
    if (stored != int64_t(length) + 1 || errorPage) {
      dataExists = false;
      bins[k] = false;
      fs::remove(path, ec);
    }
  }
}
