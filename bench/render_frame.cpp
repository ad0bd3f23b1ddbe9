// One frame of the map at 720 x 1280, drawn off screen: 150 textured 256 x 256 tiles,
// 600 alpha-blended icon markers (and, with the GUI, a screenful of labels and
// buttons).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/frame_loop.h"
#include "platform/gui/gui.h"
#include "platform/gui/install.h"
#include "platform/render/frame.h"
#include "platform/render/sdl_reference.h"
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
  for (int k = 0; k < 20; ++k) icons.push_back(material(iconTexture(64, Color::rgba8(40 * (k % 6), 200 - 9 * k, 90 + 7 * k)), "Marker", 2200 + k));
  const float size = 0.036f * h;
  for (int i = 0; i < 600; ++i) {
    int col = i % 20, row = i / 20;
    float x = (col - 9.5f) * (tilted ? 0.11f : 0.032f) * h;
    float z = (tilted ? -0.5f * h : -0.55f * h) + row * (tilted ? 0.07f : 0.037f) * h;
    quad("marker", {x, 0.001f * h, z}, size, icons[i % icons.size()], layers::kTransparentFX);
  }
}

// A screenful of labels and buttons over the map: a title bar, a toolbar, twelve list
// rows of a name, a distance and a button, and a bottom bar.
struct Screenful : Component {
  void onGUI() override {
    GUI::box({0, 0, 720, 110}, "Tarvolen");
    for (int i = 0; i < 5; ++i) GUI::button({10 + i * 142.0f, 50, 130, 50}, kTools[i]);
    for (int r = 0; r < 12; ++r) {
      const float y = 130 + r * 85.0f;
      GUI::box({0, y, 720, 80}, "");
      GUI::label({20, y + 8, 460, 36}, kNames[r % 6]);
      GUI::label({20, y + 42, 300, 30}, std::to_string(r * 137 % 900 + 100) + " m · ★★★☆☆");
      GUI::button({560, y + 15, 140, 50}, r % 2 ? "Route" : "Open");
    }
    for (int i = 0; i < 4; ++i) GUI::button({10 + i * 178.0f, 1180, 165, 90}, kBar[i]);
  }
  static inline const char* kTools[] = {"Map", "Near me", "Search", "Favourites", "Help"};
  static inline const char* kNames[] = {"Archaeological Museum", "Παλιό Λιμάνι", "Крепость Кастро",
                                        "Agios Nikolaos beach", "Ταβέρνα του Γιώργου", "Windmills of Chora"};
  static inline const char* kBar[] = {"Main menu", "Near me", "Filter", "Settings"};
};

void BM_FullFrame(benchmark::State& state) {
  FrameLoop::resetForTest();
  std::string error;
  if (!installRenderAndGui(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  buildMap(state.range(0) != 0);
  SceneObject::create("gui")->addComponent<Screenful>()->useGUI(0);
  GUIStyle::defaultFontSize = 26;
  FrameLoop::step();
  for (auto _ : state) {
    FrameLoop::step();
    benchmark::DoNotOptimize(render::frameSurface().bytes());
  }
  // TARVOLEN_BENCH_PICTURE=dir keeps the last frame as a PNG to look at.
  if (const char* dir = std::getenv("TARVOLEN_BENCH_PICTURE"))
    render::writePng(render::frameSurface(), std::string(dir) + "/full_frame_" + std::to_string(state.range(0)) + ".png");
  GUIStyle::defaultFontSize = 14;
  FrameLoop::resetForTest();
}
BENCHMARK(BM_FullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// The same map frame through SDL2's software renderer (SDL_RenderGeometry), for
// comparison with the rasteriser above.
void BM_MapFrameSdl(benchmark::State& state) {
  buildMap(state.range(0) != 0);
  render::SdlReference sdl(720, 1280);
  if (!sdl.valid()) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  render::DrawStats stats;
  for (auto _ : state) {
    stats = {};
    sdl.drawScene(&stats);
    benchmark::DoNotOptimize(sdl.pixels());
  }
  state.counters["triangles"] = stats.trianglesDrawn;
  World::current().reset();
}
BENCHMARK(BM_MapFrameSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
