// link-libraries: tv_tilemap
// Tiles per second from the offline tile package into a tile texture (the index
// lookup, the read and the decode of io::retrieveTile), next to a plain read of the
// same bytes from the same file and to a decode of the same bytes from memory. The
// tiles are the zoom-15 tiles of the sample package (build it first: ctest -L pack,
// or scripts/make-sample.sh build/sample-package).
#include <benchmark/benchmark.h>

#include <fstream>

#include "platform/codec/image.h"
#include "platform/device/application.h"
#include "platform/render/texture.h"
#include "support/scratch_dir.h"
#include "support/tile_package_reader.h"
#include "tilemap/io.h"
#include "state/data_folder.h"

namespace {

const std::string kData = std::string(TARVOLEN_BINARY_DIR) + "/sample-package/data";

struct Package {
  std::string bytes;
  std::vector<tvtest::PackageTile> all, z15;
  bool ok = false;
  Package() {
    bytes = tvtest::ScratchDir::read(kData + "/map.bin");
    std::string why;
    ok = tvtest::readPackage(bytes, all, why);
    for (const auto& t : all)
      if (t.z == 15) z15.push_back(t);
    ok = ok && !z15.empty();
    datafolder::set(kData);
    io::loadMap("map.bin");
  }
};

const Package& package() {
  static Package p;
  return p;
}

bool ready(benchmark::State& state) {
  if (package().ok && io::fst) return true;
  state.SkipWithError(("no sample package at " + kData).c_str());
  return false;
}

void BM_PackageTilesIntoTextures(benchmark::State& state) {
  if (!ready(state)) return;
  const auto& tiles = package().z15;
  plat::Texture2D tex(256, 256);
  size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const tvtest::PackageTile& t = tiles[i++ % tiles.size()];
    io::retrieveTile(t.z, t.x, t.y, tex);
    bytes += t.size;
  }
  benchmark::DoNotOptimize(tex.pixels().data());
  if (originMark(tex) != 1) state.SkipWithError("a tile came out as the placeholder");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PackageTilesIntoTextures);

void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
  if (!ready(state)) return;
  const auto& tiles = package().z15;
  std::ifstream in(kData + "/map.bin", std::ios::binary);
  std::vector<char> buf(1);
  size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const tvtest::PackageTile& t = tiles[i++ % tiles.size()];
    if (buf.size() < t.size) buf.resize(t.size);
    in.seekg(t.pos);
    in.read(buf.data(), t.size);
    benchmark::DoNotOptimize(buf.data());
    bytes += t.size;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainReadOfTheSameBytes);

void BM_DecodeOfTheSameBytes(benchmark::State& state) {
  if (!ready(state)) return;
  const Package& p = package();
  size_t i = 0;
  for (auto _ : state) {
    const tvtest::PackageTile& t = p.z15[i++ % p.z15.size()];
    plat::codec::Image img;
    plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(p.bytes.data()) + t.pos, t.size, img, plat::codec::kLargestPicture);
    benchmark::DoNotOptimize(img.rgba.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecodeOfTheSameBytes);

}  // namespace

BENCHMARK_MAIN();
