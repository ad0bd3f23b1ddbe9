// Scene layers 0 to 31 and their names. Cameras cull and ray-casts filter by layer
// masks (bit n = layer n).
//
// The names the program uses: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI", 8 "hide", 9 "nav". Other layers have no name until one is set.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plat {

class Layers {
 public:
  // The layer with that name, or -1.
  static int nameToLayer(std::string_view name);
  // The name of a layer, or "" (also for numbers outside 0 to 31).
  static const std::string& layerToName(int layer);
  // Names a layer (0 to 31; other numbers are ignored).
  static void setName(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static uint32_t mask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kEverything = 0xffffffffu;
  static constexpr int kCount = 32;
};

}  // namespace plat
