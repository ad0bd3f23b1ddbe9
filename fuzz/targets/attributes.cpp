// The attribute table and its names in the current language: pieces
// (attributes_common.bin, attributes_en.bin).
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(attributes) {
  const std::string dir = tvfuzz::freshGuideFolder("attributes");
  const auto p = tvfuzz::pieces(data, size, 2);
  tvfuzz::writeFile(dir + intro::binN[intro::kAttCommon], p[0]);
  tvfuzz::writeFile(dir + "attributes_en.bin", p[1]);
  intro::readAttCommon();
  intro::readAttLang();
  return 0;
}
