// Throughput of the HTTP client on the loopback test server: a screenful of map tiles
// (256 x 256 PNGs, decoded on the transfer thread) fetched at once, and small texts.
// Also the per-point cost of the map's coordinate transform.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/codec/coords.h"
#include "platform/codec/image.h"
#include "platform/net/http.h"
#include "support/test_http_server.h"

namespace {

// Seeds the generator with the tile number, so a tile's bytes are the same in each run while
// different tiles differ in their noise.
std::string tilePng(int seed) {
  plat::codec::Image img;
  img.width = img.height = 256;
  img.rgba.resize(256 * 256 * 4);
  std::mt19937 rng(static_cast<uint32_t>(seed));
  // The pixel number is i / 4 and its remainder by 256 is the column: columns 0 to 127 start from
  // 220, the rest from 170.
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    // Map-like content: flat areas with some noise, so the PNG is of a realistic size.
    uint8_t base = static_cast<uint8_t>(((i / 4) % 256) < 128 ? 220 : 170);
    // Only red carries noise, 220 to 227 or 170 to 177, so the sum stays within a byte.
    img.rgba[i] = static_cast<uint8_t>(base + rng() % 8);
    img.rgba[i + 1] = static_cast<uint8_t>(base - 20);
    img.rgba[i + 2] = 200;
    img.rgba[i + 3] = 255;
  }
  std::vector<uint8_t> out;
  plat::codec::encodePng(img, out);
  return std::string(out.begin(), out.end());
}

// Built on the first call and kept until the process ends. Callers fetch it before their timed
// loop, which keeps encoding the pictures out of the figures.
tvtest::TestHttpServer& server() {
  static tvtest::TestHttpServer* s = [] {
    auto* srv = new tvtest::TestHttpServer;
    srv->start();
    // The 150 routes match the largest argument of BM_FetchTiles; a larger argument would ask for
    // tiles that have no route here.
    for (int k = 0; k < 150; ++k)
      srv->route("/tiles/" + std::to_string(k) + ".png", tvtest::TestHttpResponse::bytes(tilePng(k), "image/png"));
    srv->route("/current.txt", tvtest::TestHttpResponse::text("folder1\n"));
    return srv;
  }();
  return *s;
}

void BM_FetchTiles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto& srv = server();
  for (auto _ : state) {
    // The whole batch is created before the first wait, so an iteration lasts until the slowest
    // tile has arrived and been loaded.
    std::vector<plat::net::HttpRequest> reqs;
    reqs.reserve(n);
    for (int k = 0; k < n; ++k)
      reqs.push_back(plat::net::HttpRequest::getImage(srv.url("/tiles/" + std::to_string(k) + ".png"),
                                                       plat::codec::kLargestPicture));
    plat::Texture2D tex(256, 256);
    for (auto& r : reqs) {
      r.wait(30);
      if (!r.loadInto(tex)) state.SkipWithError("tile failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// Wall time is reported because the transfers run on another thread, whose work and waiting the
// CPU time of this thread would miss.
BENCHMARK(BM_FetchTiles)->Arg(8)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FetchSmallText(benchmark::State& state) {
  auto& srv = server();
  for (auto _ : state) {
    auto r = plat::net::HttpRequest::get(srv.url("/current.txt"));
    r.wait(10);
    benchmark::DoNotOptimize(r.text());
  }
}
BENCHMARK(BM_FetchSmallText)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MercatorForward(benchmark::State& state) {
  auto t = plat::codec::CoordinateTransform::fromWkt(
      "PROJCS[\"WGS84 / Simple Mercator\",GEOGCS[\"WGS 84\",DATUM[\"World Geodetic System 1984\","
      "SPHEROID[\"WGS 84\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"degree\",0.017453292519943295]],"
      "PROJECTION[\"Mercator_1SP\"],PARAMETER[\"semi_minor\",6378137.0],PARAMETER[\"central_meridian\",0.0],"
      "PARAMETER[\"scale_factor\",1.0],PARAMETER[\"false_easting\",0.0],PARAMETER[\"false_northing\",0.0],UNIT[\"m\",1.0]]");
  double lon = 24.0, lat = 35.0;
  for (auto _ : state) {
    auto xy = t->forward(lon, lat);
    benchmark::DoNotOptimize(xy);
    // Moves the input a little on each pass, so no result can be reused; a million passes shift
    // the longitude by only 0.1 degrees.
    lon += 1e-7;
  }
}
BENCHMARK(BM_MercatorForward);

}  // namespace

BENCHMARK_MAIN();
