// ctest-label: pack
// link-libraries: tv_tilerender
#include "tools/tilerender/tilerender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "support/scratch_dir.h"
#include "support/tile_package_reader.h"
#include "tools/tilerender/tile_style.h"

namespace fs = std::filesystem;
using tvtest::PackageTile;
using tvtest::Rgb8;
using tvtools::TileOptions;

namespace {

// Writes a small OSM XML extract.
class OsmFixture {
 public:
  using Tags = std::vector<std::pair<std::string, std::string>>;
  using Pts = std::vector<std::pair<double, double>>;  // lon, lat

  // Ids count up from 1 and are returned so that a way can refer to the node. The stream prints
  // six significant digits, so coordinates here keep at most four decimals: 23.9805 survives,
  // 23.98051 would be rounded to it.
  int64_t node(double lon, double lat, const Tags& tags = {}) {
    const int64_t id = nextNode_++;
    nodes_ << "  <node id=\"" << id << "\" version=\"1\" lat=\"" << lat << "\" lon=\"" << lon << "\"";
    if (tags.empty()) {
      nodes_ << "/>\n";
    } else {
      nodes_ << ">\n" << tagText(tags) << "  </node>\n";
    }
    return id;
  }
  // A way through new nodes; `closed` ends it on its first node.
  void way(const Pts& pts, const Tags& tags, bool closed = false) {
    std::vector<int64_t> ids;
    for (const auto& [lon, lat] : pts) ids.push_back(node(lon, lat));
    // Repeats the first id instead of adding a node at the same place, which is what makes the way
    // a closed ring. Needs at least one point in pts.
    if (closed) ids.push_back(ids.front());
    ways_ << "  <way id=\"" << nextWay_++ << "\" version=\"1\">\n";
    for (int64_t id : ids) ways_ << "    <nd ref=\"" << id << "\"/>\n";
    ways_ << tagText(tags) << "  </way>\n";
  }
  // Puts all nodes before all ways, whatever order they were added in, so each nd reference points
  // to a node already in the file.
  void write(const fs::path& p) const {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"test\">\n"
      << nodes_.str() << ways_.str() << "</osm>\n";
    std::ofstream(p, std::ios::binary) << s.str();
  }

 private:
  // Keys and values go in unescaped, so they must not contain quotes, ampersands or angle
  // brackets.
  static std::string tagText(const Tags& tags) {
    std::string s;
    for (const auto& [k, v] : tags) s += "    <tag k=\"" + k + "\" v=\"" + v + "\"/>\n";
    return s;
  }
  std::ostringstream nodes_, ways_;
  int64_t nextNode_ = 1, nextWay_ = 1;
};

// Leaves 0.02 degrees around the island of islandFixture on each side, which gives the tests open
// sea to sample, such as (23.99, 36.99).
constexpr tvtools::GeoBox kRegion{23.98, 36.98, 24.12, 37.08};

// An island (coastline drawn counter-clockwise, land on its left) with a lake, a
// park, roads of several classes and two places.
OsmFixture islandFixture(bool clockwise = false) {
  OsmFixture osm;
  OsmFixture::Pts coast{{24.0, 37.0}, {24.1, 37.0}, {24.1, 37.06}, {24.0, 37.06}};
  // The same four corners in the opposite order, which puts the land on the right of the line.
  if (clockwise) coast = {{24.0, 37.0}, {24.0, 37.06}, {24.1, 37.06}, {24.1, 37.0}};
  osm.way(coast, {{"natural", "coastline"}}, true);
  osm.way({{24.02, 37.02}, {24.03, 37.02}, {24.03, 37.03}, {24.02, 37.03}}, {{"natural", "water"}}, true);
  osm.way({{24.07, 37.04}, {24.09, 37.04}, {24.09, 37.05}, {24.07, 37.05}}, {{"leisure", "park"}}, true);
  osm.way({{24.005, 37.01}, {24.05, 37.015}, {24.095, 37.01}}, {{"highway", "primary"}});
  osm.way({{24.05, 37.005}, {24.05, 37.055}}, {{"highway", "residential"}});
  osm.way({{24.06, 37.02}, {24.08, 37.03}}, {{"highway", "footway"}});
  osm.node(24.05, 37.035, {{"place", "town"}, {"name", "Kastro"}});
  osm.node(24.085, 37.02, {{"place", "village"}, {"name", "Limani"}});
  return osm;
}

// Options over the test region at zooms lo to hi.
TileOptions zooms(int lo, int hi) {
  TileOptions opt;
  opt.region = kRegion;
  opt.minZoom = lo;
  opt.maxZoom = hi;
  return opt;
}

// Turns a style colour into the reader's type, so that the two can be compared directly.
Rgb8 rgb(tvtools::tiles::Rgb c) { return {c.r, c.g, c.b}; }

// The index entries hold positions and sizes within pkg, so the two belong together.
struct Built {
  std::string pkg;
  std::vector<PackageTile> index;
};

// Renders to map.bin in dir and reads it back; a second build in the same dir replaces the first.
// The checks are EXPECT because gtest's ASSERT macros need a function returning void, so after a
// failure the caller gets an empty or partial result.
Built build(const tvtest::ScratchDir& dir, const fs::path& osm, TileOptions opt,
            tvtools::TileStats* stats = nullptr) {
  Built b;
  std::string error;
  const fs::path out = dir.path() / "map.bin";
  EXPECT_TRUE(tvtools::buildTiles(osm.string(), opt, out.string(), stats, &error)) << error;
  b.pkg = tvtest::ScratchDir::read(out);
  std::string why;
  EXPECT_TRUE(tvtest::readPackage(b.pkg, b.index, why)) << why;
  return b;
}

// Works out the tiles a box touches without asking the renderer. Tile rows count southward, so the
// north-west corner has the smallest x and y; both ends are included, and a box within one tile
// yields that tile.
std::set<std::tuple<int, int, int>> covering(const tvtools::GeoBox& g, int z) {
  const auto nw = tvtest::tilePixel(g.west, g.north, z);
  const auto se = tvtest::tilePixel(g.east, g.south, z);
  std::set<std::tuple<int, int, int>> s;
  for (int x = nw.x; x <= se.x; ++x) {
    for (int y = nw.y; y <= se.y; ++y) s.emplace(z, x, y);
  }
  return s;
}

}  // namespace

