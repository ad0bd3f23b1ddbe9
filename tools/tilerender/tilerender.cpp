/*
 * Runs the whole job from an OSM file to the tile package. The options are checked and the tiles
 * listed first, so bad input fails before the map is read. Then the features, land and labels are
 * prepared once, and a pool of threads renders from them while they stay unchanged. Files are
 * written only after every thread has finished and every tile has been encoded.
 */
#include "tools/tilerender/tilerender.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <tuple>

#include "tools/tilerender/coastline.h"
#include "tools/tilerender/label_layout.h"
#include "tools/tilerender/osm_features.h"
#include "tools/tilerender/tile_package.h"
#include "tools/tilerender/tile_painter.h"

namespace tvtools {

namespace {

using tiles::BBox;
using tiles::TileId;

constexpr int kMaxZoom = 20;
constexpr size_t kMaxTiles = 2000000;

// The strict comparisons reject boxes without area and boxes that cross the 180 degree meridian,
// where west would exceed east.
bool validBox(const GeoBox& b) {
  return std::isfinite(b.west) && std::isfinite(b.east) && std::isfinite(b.south) &&
         std::isfinite(b.north) && b.west >= -180 && b.east <= 180 && b.west < b.east &&
         b.south >= -tiles::kMaxLatitude && b.north <= tiles::kMaxLatitude && b.south < b.north;
}

// World y grows southwards, so the north-west corner gives the minimum of both axes and the
// south-east corner the maximum.
BBox worldBox(const GeoBox& g) {
  BBox b;
  b.add(tiles::lonLatToWorld(g.west, g.north));
  b.add(tiles::lonLatToWorld(g.east, g.south));
  return b;
}

bool fail(std::string* error, const std::string& msg) {
  if (error != nullptr) *error = msg;
  return false;
}

// Every tile to render, ordered by zoom, then row, then column.
bool listTiles(const TileOptions& opt, std::vector<TileId>& out, std::string& msg) {
  // The key order zoom, y, x gives the output order, and the set drops tiles shared by overlapping
  // town boxes.
  std::set<std::tuple<int, int, int>> ids;
  auto addRange = [&](const BBox& box, int z) {
    const tiles::TileRange r = tiles::tilesCovering(box, z);
    const size_t n = static_cast<size_t>(r.x1 - r.x0 + 1) * static_cast<size_t>(r.y1 - r.y0 + 1);
    // Tested before inserting, so a huge range costs no memory. Tiles already in the set count
    // again here, so overlapping boxes can reach the limit early.
    if (ids.size() + n > kMaxTiles) return false;
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) ids.emplace(z, y, x);
    }
    return true;
  };
  const BBox region = worldBox(opt.region);
  for (int z = opt.minZoom; z <= opt.maxZoom; ++z) {
    if (!addRange(region, z)) {
      msg = "too many tiles: narrow the region or lower the zooms";
      return false;
    }
  }
  for (const TileBox& d : opt.detail) {
    const BBox box = worldBox(d.box);
    // Town boxes add only zooms above the region's maximum: with a region up to 12 and a town up
    // to 14, zooms 13 and 14 are added. A lower town zoom adds nothing.
    for (int z = opt.maxZoom + 1; z <= d.maxZoom; ++z) {
      if (!addRange(box, z)) {
        msg = "too many tiles: narrow the town boxes or lower their zooms";
        return false;
      }
    }
  }
  out.clear();
  out.reserve(ids.size());
  // The key holds y before x, while TileId takes x before y.
  for (const auto& [z, y, x] : ids) out.push_back({z, x, y});
  return true;
}

}  // namespace

bool buildTiles(const std::string& osmPath, const TileOptions& opt, const std::string& mapBinPath,
                TileStats* stats, std::string* error) {
  if (!validBox(opt.region)) return fail(error, "the tile region is not a valid longitude/latitude box");
  if (opt.minZoom < 0 || opt.maxZoom > kMaxZoom || opt.minZoom > opt.maxZoom) {
    return fail(error, "the tile zooms must satisfy 0 <= minZoom <= maxZoom <= " + std::to_string(kMaxZoom));
  }
  for (const TileBox& d : opt.detail) {
    if (!validBox(d.box)) return fail(error, "a town box is not a valid longitude/latitude box");
    if (d.maxZoom > kMaxZoom) return fail(error, "a town box zoom is above " + std::to_string(kMaxZoom));
  }
  if (mapBinPath.empty()) return fail(error, "no path given for map.bin");

  std::vector<TileId> ids;
  std::string msg;
  if (!listTiles(opt, ids, msg)) return fail(error, msg);

  tiles::MapData data;
  if (!tiles::readOsm(osmPath, data, msg)) return fail(error, msg);
  const tiles::LandModel land = tiles::buildLand(data.coast, worldBox(opt.region), data.roadPoints);

  std::vector<int> zooms;
  // Comparing with the last zoom is enough to avoid duplicates because the tiles are sorted by
  // zoom.
  for (const TileId& t : ids) {
    if (zooms.empty() || zooms.back() != t.z) zooms.push_back(t.z);
  }
  const tiles::MapText text = tiles::layoutText(data.places, zooms);
  // The painter holds references to these three objects, so they must outlive all rendering; the
  // threads are joined before this function returns.
  tiles::TilePainter painter(data, land, text);

  // Threads take tiles in turn; each image lands in its tile's slot, so the output
  // order does not depend on the threads.
  std::vector<std::string> images(ids.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    // The atomic counter gives each index to one thread, and the vector is never resized, so the
    // slots need no lock. After a failure the other threads stop once their current tile is done.
    for (size_t i = next++; i < ids.size() && !failed; i = next++) {
      images[i] = painter.render(ids[i].z, ids[i].x, ids[i].y);
      if (images[i].empty()) failed = true;
    }
  };
  unsigned n = opt.threads > 0 ? static_cast<unsigned>(opt.threads) : std::thread::hardware_concurrency();
  // hardware_concurrency may return 0, which becomes 1 here; there are never more threads than
  // tiles.
  n = std::clamp<unsigned>(n, 1, static_cast<unsigned>(std::max<size_t>(1, ids.size())));
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works too: n = 4 starts three threads.
  for (unsigned i = 1; i < n; ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (failed) return fail(error, "a tile could not be encoded as PNG");

  size_t bytes = 0;
  if (!tiles::writeMapBin(mapBinPath, ids, images, &bytes, msg)) return fail(error, msg);
  // The folder comes second, so if it fails the call returns false with map.bin already in place.
  if (!opt.tileDir.empty() && !tiles::writeTileFolder(opt.tileDir, ids, images, msg)) return fail(error, msg);
  if (stats != nullptr) {
    stats->tiles = ids.size();
    stats->bytes = bytes;
  }
  return true;
}

}  // namespace tvtools
