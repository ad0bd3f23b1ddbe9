/*
 * Holds two process-wide name tables, one of shaders and one of material resources, and resolves a
 * material's queue and draw mode through its shader. Both tables are made on first use; the shader
 * table starts with the built-in names, the resource table empty. Material constructors given a
 * null shader look their default up in the shader table.
 */
#include "platform/render/material.h"

#include <map>

namespace plat {

namespace {

// std::less<> lets find() take a string_view without building a string.
std::map<std::string, Handle<Shader>, std::less<>>& shaders() {
  static std::map<std::string, Handle<Shader>, std::less<>> table = [] {
    std::map<std::string, Handle<Shader>, std::less<>> t;
    auto add = [&t](const char* name, DrawMode m, int q) {
      t[name] = makeAsset<Shader>(name, m, q);
    };
    add("Unlit/Texture", DrawMode::Plain, renderqueue::kGeometry);
    add("Plain", DrawMode::Plain, renderqueue::kGeometry);
    add("Standard", DrawMode::Plain, renderqueue::kGeometry);
    add("Unlit/Transparent", DrawMode::AlphaBlend, renderqueue::kTransparent);
    add("Marker", DrawMode::AlphaBlend, renderqueue::kTransparent);
    add("Sprites/Default", DrawMode::AlphaBlend, renderqueue::kTransparent);
    add("Unlit/Inverted", DrawMode::Invert, renderqueue::kGeometry);
    add("Inverted", DrawMode::Invert, renderqueue::kGeometry);
    return t;
  }();
  return table;
}

std::map<std::string, Handle<Material>, std::less<>>& resources() {
  static std::map<std::string, Handle<Material>, std::less<>> table;
  return table;
}

}  // namespace

Handle<Shader> Shader::find(std::string_view name) {
  auto& t = shaders();
  auto it = t.find(name);
  return it == t.end() ? Handle<Shader>() : it->second;
}

Handle<Shader> Shader::add(std::string name, DrawMode mode, int queue) {
  auto h = makeAsset<Shader>(name, mode, queue);
  // Replacing a name affects later lookups; a material that already took the old handle keeps it.
  shaders()[name] = h;
  return h;
}

Material::Material(Handle<Shader> shader) : Object("Material"), shader_(std::move(shader)) {
  if (!shader_) shader_ = Shader::find("Unlit/Texture");
}

Material::Material(std::string name, Handle<Shader> shader) : Object(std::move(name)), shader_(std::move(shader)) {
  if (!shader_) shader_ = Shader::find("Unlit/Texture");
}

// The copy shares the shader and texture handles, while colour and queue are its own values.
Material::Material(const Material& o)
    : Object(o.name()),
      shader_(o.shader_),
      mainTexture_(o.mainTexture_),
      color_(o.color_),
      renderQueue_(o.renderQueue_) {}

void Material::setShader(Handle<Shader> s) {
  if (s) shader_ = std::move(s);
}

int Material::renderQueue() const {
  // Zero counts as a set queue; negative values defer to the shader. A "Marker" material gives
  // 3000, 2500 after setRenderQueue(2500), and 3000 again after -1.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->renderQueue() : renderqueue::kGeometry;
}

DrawMode Material::drawMode() const { return shader_ ? shader_->drawMode() : DrawMode::Plain; }

Handle<Material> Material::resource(std::string_view name) {
  auto& t = resources();
  auto it = t.find(name);
  // An entry whose handle tests false counts as missing, though it stays in the table.
  if (it == t.end() || !it->second) return {};
  return it->second;
}

void Material::registerResource(const Handle<Material>& m) {
  // The key is the name at this moment, and a later material with the same name takes over the
  // entry.
  if (m) resources()[m->name()] = m;
}

void Material::clearResources() { resources().clear(); }

}  // namespace plat
