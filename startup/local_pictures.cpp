#include "startup/local_pictures.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace localpics {

namespace {

constexpr const char* kScheme = "file:///";

// The file a "file:///" URL names ("file:///" + an absolute path names that path).
bool pathOf(const std::string& url, std::string& path) {
  if (url.rfind(kScheme, 0) != 0) return false;
  std::string rest = url.substr(8);
  path = rest.empty() || rest[0] != '/' ? "/" + rest : rest;
  return true;
}

}  // namespace

std::string fileUrl(const std::string& path) { return kScheme + path; }

bool loadInto(const std::string& url, plat::Texture2D& tex) {
  std::string path;
  if (!pathOf(url, path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return tex.loadImage(bytes);
}

}  // namespace localpics
