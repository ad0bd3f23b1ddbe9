// A downloaded archive ("*.7z" data files) unpacked into the data folder as the
// download step unpacks it.
#include "fuzz/fuzz_target.h"
#include "platform/codec/archive.h"

TARVOLEN_FUZZ_TARGET(archive) {
  const std::string& dir = tvfuzz::scratch("archive");
  tvfuzz::emptyFolder(dir);
  tvfuzz::writeFile(dir + "/download.7z", data, size);
  plat::codec::extractArchive(dir + "/download.7z", dir + "/data");
  return 0;
}
