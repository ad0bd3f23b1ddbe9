// ctest-label: pack
// link-libraries: tv_tilerender
#include "tools/tilerender/tilerender.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"
#include "support/tile_package_reader.h"
#include "tools/tilerender/tile_style.h"

namespace fs = std::filesystem;

// The real extract: a coastline cut by the extract's edge on both sides.
TEST(TileRenderMonaco, RendersTheRealExtract) {
  const fs::path osm = fs::path(TARVOLEN_SHARED_DATA) / "monaco.osm.pbf";
  if (!fs::exists(osm)) GTEST_SKIP() << "no " << osm << ": the Monaco extract is not installed";
  tvtest::ScratchDir dir("monaco");
  tvtools::TileOptions opt;
  // West, south, east, north in degrees, the same order as the detail box below.
  opt.region = {7.349, 43.71, 7.491, 43.77};
  opt.minZoom = 7;
  opt.maxZoom = 14;
  // Adds zoom 15 for this smaller box only; the rest of the region stops at 14.
  opt.detail.push_back({{7.415, 43.725, 7.43, 43.74}, 15});
  std::string error;
  tvtools::TileStats stats;
  const fs::path out = dir.path() / "map.bin";
  ASSERT_TRUE(tvtools::buildTiles(osm.string(), opt, out.string(), &stats, &error)) << error;
  const std::string pkg = tvtest::ScratchDir::read(out);
  std::vector<tvtest::PackageTile> index;
  std::string why;
  ASSERT_TRUE(tvtest::readPackage(pkg, index, why)) << why;
  // The count reported by the renderer must agree with what a separate reader finds in the
  // package.
  EXPECT_EQ(index.size(), stats.tiles);
  EXPECT_GT(index.size(), 20u);
  for (const auto& t : index) {
    plat::codec::Image img;
    ASSERT_TRUE(tvtest::decodeTile(pkg, t, img)) << t.z << "/" << t.x << "/" << t.y;
    EXPECT_EQ(img.width, 256);
  }
  using namespace tvtools::tiles;
  const tvtest::Rgb8 sea{kSeaColor.r, kSeaColor.g, kSeaColor.b};
  EXPECT_EQ(tvtest::colorAt(pkg, index, 7.46, 43.72, 14), sea) << "open sea south-east of the harbour";
  // "Not sea" alone would also hold for a tile that is absent, so the next check rules out the
  // default colour as well.
  EXPECT_NE(tvtest::colorAt(pkg, index, 7.40, 43.76, 14), sea) << "hills above the coast";
  EXPECT_NE(tvtest::colorAt(pkg, index, 7.40, 43.76, 14), tvtest::Rgb8{}) << "tile missing";
}
