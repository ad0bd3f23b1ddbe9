// A point's record and description as its page opens them: pieces (the point table
// "markers_common.bin", the records file "markers_Scommon.bin", the description file
// "markerSD_en.bin"), read by the start scene's readers, then opened by the main
// scene as long-lived files; every point of the table (the first 16) gets its map
// marker and has its page detail read, in full and light.
#include <memory>
#include <set>

#include "fuzz/fuzz_target.h"
#include "mainscreen/mh_main.h"
#include "poi/records.h"
#include "startup/intro.h"
#include "state/binary_reader.h"
#include "support/marker_rig.h"

TARVOLEN_FUZZ_TARGET(point_records) {
  tvfuzz::keepRequestsLocal();
  markerrig::Rig rig(-180, 180, 60);
  const std::string dir = tvfuzz::freshGuideFolder("point_records");
  const auto p = tvfuzz::pieces(data, size, 3);
  tvfuzz::writeFile(dir + intro::binN[intro::kMarkCommon], p[0]);
  tvfuzz::writeFile(dir + intro::binN[intro::kScommon], p[1]);
  tvfuzz::writeFile(dir + "markerSD_en.bin", p[2]);
  intro::readMarkCommon();
  intro::readScommon();
  intro::readCommonSD();
  if (intro::markers.size() > 16) intro::markers.resize(16);
  std::set<int> types;
  for (const intro::Markers& m : intro::markers) types.insert(m.type);
  for (int t : types) rig.addType(t);
  rig.app->createMarkers();
  ma::msCbr = std::make_shared<BinaryReader>();
  ma::msCbr->open(dir + intro::binN[intro::kScommon]);
  ma::msDbr = std::make_shared<BinaryReader>();
  ma::msDbr->open(dir + "markerSD_en.bin");
  for (const auto& h : rig.map->markers) {
    if (!h || h->cd || h->custom) continue;
    ma::mak = h;
    mh::fillImagesAndDescription(0, false);
    mh::fillImagesAndDescription(0, true);
  }
  mh::closeStreams();
  ma::mak.reset();
  return 0;
}
