// One frame of the map at 720 x 1280, drawn off screen: 150 textured 256 x 256 tiles,
// 600 alpha-blended icon markers (and, with the GUI, a screenful of labels and
// buttons).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/render/frame.h"
#include "platform/render/test_scene.h"

using namespace plat;
using namespace testscene;

namespace {

Handle<Texture2D> tileTexture(int seed) {
  auto t = makeAsset<Texture2D>(256, 256);
  auto& px = t->mutablePixels();
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 256 + x) * 4];
      int road = ((x + seed * 7) % 61 < 3) || ((y + seed * 13) % 47 < 3);
      p[0] = static_cast<uint8_t>(road ? 250 : 200 + (x * y + seed) % 40);
      p[1] = static_cast<uint8_t>(road ? 250 : 215 + (x + seed) % 30);
      p[2] = static_cast<uint8_t>(road ? 240 : 190 + (y * 3) % 50);
      p[3] = 255;
    }
  t->markChanged();
  t->wrapMode = TextureWrap::Clamp;
  t->filterMode = TextureFilter::Bilinear;
  return t;
}

Handle<Texture2D> iconTexture(int k) {
  auto t = makeAsset<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float d = std::hypot(x - 31.5f, y - 31.5f);
      float a = std::clamp(30.0f - d, 0.0f, 1.0f);
      Color c = d < 22 ? Color::white() : Color::rgba8(40 * (k % 6), 200 - 9 * k, 90 + 7 * k);
      c.a = a;
      t->setPixel(x, y, c);
    }
  return t;
}

// The map: a camera at height 10 over a 10 x 15 grid of tiles and 600 markers. Flat:
// the tiles fill the screen; tilted: the camera leans 30 degrees and the tiles are
// about 256 pixels wide, as at the map's own zoom.
void buildMap(bool tilted) {
  World::current().reset();
  render::setScreenSizeSource([] { return render::PixelSize{720, 1280}; });
  const float h = 10;
  Camera* cam = topCamera(h);
  cam->backgroundColor = Color::rgba8(133, 163, 171);
  float edge = tilted ? 0.231f * h : 0.077f * h;
  float z0 = tilted ? -2.5f * edge : -7 * edge;
  if (tilted) cam->transform().setEulerAngles({60, 0, 0});
  for (int i = 0; i < 150; ++i) {
    int col = i % 10, row = i / 10;
    Vector3 c{(col - 4.5f) * edge, 0, z0 + row * edge};
    quad("tile", c, edge, material(tileTexture(i)), layers::kWater);
  }
  std::vector<Handle<Material>> icons;
  for (int k = 0; k < 20; ++k) icons.push_back(material(iconTexture(k), "Marker", 2200 + k));
  const float size = 0.036f * h;
  for (int i = 0; i < 600; ++i) {
    int col = i % 20, row = i / 20;
    float x = (col - 9.5f) * (tilted ? 0.11f : 0.032f) * h;
    float z = (tilted ? -0.5f * h : -0.55f * h) + row * (tilted ? 0.07f : 0.037f) * h;
    quad("marker", {x, 0.001f * h, z}, size, icons[i % icons.size()], layers::kTransparentFX);
  }
}

void BM_MapFrame(benchmark::State& state) {
  buildMap(state.range(0) != 0);
  render::DrawStats stats;
  for (auto _ : state) {
    stats = {};
    render::renderFrame(&stats);
    benchmark::DoNotOptimize(render::frameSurface().bytes());
  }
  state.counters["renderers"] = stats.renderersDrawn;
  state.counters["triangles"] = stats.trianglesDrawn;
  World::current().reset();
}
BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
