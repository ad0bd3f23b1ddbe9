// Texts and languages: "lang.bin", the language preference, and the "application"
// and "tones" sections of the menu file.
#include <string_view>
#include <vector>
#include <unordered_map>

#include <pugixml.hpp>

#include "platform/device/prefs.h"
#include "state/binary_reader.h"
#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "startup/language_state.h"
#include "startup/data/menu_xml.h"
#include "state/data_folder.h"

// The macro list yields one entry per text, pairing its spelled name with the address of the
// variable, so a write through the entry changes the text itself.
const std::array<lang::Key, lang::kKeyCount>& lang::keys() {
#define TV_LANG_ENTRY(key, text) lang::Key{#key, &lang::key},
  static const std::array<Key, kKeyCount> table{{TV_LANG_KEYS(TV_LANG_ENTRY)}};
#undef TV_LANG_ENTRY
  return table;
}

// The index is built from keys() on the first call and reused afterwards. A name that is not in
// the table gives null, which callers must check.
std::string* lang::find(std::string_view key) {
  static const std::unordered_map<std::string_view, std::string*> index = [] {
    std::unordered_map<std::string_view, std::string*> m;
    for (const Key& k : keys()) m.emplace(k.name, k.text);
    return m;
  }();
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

// The lists are filled from the texts as they stand now, so this has to run again after the texts
// change, as applyTexts does.
void lang::rebuildLists() {
  items[0] = MAINMENU;
  items[1] = NEARME;
  items[2] = MYPOINTS;
  items[3] = TOOLS;
  items3[0] = POINTS;
  items3[1] = ROUTES;
}

void gui1Shared::checkLanguages() {
  const std::string path = datafolder::pathOfFile(intro::kLang);
  BinaryReader r;
  if (!datafile::open(r, path)) return;
  std::array<int, 4> counts{};
  // All four counts are read before any is stored, so a file that is too short leaves la and
  // lcount as they were.
  for (int& c : counts) c = r.readInt32();
  if (!r.ok()) {
    datafile::reportMalformed(path, intro::kLang);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    // A negative count is treated as zero: counts 12, 0, -3, 5 give flags true, false, false, true
    // and stored counts 12, 0, 0, 5.
    la[i] = counts[i] > 0;
    lcount[i] = counts[i] > 0 ? counts[i] : 0;
  }
}

void intro::readLang() {
  gui1Shared::checkLanguages();
  // Index 1 is set first and stays when the preference is absent or out of range, such as 4.
  gui1Shared::currentLaguage = 1;
  if (plat::Prefs::hasKey("language")) {
    int stored = plat::Prefs::getInt("language", 1);
    // A stored value that is no language index would index past the language tables.
    if (stored >= 0 && stored < 4) gui1Shared::currentLaguage = stored;
  }
}

std::string intro::getAppL(const pugi::xml_node& column) {
  int cur = gui1Shared::currentLaguage;
  if (cur < 0 || cur >= 4) return {};
  // The children of a text element are named by language code, and the first one matching the
  // current language supplies the text.
  const std::string& code = _Language[cur];
  for (pugi::xml_node c = column.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (menuxml::nameIs(c, code)) return datafile::replaceAll(menuxml::innerText(c), "/n", "\n");
  }
  // With no child for the current language the result is empty, and applyApplication stores that
  // empty text in the field.
  return {};
}

namespace {

// Slots of the letter-replacement table by the name of their "tones" child.
int toneSlot(std::string_view name) {
  // The position in this list is the slot number in intro::glang, so "h" is slot 3; reordering the
  // names would move the replacements to other slots.
  static constexpr std::string_view order[] = {"a", "e", "i", "h", "y", "o", "w"};
  for (int i = 0; i < 7; ++i)
    if (name == order[i]) return i;
  return -1;
}

}  // namespace

namespace {

void applyApplication(const pugi::xml_node& app) {
  for (pugi::xml_node c = app.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    std::string_view name = c.name();
    // The element "_starsUp" holds the text of starsUp; "starsUp" itself is not read.
    std::string* field = nullptr;
    if (name == "_starsUp")
      field = &lang::starsUp;
    else if (name != "starsUp")
      field = lang::find(name);
    if (field) *field = intro::getAppL(c);
  }
}

void applyTones(const pugi::xml_node& tones) {
  for (pugi::xml_node c = tones.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    int slot = toneSlot(c.name());
    if (slot < 0) continue;
    std::string text = menuxml::innerText(c);
    size_t comma = text.find(',');
    if (comma == std::string::npos) continue;  // no pair: the slot keeps its texts
    size_t comma2 = text.find(',', comma + 1);
    // Only the first two comma-separated parts count: "x,yz,q" stores the pair "x" and "yz", and
    // "x," stores an empty second text.
    std::string to =
        text.substr(comma + 1, comma2 == std::string::npos ? std::string::npos : comma2 - comma - 1);
    intro::glang[slot] = {text.substr(0, comma), to};
  }
}

}  // namespace

// Matching sections are collected first and applied afterwards, in document order within each
// kind, so for a repeated text the later section wins. The menu lists are rebuilt only once all
// application texts are in.
void menuxml::applyTexts(const pugi::xml_document& doc) {
  std::vector<pugi::xml_node> applications, tones;
  menuxml::forEachElement(doc, [&](const pugi::xml_node& n) {
    std::string_view name = n.name();
    if (name == "application") applications.push_back(n);
    if (name == "tones") tones.push_back(n);
  });
  for (const pugi::xml_node& app : applications) applyApplication(app);
  lang::rebuildLists();
  // applyTones writes to slots 0 to 6 by index, so they must exist beforehand; a longer table is
  // not cut.
  if (intro::glang.size() < 7) intro::glang.resize(7);
  for (const pugi::xml_node& t : tones) applyTones(t);
}

// Call this after readLang, as finishRun does, because getAppL picks texts by the current
// language. If the menu file does not open, the texts stay unchanged.
void intro::readAppLanguage() {
  if (auto doc = menuxml::open()) menuxml::applyTexts(*doc);
}
