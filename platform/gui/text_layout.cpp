/*
 * Turns text into positioned pieces grouped in lines, and caches the result. Text is parsed into
 * runs of one look, cut into words, blanks and breaks, measured, then fed to a builder that
 * appends pieces at a pen and closes lines. Wrapping is decided before a word is added, since a
 * closed line is not reopened. The cache is keyed by the look, the whole-pixel width and the text.
 */
#include "platform/gui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/gui/rich_text.h"
#include "platform/gui/utf8.h"

namespace plat::gui {

namespace {

struct Token {
  std::string text;
  int run = 0;
  bool space = false;
  bool newline = false;
  int width = 0;
};

// A run can add bold or italic to the look's own but cannot take it away.
Face faceOfRun(const TextRun& r, const TextLook& look) {
  return faceOf(r.bold || look.bold, r.italic || look.italic);
}

int sizeOfRun(const TextRun& r, const TextLook& look) { return r.size > 0 ? r.size : look.size; }

// Words, blanks and line breaks of every run.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> out;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    const std::string& t = runs[r].text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        out.push_back({"", r, false, true, 0});
        ++i;
        continue;
      }
      // Dropped, so that "\r\n" counts as one line break.
      if (t[i] == '\r') {
        ++i;
        continue;
      }
      const bool space = t[i] == ' ' || t[i] == '\t';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && t[j] != '\r' && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
      // A token never crosses a run, so a word whose look changes midway is two tokens and may
      // wrap between them.
      out.push_back({t.substr(i, j - i), r, space, false, 0});
      i = j;
    }
  }
  return out;
}

// Holds references to the runs and the look, so both must outlive it. Pieces from lineStart on
// belong to the open line; endLine must be called to record that line.
struct Builder {
  const std::vector<TextRun>& runs;
  const TextLook& look;
  TextLayout out;
  int lineStart = 0;  // first piece of the current line
  int penX = 0;

  void add(const std::string& text, int run, int width) {
    const TextRun& r = runs[run];
    const int line = static_cast<int>(out.lines.size());
    if (!out.pieces.empty() && static_cast<int>(out.pieces.size()) > lineStart &&
        out.pieces.back().line == line) {
      TextLayout::Piece& last = out.pieces.back();
      // Neighbours that look alike become one piece. The joined text is measured as a whole, not
      // summed, and the pen follows that measure.
      if (last.size == sizeOfRun(r, look) && last.face == faceOfRun(r, look) && last.hasColor == r.hasColor &&
          (!r.hasColor || last.color == r.color)) {
        last.text += text;
        last.width = Fonts::width(last.text, last.size, last.face);
        penX = last.x + last.width;
        return;
      }
    }
    TextLayout::Piece p;
    p.text = text;
    p.size = sizeOfRun(r, look);
    p.face = faceOfRun(r, look);
    p.hasColor = r.hasColor;
    p.color = r.color;
    p.x = penX;
    p.width = width;
    p.line = line;
    out.pieces.push_back(std::move(p));
    penX += width;
  }

  void endLine() {
    TextLayout::Line l;
    const FontMetrics base = Fonts::metrics(look.size, faceOf(look.bold, look.italic));
    // The look's own metrics serve only a line without pieces. Otherwise the first piece replaces
    // them, so a line of small text alone can be lower than the base font's.
    l.height = base.lineSkip;
    l.ascent = base.ascent;
    bool any = false;
    for (size_t k = static_cast<size_t>(lineStart); k < out.pieces.size(); ++k) {
      const FontMetrics m = Fonts::metrics(out.pieces[k].size, out.pieces[k].face);
      if (!any) {
        l.height = m.lineSkip;
        l.ascent = m.ascent;
        any = true;
      } else {
        l.height = std::max(l.height, m.lineSkip);
        l.ascent = std::max(l.ascent, m.ascent);
      }
    }
    // Trailing blanks do not count towards the line's width.
    while (static_cast<int>(out.pieces.size()) > lineStart) {
      TextLayout::Piece& last = out.pieces.back();
      size_t e = last.text.find_last_not_of(" \t");
      if (e == std::string::npos) {
        out.pieces.pop_back();
        continue;
      }
      if (e + 1 < last.text.size()) {
        last.text.resize(e + 1);
        last.width = Fonts::width(last.text, last.size, last.face);
      }
      break;
    }
    l.width = out.pieces.size() > static_cast<size_t>(lineStart) ? out.pieces.back().x + out.pieces.back().width : 0;
    l.y = out.lines.empty() ? 0 : out.lines.back().y + out.lines.back().height;
    out.lines.push_back(l);
    out.width = std::max(out.width, l.width);
    lineStart = static_cast<int>(out.pieces.size());
    penX = 0;
  }
};

