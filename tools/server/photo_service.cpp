/*
 * Paints a sky, a wavy ground and a sun pixel by pixel, with colours and positions taken from the
 * MD5 digest of the path, and encodes the result as JPEG.
 */
#include "tools/server/photo_service.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/codec/image.h"
#include "platform/codec/md5.h"

namespace tvserver {

std::string madeUpPhoto(const std::string& path) {
  // Two colours and a sun position taken from the digest of the path.
  const std::string h = plat::codec::md5Hex(path);
  // Digest byte i from its two hex digits, 0 to 255: "ff" gives 255, so top[0] is at most 127 + 64
  // = 191.
  auto byte = [&](int i) { return static_cast<int>(std::strtol(h.substr(2 * i, 2).c_str(), nullptr, 16)); };
  const int top[3] = {byte(0) / 2 + 64, byte(1) / 2 + 96, byte(2) / 2 + 128};
  const int bottom[3] = {byte(3) / 2, byte(4) / 2 + 64, byte(5) / 3};
  constexpr int kW = 640, kH = 480;
  const double sunX = 80 + byte(6) * 480 / 255.0, sunY = 60 + byte(7) * 120 / 255.0;
  plat::codec::Image img;
  img.width = kW;
  img.height = kH;
  img.rgba.resize(static_cast<size_t>(kW) * kH * 4);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * kW + x) * 4];
      // The horizon swings 25 rows around 297.6; the sun reaches down to 180 + 36 = 216 at most,
      // so it stays above.
      const bool ground = y > kH * 0.62 + 25 * std::sin(x * 0.013 + byte(8) * 0.1);
      const double t = static_cast<double>(y) / kH;
      const bool sun = std::hypot(x - sunX, y - sunY) < 36;
      for (int c = 0; c < 3; ++c) {
        int v = ground ? bottom[c] + static_cast<int>(40 * t) : static_cast<int>(top[c] * (1.1 - 0.4 * t));
        if (sun && !ground) v = c == 2 ? 120 : 250;
        // Needed at the top rows: a blue of 255 times 1.1 gives 280.
        p[c] = static_cast<uint8_t>(std::clamp(v, 0, 255));
      }
      p[3] = 255;
    }
  }
  std::vector<uint8_t> jpeg;
  if (!plat::codec::encodeJpeg(img, 85, jpeg)) return {};
  return std::string(jpeg.begin(), jpeg.end());
}

}  // namespace tvserver
