/*
 * Keeps one process-wide table of 32 layer names, indexed by layer number, and answers lookups in
 * both directions from it. It is filled with the built-in names on first use.
 */
#include "platform/render/layers.h"

#include <array>

namespace plat::layers {

namespace {
std::array<std::string, 32>& table() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[kDefault] = "Default";
    n[kTransparentFX] = "TransparentFX";
    n[kWater] = "Water";
    n[kHide] = "hide";
    n[kNav] = "nav";
    return n;
  }();
  return names;
}
}  // namespace

int nameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& t = table();
  for (int i = 0; i < 32; ++i)
    if (t[i] == name) return i;
  return -1;
}

std::string layerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return table()[layer];
}

bool setLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return false;
  table()[layer] = std::move(name);
  return true;
}

LayerMask getMask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  // An unknown name becomes -1, which maskOf turns into 0. "Water" and "nav" give 16 | 512 = 528.
  for (std::string_view n : names) m |= maskOf(nameToLayer(n));
  return m;
}

}  // namespace plat::layers
