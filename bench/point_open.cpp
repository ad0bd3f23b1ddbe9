// link-libraries: tv_poi
// Opening a point's page: mh::fillImagesAndDescription(3, false) (the record with its
// block, the description, the first photo from its photo pack, decoded, and the
// type's banner picture), one of Monaco's guide points after the other, without the
// gallery task (no task owner is set, so the later photos are not loaded). Next to
// it the floor: for the same point one seek and one read of the same bytes in each
// file (the record with its block's count, the description, the first pack photo).
// A third figure gives the two readers alone, without the pictures.
//
// The package is the one the CTest fixture "monaco-package" builds into the build
// folder (run `ctest -R monaco_package` first); without it the benchmarks report an
// error and do nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_setup.h"
#include "mainscreen/mh_main.h"
#include "poi/photos.h"
#include "poi/records.h"
#include "state/binary_reader.h"
#include "state/data_folder.h"
#include "support/marker_rig.h"
#include "support/package_install.h"

namespace {

struct Setup : benchsetup::Base {
  std::unique_ptr<markerrig::Rig> rig;
  std::vector<Tilvar::Marker*> points;

  ~Setup() { mh::closeStreams(); }

  Setup() {
    benchsetup::Region region;
    if (!benchsetup::packageRegion("monaco-package", region, error)) return;
    if (!tvtest::installBuiltPackageForBench("monaco-package", "point-open", dir, error)) return;
    datafolder::set(dir);
    if (!tvtest::readInstalledGuide(dir, error)) return;
    const auto markers = intro::markers;
    const auto types = intro::mo;
    const auto hash = intro::mhash1;
    const auto groups = intro::ls;
    rig = std::make_unique<markerrig::Rig>(region.west, region.east, 60);
    intro::markers = markers;
    intro::mo = types;
    intro::mhash1 = hash;
    intro::ls = groups;
    ma::initFilt();
    rig->app->createMarkers();
    for (const auto& h : rig->map->markers)
      if (h && !h->cd && !h->custom) points.push_back(h.get());
    ma::msCbr = std::make_shared<BinaryReader>();
    ma::msCbr->open(datafolder::pathOfFile(intro::kScommon));
    ma::msDbr = std::make_shared<BinaryReader>();
    ma::msDbr->open(datafolder::pathUnder("markerSD_en.bin"));
    if (points.empty() || !ma::msCbr->isOpen() || !ma::msDbr->isOpen()) {
      error = "the Monaco package has no points or no records";
      return;
    }
    // Without a task owner the gallery task is not started.
    ma::mApp = {};
    ready = true;
  }
};

template <class Work>
void eachPoint(benchmark::State& state, Work work) {
  Setup* s = benchsetup::ready<Setup>(state);
  if (!s) return;
  size_t next = 0;
  for (auto _ : state) {
    work(*s->points[next]);
    next = (next + 1) % s->points.size();
  }
  state.counters["points"] = static_cast<double>(s->points.size());
}

void BM_OpenPointPage(benchmark::State& state) {
  eachPoint(state, [](Tilvar::Marker& m) {
    ma::mak = plat::handleOf(&m);
    mh::fillImagesAndDescription(3, false);
    benchmark::DoNotOptimize(ma::hasDescription.size());
  });
}
BENCHMARK(BM_OpenPointPage)->Unit(benchmark::kMicrosecond);

// Of which the two readers alone (record with block, description), without pictures.
void BM_ReadRecordAndDescription(benchmark::State& state) {
  eachPoint(state, [](Tilvar::Marker& m) {
    ma::mak = plat::handleOf(&m);
    mh::retrieveCommonS(false);
    mh::retrieveDescription();
    benchmark::DoNotOptimize(ma::hasDescription.size());
  });
}
BENCHMARK(BM_ReadRecordAndDescription)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes, one seek and one read per file.
void BM_SeekAndReadTheSameBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  auto readRange = [&bytes](BinaryReader& r, int64_t from, int64_t to) {
    if (from >= 0 && to >= from && to <= r.length() && r.seek(from)) r.readBytes(bytes, to - from);
  };
  eachPoint(state, [&](Tilvar::Marker& m) {
    for (const auto& o : intro::op)
      if (o.id == m.uid) {
        readRange(*ma::msCbr, o.pos, o.pos2 + 4);
        break;
      }
    for (size_t i = 0; i < intro::sd.size(); ++i)
      if (intro::sd[i].id == m.uid) {
        readRange(*ma::msDbr, intro::sd[i].pos, mh::descriptionEnd(i, ma::msDbr->length()));
        break;
      }
    for (const auto& p : intro::pop)
      if (p.id == m.uid && !p.pos.empty() && !p.siz.empty()) {
        BinaryReader pack;
        if (pack.open(datafolder::pathOfFile(p.filenum), 1)) readRange(pack, p.pos[0], int64_t(p.pos[0]) + p.siz[0]);
        break;
      }
    benchmark::DoNotOptimize(bytes.data());
  });
}
BENCHMARK(BM_SeekAndReadTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
