/*
 * Measures text and renders it to coverage masks with SDL_ttf, using a main font family and an
 * optional fallback for characters the main one lacks. Fonts::init must succeed first; until then
 * no font opens, and measuring or rendering gives zero or null. Text is cut into runs by family,
 * and width and render add up the same run advances, so a measured width matches the mask. Opened
 * fonts and finished masks are cached in one shared State until shutdown, except that the masks
 * are dropped when they exceed a byte budget.
 */
#include "platform/gui/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/gui/utf8.h"

namespace plat::gui {

namespace {

// The main family (0) and the fallback (1).
constexpr int kMain = 0, kFallback = 1;

// Slots follow the file tables in init: regular, bold, italic, bold italic. A Face is cast
// straight to a slot number, so the enum's order has to match.
struct Family {
  bool present = false;
  std::string paths[4];
  bool synthetic[4] = {false, false, false, false};  // italic made by slanting
};

struct State {
  bool ready = false;
  Family family[2];
  std::map<int, TTF_Font*> open;  // key: (size * 4 + face) * 2 + family
  // Held by pointer so that a mask keeps its address when the map rehashes.
  std::unordered_map<std::string, std::unique_ptr<TextMask>> masks;
  size_t maskBytes = 0;
};

State& st() {
  static State s;
  return s;
}

constexpr size_t kMaskBudget = 48u << 20;

TTF_Font* font(int size, Face face, int fam = kMain) {
  State& s = st();
  if (!s.ready || !s.family[fam].present) return nullptr;
  size = std::clamp(size, 1, 512);
  const int f = static_cast<int>(face);
  // Clamping first keeps keys distinct and bounded: size 16, face 1, fallback family gives (16 * 4
  // + 1) * 2 + 1 = 131.
  const int key = (size * 4 + f) * 2 + fam;
  auto it = s.open.find(key);
  if (it != s.open.end()) return it->second;
  TTF_Font* t = TTF_OpenFont(s.family[fam].paths[f].c_str(), size);
  if (t && s.family[fam].synthetic[f]) TTF_SetFontStyle(t, TTF_STYLE_ITALIC);
  // A failed open is stored as null too, so the file is not tried again for this size and face.
  s.open[key] = t;
  return t;
}

// Size 12, face 1 and the text "Hi" give "121|Hi". The face is a single digit just before the
// first bar, so bars or digits in the text cannot make two keys collide.
std::string key(std::string_view text, int size, Face face) {
  std::string k;
  k.reserve(text.size() + 8);
  k += std::to_string(size);
  k += static_cast<char>('0' + static_cast<int>(face));
  k += '|';
  k.append(text);
  return k;
}

// The family a code point is drawn from: the main one unless it lacks the glyph and
// the fallback has it.
int familyOf(uint32_t cp, Face face) {
  // ASCII skips the glyph lookups and is drawn from the main family.
  if (cp < 0x80) return kMain;
  // Any size would do here, since the set of glyphs does not depend on it; 16 keeps the lookup to
  // one cached font per face and family.
  TTF_Font* main = font(16, face, kMain);
  if (main && TTF_GlyphIsProvided32(main, cp)) return kMain;
  TTF_Font* fb = font(16, face, kFallback);
  return fb && TTF_GlyphIsProvided32(fb, cp) ? kFallback : kMain;
}

struct Piece {
  std::string_view text;
  int family = kMain;
};

// The run cut where its characters change family.
std::vector<Piece> pieces(std::string_view utf8, Face face) {
  // The pieces are views into the caller's text, which must outlive them. If only the fallback has
  // the star in "a★b", the result is "a" main, "★" fallback, "b" main.
  std::vector<Piece> out;
  size_t i = 0, start = 0;
  int current = -1;
  while (i < utf8.size()) {
    const size_t at = i;
    const int fam = familyOf(utf8::decode(utf8, i), face);
    if (fam != current) {
      if (current >= 0) out.push_back({utf8.substr(start, at - start), current});
      start = at;
      current = fam;
    }
  }
  if (current >= 0) out.push_back({utf8.substr(start), current});
  return out;
}

int advance(TTF_Font* f, std::string_view text) {
  if (!f || text.empty()) return 0;
  // SDL_ttf needs a terminated string, which a view into the middle of a text is not.
  std::string s(text);
  int w = 0, h = 0;
  return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Draws `text` in `f` into `mask` with its pen at column x and its baseline on the
// mask's; coverage adds up (saturating) where pieces overlap.
void drawInto(TextMask& mask, TTF_Font* f, std::string_view text, int x) {
  std::string s(text);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surf);
  if (!conv) return;
  SDL_LockSurface(conv);
  // Lines up baselines: with a mask ascent of 20 and a font ascent of 15, the piece starts 5 rows
  // down.
  const int top = mask.ascent - TTF_FontAscent(f);
  for (int y = 0; y < conv->h; ++y) {
    const int my = top + y;
    if (my < 0 || my >= mask.height) continue;
    // Rows are stepped by pitch, which may be larger than the width times four.
    const uint8_t* bytes = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
    const uint32_t* row = reinterpret_cast<const uint32_t*>(bytes);
    for (int c = 0; c < conv->w; ++c) {
      const int mx = x + c;
      if (mx < 0 || mx >= mask.width) continue;
      uint8_t& cov = mask.coverage[static_cast<size_t>(my) * mask.width + mx];
      // The text is drawn in white, so only alpha, the top byte of each pixel, matters.
      // Overlapping values of 200 and 100 are held at 255 instead of wrapping to 44.
      cov = static_cast<uint8_t>(std::min(255u, cov + (row[c] >> 24)));
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

bool openFamily(Family& fam, const std::string& dir, const char* const files[4], int required, std::string* error,
                const char* package) {
  namespace fs = std::filesystem;
  for (int i = 0; i < 4; ++i) {
    std::error_code ec;
    const fs::path p = fs::path(dir) / files[i];
    if (fs::is_regular_file(p, ec)) {
      fam.paths[i] = p.string();
      fam.synthetic[i] = false;
    } else if (i < required) {
      if (error)
        *error = std::string("the font ") + files[i] + " is missing (looked in " + dir +
                 "); install the Debian package " + package;
      return false;
    } else if (i >= 2 && !fam.paths[i - 2].empty()) {
      // Italic borrows the regular file and bold italic the bold one, two slots back; font() then
      // slants them.
      fam.paths[i] = fam.paths[i - 2];
      fam.synthetic[i] = true;
    } else {
      return false;
    }
  }
  return true;
}

// Whether the regular and bold faces really open.
bool opens(const Family& fam, const char* const files[4], std::string* error, const char* package) {
  for (int i = 0; i < 2; ++i) {
    TTF_Font* t = TTF_OpenFont(fam.paths[i].c_str(), 16);
    if (!t) {
      if (error)
        *error = std::string("the font ") + files[i] + " cannot be read (" + TTF_GetError() +
                 "); reinstall the Debian package " + package;
      return false;
    }
    TTF_CloseFont(t);
  }
  return true;
}

}  // namespace

const std::vector<uint8_t>& TextMask::rgba() const {
  // Built on the first call and kept, so changes to coverage after that would not show.
  if (rgba_.empty() && !coverage.empty()) {
    rgba_.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
      rgba_[i * 4] = rgba_[i * 4 + 1] = rgba_[i * 4 + 2] = 255;
      rgba_[i * 4 + 3] = coverage[i];
    }
  }
  return rgba_;
}

bool Fonts::init(std::string* error, const std::string& dir, const std::string& fallbackDir) {
  State& s = st();
  if (s.ready) return true;
  static const char* const kMainFiles[4] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                            "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"};
  static const char* const kFallbackFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                                "DejaVuSans-BoldOblique.ttf"};
  Family main, fallback;
  if (!openFamily(main, dir, kMainFiles, 2, error, kFontPackage)) return false;
  const bool haveFallback = openFamily(fallback, fallbackDir, kFallbackFiles, 0, nullptr, kFallbackFontPackage);
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("the font library could not start: ") + TTF_GetError();
    return false;
  }
  if (!opens(main, kMainFiles, error, kFontPackage)) return false;
  main.present = true;
  fallback.present = haveFallback && opens(fallback, kFallbackFiles, nullptr, kFallbackFontPackage);
  // Stored only after every check on the main family has passed, so a failed init leaves the state
  // not ready and can be repeated. A missing or unreadable fallback is not an error.
  s.family[kMain] = main;
  s.family[kFallback] = fallback;
  s.ready = true;
  return true;
}

