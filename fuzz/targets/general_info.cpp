// The categories' general information of the menu folder ("ginfo_en.bin").
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(general_info) {
  const std::string dir = tvfuzz::freshGuideFolder("general_info");
  tvfuzz::writeFile(dir + "_mdata/menu/ginfo_en.bin", data, size);
  intro::readGeneralInfo();
  return 0;
}
