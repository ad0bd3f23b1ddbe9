// Scene layers by name. A scene object's layer is a number 0..31 (scene_object.h);
// cameras draw and casts test the layers set in a 32-bit mask.
//
// Named layers: 0 "Default", 1 "TransparentFX" (map markers), 4 "Water" (map tiles),
// 8 "hide" (template objects never drawn), 9 "nav" (the route pick mesh). A scene may
// name further layers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plat {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;

namespace layers {

constexpr int kDefault = 0;
constexpr int kTransparentFX = 1;
constexpr int kWater = 4;
constexpr int kHide = 8;
constexpr int kNav = 9;

// The layer number of a name, or -1 when no layer has that name.
int nameToLayer(std::string_view name);
// The name of a layer, "" when it has none (or the number is out of range).
std::string layerToName(int layer);
// Names a layer (0..31); an empty name removes the name. Returns false for a number
// out of range.
bool setLayerName(int layer, std::string name);
// The mask of the named layers; unknown names add nothing.
LayerMask getMask(std::initializer_list<std::string_view> names);
constexpr LayerMask maskOf(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
constexpr bool inMask(LayerMask mask, int layer) { return (mask & maskOf(layer)) != 0; }

}  // namespace layers
}  // namespace plat
