// The main scene "Tarvolen": its cameras, the band root, the marker templates, the
// location marker pictures, the skins and icon sheets from the assets folder, and
// the main controller `ma` with the scene settings (world box and town boxes from
// the region settings).
#pragma once

#include <string>

namespace mainscene {

// The pictures and styles the scene loads, under the assets folder.
std::string guiAssetDir();

// Builds the scene's objects into the current world.
void build();

}  // namespace mainscene
