// The photo index "photos_basic.idx".
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(photo_index) {
  const std::string dir = tvfuzz::freshGuideFolder("photo_index");
  // Written after freshGuideFolder, which would otherwise delete the index along with the last
  // input's files.
  tvfuzz::writeFile(dir + intro::binN[intro::kPhotoIndex], data, size);
  intro::readImageData();
  return 0;
}
