// The points' outside links of the menu folder: pieces (point table, slinks.bin).
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(slinks) {
  const std::string dir = tvfuzz::freshGuideFolder("slinks");
  const auto p = tvfuzz::pieces(data, size, 2);
  tvfuzz::writeFile(dir + intro::binN[intro::kMarkCommon], p[0]);
  tvfuzz::writeFile(dir + "_mdata/menu/slinks.bin", p[1]);
  intro::readMarkCommon();
  intro::readSlinks();
  return 0;
}