TextLayout build(std::string_view text, const TextLook& look, float wrapWidth) {
  const std::vector<TextRun> runs = parseRichText(text, look.rich);
  std::vector<Token> tokens = tokenize(runs);
  for (Token& t : tokens)
    if (!t.newline) t.width = Fonts::width(t.text, sizeOfRun(runs[t.run], look), faceOfRun(runs[t.run], look));
  Builder b{runs, look, {}};
  const bool wrap = wrapWidth > 0;
  const int limit = wrap ? static_cast<int>(std::floor(wrapWidth)) : 0;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.newline) {
      b.endLine();
      continue;
    }
    if (!wrap) {
      b.add(t.text, t.run, t.width);
      continue;
    }
    if (t.space) {
      // Blanks at the start of a line are dropped when wrapping, even after an explicit break.
      // Others may pass the limit, as endLine trims them.
      if (b.penX > 0) b.add(t.text, t.run, t.width);
      continue;
    }
    // With limit 100 and the pen at 70, a word of 40 starts a new line. The pen test avoids an
    // empty line before a word that is already first.
    if (b.penX > 0 && b.penX + t.width > limit) b.endLine();
    if (t.width <= limit) {
      b.add(t.text, t.run, t.width);
      continue;
    }
    // A word wider than the whole width: cut it between characters.
    const TextRun& r = runs[t.run];
    const int size = sizeOfRun(r, look);
    const Face face = faceOfRun(r, look);
    std::string_view rest = t.text;
    while (!rest.empty()) {
      // At least one character is taken even if it is wider than the limit, so the loop always
      // advances. The last part leaves its line open for the next word.
      size_t n = utf8::length(rest), fit = 1;
      for (size_t c = 1; c <= n; ++c) {
        if (b.penX + Fonts::width(utf8::prefix(rest, c), size, face) > limit) break;
        fit = c;
      }
      std::string_view part = utf8::prefix(rest, fit);
      b.add(std::string(part), t.run, Fonts::width(part, size, face));
      rest.remove_prefix(part.size());
      if (!rest.empty()) b.endLine();
    }
  }
  // Runs for empty text too, which gives one line of normal height; text ending in a break gets an
  // empty last line.
  b.endLine();
  b.out.height = b.out.lines.empty() ? 0 : b.out.lines.back().y + b.out.lines.back().height;
  return std::move(b.out);
}

struct Cache {
  std::unordered_map<std::string, TextLayout> entries;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

const TextLayout& layoutText(std::string_view text, const TextLook& look, float wrapWidth) {
  std::string key;
  key.reserve(text.size() + 24);
  // Widths of 120.2 and 120.9 share an entry, and anything below 1 means no wrapping.
  const int w = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
  key += std::to_string(look.size);
  key += look.bold ? 'b' : '-';
  key += look.italic ? 'i' : '-';
  key += look.rich ? 'r' : '-';
  key += std::to_string(w);
  key += '|';
  // The text goes last, so nothing in it can be mistaken for the fields before it, as in
  // "14b-r120|text".
  key.append(text);
  Cache& c = cache();
  auto it = c.entries.find(key);
  if (it != c.entries.end()) return it->second;
  // Empties the whole cache, which ends every reference returned earlier. Adding entries alone
  // does not move the stored layouts.
  if (c.entries.size() > 4000) c.entries.clear();
  return c.entries.emplace(std::move(key), build(text, look, w > 0 ? static_cast<float>(w) : 0)).first->second;
}

int textWidth(std::string_view text, const TextLook& look) {
  return Fonts::width(text, look.size, faceOf(look.bold, look.italic));
}

int lineHeight(const TextLook& look) { return Fonts::metrics(look.size, faceOf(look.bold, look.italic)).lineSkip; }

}  // namespace plat::gui