TEST(TileRender, WritesAValidPackageAndTileFolder) {
  tvtest::ScratchDir dir("tiles");
  islandFixture().write(dir.path() / "island.osm");
  TileOptions opt = zooms(10, 13);
  const tvtools::GeoBox town{24.04, 37.025, 24.06, 37.04};
  // Zooms 10 to 13 cover the whole region, while 14 and 15 exist only over the town. The expected
  // set below is built from the same two ranges.
  opt.detail.push_back({town, 15});
  opt.tileDir = (dir.path() / "tiles").string();
  opt.threads = 3;
  tvtools::TileStats stats;
  const Built b = build(dir, dir.path() / "island.osm", opt, &stats);

  std::set<std::tuple<int, int, int>> expected;
  for (int z = 10; z <= 13; ++z) expected.merge(covering(kRegion, z));
  for (int z = 14; z <= 15; ++z) expected.merge(covering(town, z));
  std::set<std::tuple<int, int, int>> got;
  for (const PackageTile& t : b.index) got.emplace(t.z, t.x, t.y);
  // Set equality catches missing tiles as well as extra ones.
  EXPECT_EQ(got, expected);
  // The set swallows duplicates, so a larger index means that some tile is listed more than once.
  EXPECT_EQ(b.index.size(), got.size()) << "a tile is listed twice";
  EXPECT_EQ(stats.tiles, b.index.size());
  EXPECT_EQ(stats.bytes, b.pkg.size());
  // The temporary name must be gone once the package is complete.
  EXPECT_FALSE(fs::exists(dir.path() / "map.bin.part"));

  for (const PackageTile& t : b.index) {
    plat::codec::Image img;
    ASSERT_TRUE(tvtest::decodeTile(b.pkg, t, img)) << t.z << "/" << t.x << "/" << t.y;
    EXPECT_EQ(img.width, 256);
    EXPECT_EQ(img.height, 256);
    const fs::path file = dir.path() / "tiles" / std::to_string(t.z) / std::to_string(t.x) / (std::to_string(t.y) + ".png");
    // The folder copy must be the same encoded bytes as the package's slice, not merely the same
    // picture.
    EXPECT_EQ(tvtest::ScratchDir::read(file), b.pkg.substr(t.pos, t.size)) << file;
  }
}

