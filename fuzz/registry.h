// Every fuzz target by name, for the corpus replay (the table is generated from the
// files of fuzz/targets/ by fuzz/CMakeLists.txt).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tvfuzz {

using TargetFunction = int (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // the file stem in fuzz/targets/ and the folder in fuzz/corpus/
  TargetFunction run;
};

// In name order.
const std::vector<Target>& targets();

// The folder of the committed corpora (fuzz/corpus/ of the source tree).
std::string corpusRoot();

}  // namespace tvfuzz
