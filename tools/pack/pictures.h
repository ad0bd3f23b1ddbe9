// Generated pictures of the package: point photos (JPEG), marker icons, menu
// pictures and backgrounds (PNG). Deterministic: the same arguments give the
// same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tvpack {

struct PhotoSpec {
  std::string title;     // the point's name
  std::string caption;   // e.g. "2 / 3"
  uint32_t colour = 0;   // the point's group colour, 0xRRGGBB
  int scene = 0;         // 0 buildings, 1 sea, 2 hills, 3 table, 4 house
  uint64_t seed = 0;
};
std::vector<uint8_t> photoJpeg(const PhotoSpec& photo, int width = 400, int height = 300);

// A round map icon with letters on it (transparent corners).
std::vector<uint8_t> iconPng(const std::string& glyph, uint32_t colour, int size);
// A square menu picture with rounded corners and letters.
std::vector<uint8_t> menuPicturePng(const std::string& glyph, uint32_t colour, int size);
// A tall page background: a pale vertical gradient of the colour and nothing else
// (the dark texts and icons of the skin must read on all of it, and the page's title
// bar and rows are drawn over all of it and scroll across it).
std::vector<uint8_t> backgroundPng(uint32_t colour, int width, int height);

}  // namespace tvpack
