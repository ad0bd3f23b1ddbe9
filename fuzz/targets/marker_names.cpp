// The point names of the current language: pieces (point table, names file).
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(marker_names) {
  const std::string dir = tvfuzz::freshGuideFolder("marker_names");
  const auto p = tvfuzz::pieces(data, size, 2);
  tvfuzz::writeFile(dir + intro::binN[intro::kMarkCommon], p[0]);
  tvfuzz::writeFile(dir + "markernames_en.bin", p[1]);
  intro::readMarkCommon();
  intro::readMarkerNames();
  return 0;
}
