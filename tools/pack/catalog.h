// What a guide package is made of, independent of the extract: the marker types
// (kinds of points of interest), the category menu they hang in, the attribute
// table, and the rules that map OpenStreetMap tags to a marker type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pack/osm_input.h"

namespace tvpack {

// A text in the four interface languages, by language index: 0 Greek, 1 English,
// 2 Russian, 3 French.
struct Text4 {
  std::string el, en, ru, fr;
  const std::string& at(int lang) const { return lang == 0 ? el : lang == 1 ? en : lang == 2 ? ru : fr; }
  std::string& at(int lang) { return lang == 0 ? el : lang == 1 ? en : lang == 2 ? ru : fr; }
};

struct MarkerType {
  int id = 0;            // the type byte of the point records
  std::string slug;      // picture names
  Text4 plural;          // menu entry and marker-type name
  Text4 singular;        // "Museum in ..." in descriptions
  int group = 0;         // index of the menu group that holds it
  std::string glyph;     // letters on its icons
  int baseRank = 30;     // starting rank of its points (0..99)
  bool ratings = true;   // its points take ratings and comments
};

struct MenuEntry {
  int type = 0;          // 0: a container of level-3 entries
  std::string slug;
  Text4 names;
  std::vector<MenuEntry> children;
};

struct MenuGroup {
  std::string slug;
  Text4 names;
  bool importanceFilter = false;  // listed in the filter window with a slider
  bool townGuide = false;         // its entries are town guides (built per extract)
  bool top100 = false;            // its picture name makes it the top-100 list
  uint32_t colour = 0;            // 0xRRGGBB of its pictures and icons
  std::vector<MenuEntry> entries;
};

struct Attribute {
  int id = 0;
  Text4 name;
  bool coded = false;  // its text stands in the description (else it is a plain flag)
};

// Marker type of the points that stand for towns and villages (town guides).
constexpr int kPlaceType = 90;

const std::vector<MarkerType>& markerTypes();
const MarkerType* markerType(int id);
const std::vector<MenuGroup>& menuGroups();
const std::vector<Attribute>& attributes();

// The marker type of an object (0 when it is not a point of interest) and the
// further types its other tags give (a hotel with a restaurant).
struct Classification {
  int type = 0;
  std::vector<int> extra;
};
Classification classify(const Tags& tags);

}  // namespace tvpack