bool Fonts::ready() { return st().ready; }

void Fonts::shutdown() {
  State& s = st();
  for (auto& [k, f] : s.open)
    if (f) TTF_CloseFont(f);
  s.open.clear();
  s.masks.clear();
  s.maskBytes = 0;
  s.ready = false;
}

FontMetrics Fonts::metrics(int size, Face face) {
  FontMetrics m;
  if (TTF_Font* f = font(size, face)) {
    m.ascent = TTF_FontAscent(f);
    m.height = TTF_FontHeight(f);
    m.lineSkip = TTF_FontLineSkip(f);
  }
  return m;
}

int Fonts::width(std::string_view utf8, int size, Face face) {
  if (utf8.empty() || !font(size, face)) return 0;
  int w = 0;
  for (const Piece& p : pieces(utf8, face)) w += advance(font(size, face, p.family), p.text);
  return w;
}

const TextMask* Fonts::render(std::string_view utf8, int size, Face face) {
  if (utf8.empty()) return nullptr;
  State& s = st();
  std::string k = key(utf8, size, face);
  auto it = s.masks.find(k);
  if (it != s.masks.end()) return it->second.get();
  TTF_Font* f = font(size, face);
  if (!f) return nullptr;
  const std::vector<Piece> parts = pieces(utf8, face);
  auto mask = std::make_unique<TextMask>();
  // One baseline for all pieces: the tallest ascent and the deepest descent.
  int descent = 0;
  for (const Piece& p : parts) {
    TTF_Font* pf = font(size, face, p.family);
    if (!pf) continue;
    mask->ascent = std::max(mask->ascent, TTF_FontAscent(pf));
    // Ascents 14 and 15 with heights 18 and 21 give descents 4 and 6, so the mask is 15 + 6 = 21
    // rows high.
    descent = std::max(descent, TTF_FontHeight(pf) - TTF_FontAscent(pf));
    mask->width += advance(pf, p.text);
  }
  mask->height = mask->ascent + descent;
  if (mask->width > 0 && mask->height > 0) {
    mask->coverage.assign(static_cast<size_t>(mask->width) * mask->height, 0);
    int x = 0;
    for (const Piece& p : parts) {
      TTF_Font* pf = font(size, face, p.family);
      if (!pf) continue;
      drawInto(*mask, pf, p.text, x);
      x += advance(pf, p.text);
    }
  } else {
    // Text that measures nothing is cached as an empty mask, so the caller gets a zero-sized
    // result, not null.
    mask->width = mask->height = 0;
  }
  // Checked before the new mask is added, so that one survives the clearing. Pointers returned by
  // earlier calls do not, so callers must not keep them across renders.
  if (s.maskBytes > kMaskBudget) {
    // Text changes all the time on some screens (distances, clocks): start afresh
    // rather than grow without bound.
    s.masks.clear();
    s.maskBytes = 0;
  }
  s.maskBytes += mask->coverage.size() + k.size() + 64;
  const TextMask* out = mask.get();
  s.masks.emplace(std::move(k), std::move(mask));
  return out;
}

bool Fonts::hasGlyph(uint32_t codePoint, Face face) {
  for (int fam : {kMain, kFallback})
    if (TTF_Font* f = font(16, face, fam); f && TTF_GlyphIsProvided32(f, codePoint)) return true;
  return false;
}

bool Fonts::fromFallback(uint32_t codePoint, Face face) {
  // False for ASCII, and also for a character that neither family has, since familyOf then settles
  // on the main one.
  return st().ready && familyOf(codePoint, face) == kFallback;
}

}  // namespace plat::gui
