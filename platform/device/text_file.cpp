/*
 * Loads text files whole and turns byte offsets into line numbers for error messages.
 */
#include "platform/device/text_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace plat {

bool readTextFile(const std::string& path, std::string& out, std::string& error) {
  // Binary mode leaves line ends unconverted, so offsets match the file's bytes.
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": cannot open the file";
    return false;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

int lineOfOffset(const std::string& text, std::ptrdiff_t offset) {
  size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text.size());
  // An offset just past the first newline gives 2.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace plat
