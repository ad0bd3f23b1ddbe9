/*
 * Turns an OpenStreetMap extract into a finished package folder: it reads the extract, derives the
 * guide and the road graph, encodes the data files in memory and writes them with tiles, archives,
 * a version list and small text files. Everything is written under a temporary folder beside the
 * target, and only the last steps rename that folder into place, so the size checks and encoders
 * can still stop the build without touching an existing package. The data files are addressed by
 * number through dataFileName(), and the text helpers above buildPackage() produce the contents
 * that come from the guide alone.
 */
#include "tools/pack/package.h"

#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/codec/numtext.h"
#include "tools/common/binwriter.h"
#include "tools/common/files.h"
#include "tools/pack/archive7z.h"
#include "tools/pack/data_files.h"
#include "tools/pack/guide.h"
#include "tools/pack/guide_files.h"
#include "tools/pack/menu_package.h"
#include "tools/pack/osm_input.h"
#include "tools/pack/road_graph.h"

#ifdef TARVOLEN_HAVE_TILERENDER
#include "tools/tilerender/tilerender.h"
#endif

namespace tvpack {

namespace fs = std::filesystem;

namespace {

// The version text of a data file: CRC-32 of its (unpacked) bytes and its length.
std::string versionOf(const std::vector<uint8_t>& data) {
  // Starts from zlib's initial CRC value, so empty data gives "00000000-0". The narrowing to uInt
  // loses nothing here, because buildPackage() has already refused files above 0x7fffffff bytes.
  // Four zero bytes, the tile file without tiles, give "2144df1c-4".
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size()));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08lx", static_cast<unsigned long>(crc));
  return std::string(buf) + "-" + std::to_string(data.size());
}

// The "/n" inside the texts is written as those two characters, while the real line break "\n"
// ends each entry. Each language takes its own form of the region name.
std::string messagesFile(const Text4& region) {
  std::string s;
  s += "<id>1</id>\n";
  s += "<counter>1</counter>\n";
  s += "<backColor>1B4F72</backColor>\n";
  s += "<foreColor>FFFFFF</foreColor>\n";
  s += "<fontSizeOffset>2</fontSizeOffset>\n";
  s += "<text-EL>Καλώς ήρθατε στον οδηγό: " + region.el + "!/nΔεδομένα χάρτη © OpenStreetMap contributors.</text-EL>\n";
  s += "<text-EN>Welcome to the guide of " + region.en + "!/nMap data © OpenStreetMap contributors.</text-EN>\n";
  s += "<text-RU>Добро пожаловать в путеводитель: " + region.ru + "!/nДанные карты © OpenStreetMap contributors.</text-RU>\n";
  s += "<text-FR>Bienvenue dans le guide : " + region.fr + " !/nDonnées de la carte © OpenStreetMap contributors.</text-FR>\n";
  s += "<link>https://www.openstreetmap.org/copyright</link>\n";
  s += "<linkForeColor>1B4F72</linkForeColor>\n";
  s += "<linkFontSizeOffsset>0</linkFontSizeOffsset>\n";
  s += "<linkDescription-EL>Άδεια χρήσης των δεδομένων</linkDescription-EL>\n";
  s += "<linkDescription-EN>Data licence</linkDescription-EN>\n";
  s += "<linkDescription-RU>Лицензия данных</linkDescription-RU>\n";
  s += "<linkDescription-FR>Licence des données</linkDescription-FR>\n";
  return s;
}

std::string boxText(const tvtools::Box& b) {
  using plat::codec::formatDouble;
  return formatDouble(b.west) + "," + formatDouble(b.south) + "," + formatDouble(b.east) + "," + formatDouble(b.north);
}

std::string regionFile(const Guide& g) {
  std::string s = "# Covered region and town boxes of this guide package: west,south,east,north in WGS 84 degrees.\n";
  s += "name=" + g.regionName.en + "\n";
  s += "region=" + boxText(g.region) + "\n";
  // The centre is that of the first town's box, so the order of g.towns matters; the whole
  // region's centre serves only when there are no towns. The line is written latitude first,
  // whereas the boxes start with a longitude.
  const double lat = g.towns.empty() ? g.region.centreLat() : g.towns.front().box.centreLat();
  const double lon = g.towns.empty() ? g.region.centreLon() : g.towns.front().box.centreLon();
  s += "centre=" + plat::codec::formatDouble(lat) + "," + plat::codec::formatDouble(lon) + "\n";
  for (const TownBox& t : g.towns) s += "town=" + t.names.en + ";" + boxText(t.box) + "\n";
  if (g.routing) s += routeRegionLines(*g.routing);
  return s;
}

