#include "platform/render/frame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/codec/image.h"
#include "platform/render/screen_size.h"

namespace plat::render {

Surface& frameSurface() {
  static Surface s;
  return s;
}

void renderFrame(DrawStats* stats) {
  Surface& s = frameSurface();
  PixelSize size = screenSize();
  s.resize(size.width, size.height);
  std::vector<Camera*> cams = Camera::allCameras();
  bool covered = false;
  if (!cams.empty() && cams.front()->clearFlags == CameraClear::SolidColor) {
    IntRect c = viewportClip(s, *cams.front());
    covered = c.x0 == 0 && c.y0 == 0 && c.x1 == s.width() && c.y1 == s.height();
  }
  if (!covered) s.fill(packPixel(0, 0, 0, 255), s.bounds());
  for (Camera* c : cams) drawCamera(s, *c, stats);
}

bool encodePng(const Surface& s, std::vector<uint8_t>& out) {
  codec::Image img;
  img.width = s.width();
  img.height = s.height();
  img.rgba.assign(s.bytes(), s.bytes() + static_cast<size_t>(s.width()) * s.height() * 4);
  return codec::encodePng(img, out);
}

bool writePng(const Surface& s, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(s, bytes)) {
    if (error) *error = "the picture could not be encoded as PNG";
    return false;
  }
  const std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      if (error) *error = "cannot write " + tmp;
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    if (error) *error = "cannot rename " + tmp + " to " + path + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace plat::render
