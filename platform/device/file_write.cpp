/*
 * Replaces files by way of a temporary one. Its bytes are written, synced if asked, and closed
 * before rename() puts it in place; the folder is synced last, since it holds the rename.
 */
#include "platform/device/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace plat {

bool writeFile(const std::string& path, const void* data, size_t size, bool durable) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && durable && ::fsync(fd) != 0) ok = false;
  // close() can report a delayed write error, so its result counts too.
  if (::close(fd) != 0) ok = false;
  return ok;
}

void syncFolderOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool replaceFile(const std::string& path, const void* data, size_t size, const std::string& tmpPath,
                 bool durable) {
  // rename() works only within one filesystem, so a caller's tmpPath must be on the same one as
  // path.
  const std::string tmp = tmpPath.empty() ? path + ".tmp" : tmpPath;
  if (!writeFile(tmp, data, size, durable) || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (durable) syncFolderOf(path);
  return true;
}

}  // namespace plat
