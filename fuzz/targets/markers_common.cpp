// The point table "markers_common.bin": read over an empty store, then once more
// over the store the first reading left (as a forced second reading does).
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(markers_common) {
  const std::string dir = tvfuzz::freshGuideFolder("markers_common");
  tvfuzz::writeFile(dir + intro::binN[intro::kMarkCommon], data, size);
  intro::readMarkCommon();
  intro::readMarkCommon();
  return 0;
}
