// Installs a built guide package (the folder tarvolen-pack writes) into an app data
// folder the way a completed download leaves it: every data file under its own name
// (archives unpacked), and the per-file preferences (length + 1 and the version line
// from the package's version list).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codec/archive.h"
#include "platform/device/application.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"

namespace tvtest {

// The little-endian int32 at `offset` of a file (a count of a data file), or -1.
inline int32_t int32At(const std::string& path, long offset) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(offset);
  unsigned char b[4];
  if (!in.read(reinterpret_cast<char*>(b), 4)) return -1;
  return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// The package folders the CTest fixtures build ("sample-package", "monaco-package").
inline std::string builtPackage(const std::string& name) {
  return std::string(TARVOLEN_BINARY_DIR) + "/" + name;
}

// False with a message when a file is missing or does not unpack. `dataDir` ends
// without "/"; the preferences are set in the open store (not saved).
inline bool installPackage(const std::string& packageDir, const std::string& dataDir, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(packageDir) / "data";
  std::vector<std::string> versions;
  {
    std::ifstream crc(from / "crc.bin");
    for (std::string line; std::getline(crc, line);) versions.push_back(line);
  }
  intro::fillFileTable();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  for (int k = 0; k < intro::kFileCount; ++k) {
    const std::string& name = intro::binN[k];
    const fs::path target = fs::path(dataDir) / name;
    if (fs::is_regular_file(from / name)) {
      fs::copy_file(from / name, target, fs::copy_options::overwrite_existing, ec);
    } else if (fs::is_regular_file(from / (name + ".7z"))) {
      plat::codec::ExtractResult r = plat::codec::extractArchive((from / (name + ".7z")).string(), dataDir);
      if (!r.ok) ec = std::make_error_code(std::errc::io_error);
    } else {
      if (error) *error = "package " + packageDir + " has no " + name;
      return false;
    }
    if (ec || !fs::is_regular_file(target)) {
      if (error) *error = "could not install " + name;
      return false;
    }
    plat::Prefs::setInt(name, static_cast<int>(fs::file_size(target)) + 1);
    plat::Prefs::setString("_" + name, k > 0 && static_cast<size_t>(k - 1) < versions.size()
                                           ? versions[static_cast<size_t>(k - 1)]
                                           : std::string());
  }
  return true;
}

// For the benchmarks: installs the built package `name` ("monaco-package") into a
// fresh folder of the temporary folder named by `tag` and the process id, with its
// preferences file open there. False with a message when the package was not built
// (the fixture's ctest command is named) or does not install; `dataDir` is the folder.
inline bool installBuiltPackageForBench(const std::string& name, const std::string& tag, std::string& dataDir,
                                        std::string& error) {
  namespace fs = std::filesystem;
  const std::string package = builtPackage(name);
  if (!fs::is_regular_file(package + "/data/crc.bin")) {
    error = "no " + name + " in the build folder; run: ctest -R " + (name == "monaco-package" ? "monaco_package" : "sample_package");
    return false;
  }
  dataDir = (fs::temp_directory_path() / ("tarvolen-bench-" + tag + "-" + std::to_string(::getpid()))).string();
  plat::Prefs::open(dataDir + "/prefs.xml");
  return installPackage(package, dataDir, &error);
}

// Reads the guide installed in `dataDir` the way the start button does (menu package,
// offline map, every data file), with the folder as the app's data folder. False with
// a message when no point was read.
inline bool readInstalledGuide(const std::string& dataDir, std::string& error) {
  plat::Application::setPersistentDataPath(dataDir);
  intro::dataPath = dataDir + "/";
  intro::extractmData(true, false);
  intro::checkMapExists();
  intro::prepareData(false);
  if (intro::markers.empty()) {
    error = "the package did not load";
    return false;
  }
  return true;
}

}  // namespace tvtest
