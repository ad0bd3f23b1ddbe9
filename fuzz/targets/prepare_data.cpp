// The whole reading of an installed guide as the start button runs it
// (intro::prepareData): every data file the readers take, from one input cut into
// pieces in the order of `kFiles`. The road graph's reading, which prepareData hands
// to a worker, is waited for, so that it reads this input's files.
#include <chrono>
#include <thread>

#include "fuzz/fuzz_target.h"
#include "routing/graph/road_graph.h"
#include "startup/intro.h"
#include "platform/engine/worker.h"

namespace {

// The data files of the pieces, by file name under the data folder.
const char* const kFiles[] = {
    "lang.bin",           "attributes_common.bin", "attributes_en.bin", "markers_common.bin",
    "markernames_en.bin", "markerSD_en.bin",       "markers_Scommon.bin", "photos_basic.idx",
    "mdata.bin",          "crc.bin",               "nodes.nbf",         "ways.wbf",
    "cross.cbf",          "map.bin",
};
constexpr size_t kPieces = sizeof(kFiles) / sizeof(kFiles[0]);

}  // namespace

TARVOLEN_FUZZ_TARGET(prepare_data) {
  const std::string dir = tvfuzz::freshGuideFolder("prepare_data");
  const auto p = tvfuzz::pieces(data, size, kPieces);
  for (size_t i = 0; i < kPieces; ++i)
    if (!p[i].empty()) tvfuzz::writeFile(dir + kFiles[i], p[i]);
  intro::prepareData(false);
  while (intro::roadGraphLoading()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  plat::shutdownWorkers();
  resetRoadGraphForTest();
  return 0;
}
