// Builds a complete guide package folder from an OpenStreetMap extract.
#pragma once

#include <cstddef>
#include <string>

namespace tvpack {

struct PackOptions {
  std::string osm;      // .osm or .osm.pbf
  std::string out;      // the package folder (replaced as a whole when the build succeeds)
  std::string photos;   // optional folder of real photos
  bool tiles = true;    // render the offline tiles (when the tile renderer is built in)
  int threads = 0;      // 0: one per core
  bool quiet = false;
};

struct PackReport {
  size_t points = 0, roadNodes = 0, roadWays = 0, crossings = 0, tiles = 0;
  size_t bytes = 0;  // the package folder's size
  double seconds = 0;
};

// The name of the data folder inside a package, named by the check file.
inline const char* kDataFolder = "data";

// Builds the package; on failure returns false with a message and leaves `out` as it was.
bool buildPackage(const PackOptions& opt, PackReport& report, std::string* error);

}  // namespace tvpack
