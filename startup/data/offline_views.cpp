// The offline view queue file "offV": point ids (int32, little-endian, no header)
// of the views made while offline, sent later by the comment service client.
//
// Saving writes the whole queue (each id once) through a temporary file renamed
// over the old one, and remembers what the file now holds. Appending only the ids
// not read at start-up, as a plain append would, writes an id twice when the main
// scene ends twice in one process, and drops a queued id that was read at start-up,
// sent and then viewed offline again.
#include <cstdio>
#include <unordered_set>

#include "state/binary_reader.h"
#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "platform/device/file_write.h"
#include "state/data_folder.h"

void intro::loadOfflineStats() {
  BinaryReader r;
  if (!datafile::open(r, datafolder::pathUnder("offV"))) return;
  // A partial last value (a file cut short) is ignored.
  while (r.bytesLeft() >= 4) {
    int id = r.readInt32();
    offViews.push_back(id);
    _offViews.push_back(id);
  }
}

void intro::saveOfflineStats() {
  std::vector<int> queue;
  std::unordered_set<int> seen;
  for (int id : offViews)
    if (seen.insert(id).second) queue.push_back(id);
  std::vector<uint8_t> bytes;
  bytes.reserve(queue.size() * 4);
  for (int id : queue) {
    uint32_t v = static_cast<uint32_t>(id);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  const std::string target = datafolder::pathUnder("offV");
  if (!plat::replaceFile(target, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "warning: could not write the offline view queue %s\n", target.c_str());
    return;
  }
  _offViews = queue;
}
