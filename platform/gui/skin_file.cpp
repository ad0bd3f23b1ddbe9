/*
 * Builds skins and icon sheets from XML files. For a skin, each style starts as a copy of an
 * existing or blank style, and the attributes present overwrite it; for a sheet, a list of blank
 * pictures is made first and each readable icon replaces its slot. Loading fails as a whole only
 * when the XML does not parse or has the wrong root element, while an unreadable attribute or
 * picture mostly leaves the earlier or default value. Picture paths are taken from the folder of
 * the XML file. Skin styles are read in file order, so a custom base must stand before the styles
 * built on it.
 */
#include "platform/gui/skin_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/gui/font.h"
#include "platform/gui/rich_text.h"
#include "platform/gui/skin_pictures.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

// A value that is neither a hex code nor a known name is treated like a missing attribute.
Color colorOf(const pugi::xml_attribute& a, Color fallback) {
  if (!a) return fallback;
  Color c;
  const std::string v = a.as_string();
  if (gui::hexColor(v, c) || gui::namedColor(v, c)) return c;
  return fallback;
}

// "l r t b" (or one number for all four).
RectOffset offsetOf(const pugi::xml_attribute& a, RectOffset fallback) {
  if (!a) return fallback;
  std::istringstream in(a.as_string());
  float v[4];
  int n = 0;
  while (n < 4 && in >> v[n]) ++n;
  // "8" gives 8 on all sides. Two or three numbers are ambiguous and give the fallback; anything
  // after a fourth is ignored.
  if (n == 1) return {v[0], v[0], v[0], v[0]};
  if (n == 4) return {v[0], v[1], v[2], v[3]};
  return fallback;
}

Vector2 pairOf(const pugi::xml_attribute& a, Vector2 fallback) {
  if (!a) return fallback;
  std::istringstream in(a.as_string());
  float x, y;
  // Both numbers are required, so "12" alone gives the fallback.
  if (in >> x >> y) return {x, y};
  return fallback;
}

// The index of the matching name becomes the enum value. The comparison is case-sensitive, and an
// unknown name gives the fallback.
template <class E, size_t N>
E enumOf(const pugi::xml_attribute& a, const char* const (&names)[N], E fallback) {
  if (!a) return fallback;
  for (size_t i = 0; i < N; ++i)
    if (std::strcmp(a.as_string(), names[i]) == 0) return static_cast<E>(i);
  return fallback;
}

