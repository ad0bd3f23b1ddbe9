/*
 * Gives fuzz targets a folder tree of their own per process, splits one input into the contents of
 * several files, and resets the guide's state between inputs. Folders are made on first request
 * and reused by later inputs, so a target clears leftovers through emptyFolder or
 * freshGuideFolder. The latter deletes files, so it has to run before the target writes its input.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "fuzz/fuzz_target.h"
#include "platform/device/application.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "state/data_folder.h"
#include "support/guide_store_reset.h"

namespace fs = std::filesystem;

namespace tvfuzz {

namespace {

// The scratch tree of this process, removed when the process ends normally.
struct ScratchRoot {
  fs::path root;
  std::map<std::string, std::string> folders;
  ScratchRoot() {
    // The process id keeps fuzzers running side by side apart; a tree left under a reused id is
    // removed first.
    root = fs::temp_directory_path() / ("tarvolen-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root, ec);
  }
  ~ScratchRoot() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

ScratchRoot& scratchRoot() {
  static ScratchRoot r;
  return r;
}

}  // namespace

// The returned reference stays valid as other names are added, because std::map does not move its
// elements.
const std::string& scratch(const std::string& name) {
  ScratchRoot& r = scratchRoot();
  auto it = r.folders.find(name);
  if (it != r.folders.end()) return it->second;
  const fs::path p = r.root / name;
  std::error_code ec;
  fs::create_directories(p, ec);
  return r.folders.emplace(name, p.string()).first->second;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFile(const std::string& path, std::string_view bytes) {
  writeFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void emptyFolder(const std::string& folder) {
  std::error_code ec;
  // The folder itself stays, since scratch creates it only on the first request for its name.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
}

// Each piece is a 4-byte little-endian length followed by its bytes. The result has count entries,
// empty where the input ran out, and the views point into data. With count 3, the bytes 2 0 0 0
// 'a' 'b' 9 0 0 0 'c' give "ab", "c" and an empty piece.
std::vector<std::string_view> pieces(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string_view> out(count);
  const char* p = reinterpret_cast<const char*>(data);
  size_t at = 0;
  for (size_t i = 0; i < count && at < size; ++i) {
    uint32_t len = 0;
    for (size_t b = 0; b < 4 && at < size; ++b, ++at) len |= uint32_t(static_cast<uint8_t>(p[at])) << (8 * b);
    // A length beyond the end is cut to what remains, so any input can be split.
    const size_t take = std::min<size_t>(len, size - at);
    out[i] = std::string_view(p + at, take);
    at += take;
  }
  return out;
}

// Returns the path with a trailing slash, unlike scratch, so callers append file names directly.
std::string freshGuideFolder(const std::string& name) {
  const std::string& dir = scratch(name);
  // The folders the start scene makes stay; every file of the last input goes.
  std::error_code ec;
  // Paths are collected first, so that nothing is deleted while the walk is under way.
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_directory(ec)) files.push_back(it->path());
  for (const fs::path& f : files) fs::remove(f, ec);
  for (const char* sub : {"_mdata/menu", "_mdata/markers", "_thumbsCache", "_wmsCache"})
    if (!fs::is_directory(fs::path(dir) / sub, ec)) fs::create_directories(fs::path(dir) / sub, ec);
  datafolder::set(dir);
  plat::Application::setPersistentDataPath(dir);
  // The sweep above already removed the last input's prefs.xml, so its values are not read back
  // here.
  plat::Prefs::open(dir + "/prefs.xml");
  tvtest::resetGuideStore();
  intro::cr1.assign(intro::kFileCount, std::nullopt);
  return dir + "/";
}

void keepRequestsLocal() {
  // The static initializer changes the environment once per process, however many inputs call
  // this. The no_proxy variables are cleared because they would exempt hosts from the proxy.
  static const bool done = [] {
    for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      ::setenv(v, "http://127.0.0.1:9", 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    return true;
  }();
  (void)done;
}

}  // namespace tvfuzz
