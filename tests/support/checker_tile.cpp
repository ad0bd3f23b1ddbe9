/*
 * Paints a tile picture in layers, each over the one before: checker squares and frame, the marker
 * bar, a white strip, then the address in black. The x and y arguments only choose the pair of
 * tones; the written text comes from the address alone. Characters pass one by one from putText to
 * glyph, whose constant tables are the only data kept between calls.
 */
#include "support/checker_tile.h"

#include <array>
#include <cstdint>

namespace maprig {

namespace {

// 5 x 7 glyphs of the digits and ".", one row a byte, bit 4 the left column.
const std::array<uint8_t, 7>& glyph(char c) {
  static const std::array<uint8_t, 7> digits[10] = {
      {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
      {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
      {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
      {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
      {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
  };
  static const std::array<uint8_t, 7> dot = {0, 0, 0, 0, 0, 0x0C, 0x0C};
  static const std::array<uint8_t, 7> minus = {0, 0, 0, 0x1F, 0, 0, 0};
  static const std::array<uint8_t, 7> blank = {0, 0, 0, 0, 0, 0, 0};
  if (c >= '0' && c <= '9') return digits[c - '0'];
  if (c == '.') return dot;
  if (c == '-') return minus;
  // Other characters draw nothing but still take up a cell, so a "/" leaves a gap.
  return blank;
}

void putText(plat::Texture2D& t, const std::string& text, int left, int top, int scale, plat::Color ink) {
  int x = left;
  for (char c : text) {
    const auto& g = glyph(c);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g[row] & (0x10 >> col))
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = x + col * scale + dx, py = top + row * scale + dy;
              // Text may start left of the picture or run past its edge; the pixels outside are
              // dropped.
              if (px >= 0 && px < t.width() && py >= 0 && py < t.height()) t.setPixel(px, py, ink);
            }
    // Five columns and an empty one: 18 pixels a character at scale 3.
    x += 6 * scale;
  }
}

}  // namespace

plat::Handle<plat::Texture2D> checkerTile(const std::string& address, int x, int y) {
  auto tex = plat::makeAsset<plat::Texture2D>(256, 256);
  // Neighbouring tiles get different tones, so a seam or an overlap shows.
  const bool odd = ((x + y) & 1) != 0;
  const plat::Color a = odd ? plat::Color::rgba8(235, 214, 160) : plat::Color::rgba8(170, 205, 235);
  const plat::Color b = odd ? plat::Color::rgba8(205, 180, 120) : plat::Color::rgba8(130, 170, 210);
  for (int py = 0; py < 256; ++py)
    for (int px = 0; px < 256; ++px) {
      const bool frame = px == 0 || py == 0 || px == 255 || py == 255;
      const bool sq = (((px / 32) + (py / 32)) & 1) != 0;
      tex->setPixel(px, py, frame ? plat::Color::rgba8(60, 60, 60) : (sq ? a : b));
    }
  // A north marker: a dark bar along the picture's top edge (north when the
  // picture is shown the right way up).
  for (int py = 1; py < 9; ++py)
    for (int px = 96; px < 160; ++px) tex->setPixel(px, py, plat::Color::rgba8(180, 30, 30));
  const int scale = 3;
  const int width = static_cast<int>(address.size()) * 6 * scale;
  // Seven characters are 126 pixels wide and start at 65. From 15 characters on (270 pixels) the
  // start is negative, which the bounds checks here and in putText absorb.
  const int left = (256 - width) / 2;
  // The strip covers rows 104 to 132, four more than the text's 108 to 128 at top and bottom.
  for (int bx = left - 4; bx < left + width + 2; ++bx)
    for (int by = 104; by < 104 + 7 * scale + 8; ++by)
      if (bx >= 0 && bx < 256) tex->setPixel(bx, by, plat::Color::white());
  putText(*tex, address, left, 108, scale, plat::Color::black());
  tex->markChanged();
  return tex;
}

}  // namespace maprig