// The order in this and the next three tables must follow the declaration of the matching enum,
// because enumOf casts the index.
constexpr const char* kAnchors[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
constexpr const char* kFontStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr const char* kImagePositions[] = {"ImageLeft", "ImageAbove", "ImageOnly", "TextOnly"};
constexpr const char* kClippings[] = {"Overflow", "Clip"};

// An empty file counts as read and leaves out empty; false means that the file could not be
// opened.
bool readFile(const fs::path& p, std::vector<uint8_t>& out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

int sizeOf(const pugi::xml_node& n, const char* attr, int fallback) {
  return std::clamp(n.attribute(attr).as_int(fallback), 1, 1024);
}

Handle<Texture2D> pictureOf(const pugi::xml_node& n, const fs::path& dir) {
  const std::string kind = n.name();
  // Disc and check pictures are square and read "size" again as a single number. So size "40"
  // makes a 40-pixel disc, while a rounded picture needs "40 40" and would otherwise be 16 by 16.
  const Vector2 size = pairOf(n.attribute("size"), {16, 16});
  const int w = std::clamp(static_cast<int>(size.x), 1, 1024), h = std::clamp(static_cast<int>(size.y), 1, 1024);
  if (kind == "file") {
    std::vector<uint8_t> bytes;
    auto t = makeAsset<Texture2D>(1, 1);
    t->wrapMode = TextureWrap::Clamp;
    const fs::path p = dir / n.attribute("path").as_string();
    // A file that cannot be read or decoded gives an empty handle, so callers keep the picture
    // they had.
    if (!readFile(p, bytes) || !t->loadImage(bytes, codec::kLargestPicture)) return {};
    t->setName(p.filename().string());
    return t;
  }
  if (kind == "rounded")
    return gui::roundedPicture(w, h, n.attribute("radius").as_float(4), colorOf(n.attribute("fill"), Color::white()),
                               colorOf(n.attribute("edge"), Color::gray()), n.attribute("line").as_float(1));
  if (kind == "solid") return makeAsset<Texture2D>(w, h, colorOf(n.attribute("color"), Color::white()));
  if (kind == "gradient")
    return gui::gradientPicture(w, h, colorOf(n.attribute("top"), Color::white()),
                                colorOf(n.attribute("bottom"), Color::clear()));
  if (kind == "disc")
    return gui::discPicture(sizeOf(n, "size", 32), colorOf(n.attribute("fill"), Color::white()),
                            colorOf(n.attribute("edge"), Color::gray()));
  if (kind == "check")
    return gui::checkBoxPicture(sizeOf(n, "size", 28), n.attribute("checked").as_bool(false),
                                colorOf(n.attribute("tick"), Color::rgba8(40, 110, 200)));
  if (kind == "cross")
    return gui::crossPicture(w, h, colorOf(n.attribute("color"), Color::white()),
                             colorOf(n.attribute("disc"), Color(0, 0, 0, 0.5f)));
  // An unknown element name also gives an empty handle.
  return {};
}

// An absent state element changes nothing. With several picture children the last one that loads
// becomes the background, and one that fails does not clear an earlier one.
void readState(const pugi::xml_node& n, GUIStyleState& st, const fs::path& dir) {
  if (!n) return;
  st.textColor = colorOf(n.attribute("textColor"), st.textColor);
  for (const pugi::xml_node& pic : n.children())
    if (pic.type() == pugi::node_element)
      if (auto t = pictureOf(pic, dir)) st.background = t;
}

// Each attribute falls back to the value already in s, so whatever the element leaves out is
// inherited from the style that loadSkin copied into it.
void readStyle(const pugi::xml_node& n, GUIStyle& s, const fs::path& dir) {
  s.fontSize = n.attribute("fontSize").as_int(s.fontSize);
  s.fontStyle = enumOf(n.attribute("fontStyle"), kFontStyles, s.fontStyle);
  s.alignment = enumOf(n.attribute("alignment"), kAnchors, s.alignment);
  s.imagePosition = enumOf(n.attribute("imagePosition"), kImagePositions, s.imagePosition);
  s.clipping = enumOf(n.attribute("clipping"), kClippings, s.clipping);
  s.padding = offsetOf(n.attribute("padding"), s.padding);
  s.margin = offsetOf(n.attribute("margin"), s.margin);
  s.border = offsetOf(n.attribute("border"), s.border);
  s.wordWrap = n.attribute("wordWrap").as_bool(s.wordWrap);
  s.richText = n.attribute("richText").as_bool(s.richText);
  s.contentOffset = pairOf(n.attribute("contentOffset"), s.contentOffset);
  s.fixedWidth = n.attribute("fixedWidth").as_float(s.fixedWidth);
  s.fixedHeight = n.attribute("fixedHeight").as_float(s.fixedHeight);
  readState(n.child("normal"), s.normal, dir);
  readState(n.child("hover"), s.hover, dir);
  readState(n.child("active"), s.active, dir);
  readState(n.child("focused"), s.focused, dir);
  readState(n.child("onNormal"), s.onNormal, dir);
  readState(n.child("onHover"), s.onHover, dir);
  readState(n.child("onActive"), s.onActive, dir);
  readState(n.child("onFocused"), s.onFocused, dir);
}

// Loads the document and checks its root element. error may be null, and it is written only on
// failure.
bool parse(const std::string& path, pugi::xml_document& doc, const char* root, std::string* error) {
  const pugi::xml_parse_result r = doc.load_file(path.c_str());
  if (!r) {
    if (error) *error = path + ": " + r.description();
    return false;
  }
  if (!doc.child(root)) {
    if (error) *error = path + ": not a <" + std::string(root) + "> file";
    return false;
  }
  return true;
}

// One glyph laid over the picture `t` (`width` x `size` pixels): the ink of the glyph,
// not its advance box, is centred on the picture's middle moved by (dx, dy) times the
// picture's height, turned by `rotate` degrees (clockwise on the screen) and mirrored
// left to right when asked.
struct GlyphLayer {
  std::string text;
  Color color;
  float scale = 1, rotate = 0, dx = 0, dy = 0;
  bool bold = false, mirror = false;
};

// Reads the layer settings shared by an icon and its glyph children; they differ in the attribute
// that holds the text and in the default colour.
GlyphLayer layerOf(const pugi::xml_node& n, const char* textAttribute, Color color) {
  GlyphLayer l;
  l.text = n.attribute(textAttribute).as_string();
  l.color = colorOf(n.attribute("color"), color);
  l.scale = n.attribute("scale").as_float(1);
  l.rotate = n.attribute("rotate").as_float(0);
  l.dx = n.attribute("dx").as_float(0);
  l.dy = n.attribute("dy").as_float(0);
  l.bold = n.attribute("bold").as_bool(false);
  l.mirror = n.attribute("mirror").as_bool(false);
  return l;
}

// Finds the box of inked pixels in the rendered text, then walks over the picture's pixels and
// looks up the glyph pixel behind each one. Working backwards from the picture leaves no holes
// when the glyph is turned. The pixel buffer of t must be width by size with four bytes a pixel.
void drawGlyph(Texture2D& t, int width, int size, const GlyphLayer& l) {
  if (l.text.empty()) return;
  // At scale 1 the font is 0.72 of the picture's height: 69 for a picture 96 high. Very small
  // scales stop at 4.
  const int fontSize = std::max(4, static_cast<int>(std::lround(size * 0.72f * l.scale)));
  const gui::TextMask* m = gui::Fonts::render(l.text, fontSize, l.bold ? gui::Face::Bold : gui::Face::Regular);
  if (!m || m->width <= 0) return;
  // The box starts inside out, so the first inked pixel sets all four sides. If there is none, as
  // with a space, x1 stays -1 and the test below leaves the picture alone.
  int x0 = m->width, x1 = -1, y0 = m->height, y1 = -1;
  for (int y = 0; y < m->height; ++y)
    for (int x = 0; x < m->width; ++x)
      if (m->coverage[static_cast<size_t>(y) * m->width + x] > 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < x0) return;
  const float angle = l.rotate * kDeg2Rad;
  const float cs = std::cos(angle), sn = std::sin(angle);
  // x1 and y1 are the last inked pixels, so 1 is added to reach their far edge: ink in columns 3
  // to 10 has its centre at 7.
  const float gx = (x0 + x1 + 1) * 0.5f, gy = (y0 + y1 + 1) * 0.5f;
  // Both offsets are in picture heights, even across: at 288 by 96, a dx of 0.25 puts the centre
  // at 144 + 24 = 168.
  const float midX = width * 0.5f + l.dx * size, midY = size * 0.5f + l.dy * size;
  const Color& color = l.color;
  auto& px = t.mutablePixels();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < width; ++x) {
      // The glyph pixel this icon pixel shows (turned back about the layer's centre).
      float dx = x + 0.5f - midX, dy = y + 0.5f - midY;
      // Flipping before the turn is undone means that the glyph is turned first and then mirrored,
      // so with both set the turn appears the other way round.
      if (l.mirror) dx = -dx;
      const float sx = cs * dx + sn * dy, sy = -sn * dx + cs * dy;
      // floor sends -0.3 to -1, which the next test rejects; a plain cast would give 0 and smear
      // the edge pixels outwards.
      const int gxI = static_cast<int>(std::floor(gx + sx)), gyI = static_cast<int>(std::floor(gy + sy));
      if (gxI < 0 || gyI < 0 || gxI >= m->width || gyI >= m->height) continue;
      const float cov = m->coverage[static_cast<size_t>(gyI) * m->width + gxI] / 255.0f * color.a;
      if (cov <= 0) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
      // Ordinary "over" blending with colours not premultiplied by alpha, hence the division by a
      // below. Coverage 0.5 on a clear pixel gives alpha 0.5 with the full glyph colour; on an
      // opaque pixel it gives an even mix and alpha 1.
      const float da = p[3] / 255.0f, a = cov + da * (1 - cov);
      auto ch = [&](int k, float c) {
        const float v = (c * cov + p[k] / 255.0f * da * (1 - cov)) / (a > 0 ? a : 1);
        p[k] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
      };
      ch(0, color.r);
      ch(1, color.g);
      ch(2, color.b);
      p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    }
}

// An icon drawn from glyphs: an optional disc, the icon's own glyph, then each
// <glyph> child over it in order.
Handle<Texture2D> glyphIcon(const pugi::xml_node& n, int size, Color color) {
  // Square unless the icon asks for a width of its own (a row of stars).
  const int width = std::clamp(n.attribute("width").as_int(size), 1, 4096);
  auto t = makeAsset<Texture2D>(width, size);
  t->wrapMode = TextureWrap::Clamp;
  if (n.attribute("disc")) {
    const Color fill = colorOf(n.attribute("disc"), Color::white());
    // A radius of half the height makes a circle when width equals size and a pill when it is
    // wider. Without "edge" the rim takes the fill colour; its line is a twentieth of the height,
    // 4.8 pixels at 96, and at least 1.
    auto d = gui::roundedPicture(width, size, size * 0.5f, fill, colorOf(n.attribute("edge"), fill),
                                 std::max(1.0f, size / 20.0f));
    // The background has the same width and height as t, so its pixels can replace the whole
    // buffer before any glyph is blended in.
    t->mutablePixels() = d->pixels();
  }
  const GlyphLayer own = layerOf(n, "glyph", color);
  drawGlyph(*t, width, size, own);
  // A child takes over the icon's own colour unless it names one, but not its scale, turn or
  // offset. An icon without a glyph of its own still gets its children drawn.
  for (const pugi::xml_node& g : n.children("glyph")) drawGlyph(*t, width, size, layerOf(g, "text", own.color));
  // The layers write straight into the pixel buffer, so the change is marked once, after the last
  // of them.
  t->markChanged();
  return t;
}

}  // namespace

