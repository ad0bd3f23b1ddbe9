// The GUI's fonts: Liberation Sans (Latin, Greek and Cyrillic, with the metrics of the
// sans-serif fonts phones use) in regular, bold, italic and bold italic, drawn through
// SDL2_ttf at any pixel size. The characters it lacks (the symbols the icon sheets
// draw: arrows, stars, weather signs) come from DejaVu Sans, whose faces are the
// fallback: a run is cut where its characters change font, and the pieces are
// measured and drawn side by side on one baseline. Sizes and line metrics are
// Liberation Sans'.
//
// Rendered text runs are kept as coverage masks (one byte per pixel), so a label that
// shows the same text every frame is rasterised once; widths are measured through
// the same faces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::gui {

inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/liberation2";
inline constexpr const char* kFontPackage = "fonts-liberation2";
inline constexpr const char* kFallbackFontDir = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kFallbackFontPackage = "fonts-dejavu-core";

enum class Face { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
inline Face faceOf(bool bold, bool italic) {
  return static_cast<Face>((bold ? 1 : 0) | (italic ? 2 : 0));
}

struct FontMetrics {
  int ascent = 0;    // pixels above the baseline
  int height = 0;    // ascent plus descent
  int lineSkip = 0;  // from one baseline to the next
};

// A run of text as coverage: w x h bytes, row after row; the baseline lies `ascent`
// rows from the top and the run's pen starts at column 0.
struct TextMask {
  int width = 0, height = 0;
  int ascent = 0;
  std::vector<uint8_t> coverage;
  // The same as RGBA8 (white, coverage as alpha) for drawing through a transform;
  // made on first use.
  const std::vector<uint8_t>& rgba() const;

 private:
  mutable std::vector<uint8_t> rgba_;
};

class Fonts {
 public:
  // Opens the faces in `dir` and the fallback faces in `fallbackDir`. The regular and
  // bold faces of `dir` are required: without them it returns false with a message
  // naming the missing file and the Debian package that provides it. The italic faces
  // are optional (slanted from the upright ones when missing), and so is the whole
  // fallback (without it, characters the main faces lack draw as their empty box).
  // Calling it again after success does nothing.
  static bool init(std::string* error, const std::string& dir = kFontDir,
                   const std::string& fallbackDir = kFallbackFontDir);
  static bool ready();
  // Closes every face and forgets the cached runs.
  static void shutdown();

  static FontMetrics metrics(int size, Face face);
  // The advance width of a run in pixels.
  static int width(std::string_view utf8, int size, Face face);
  // The run drawn as coverage; nullptr for an empty run or without fonts.
  static const TextMask* render(std::string_view utf8, int size, Face face);
  // True when the face or its fallback has a glyph for the code point.
  static bool hasGlyph(uint32_t codePoint, Face face);
  // True when the code point is drawn from the fallback face (the main one lacks it).
  static bool fromFallback(uint32_t codePoint, Face face);
};

}  // namespace plat::gui
