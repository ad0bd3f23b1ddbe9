// The record index "markers_Scommon.bin".
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(scommon) {
  const std::string dir = tvfuzz::freshGuideFolder("scommon");
  // The reader takes no path, so the input must lie in the folder first.
  tvfuzz::writeFile(dir + intro::binN[intro::kScommon], data, size);
  intro::readScommon();
  return 0;
}
