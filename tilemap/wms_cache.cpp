/*
 * Maintains the tile-cache folder and its log through two parallel lists, wmsFile and wmsSize, in
 * which one index gives a picture's name and its size in bytes. makeNewWmsLog provides a log where
 * there is none, checkWMS loads it into the lists and trims the oldest pictures, and writeWmsLog
 * saves the lists again. These steps do nothing while wmsPath is empty. cleanWmsDir clears folder
 * and lists together and starts a fresh log.
 */
#include "tilemap/wms_cache.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "state/binary_reader.h"
#include "platform/device/file_write.h"
#include "state/data_files.h"
#include "state/startup_state.h"

namespace fs = std::filesystem;

namespace {

constexpr float kBytesToMiB = 1.0f / 1048576.0f;  // 2^-20, exact

std::string logPath() { return introDataFiles::wmsPath + "log"; }

// A cached picture's name is a bare tile address: nothing that leaves the folder.
bool isBareName(const std::string& n) {
  if (n.empty() || n == "." || n == "..") return false;
  for (char c : n)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

// Lowest byte first: 300 is written as 2C 01 00 00.
void putI32(std::string& b, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

void putString7(std::string& b, const std::string& s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  // Seven bits per byte, lowest first, with the high bit set while more follow: a length of 300
  // becomes AC 02.
  while (n >= 0x80) {
    b.push_back(static_cast<char>((n & 0x7f) | 0x80));
    n >>= 7;
  }
  b.push_back(static_cast<char>(n));
  b += s;
}

// The log as the lists say: count, then name and size per entry.
std::string logBytes() {
  // The shorter list sets the count, so neither is indexed past its end.
  const size_t n = std::min(introTileCache::wmsFile.size(), introTileCache::wmsSize.size());
  std::string b;
  putI32(b, static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    putString7(b, introTileCache::wmsFile[i]);
    putI32(b, introTileCache::wmsSize[i]);
  }
  return b;
}


}  // namespace

namespace Tilvar::wmsCache {

void makeNewWmsLog() {
  if (introDataFiles::wmsPath.empty()) return;
  std::error_code ec;
  if (fs::exists(logPath(), ec)) return;
  std::string empty;
  putI32(empty, 0);
  plat::replaceFile(logPath(), empty);
}

void checkWMS() {
  if (introDataFiles::wmsPath.empty()) return;
  BinaryReader r;
  std::error_code ec;
  if (!fs::is_regular_file(logPath(), ec) || !r.open(logPath())) return;
  const int32_t n = r.readInt32();
  // Returning before the clear leaves the lists as they were when the log is empty or its count
  // cannot be read.
  if (!r.ok() || n <= 0) return;

  introTileCache::wmsFile.clear();
  introTileCache::wmsSize.clear();
  float total = 0;
  bool over = false;
  // A log that ends before its count keeps the entries read so far.
  for (int32_t i = 0; i < n && r.hasMore(); ++i) {
    std::string name = r.readString7();
    const int32_t size = r.readInt32();
    if (!r.ok()) break;
    // The size has already been read, so skipping a refused name leaves the reader at the next
    // entry.
    if (!isBareName(name)) continue;
    introTileCache::wmsFile.push_back(std::move(name));
    introTileCache::wmsSize.push_back(size);
    total = total + static_cast<float>(size) * kBytesToMiB;
    if (total > static_cast<float>(introTileCache::wmsLimit)) over = true;
  }
  r.close();
  if (!over) return;

  // The oldest entries go until what they free reaches the excess.
  const float excess = total - static_cast<float>(introTileCache::wmsLimit);
  float freed = 0;
  size_t k = 0;
  // Sizes of 3, 4 and 5 MiB under a limit of 10 give an excess of 2; the first entry frees 3, so k
  // ends at 1.
  while (k < introTileCache::wmsFile.size() && freed < excess) {
    freed = freed + static_cast<float>(introTileCache::wmsSize[k]) * kBytesToMiB;
    ++k;
  }
  for (size_t i = 0; i < k; ++i) {
    const std::string picture = introDataFiles::wmsPath + introTileCache::wmsFile[i] + ".jpg";
    // A picture that is already gone is passed over, but its entry is still dropped below.
    if (fs::exists(picture, ec)) fs::remove(picture, ec);
  }
  // Both lists lose the same first k entries, which keeps them parallel. The log on disk names the
  // dropped pictures until writeWmsLog runs.
  introTileCache::wmsFile.erase(introTileCache::wmsFile.begin(), introTileCache::wmsFile.begin() + static_cast<std::ptrdiff_t>(k));
  introTileCache::wmsSize.erase(introTileCache::wmsSize.begin(), introTileCache::wmsSize.begin() + static_cast<std::ptrdiff_t>(k));
}

void writeWmsLog() {
  if (introDataFiles::wmsPath.empty()) return;
  plat::replaceFile(logPath(), logBytes());
}

}  // namespace Tilvar::wmsCache

namespace mg {

int getDirSize(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return 0;
  int64_t bytes = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const auto size = e.file_size(ec);
    // A file whose size cannot be read is left out of the sum.
    if (!ec) bytes += static_cast<int64_t>(size);
  }
  return static_cast<int>(static_cast<float>(bytes) * kBytesToMiB);
}

void cleanWmsDir() {
  if (introDataFiles::wmsPath.empty()) return;
  // This removes the log as well, and has to come before makeNewWmsLog, which leaves an existing
  // log alone.
  mh::deleteDirContent(introDataFiles::wmsPath, false);
  introTileCache::wmsFile.clear();
  introTileCache::wmsSize.clear();
  Tilvar::wmsCache::makeNewWmsLog();
  introTileCache::wmsDirSize = getDirSize(introDataFiles::wmsPath);
}

}  // namespace mg

namespace mh {

void deleteDirContent(const std::string& dir, bool deldir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  // Paths are collected first so that no file is removed while the folder is still being iterated.
  // A link to a folder is collected too, and removing it deletes the link, not its target.
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (!e.is_directory(ec) || e.is_symlink(ec)) files.push_back(e.path());
  for (const fs::path& f : files) fs::remove(f, ec);
  // A folder that still holds a subfolder stays.
  if (deldir) fs::remove(dir, ec);
}

}  // namespace mh
