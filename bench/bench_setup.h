// The set-up that the benchmarks of one program share: made once, on the first
// benchmark that asks for it, and kept until the program ends, so that what a
// benchmark times never includes installing or reading the guide.
//
// A set-up type derives from benchsetup::Base and does its work in its default
// constructor; when something is missing (the package was not built, the graph did
// not load) it leaves `ready` false and says why in `error`, and every benchmark
// that asks for it is reported skipped with that message instead of measuring.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/package_install.h"

namespace benchsetup {

struct Base {
  bool ready = false;
  std::string error;
  // A scratch folder of the set-up (the package installed for the benchmark, as
  // tvtest::installBuiltPackageForBench names it), removed with the set-up after
  // the derived type's own members have gone.
  std::string dir;

  Base() = default;
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;
  ~Base() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

// The program's one set-up of type S, made on the first call.
template <class S>
S& shared() {
  static S s;
  return s;
}

// The set-up for the benchmark `state`, or nullptr when it is not ready: the
// benchmark is then marked skipped with the set-up's error and must return.
template <class S>
S* ready(benchmark::State& state) {
  S& s = shared<S>();
  if (s.ready) return &s;
  state.SkipWithError(s.error.c_str());
  return nullptr;
}

// The covered region of the built package `name` ("monaco-package"), from its
// region.txt line "region=west,south,east,north" (WGS 84 degrees). False with a
// message when the package was not built or holds no sound box.
struct Region {
  float west = 0, south = 0, east = 0, north = 0;
};
inline bool packageRegion(const std::string& name, Region& r, std::string& error) {
  const std::string package = tvtest::builtPackage(name);
  std::ifstream in(package + "/region.txt");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("region=", 0) == 0) std::sscanf(line.c_str() + 7, "%f,%f,%f,%f", &r.west, &r.south, &r.east, &r.north);
  if (!std::filesystem::is_regular_file(package + "/data/crc.bin") || r.east <= r.west || r.north <= r.south) {
    error = "no " + name + " in the build folder; run: ctest -R " +
            (name == "monaco-package" ? "monaco_package" : "sample_package");
    return false;
  }
  return true;
}

}  // namespace benchsetup
