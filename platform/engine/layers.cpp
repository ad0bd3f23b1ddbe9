/*
 * Keeps one process-wide table of 32 layer names, filled on first use, and searches it in order to
 * turn names into layer numbers and bit masks.
 */
#include "platform/engine/layers.h"

#include <array>

namespace plat {

namespace {
std::array<std::string, Layers::kCount>& names() {
  static std::array<std::string, Layers::kCount> n = [] {
    std::array<std::string, Layers::kCount> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    a[8] = "hide";
    a[9] = "nav";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return names()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
  uint32_t m = 0;
  for (std::string_view n : list) {
    int l = nameToLayer(n);
    // "Water" and "UI" set bits 4 and 5, giving 0x30; the unsigned 1 lets layer 31 shift cleanly.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace plat
