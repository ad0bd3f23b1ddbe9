// Writes the guide's point table, names, attributes, records, descriptions,
// photo index and photo packs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/guide.h"

namespace tvpack {

using FileMap = std::map<std::string, std::vector<uint8_t>>;

struct PhotoOptions {
  std::string folder;  // real photos "<n|w><osm id>[_<k>].jpg"; empty: generated only
  int threads = 0;
};

// Fills in the data files 1 to 117 (by name). Photos are generated or taken from
// the folder; warnings about unusable photo files go to `warnings`.
bool writeGuideFiles(Guide& guide, const PhotoOptions& photos, FileMap& out, std::vector<std::string>& warnings,
                     std::string* error);

}  // namespace tvpack