// Returns false so that a caller can set the message and leave in one statement; a null `error`
// just drops the message.
bool fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
  return false;
}

}  // namespace

bool buildPackage(const PackOptions& opt, PackReport& report, std::string* error) {
  const auto start = std::chrono::steady_clock::now();
  OsmData osm;
  if (!readOsm(opt.osm, osm, error)) return false;
  std::string stem = fs::path(opt.osm).filename().string();
  // Each ending is tried once, in this order, so "crete.osm.pbf" loses ".pbf" and then ".osm" and
  // becomes "crete". The size test keeps a name that consists of nothing but the ending.
  for (const char* ext : {".pbf", ".osm", ".bz2", ".gz"})
    if (stem.size() > std::strlen(ext) && stem.compare(stem.size() - std::strlen(ext), std::string::npos, ext) == 0)
      stem.resize(stem.size() - std::strlen(ext));
  Guide guide = buildGuide(osm, stem);
  if (guide.points.empty()) return fail(error, "no points of interest found in " + opt.osm);
  RoadGraph roads;
  if (!buildRoadGraph(osm.roads, osm.barriers, roads, error)) return false;

  FileMap files;
  std::vector<std::string> warnings;
  PhotoOptions photos{opt.photos, opt.threads};
  if (!writeGuideFiles(guide, photos, files, warnings, error)) return false;
  // The encoders work in memory, so no disk state exists yet if an earlier step fails.
  files[dataFileName(118)] = encodeMenuPackage(buildMenuPackage(guide));
  files[dataFileName(119)] = encodeNodes(roads);
  files[dataFileName(120)] = encodeWays(roads);
  files[dataFileName(121)] = encodeCrossings(roads);
  for (const std::string& w : warnings)
    if (!opt.quiet) std::fprintf(stderr, "tarvolen-pack: warning: %s\n", w.c_str());

  // Everything goes into a folder next to the target, renamed into place at the end.
  const fs::path out = fs::absolute(fs::path(opt.out)).lexically_normal();
  // The temporary folder shares the target's parent so that the final rename stays a plain rename
  // within one directory. The process id in its name keeps two simultaneous runs apart.
  const fs::path parent = out.parent_path();
  const std::string tag = std::to_string(getpid());
  const fs::path tmp = parent / ("." + out.filename().string() + ".tmp-" + tag);
  std::error_code ec;
  fs::create_directories(parent, ec);
  fs::remove_all(tmp, ec);
  // Removes the temporary folder on every early return below. The error_code overload keeps the
  // destructor from throwing.
  struct Cleanup {
    fs::path p;
    bool keep = false;
    ~Cleanup() {
      std::error_code e;
      if (!keep) fs::remove_all(p, e);
    }
  } cleanup{tmp};
  const fs::path data = tmp / kDataFolder;
  // This creates all missing parents too, so its error code also covers a failure to create the
  // parent folder above.
  fs::create_directories(data, ec);
  if (ec) return fail(error, "cannot create " + data.string() + ": " + ec.message());

  // Offline tiles.
  const fs::path mapBin = data / dataFileName(122);
#ifdef TARVOLEN_HAVE_TILERENDER
  if (opt.tiles) {
    tvtools::TileOptions to;
    to.region = {guide.region.west, guide.region.south, guide.region.east, guide.region.north};
    for (const TownBox& t : guide.towns) to.detail.push_back({{t.box.west, t.box.south, t.box.east, t.box.north}, 18});
    to.tileDir = (tmp / "tiles").string();
    to.threads = opt.threads;
    tvtools::TileStats stats;
    std::string tileError;
    if (!tvtools::buildTiles(opt.osm, to, mapBin.string(), &stats, &tileError))
      return fail(error, "offline tiles: " + tileError);
    report.tiles = stats.tiles;
  }
#endif
  // No tile file exists when tiles are switched off or the renderer is not built in. A file
  // holding a zero count takes its place, so that the version list below has bytes to describe.
  if (!fs::exists(mapBin, ec)) {
    tvtools::ByteWriter empty;
    empty.i32(0);  // an offline tile package without tiles
    if (!tvtools::writeFile(mapBin, empty.data(), error)) return false;
  }
  std::vector<uint8_t> mapBytes;
  if (!tvtools::readFile(mapBin, mapBytes)) return fail(error, "cannot read back " + mapBin.string());

  // Offsets in the files are 32-bit: an extract that would need more is refused.
  for (const auto& [name, bytes] : files)
    if (bytes.size() > 0x7fffffffu) return fail(error, name + " would be larger than 2 GiB; the extract is too large");
  if (mapBytes.size() > 0x7fffffffu) return fail(error, "map.bin is larger than 2 GiB; the extract is too large");

  // The data files, the archives the server offers, the version list.
  std::string versions;
  // Starts at 1 because file 0 is the version list itself. One line is added per number, without
  // gaps, so line k of the list belongs to file k; a name that no step filled is inserted as empty
  // bytes and still gets its line.
  for (int k = 1; k < kDataFileCount; ++k) {
    const std::string name = dataFileName(k);
    const std::vector<uint8_t>& bytes = k == 122 ? mapBytes : files[name];
    versions += versionOf(bytes) + "\n";
    // Already on disk in the data folder, so it only needs its version line.
    if (k == 122) continue;
    if (servedAsArchive(k)) {
      std::vector<uint8_t> z;
      if (!make7z(name, bytes, z, error)) return false;
      if (!tvtools::writeFile(data / (name + ".7z"), z, error)) return false;
    }
    if (servedPlain(k) && !tvtools::writeFile(data / name, bytes, error)) return false;
  }
  if (!tvtools::writeFile(data / dataFileName(0), versions, error)) return false;
  if (!tvtools::writeFile(tmp / "current.txt", std::string(kDataFolder), error)) return false;
  if (!tvtools::writeFile(tmp / "tarvolen" / "messages.txt", messagesFile(guide.regionName), error)) return false;
  if (!tvtools::writeFile(tmp / "region.txt", regionFile(guide), error)) return false;

  // A file of 18 to 27 bytes looks like a server error page to the app.
  report.bytes = 0;
  // Runs after the last write so that archives and text files are checked and counted as well.
  // Shorter files pass: the four-byte tile file without tiles lies below the range.
  for (const fs::path& rel : tvtools::listFiles(tmp)) {
    const uintmax_t n = fs::file_size(tmp / rel, ec);
    if (n >= 18 && n <= 27)
      return fail(error, "the package file " + rel.string() + " would be " + std::to_string(n) +
                             " bytes long, which the app takes for a server error page; the extract is too small");
    report.bytes += n;
  }

  // Replace the target as a whole.
  const fs::path old = parent / ("." + out.filename().string() + ".old-" + tag);
  if (fs::exists(out, ec)) {
    if (!fs::is_directory(out, ec)) return fail(error, out.string() + " exists and is not a folder");
    // The old package is set aside rather than deleted, so that it can be put back if the second
    // rename fails.
    fs::rename(out, old, ec);
    if (ec) return fail(error, "cannot replace " + out.string() + ": " + ec.message());
  }
  fs::rename(tmp, out, ec);
  if (ec) {
    // A separate error code keeps the reason in `ec` for the message. If there was no earlier
    // package, this rename finds nothing to restore and its failure is ignored.
    std::error_code e2;
    fs::rename(old, out, e2);
    return fail(error, "cannot move the package to " + out.string() + ": " + ec.message());
  }
  cleanup.keep = true;
  // The new package is already in place, so a failure to delete the old one does not fail the
  // build.
  fs::remove_all(old, ec);

  report.points = guide.points.size();
  // Counts the filler nodes that buildRoadGraph() may add, too.
  report.roadNodes = roads.lat.size();
  report.roadWays = roads.ways.size();
  report.crossings = roads.crossings.size();
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return true;
}

}  // namespace tvpack