Handle<GUISkin> loadSkin(const std::string& path, std::string* error) {
  pugi::xml_document doc;
  if (!parse(path, doc, "skin", error)) return {};
  const pugi::xml_node root = doc.child("skin");
  const fs::path dir = fs::path(path).parent_path();
  auto skin = makeAsset<GUISkin>(root.attribute("name").as_string("skin"));
  for (const pugi::xml_node& n : root.children("style")) {
    const std::string name = n.attribute("name").as_string();
    // A style without a name could not be looked up, so it is skipped.
    if (name.empty()) continue;
    // Only an exact standard name sets a standard style ("LABEL" is a custom one).
    GUIStyle* target = skin->findStyle(name);
    // findStyle also accepts a name that differs in case, which must not redirect this style to
    // another one. An exact match may be a custom style read earlier, so a repeated name changes
    // that style instead of adding a second.
    if (target && target->name != name) target = nullptr;
    GUIStyle fresh(name);
    if (const char* base = n.attribute("base").as_string(nullptr)) {
      // The base can be a standard style or a custom one already read. The copy takes the base's
      // name too, so the style's own name is put back.
      if (GUIStyle* b = skin->findStyle(base)) {
        fresh = *b;
        fresh.name = name;
      }
    }
    // Without a base, an existing style is the starting point, so its other settings survive.
    if (target && !n.attribute("base")) fresh = *target;
    readStyle(n, fresh, dir);
    // target may point into customStyles, and push_back can move that list; it happens only in the
    // branch where target is null.
    if (target)
      *target = fresh;
    else
      skin->customStyles.push_back(fresh);
  }
  return skin;
}

