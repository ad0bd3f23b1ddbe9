// Writing whole files so that readers only ever see the old or the new contents.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

// Writes `size` bytes as the whole file `path` (created or truncated). With `durable`
// the bytes reach the disk before it returns. False when any step fails.
bool writeFile(const std::string& path, const void* data, size_t size, bool durable = false);

// Makes a rename inside the folder of `path` durable.
void syncFolderOf(const std::string& path);

// Writes `size` bytes to a temporary file beside `path` (`tmpPath`, or path + ".tmp"
// when empty) and renames it over `path`. With `durable` the bytes, then the rename,
// reach the disk. On failure the temporary file is removed, `path` keeps what it
// held, and false is returned.
bool replaceFile(const std::string& path, const void* data, size_t size,
                 const std::string& tmpPath = "", bool durable = false);
inline bool replaceFile(const std::string& path, const std::string& bytes,
                        const std::string& tmpPath = "", bool durable = false) {
  return replaceFile(path, bytes.data(), bytes.size(), tmpPath, durable);
}

}  // namespace plat
