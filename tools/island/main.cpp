// tarvolen-island OUT.osm: writes the made-up sample island as an OpenStreetMap file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "tools/common/files.h"
#include "tools/island/island.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    std::fprintf(stderr, "usage: tarvolen-island OUT.osm\n"
                         "Writes the made-up sample island (coastline, towns, roads, points of interest)\n"
                         "as an OpenStreetMap XML file.\n");
    return argc == 2 ? 0 : 1;
  }
  namespace fs = std::filesystem;
  const fs::path out(argv[1]);
  const std::string xml = island::buildIsland(island::IslandOptions{}).toXml();
  // Written next to the target and renamed, so a reader never sees half a file.
  const fs::path tmp = out.string() + ".tmp-" + std::to_string(getpid());
  std::string error;
  if (!tvtools::writeFile(tmp, xml, &error)) {
    std::fprintf(stderr, "tarvolen-island: %s\n", error.c_str());
    std::error_code ec;
    fs::remove(tmp, ec);
    return 1;
  }
  std::error_code ec;
  fs::rename(tmp, out, ec);
  if (ec) {
    std::fprintf(stderr, "tarvolen-island: cannot write %s: %s\n", out.string().c_str(), ec.message().c_str());
    fs::remove(tmp, ec);
    return 1;
  }
  return 0;
}