std::vector<Handle<Texture2D>> loadIconSheet(const std::string& path, std::string* error) {
  std::vector<Handle<Texture2D>> out;
  pugi::xml_document doc;
  if (!parse(path, doc, "icons", error)) return out;
  const pugi::xml_node root = doc.child("icons");
  const fs::path dir = fs::path(path).parent_path();
  const int size = std::clamp(root.attribute("size").as_int(96), 4, 1024);
  const Color color = colorOf(root.attribute("color"), Color::rgba8(51, 51, 51));
  int highest = -1;
  // A first pass finds the highest index, since icons may come in any order and leave gaps. An
  // icon without an index counts as -1 and is skipped later.
  for (const pugi::xml_node& n : root.children("icon")) highest = std::max(highest, n.attribute("index").as_int(-1));
  // Bounds the list at 4096 pictures whatever index the file names; icons beyond that are passed
  // over.
  highest = std::min(highest, 4095);
  // Each slot gets a picture of its own, named by its number, so gaps hold a valid texture: icons
  // 0 and 5 alone give six entries. Without a usable index the list stays empty.
  for (int i = 0; i <= highest; ++i) {
    auto clear = makeAsset<Texture2D>(size, size);
    clear->setName(std::to_string(i));
    out.push_back(clear);
  }
  for (const pugi::xml_node& n : root.children("icon")) {
    const int index = n.attribute("index").as_int(-1);
    if (index < 0 || index > highest) continue;
    Handle<Texture2D> t;
    if (n.attribute("file")) {
      // A file icon is wrapped in a temporary element so that pictureOf can load it like a skin
      // picture. It comes before any glyph, and "size" is not applied to it here.
      pugi::xml_document one;
      pugi::xml_node f = one.append_child("file");
      f.append_attribute("path") = n.attribute("file").as_string();
      t = pictureOf(f, dir);
    } else if (n.attribute("glyph") || n.child("glyph")) {
      t = glyphIcon(n, size, color);
    }
    // An icon that could not be made leaves the blank picture in its slot.
    if (!t) continue;
    // Replaces the file name that pictureOf may have set; an icon without a name is called by its
    // index.
    t->setName(n.attribute("name").as_string(std::to_string(index).c_str()));
    // When two icons share an index, the later one that loads takes the slot.
    out[index] = t;
  }
  return out;
}

}  // namespace plat
