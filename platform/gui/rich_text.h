// Rich text: <b>, <i>, <color=name|#rrggbb|#rrggbbaa> and <size=n> tags, closed by
// </b>, </i>, </color> and </size>, nested in any order. A tag that does not parse,
// or a closing tag with nothing open, is shown as it is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace plat::gui {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  int size = 0;  // 0: the style's size
  bool sameLook(const TextRun& o) const {
    return bold == o.bold && italic == o.italic && hasColor == o.hasColor && size == o.size &&
           (!hasColor || color == o.color);
  }
};

// Splits text into runs of one look; without `rich` the whole text is one run.
std::vector<TextRun> parseRichText(std::string_view text, bool rich);

// The named colours of the tags ("lime", "lightblue", ...); false for other names.
bool namedColor(std::string_view name, Color& out);
// "#rrggbb" or "#rrggbbaa".
bool hexColor(std::string_view text, Color& out);

}  // namespace plat::gui
