// The phone's native image scaler: rescales a picture file in place.
#pragma once

#include <string>

#include "platform/codec/image.h"

namespace plat::native {

// Reads the PNG or JPEG at `path`, scales it by `scale` (1.0 keeps the size) and
// writes it back in the same format (the file's extension decides: ".png" PNG,
// anything else JPEG), through a temporary file that replaces the original.
// False, with the file untouched, when it does not decode, its header claims more
// than `limit` or it cannot be written.
bool scaleImageFile(const std::string& path, float scale, codec::PictureLimit limit);

}  // namespace plat::native
