// The phone's native image scaler: rescales a picture file in place.
#pragma once

#include <string>

namespace plat::native {

// Reads the PNG or JPEG at `path`, scales it by `scale` (1.0 keeps the size) and
// writes it back in the same format (the file's extension decides: ".png" PNG,
// anything else JPEG), through a temporary file that replaces the original.
// False, with the file untouched, when it does not decode or cannot be written.
bool scaleImageFile(const std::string& path, float scale);

}  // namespace plat::native
