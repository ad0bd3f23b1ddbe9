// Small scenes for the render, physics and GUI tests: textured map-plane quads like
// the map's tiles and markers, and cameras looking down at them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/layers.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_size.h"
#include "platform/render/texture.h"

namespace testscene {

using namespace plat;

// A quad in the map plane (y = 0) one unit wide, facing up: north (+z) is the top of
// its picture and east (+x) its right edge.
inline Handle<Mesh> unitQuad() {
  auto m = makeAsset<Mesh>("quad");
  m->setVertices({{0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}});
  m->setUV({{1, 1}, {1, 0}, {0, 0}, {0, 1}});
  m->setTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

inline Handle<Texture2D> solidTexture(Color c, int size = 4) {
  return makeAsset<Texture2D>(size, size, c);
}

// A square texture of 8 x 8 cells alternating between two colours.
inline Handle<Texture2D> checkerTexture(int size, Color a, Color b, int cells = 8) {
  auto t = makeAsset<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->setPixel(x, y, ((x * cells / size + y * cells / size) % 2) ? b : a);
  return t;
}

inline Handle<Material> material(Handle<Texture2D> tex, const char* shader = "Unlit/Texture",
                                 int queue = -1) {
  auto m = makeAsset<Material>(Shader::find(shader));
  m->setMainTexture(std::move(tex));
  m->setRenderQueue(queue);
  return m;
}

// A quad object of the given size at `center` with its own mesh renderer.
inline SceneObject* quad(const std::string& name, Vector3 center, float size, Handle<Material> mat,
                         int layer = layers::kDefault) {
  SceneObject* o = SceneObject::create(name);
  o->setLayer(layer);
  o->transform().setPosition(center);
  o->transform().setLocalScale({size, 1, size});
  o->addComponent<MeshFilter>()->setSharedMesh(unitQuad());
  o->addComponent<MeshRenderer>()->setSharedMaterial(std::move(mat));
  return o;
}

// A camera at `height` above the origin looking straight down, north up.
inline Camera* topCamera(float height, float fov = 60, const char* name = "Main Camera") {
  SceneObject* o = SceneObject::create(name);
  o->transform().setPosition({0, height, 0});
  o->transform().setEulerAngles({90, 0, 0});
  Camera* c = o->addComponent<Camera>();
  c->fieldOfView = fov;
  c->isMain = true;
  c->backgroundColor = Color::black();
  return c;
}

// A round icon of `size` pixels: a white centre in a ring of colour c, clear around
// it (alpha-blended markers).
inline Handle<Texture2D> iconTexture(int size, Color c) {
  auto t = makeAsset<Texture2D>(size, size);
  const float mid = (size - 1) * 0.5f, outer = size * 0.47f, inner = size * 0.28f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - mid, y - mid);
      Color p = d < inner ? Color::white() : c;
      p.a = std::clamp(outer - d, 0.0f, 1.0f);
      t->setPixel(x, y, p);
    }
  return t;
}

// Screen size for a test; restores the default when it goes.
struct ScreenSize {
  ScreenSize(int w, int h) {
    render::setScreenSizeSource([w, h] { return render::PixelSize{w, h}; });
  }
  ~ScreenSize() { render::setScreenSizeSource(nullptr); }
};

// A test that starts and ends with an empty world, drawing at 100 x 200.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { World::current().reset(); }
  void TearDown() override { World::current().reset(); }
  ScreenSize screen{100, 200};
};

}  // namespace testscene
