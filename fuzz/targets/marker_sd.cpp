// The descriptions index and place-name lists of the current language
// ("markerSD_en.bin").
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(marker_sd) {
  const std::string dir = tvfuzz::freshGuideFolder("marker_sd");
  tvfuzz::writeFile(dir + "markerSD_en.bin", data, size);
  intro::readCommonSD();
  return 0;
}
