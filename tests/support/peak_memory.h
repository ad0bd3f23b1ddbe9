// The process's peak resident size, for tests that a hostile input is turned away
// before it costs memory (ctest runs each test in a process of its own, so the peak
// a test reads before and after its input is its own).
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace tvtest {

// VmHWM of /proc/self/status in bytes; 0 when it cannot be read.
inline size_t peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return static_cast<size_t>(std::stoull(line.substr(6))) * 1024;
  return 0;
}

// Far below what a picture of 16384 x 16384 costs (1 GB of pixels), far above
// what the program's own pictures and the sanitizers' bookkeeping add.
constexpr size_t kHostileGrowthBound = 256u * 1024u * 1024u;

}  // namespace tvtest
