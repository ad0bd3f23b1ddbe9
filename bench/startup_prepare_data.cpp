// link-libraries: tv_startup
// Reading the whole guide data of the Monaco package (intro::prepareData), next to
// its fair floor: reading the same bytes into memory in one go per file and decoding
// the same pictures (the menu pictures and marker icons); the bare I/O floor without
// the decoding; and the binary data files alone next to their own I/O floor.
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_setup.h"
#include "platform/codec/image.h"
#include "platform/device/application.h"
#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/data_folder.h"
#include "support/package_install.h"

namespace {

struct Range {
  std::string path;
  int64_t offset = 0;
  int64_t length = -1;  // -1: to the end
};

using tvtest::int32At;

struct Setup : benchsetup::Base {
  std::vector<Range> floor;         // what prepareData reads
  std::vector<Range> binaryFloor;   // what the binary readers alone read

  Setup() {
    if (!tvtest::installBuiltPackageForBench("monaco-package", "startup", dir, error)) return;
    if (!tvtest::readInstalledGuide(dir, error)) return;
    // What prepareData reads: whole files, the index and place lists of the
    // description file, the index of the record file, and the pictures it decodes.
    using datafolder::pathUnder;
    for (const char* f : {"attributes_common.bin", "attributes_en.bin", "markers_common.bin", "markernames_en.bin",
                          "photos_basic.idx"})
      binaryFloor.push_back({pathUnder(f)});
    const std::string sd = pathUnder("markerSD_en.bin");
    binaryFloor.push_back({sd, 0, 20 + 8 * int64_t(int32At(sd, 0))});
    binaryFloor.push_back({sd, int32At(sd, 16)});
    const std::string sc = pathUnder("markers_Scommon.bin");
    binaryFloor.push_back({sc, 0, 4 + 12 * int64_t(int32At(sc, 0))});
    floor = binaryFloor;
    for (const char* f : {"crc.bin", "lang.bin", "_mdata/menus.xml", "_mdata/menu/ginfo_en.bin",
                          "_mdata/menu/slinks.bin", "_mdata/menu/DEFAULT_back.png"})
      floor.push_back({pathUnder(f)});
    for (const auto& m : intro::mo) {
      const std::string icon = std::to_string(m.refid ? m.refid : m.id) + ".png";
      floor.push_back({pathUnder("_mdata/markers/" + icon)});
      floor.push_back({pathUnder("_mdata/markers/_" + icon)});
    }
    for (const auto& l1 : intro::ls)
      if (l1.hasct) floor.push_back({l1.levelTex.substr(8)});
    ready = true;
  }
};

void BM_PrepareData(benchmark::State& state) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  for (auto _ : state) {
    intro::prepareData(false);
    benchmark::DoNotOptimize(intro::markers.data());
  }
  state.counters["points"] = static_cast<double>(intro::markers.size());
}
BENCHMARK(BM_PrepareData)->Unit(benchmark::kMillisecond);

// The binary data files alone (no menu file, no pictures).
void BM_BinaryReaders(benchmark::State& state) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  for (auto _ : state) {
    intro::readAttCommon();
    intro::readAttLang();
    intro::readMarkCommon();
    intro::readMarkerNames();
    intro::readCommonSD();
    intro::readScommon();
    intro::readImageData();
    benchmark::DoNotOptimize(intro::markers.data());
  }
}
BENCHMARK(BM_BinaryReaders)->Unit(benchmark::kMillisecond);

// Reads one range into `buf` with one call; the bytes read (0 when the file is missing).
size_t readRange(const Range& r, std::vector<uint8_t>& buf) {
  std::FILE* f = std::fopen(r.path.c_str(), "rb");
  if (!f) return 0;
  int64_t len = r.length;
  if (len < 0) {
    std::fseek(f, 0, SEEK_END);
    len = std::ftell(f) - r.offset;
  }
  std::fseek(f, static_cast<long>(r.offset), SEEK_SET);
  buf.resize(static_cast<size_t>(len));
  buf.resize(std::fread(buf.data(), 1, buf.size(), f));
  std::fclose(f);
  return buf.size();
}

// The I/O floor: the same bytes, each range read into memory with one call.
void readRanges(benchmark::State& state, const std::vector<Range> Setup::*which) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  const std::vector<Range>& ranges = s->*which;
  std::vector<uint8_t> buf;
  int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Range& r : ranges) {
      bytes += static_cast<int64_t>(readRange(r, buf));
      benchmark::DoNotOptimize(buf.data());
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["ranges"] = static_cast<double>(ranges.size());
}
void BM_ReadSameBytes(benchmark::State& state) { readRanges(state, &Setup::floor); }
void BM_ReadSameBytesBinary(benchmark::State& state) { readRanges(state, &Setup::binaryFloor); }
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameBytesBinary)->Unit(benchmark::kMillisecond);

// The fair floor of prepareData: the same bytes read, and every picture among them
// decoded, one after the other on one thread.
void BM_ReadSameBytesAndDecodePictures(benchmark::State& state) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  std::vector<uint8_t> buf;
  int pictures = 0;
  for (auto _ : state) {
    pictures = 0;
    for (const Range& r : s->floor) {
      readRange(r, buf);
      if (r.path.size() > 4 && r.path.compare(r.path.size() - 4, 4, ".png") == 0) {
        plat::codec::Image img;
        pictures += plat::codec::decodeImage(buf.data(), buf.size(), img, plat::codec::kLargestPicture);
        benchmark::DoNotOptimize(img.rgba.data());
      }
      benchmark::DoNotOptimize(buf.data());
    }
  }
  state.counters["pictures"] = pictures;
}
BENCHMARK(BM_ReadSameBytesAndDecodePictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
