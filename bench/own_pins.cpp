// link-libraries: tv_poi
// Removing one own pin from an own-pins file of 10,000 pins (the line of the pin in
// the middle), next to the floor: replacing the same file with the same bytes that
// the removal writes, through the same temporary name. The ratio of the two times is
// the figure to watch: the removal's reading and line scan over the write alone.
//
//   BM_RemoveEntry        mg::removeEntry of the middle pin; the file is put back
//                         between iterations outside the timing
//   BM_ReplaceFileFloor   plat::replaceFile of the file without that line
#include <benchmark/benchmark.h>

#include <string>

#include "platform/codec/numtext.h"
#include "platform/device/file_write.h"
#include "poi/own_pins.h"
#include "state/data_files.h"
#include "support/scratch_dir.h"

namespace {

constexpr int kPins = 10000;
constexpr int kFirst = 2000000001;

struct PinsFile {
  tvtest::ScratchDir dir{"bench-pins"};
  std::string full, without;  // the file, and the file without the middle pin
  int middle = kFirst + kPins / 2;
  PinsFile() {
    introDataFiles::customPath = dir.str() + "/";
    for (int i = 0; i < kPins; ++i) {
      const int id = kFirst + i;
      const std::string line = std::to_string(id) + "|Pin " + std::to_string(i) + "|A note about the place^" +
                               "second line " + std::to_string(i) + "|" +
                               plat::codec::formatFloat(7.40f + 0.00001f * static_cast<float>(i)) + "|" +
                               plat::codec::formatFloat(43.72f + 0.000007f * static_cast<float>(i)) + "\n";
      full += line;
      if (id != middle) without += line;
    }
  }
  void restore() const { plat::writeFile(mg::pinsFile(), full.data(), full.size()); }
};

PinsFile& pins() {
  static PinsFile p;
  return p;
}

void BM_RemoveEntry(benchmark::State& state) {
  PinsFile& p = pins();
  for (auto _ : state) {
    state.PauseTiming();
    p.restore();
    state.ResumeTiming();
    mg::removeEntry(p.middle);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.full.size()));
}
BENCHMARK(BM_RemoveEntry)->Unit(benchmark::kMicrosecond);

void BM_ReplaceFileFloor(benchmark::State& state) {
  PinsFile& p = pins();
  for (auto _ : state) {
    state.PauseTiming();
    p.restore();
    state.ResumeTiming();
    plat::replaceFile(mg::pinsFile(), p.without, introDataFiles::customPath + "custom_");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.full.size()));
}
BENCHMARK(BM_ReplaceFileFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
