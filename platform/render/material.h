// Shaders and materials.
//
// A shader here is a named draw mode: plain (opaque texture times colour),
// alpha-blended (icons, markers, ribbons with transparency) or inverted colours (the
// map's night look). Shaders are looked up by name; the built-in names are listed in
// material.cpp. A material holds a shader, a main texture, a colour and a render
// queue; renderers share a material until code asks for the renderer's own copy
// (renderer.h).
//
// Materials can also be registered as named resources ("Map", the tiles' shared
// material) so that scene code finds them by name.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace plat {

enum class DrawMode { Plain, AlphaBlend, Invert };

// Render queues: lower queues are drawn first (further down).
namespace renderqueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace renderqueue

class Shader : public Object {
 public:
  Shader(std::string name, DrawMode mode, int queue) : Object(std::move(name)), mode_(mode), queue_(queue) {}
  DrawMode drawMode() const { return mode_; }
  int renderQueue() const { return queue_; }
  // A built-in or registered shader by name; null when none has that name.
  static Handle<Shader> find(std::string_view name);
  // Adds (or replaces) a named shader.
  static Handle<Shader> add(std::string name, DrawMode mode, int queue);

 private:
  DrawMode mode_;
  int queue_;
};

class Material : public Object {
 public:
  explicit Material(Handle<Shader> shader = Shader::find("Unlit/Texture"));
  Material(std::string name, Handle<Shader> shader);
  // A copy with the same shader, texture, colour and queue (named like the original).
  Material(const Material& o);

  Handle<Shader> shader() const { return shader_; }
  // A null shader keeps the current one.
  void setShader(Handle<Shader> s);
  const Handle<Texture2D>& mainTexture() const { return mainTexture_; }
  void setMainTexture(Handle<Texture2D> t) { mainTexture_ = std::move(t); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // The material's own queue, or the shader's when none was set.
  int renderQueue() const;
  // -1 goes back to the shader's queue.
  void setRenderQueue(int q) { renderQueue_ = q; }
  DrawMode drawMode() const;

  // Named material resources.
  static Handle<Material> resource(std::string_view name);
  static void registerResource(const Handle<Material>& m);
  static void clearResources();

 private:
  Handle<Shader> shader_;
  Handle<Texture2D> mainTexture_;
  Color color_ = Color::white();
  int renderQueue_ = -1;
};

}  // namespace plat
