// The version lists: pieces (the local list "crc.bin" as the start scene reads it,
// the server's list as the update check takes and compares it).
#include "fuzz/fuzz_target.h"
#include "startup/data/mh_startup.h"
#include "startup/download/version_lists.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(version_lists) {
  const std::string dir = tvfuzz::freshGuideFolder("version_lists");
  const auto p = tvfuzz::pieces(data, size, 2);
  tvfuzz::writeFile(dir + "crc.bin", p[0]);
  mh::readCrc();
  intro::cr2.assign(intro::kFileCount, std::nullopt);
  intro::cr3.assign(intro::kFileCount, std::nullopt);
  dataserver::takeVersionLines(p[1], intro::cr2, &intro::cr3);
  intro::dif.assign(intro::kFileCount, false);
  dataserver::compareVersions(intro::cr1, intro::cr2, intro::dif);
  (void)dataserver::versionFileText(intro::cr3);
  return 0;
}
