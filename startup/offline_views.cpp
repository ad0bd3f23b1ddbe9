// The offline view queue file "offV": point ids (int32, little-endian, no header)
// of the views made while offline, sent later by the comment service client.
//
// Saving writes the whole queue (each id once) through a temporary file renamed
// over the old one, and remembers what the file now holds. Appending only the ids
// not read at start-up, as a plain append would, writes an id twice when the main
// scene ends twice in one process, and drops a queued id that was read at start-up,
// sent and then viewed offline again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_set>

#include "startup/binary_reader.h"
#include "startup/data_file_io.h"
#include "startup/intro.h"

void intro::loadOfflineStats() {
  BinaryReader r;
  if (!datafile::open(r, dataPath + "offV")) return;
  // A partial last value (a file cut short) is ignored.
  while (r.bytesLeft() >= 4) {
    int id = r.readInt32();
    offViews.push_back(id);
    _offViews.push_back(id);
  }
}

void intro::saveOfflineStats() {
  namespace fs = std::filesystem;
  std::vector<int> queue;
  std::unordered_set<int> seen;
  for (int id : offViews)
    if (seen.insert(id).second) queue.push_back(id);

  const fs::path target = dataPath + "offV";
  const fs::path tmp = dataPath + "offV.tmp";
  std::error_code ec;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    for (int id : queue) {
      uint32_t v = static_cast<uint32_t>(id);
      const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                             static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
      out.write(bytes, 4);
    }
    out.flush();
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      std::fprintf(stderr, "warning: could not write the offline view queue %s\n", target.c_str());
      return;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    std::fprintf(stderr, "warning: could not write the offline view queue %s\n", target.c_str());
    return;
  }
  _offViews = queue;
}
