// Small helpers of the readers of text input files (settings, GPX tracks, scripts),
// which report errors as "FILE:LINE: what is wrong".
#pragma once

#include <cstddef>
#include <string>

namespace plat {

// Reads a whole file. On failure returns false with `error` = "PATH: cannot open the file".
bool readTextFile(const std::string& path, std::string& out, std::string& error);

// The 1-based line of a byte offset into `text` (offsets outside count as the ends).
int lineOfOffset(const std::string& text, std::ptrdiff_t offset);

}  // namespace plat
