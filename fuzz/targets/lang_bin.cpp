// The language counts "lang.bin", read as the start scene reads its language.
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(lang_bin) {
  const std::string dir = tvfuzz::freshGuideFolder("lang_bin");
  tvfuzz::writeFile(dir + intro::binN[intro::kLang], data, size);
  intro::readLang();
  return 0;
}
