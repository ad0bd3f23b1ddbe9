// The menu package "mdata.bin": unpacked in full (forced), then the menu file
// alone over what the first unpack wrote.
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(menu_package) {
  const std::string dir = tvfuzz::freshGuideFolder("menu_package");
  tvfuzz::writeFile(dir + intro::binN[intro::kMenuPackage], data, size);
  intro::extractmData(true, false);
  intro::extractmData(false, true);
  return 0;
}
