// Text laid out in lines: rich-text runs, word wrap at a width, line heights from the
// fonts. Layouts are cached by text, look and width, since a GUI draws the same texts
// every frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/gui/font.h"

namespace plat::gui {

struct TextLook {
  int size = 14;
  bool bold = false;
  bool italic = false;
  bool rich = false;
  bool operator==(const TextLook&) const = default;
};

struct TextLayout {
  struct Piece {
    std::string text;
    int size = 14;
    Face face = Face::Regular;
    bool hasColor = false;
    Color color;
    int x = 0;  // from the start of the line
    int width = 0;
    int line = 0;
  };
  struct Line {
    int y = 0;  // top, from the top of the text
    int height = 0;
    int ascent = 0;  // baseline below the line's top
    int width = 0;
  };
  std::vector<Piece> pieces;
  std::vector<Line> lines;
  int width = 0;   // of the widest line
  int height = 0;  // of all lines
};

// Lays out `text`; with wrapWidth > 0 lines break between words (or inside a word
// longer than the width) so that no line is wider than wrapWidth. The result stays
// valid until the next call.
const TextLayout& layoutText(std::string_view text, const TextLook& look, float wrapWidth);

// Plain text width of a single-line run (no tags), for carets and fields.
int textWidth(std::string_view text, const TextLook& look);
int lineHeight(const TextLook& look);

}  // namespace plat::gui
