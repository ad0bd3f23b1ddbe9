/*
 * Reads and writes whole files in binary mode and lists the files under a folder. Both writeFile
 * overloads pass their bytes to writeBytes, which creates missing parent folders and replaces an
 * existing file. Failures come back as a false result, with a message if the caller passed a place
 * for one.
 */
#include "tools/common/files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tvtools {

namespace fs = std::filesystem;

namespace {
bool writeBytes(const fs::path& p, const char* data, size_t n, std::string* error) {
  std::error_code ec;
  // The error code is dropped on purpose of flow: if the folder could not be made, opening the
  // stream below fails and reports it.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  if (f) f.write(data, static_cast<std::streamsize>(n));
  // Closing flushes the buffer, so a disk that fills up late still sets the fail state tested
  // next.
  if (f) f.close();
  if (!f) {
    if (error) *error = "cannot write " + p.string();
    return false;
  }
  return true;
}
}  // namespace

bool writeFile(const fs::path& p, const std::vector<uint8_t>& data, std::string* error) {
  return writeBytes(p, reinterpret_cast<const char*>(data.data()), data.size(), error);
}

bool writeFile(const fs::path& p, const std::string& data, std::string* error) {
  return writeBytes(p, data.data(), data.size(), error);
}

bool readFile(const fs::path& p, std::vector<uint8_t>& out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  const std::streamoff n = f.tellg();
  // tellg gives -1 when the position cannot be had; unchecked, the cast below would ask for a huge
  // buffer.
  if (n < 0) return false;
  f.seekg(0);
  out.resize(static_cast<size_t>(n));
  if (n > 0) f.read(reinterpret_cast<char*>(out.data()), n);
  return static_cast<bool>(f);
}

std::vector<fs::path> listFiles(const fs::path& root) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A root that does not exist sets ec at once and gives an empty list.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), root, ec));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tvtools