TEST(TileRender, DrawsSeaLandWaterAndParks) {
  tvtest::ScratchDir dir("tiles");
  islandFixture().write(dir.path() / "island.osm");
  TileOptions opt = zooms(13, 13);
  const Built b = build(dir, dir.path() / "island.osm", opt);
  using namespace tvtools::tiles;
  // The points lie well inside their areas and away from the roads, so each one shows a plain fill
  // colour.
  const struct { double lon, lat; Rgb want; const char* what; } cases[] = {
      {23.99, 36.99, kSeaColor, "sea off the south-west"},
      {24.11, 37.07, kSeaColor, "sea off the north-east"},
      {24.03, 37.045, kLandColor, "land"},
      {24.025, 37.025, areaStyle(AreaKind::Water).fill, "lake"},
      {24.08, 37.045, areaStyle(AreaKind::Park).fill, "park"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tvtest::colorAt(b.pkg, b.index, c.lon, c.lat, 13), rgb(c.want)) << c.what;
  }
  // The primary road runs through (24.05, 37.015).
  EXPECT_NE(tvtest::colorAt(b.pkg, b.index, 24.0495, 37.0149, 13), rgb(kLandColor));
}

TEST(TileRender, SameInputGivesTheSameBytesWhateverTheThreads) {
  tvtest::ScratchDir dir("tiles");
  islandFixture().write(dir.path() / "island.osm");
  TileOptions opt = zooms(9, 14);
  std::string first;
  // The single-threaded build comes first and is the reference for the other two.
  for (int threads : {1, 4, 7}) {
    opt.threads = threads;
    const Built b = build(dir, dir.path() / "island.osm", opt);
    if (first.empty()) {
      first = b.pkg;
    } else {
      EXPECT_TRUE(b.pkg == first) << "threads " << threads;
    }
  }
}

// A coastline cut by the extract's edge is closed along the region: land on the
// left of its direction, on the same side beyond the region too.
TEST(TileRender, ClosesACutCoastlineAlongTheRegion) {
  using namespace tvtools::tiles;
  // Land lies on the left: going east that is the north, going west the south. Running both
  // directions shows that the side follows the drawing order and is not fixed.
  const struct { bool eastward; bool northIsLand; } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    tvtest::ScratchDir dir("tiles");
    OsmFixture osm;
    // The ends stop 0.0005 degrees short of the region's west and east edges, 23.98 and 24.12, so
    // the line itself never reaches them. At 24.05 the coast runs at 37.03, between the two points
    // sampled below.
    OsmFixture::Pts coast{{23.9805, 37.03}, {24.03, 37.025}, {24.07, 37.035}, {24.1195, 37.03}};
    if (!c.eastward) coast = OsmFixture::Pts(coast.rbegin(), coast.rend());
    osm.way(coast, {{"natural", "coastline"}});
    osm.write(dir.path() / "cut.osm");
    TileOptions opt = zooms(12, 12);
    const Built b = build(dir, dir.path() / "cut.osm", opt);
    const Rgb8 north = rgb(c.northIsLand ? kLandColor : kSeaColor);
    const Rgb8 south = rgb(c.northIsLand ? kSeaColor : kLandColor);
    EXPECT_EQ(tvtest::colorAt(b.pkg, b.index, 24.05, 37.07, 12), north) << "eastward " << c.eastward;
    EXPECT_EQ(tvtest::colorAt(b.pkg, b.index, 24.05, 36.99, 12), south) << "eastward " << c.eastward;
    // The corner belongs to the closing path along the region's edge, so it shows whether the fill
    // goes all the way round.
    EXPECT_EQ(tvtest::colorAt(b.pkg, b.index, 24.119, 37.075, 12), north) << "north-east corner";
  }
}

// When the coastline cannot be trusted the map is drawn all land, never all sea.
TEST(TileRender, FallsBackToAllLandOnABrokenCoastline) {
  using namespace tvtools::tiles;
  struct Case {
    const char* what;
    OsmFixture osm;
  };
  // Filled by push_back with moves, because OsmFixture holds string streams and cannot be copied,
  // as an initializer list would require.
  std::vector<Case> cases;
  {
    Case c{"a coastline ending inside the region", {}};
    // Starts near the west edge but ends at 24.05, in the middle of the region, so it separates no
    // two sides.
    c.osm.way({{23.9805, 37.03}, {24.05, 37.03}}, {{"natural", "coastline"}});
    cases.push_back(std::move(c));
  }
  cases.push_back({"an island drawn the wrong way round, its roads at sea", islandFixture(true)});
  for (Case& c : cases) {
    tvtest::ScratchDir dir("tiles");
    c.osm.write(dir.path() / "broken.osm");
    TileOptions opt = zooms(12, 12);
    const Built b = build(dir, dir.path() / "broken.osm", opt);
    // This point is open sea when the island is drawn properly; here it has to be land. The next
    // one lies on the island itself.
    EXPECT_EQ(tvtest::colorAt(b.pkg, b.index, 23.99, 36.99, 12), rgb(kLandColor)) << c.what;
    EXPECT_EQ(tvtest::colorAt(b.pkg, b.index, 24.03, 37.045, 12), rgb(kLandColor)) << c.what;
  }
}

