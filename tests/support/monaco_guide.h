// The guide of the Monaco package that the CTest fixture "monaco-package" builds
// into the build folder, read once through the start scene's readers, for the
// benchmarks. The marker rig forgets the guide when it is built, so the guide is
// kept here and put back with restore() after the rig exists.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/application.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "support/package_install.h"

namespace tvtest {

struct MonacoGuide {
  std::vector<intro::Markers> markers;
  std::vector<intro::mObject> types;
  std::unordered_map<int, int> hash;
  std::vector<intro::SubMenu1> groups;

  // Installs the package into a scratch folder named by `tag`, reads it and removes
  // the folder; false with a message when the package is missing or did not load.
  bool load(const std::string& tag, std::string& error) {
    namespace fs = std::filesystem;
    std::string dir;
    if (!installBuiltPackageForBench("monaco-package", tag, dir, error)) return false;
    const bool read = readInstalledGuide(dir, error);
    markers = intro::markers;
    types = intro::mo;
    hash = intro::mhash1;
    groups = intro::ls;
    fs::remove_all(dir);
    if (!read) return false;
    if (types.empty()) {
      error = "the package did not load";
      return false;
    }
    return true;
  }
  // Puts the guide back into the store.
  void restore() const {
    intro::markers = markers;
    intro::mo = types;
    intro::mhash1 = hash;
    intro::ls = groups;
  }
};

}  // namespace tvtest
