// The own-pins file: read by the main scene as it makes its markers (a controller
// with a map and marker templates, not in a scene), then by the page of each pin
// read (its description), and rewritten as adding and removing a pin rewrite it.
#include <filesystem>

#include "fuzz/fuzz_target.h"
#include "poi/own_pins.h"
#include "state/data_files.h"
#include "support/marker_rig.h"

TARVOLEN_FUZZ_TARGET(own_pins) {
  markerrig::Rig rig(-180, 180, 60);
  const std::string dir = tvfuzz::freshGuideFolder("own_pins");
  introDataFiles::customPath = dir + "_photos/custom/";
  std::error_code ec;
  std::filesystem::create_directories(introDataFiles::customPath, ec);
  rig.addType(0);
  tvfuzz::writeFile(mg::pinsFile(), data, size);
  rig.app->createMarkers();
  int last = 0;
  for (const auto& h : rig.map->markers)
    if (h && h->custom) {
      (void)mg::getEntryDescription(h->id);
      last = h->id;
    }
  mg::addEntry(mg::kFirstPinId, "A new pin|with a bar", "first line\r\nsecond", 7.42f, 43.73f);
  mg::removeEntry(last);
  (void)mg::getEntryDescription(mg::kFirstPinId);
  return 0;
}
