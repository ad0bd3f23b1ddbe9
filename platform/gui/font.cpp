#include "platform/gui/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

namespace plat::gui {

namespace {

struct State {
  bool ready = false;
  std::string paths[4];
  bool synthetic[4] = {false, false, false, false};  // oblique made by slanting
  std::map<int, TTF_Font*> open;                     // key: size * 4 + face
  std::unordered_map<std::string, std::unique_ptr<TextMask>> masks;
  size_t maskBytes = 0;
};

State& st() {
  static State s;
  return s;
}

constexpr size_t kMaskBudget = 48u << 20;

TTF_Font* font(int size, Face face) {
  State& s = st();
  if (!s.ready) return nullptr;
  size = std::clamp(size, 1, 512);
  const int f = static_cast<int>(face);
  const int key = size * 4 + f;
  auto it = s.open.find(key);
  if (it != s.open.end()) return it->second;
  TTF_Font* t = TTF_OpenFont(s.paths[f].c_str(), size);
  if (t && s.synthetic[f]) TTF_SetFontStyle(t, TTF_STYLE_ITALIC);
  s.open[key] = t;
  return t;
}

std::string key(std::string_view text, int size, Face face) {
  std::string k;
  k.reserve(text.size() + 8);
  k += std::to_string(size);
  k += static_cast<char>('0' + static_cast<int>(face));
  k += '|';
  k.append(text);
  return k;
}

}  // namespace

const std::vector<uint8_t>& TextMask::rgba() const {
  if (rgba_.empty() && !coverage.empty()) {
    rgba_.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
      rgba_[i * 4] = rgba_[i * 4 + 1] = rgba_[i * 4 + 2] = 255;
      rgba_[i * 4 + 3] = coverage[i];
    }
  }
  return rgba_;
}

bool Fonts::init(std::string* error, const std::string& dir) {
  State& s = st();
  if (s.ready) return true;
  namespace fs = std::filesystem;
  const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
  for (int i = 0; i < 2; ++i) {
    std::error_code ec;
    const fs::path p = fs::path(dir) / files[i];
    if (!fs::is_regular_file(p, ec)) {
      if (error)
        *error = std::string("the font ") + files[i] + " is missing (looked in " + dir +
                 "); install the Debian package " + kFontPackage;
      return false;
    }
    s.paths[i] = p.string();
  }
  for (int i = 2; i < 4; ++i) {
    std::error_code ec;
    const fs::path p = fs::path(dir) / files[i];
    if (fs::is_regular_file(p, ec)) {
      s.paths[i] = p.string();
    } else {
      s.paths[i] = s.paths[i - 2];
      s.synthetic[i] = true;
    }
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("the font library could not start: ") + TTF_GetError();
    return false;
  }
  // Check that the required faces really open.
  for (int i = 0; i < 2; ++i) {
    TTF_Font* t = TTF_OpenFont(s.paths[i].c_str(), 16);
    if (!t) {
      if (error)
        *error = std::string("the font ") + files[i] + " cannot be read (" + TTF_GetError() +
                 "); reinstall the Debian package " + kFontPackage;
      return false;
    }
    TTF_CloseFont(t);
  }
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
  if (utf8.empty()) return 0;
  TTF_Font* f = font(size, face);
  if (!f) return 0;
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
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
  std::string text(utf8);
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  auto mask = std::make_unique<TextMask>();
  mask->ascent = TTF_FontAscent(f);
  if (surf) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (conv) {
      SDL_LockSurface(conv);
      mask->width = conv->w;
      mask->height = conv->h;
      mask->coverage.resize(static_cast<size_t>(conv->w) * conv->h);
      for (int y = 0; y < conv->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                                static_cast<size_t>(y) * conv->pitch);
        for (int x = 0; x < conv->w; ++x) mask->coverage[static_cast<size_t>(y) * conv->w + x] = row[x] >> 24;
      }
      SDL_UnlockSurface(conv);
      SDL_FreeSurface(conv);
    }
  }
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
  TTF_Font* f = font(16, face);
  return f && TTF_GlyphIsProvided32(f, codePoint);
}

}  // namespace plat::gui
