// Pictures of the data folder (menu pictures, marker icons, backgrounds), loaded
// from "file:///" URLs through the HTTP client and waited for on the main thread.
// Each load names its use: a picture over the use's limit is refused before it is
// decoded, and a picture that was read but refused (too large, or no picture) is
// noted for the user's notice (state/picture_limits.h); a missing file is not.
//
// While a Batch is open, loads are only started; the outermost batch waits for all
// of them together when it closes and then fills the textures, in the order the
// loads were asked for. A reader that loads many pictures so waits once instead of
// once per picture, and is done with them all by the time it returns.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/render/texture.h"
#include "state/picture_limits.h"

namespace localpics {

// The "file:///" URL of a path in the data folder.
std::string fileUrl(const std::string& path);

// Loads the picture at `url` into `tex`, waiting for it. A picture that does not
// load or decode leaves `tex` as it was and gives false.
bool loadInto(const std::string& url, plat::Texture2D& tex, picturelimits::Use use);

// Loads the picture at `url` into `tex` (at once, or when the open batch closes);
// then calls `done` with whether it loaded. A failed load leaves `tex` as it was.
void load(const std::string& url, plat::Handle<plat::Texture2D> tex, picturelimits::Use use,
          std::function<void(bool)> done = {});

class Batch {
 public:
  Batch();
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};

}  // namespace localpics