// The map shows its data attribution once, in the screen's corner; a tile carries no
// text of its own (it would show on every tile, four to six times on a screen).
TEST(TileRender, AnOpenSeaTileIsSeaToItsCorners) {
  tvtest::ScratchDir dir("tiles");
  islandFixture().write(dir.path() / "island.osm");
  const Built b = build(dir, dir.path() / "island.osm", zooms(14, 14));
  // A point 0.015 degrees west and south of the island's corner at (24.0, 37.0).
  const auto tp = tvtest::tilePixel(23.985, 36.985, 14);
  for (const PackageTile& t : b.index) {
    // Zoom needs no comparison, since this package was built for zoom 14 alone.
    if (t.x != tp.x || t.y != tp.y) continue;
    plat::codec::Image img;
    ASSERT_TRUE(tvtest::decodeTile(b.pkg, t, img));
    // Pixels that are not sea, in the tile's four quarters (the bottom-right one is
    // where a stamped line of text would lie).
    int notSea[2][2] = {{0, 0}, {0, 0}};
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        // Four bytes per pixel, row by row: x 10, y 200 starts at byte 204840 and counts towards
        // the bottom-left quarter, notSea[1][0]. Alpha is not compared.
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * 256 + x) * 4];
        if (p[0] != tvtools::tiles::kSeaColor.r || p[1] != tvtools::tiles::kSeaColor.g ||
            p[2] != tvtools::tiles::kSeaColor.b)
          ++notSea[y / 128][x / 128];
      }
    for (int qy = 0; qy < 2; ++qy)
      for (int qx = 0; qx < 2; ++qx) EXPECT_EQ(notSea[qy][qx], 0) << "quarter " << qx << ", " << qy;
    return;
  }
  // Reached only when no tile matched; without it the test would pass having checked nothing.
  FAIL() << "no open-sea tile";
}

// A refusal means a false result, a message, and neither the package nor its .part file on disk.
// All cases share one output path, so anything left behind by one would also fail those after it.
TEST(TileRender, RefusesBadInputWithoutWritingAPackage) {
  tvtest::ScratchDir dir("tiles");
  islandFixture().write(dir.path() / "island.osm");
  dir.write("empty.osm", "");
  dir.write("garbage.osm.pbf", std::string(300, '\x7f'));
  TileOptions good = zooms(10, 11);
  TileOptions badRegion = good;
  // West 24.1 lies east of east 24.0.
  badRegion.region = {24.1, 37.0, 24.0, 37.1};
  TileOptions badZoom = good;
  // The maximum stays at 11, so the range 12 to 11 is empty.
  badZoom.minZoom = 12;
  TileOptions tooMany = good;
  tooMany.region = {-170, -80, 170, 80};
  // At zoom 16 this box spans about 61,900 of the 65,536 columns and comes to some three billion
  // tiles, so it has to be turned down before any drawing.
  tooMany.maxZoom = 16;
  const struct { const char* what; fs::path osm; TileOptions opt; } cases[] = {
      {"missing file", dir.path() / "none.osm", good},
      {"empty file", dir.path() / "empty.osm", good},
      {"unreadable file", dir.path() / "garbage.osm.pbf", good},
      {"region west of its east", dir.path() / "island.osm", badRegion},
      {"zooms the wrong way", dir.path() / "island.osm", badZoom},
      {"a world of tiles", dir.path() / "island.osm", tooMany},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message from an earlier one cannot satisfy the check.
    std::string error;
    tvtools::TileStats stats;
    EXPECT_FALSE(tvtools::buildTiles(c.osm.string(), c.opt, (dir.path() / "map.bin").string(), &stats, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_FALSE(fs::exists(dir.path() / "map.bin")) << c.what;
    EXPECT_FALSE(fs::exists(dir.path() / "map.bin.part")) << c.what;
  }
}
