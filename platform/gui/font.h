// The GUI's fonts: DejaVu Sans (Latin, Greek and Cyrillic) in regular, bold, oblique
// and bold oblique, drawn through SDL2_ttf at any pixel size.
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

inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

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
  // Opens the faces in `dir`. The regular and bold faces are required: without them
  // it returns false with a message naming the missing file and the Debian package
  // that provides it. The oblique faces are optional (slanted from the upright ones
  // when missing). Calling it again after success does nothing.
  static bool init(std::string* error, const std::string& dir = kFontDir);
  static bool ready();
  // Closes every face and forgets the cached runs.
  static void shutdown();

  static FontMetrics metrics(int size, Face face);
  // The advance width of a run in pixels.
  static int width(std::string_view utf8, int size, Face face);
  // The run drawn as coverage; nullptr for an empty run or without fonts.
  static const TextMask* render(std::string_view utf8, int size, Face face);
  // True when the face has a glyph for the code point.
  static bool hasGlyph(uint32_t codePoint, Face face);
};

}  // namespace plat::gui
