// Pictures of the data folder (menu pictures, marker icons, backgrounds), loaded
// from "file:///" URLs and waited for on the main thread.
#pragma once

#include <string>

#include "platform/render/texture.h"

namespace localpics {

// The "file:///" URL of a path in the data folder.
std::string fileUrl(const std::string& path);
// Loads the picture at `url` into `tex`, waiting for it. A picture that does not
// load or decode leaves `tex` as it was and gives false.
bool loadInto(const std::string& url, plat::Texture2D& tex);

}  // namespace localpics
