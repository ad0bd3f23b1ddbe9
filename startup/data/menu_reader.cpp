// The category menu tree and the marker types, read from the menu part of
// "_mdata/menus.xml", and the icons and pictures they carry.
//
// The reader counts entries instead of following the nesting: at each level it keeps
// the number of closed entries; the open entry is the one at that position, the
// properties read go to it, and its "img" closes it. Level-1 entries exist from the
// start (one per "level1" element); a "sub" creates a level-2 or level-3 entry under
// the last closed entry of the level above. Elements that have no entry to go to
// (a "sub" before any closed parent, a property with no open entry) are ignored.
#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "startup/data/local_pictures.h"
#include "startup/data/menu_xml.h"
#include "startup/data/mh_startup.h"
#include "state/data_folder.h"

namespace {

using SubMenu1 = intro::SubMenu1;
using SubMenu2 = intro::SubMenu2;
using SubMenu3 = intro::SubMenu3;
using mObject = intro::mObject;

// Index of the language whose menu-file code is `lowerName`, or -1.
int languageOf(const std::string& lowerName) {
  for (int i = 0; i < 4; ++i)
    if (lowerName == intro::_Language[i]) return i;
  return -1;
}

size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A menu name with each word on its own line: "-" becomes a blank, runs of three
// and then of two blanks shrink to one, and every blank becomes a line break.
std::string menuName(const std::string& text) {
  std::string s = datafile::replaceAll(text, "-", " ");
  s = datafile::replaceAll(s, "   ", " ");
  s = datafile::replaceAll(s, "  ", " ");
  return datafile::replaceAll(s, " ", "\n");
}

plat::Handle<plat::Texture2D> placeholder(bool alpha) {
  return plat::makeAsset<plat::Texture2D>(1, 1, alpha ? plat::Color::clear() : plat::Color::white());
}

// What one entry of any level offers to the marker-type rules.
struct EntryRef {
  int level = 1;
  bool* levelHasMarker = nullptr;
  int* mid = nullptr;
  int* NEW = nullptr;
  const std::array<std::string, 4>* names = nullptr;
  float* lat = nullptr;
  float* lon = nullptr;
};

template <class E>
EntryRef refOf(E& e, int level) {
  EntryRef r;
  r.level = level;
  r.levelHasMarker = &e.levelHasMarker;
  r.mid = &e.mid;
  r.NEW = &e.NEW;
  r.names = &e.levelName;
  if constexpr (!std::is_same_v<E, SubMenu1>) {
    r.lat = &e.lat;
    r.lon = &e.lon;
  }
  return r;
}

class MenuWalk {
 public:
  MenuWalk() {
    P = localpics::fileUrl(datafolder::pathUnder("_mdata/menu/"));
    Q = localpics::fileUrl(datafolder::pathUnder("_mdata/markers/"));
    idset.insert(intro::idtable.begin(), intro::idtable.end());
    for (int uid : intro::latest) {
      auto it = intro::Mhash2.find(uid);
      if (it != intro::Mhash2.end()) ++newByType[intro::markers[it->second].type];
    }
  }

  std::string P, Q;
  int maxLevel2 = 0;  // most level-2 entries closed within one "level1" element
  int maxLevel3 = 0;  // most level-3 entries closed within one child of one

  void ownPinsType() {
    mObject m;
    m.id = 0;
    m.uid = 0;
    intro::loadmTex(m, 0, 0, Q);
    m.plt = P + "DEFAULT_back.png";
    intro::mo.push_back(std::move(m));
    typeIndex[0] = 0;
  }

  void level1(const pugi::xml_node& element) {
    int closed2 = 0;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      property1(c);
      int closed3 = 0;
      for (pugi::xml_node g = c.first_child(); g; g = g.next_sibling()) {
        if (g.type() != pugi::node_element) continue;
        property2(g, closed2);
        for (pugi::xml_node gg = g.first_child(); gg; gg = gg.next_sibling()) {
          if (gg.type() != pugi::node_element) continue;
          property3(gg, closed2, closed3);
        }
        maxLevel3 = std::max(maxLevel3, closed3);
      }
      maxLevel2 = std::max(maxLevel2, closed2);
    }
  }

 private:
  int closed1 = 0;
  int nextType = 1;
  int currentRef = 0;
  std::unordered_map<int, int> typeIndex;  // marker type id -> position in mo
  std::unordered_map<int, int> newByType;  // point type -> new points of that type
  std::unordered_set<int> idset;

  SubMenu1* open1() {
    return closed1 < static_cast<int>(intro::ls.size()) ? &intro::ls[closed1] : nullptr;
  }
  SubMenu1* lastClosed1() { return closed1 > 0 ? &intro::ls[closed1 - 1] : nullptr; }

  void property1(const pugi::xml_node& el) {
    SubMenu1* e = open1();
    if (!e) return;
    const std::string n = menuxml::lowerName(el);
    int li = languageOf(n);
    if (li >= 0) {
      e->levelName[li] = menuName(menuxml::innerText(el));
    } else if (n == "ct") {
      if (menuxml::innerText(el) == "1") e->hasct = true;
    } else if (n == "markerid") {
      markerId(el, refOf(*e, 1), e);
    } else if (n == "categoryid") {
      datafile::parseInt(menuxml::innerText(el), e->cat);
    } else if (n == "guide") {
      e->isguide = true;
    } else if (n == "plt") {
      e->levelPlat = P + menuxml::innerText(el);
    } else if (n == "img") {
      e->levelTex = P + menuxml::innerText(el);
      if (e->hasct) {
        auto tex = plat::makeAsset<plat::Texture2D>(1, 1);
        tex->wrapMode = plat::TextureWrap::Clamp;
        size_t entry = static_cast<size_t>(closed1);
        localpics::load(e->levelTex, tex, picturelimits::Use::MenuPicture, [entry, tex](bool ok) {
          if (ok && entry < intro::ls.size()) intro::ls[entry].tex = tex;
        });
      }
      ++closed1;
    }
  }

  void property2(const pugi::xml_node& el, int& closed2) {
    SubMenu1* parent = lastClosed1();
    if (!parent) return;
    const std::string n = menuxml::lowerName(el);
    if (n == "sub") {
      SubMenu2 s;
      s.id = static_cast<int>(parent->lsB.size());
      parent->lsB.push_back(std::move(s));
      return;
    }
    if (closed2 >= static_cast<int>(parent->lsB.size())) return;
    SubMenu2& e = parent->lsB[closed2];
    int li = languageOf(n);
    if (li >= 0) {
      e.levelName[li] = menuName(menuxml::innerText(el));
    } else if (n == "markerid") {
      markerId(el, refOf(e, 2), parent);
    } else if (n == "categoryid") {
      datafile::parseInt(menuxml::innerText(el), e.cat);
    } else if (n == "latlon") {
      latlon(el, e.lat, e.lon);
    } else if (n == "img") {
      e.levelTex = P + menuxml::innerText(el);
      ++closed2;
    }
  }

  void property3(const pugi::xml_node& el, int closed2, int& closed3) {
    SubMenu1* grand = lastClosed1();
    if (!grand || closed2 == 0 || closed2 > static_cast<int>(grand->lsB.size())) return;
    SubMenu2& parent = grand->lsB[closed2 - 1];
    const std::string n = menuxml::lowerName(el);
    if (n == "sub") {
      SubMenu3 s;
      s.id = static_cast<int>(parent.lsC.size());
      parent.lsC.push_back(std::move(s));
      return;
    }
    if (n == "ref") {
      datafile::parseInt(menuxml::innerText(el), currentRef);
      return;
    }
    if (closed3 >= static_cast<int>(parent.lsC.size())) return;
    SubMenu3& e = parent.lsC[closed3];
    int li = languageOf(n);
    if (li >= 0) {
      e.levelName[li] = menuName(menuxml::innerText(el));
    } else if (n == "markerid") {
      markerId(el, refOf(e, 3), grand);
    } else if (n == "latlon") {
      latlon(el, e.lat, e.lon);
    } else if (n == "img") {
      e.levelTex = P + menuxml::innerText(el);
      ++closed3;
    }
  }

  // What a "markerid" of "T" or "T|R" does for entry E under level-1 entry L1.
  void markerId(const pugi::xml_node& el, const EntryRef& E, SubMenu1* L1) {
    const std::string text = menuxml::innerText(el);
    if (text.empty()) return;
    size_t bar = text.find('|');
    bool hasRef = bar != std::string::npos;
    int T = 0, R = 0;
    if (!datafile::parseInt(text.substr(0, bar), T)) return;
    if (hasRef) {
      size_t bar2 = text.find('|', bar + 1);
      if (!datafile::parseInt(text.substr(bar + 1, bar2 == std::string::npos ? std::string::npos
                                                                              : bar2 - bar - 1),
                              R))
        return;
      currentRef = R;
    }
    *E.levelHasMarker = true;
    *E.mid = T;
    if (L1->hasct) L1->ct.push_back(T);
    auto nw = newByType.find(T);
    if (nw != newByType.end()) *E.NEW += nw->second;
    if (typeIndex.count(T)) return;  // entries of one type share the first one's type

    int k = nextType;
    if (k >= intro::kNameSlots) {
      std::fprintf(stderr, "warning: the menu names more than %d marker types; type %d ignored\n",
                   intro::kNameSlots - 1, T);
      return;
    }
    intro::mnames[k].id = k;
    intro::mnames[k].name = *E.names;
    if (!idset.count(T) && !idset.count(currentRef)) return;

    mObject m;
    m.id = T;
    m.uid = k;
    if (!hasRef) {
      if (idset.count(T))
        intro::loadmTex(m, T, k, Q);
      else
        m.present = false;
    } else if (std::find(intro::reftable.begin(), intro::reftable.end(), R) != intro::reftable.end()) {
      intro::refTex(m, R, Q);
    } else {
      if (idset.count(R)) {
        intro::loadmTex(m, R, k, Q);
        m.refid = R;
      } else {
        m.present = false;
      }
      intro::reftable.push_back(R);
    }
    if (E.level == 2) m.isguide = L1->isguide;
    m.plt = L1->levelPlat;
    intro::mo.push_back(std::move(m));
    typeIndex[T] = k;
    ++nextType;
  }

  // "latitude,longitude" for the entry; the newest marker type takes the values too.
  void latlon(const pugi::xml_node& el, float& lat, float& lon) {
    std::string text = menuxml::innerText(el);
    if (codePoints(text) <= 5 || text.find(',') == std::string::npos) return;
    text = datafile::trim(text);
    size_t comma = text.find(',');
    size_t comma2 = text.find(',', comma + 1);
    datafile::parseFloat(text.substr(0, comma), lat);
    datafile::parseFloat(
        text.substr(comma + 1, comma2 == std::string::npos ? std::string::npos : comma2 - comma - 1),
        lon);
    if (!intro::mo.empty()) {
      intro::mo.back().lat = lat;
      intro::mo.back().lon = lon;
    }
  }
};

// New points below entries without a marker type: level 2 from its level-3
// entries, then level 1 from its level-2 entries and from the level-3 entries of
// those level-2 entries that have a type, so each new point is counted once.
void sumNewPoints() {
  for (SubMenu1& l1 : intro::ls) {
    for (SubMenu2& l2 : l1.lsB) {
      if (l2.levelHasMarker) continue;
      for (const SubMenu3& l3 : l2.lsC) l2.NEW += l3.NEW;
    }
    if (l1.levelHasMarker) continue;
    for (const SubMenu2& l2 : l1.lsB) {
      l1.NEW += l2.NEW;
      if (l2.levelHasMarker)
        for (const SubMenu3& l3 : l2.lsC) l1.NEW += l3.NEW;
    }
  }
}

void allocateMenuTextures() {
  if (intro::menuTex.empty() && intro::oldMenuTex == 0) {
    intro::oldMenuTex = intro::maxMenu;
    intro::menuTex.resize(static_cast<size_t>(intro::maxMenu));
    for (auto& t : intro::menuTex) t = placeholder(false);
    return;
  }
  if (intro::oldMenuTex < intro::maxMenu) {
    intro::menuTex.resize(static_cast<size_t>(intro::maxMenu));
    for (size_t i = static_cast<size_t>(intro::oldMenuTex); i < intro::menuTex.size(); ++i)
      if (!intro::menuTex[i]) intro::menuTex[i] = placeholder(false);
    intro::oldMenuTex = intro::maxMenu;
  }
}

}  // namespace

void intro::readMenu() {
  // The icons and filter pictures load together; all are in place on return.
  localpics::Batch pictures;
  idtable.clear();
  reftable.clear();
  ls.clear();
  mo.clear();
  mhash1.clear();
  if (mnames.empty()) mnames.resize(kNameSlots);

  std::unordered_set<int> seen;
  for (const Markers& m : markers)
    if (seen.insert(m.type).second) idtable.push_back(m.type);

  std::shared_ptr<const pugi::xml_document> file = menuxml::open();
  if (!file) return;
  const pugi::xml_document& doc = *file;

  std::vector<pugi::xml_node> level1;
  menuxml::forEachElement(doc, "level1", true, [&](const pugi::xml_node& n) { level1.push_back(n); });
  ls.resize(level1.size());
  for (size_t i = 0; i < ls.size(); ++i) ls[i].id = static_cast<int>(i);
  maxMenu = std::max(maxMenu, static_cast<int>(level1.size()));

  MenuWalk walk;
  walk.ownPinsType();
  menuxml::forEachElement(doc, "custom", true, [](const pugi::xml_node& custom) {
    for (pugi::xml_node c = custom.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      int li = languageOf(menuxml::lowerName(c));
      if (li >= 0) mnames[0].name[li] = menuxml::innerText(c);
    }
  });
  for (const pugi::xml_node& n : level1) walk.level1(n);

  fco = 0;
  for (const SubMenu1& l1 : ls) fco += static_cast<int>(l1.ct.size());
  filt.assign(static_cast<size_t>(fco), {0, 0});

  sumNewPoints();
  for (size_t u = 0; u < mo.size(); ++u) mo[u].markername = mnames[u].name;
  for (const mObject& m : mo) mhash1[m.id] = m.uid;
  maxMenu = std::max({maxMenu, walk.maxLevel2, walk.maxLevel3});
  allocateMenuTextures();
  // The marker types exist now: their filter flags come back from the preferences.
  mh::readFilters();

  readLang();
  menuxml::applyTexts(doc);
  readGeneralInfo();
  file.reset();
  readSlinks();
}

void intro::loadmTex(mObject& mob, int mid, int /*muid*/, const std::string& markImg) {
  mob.filter = true;
  mob.present = true;
  if (!mob.tex) mob.tex = placeholder(true);
  loadTex(mob.tex, markImg + std::to_string(mid) + ".png", 0);
  if (!mob.stex) mob.stex = placeholder(true);
  loadTex(mob.stex, markImg + "_" + std::to_string(mid) + ".png", 0);
}

void intro::refTex(mObject& mob, int id, const std::string& markImg) {
  mob.present = true;
  mob.filter = true;
  auto first = std::find_if(mo.begin(), mo.end(), [id](const mObject& m) { return m.refid == id; });
  if (first == mo.end()) return;
  mob.tex = first->tex;
  std::string folder = markImg.rfind("file:///", 0) == 0 ? markImg.substr(8) : markImg;
  if (datafile::exists(folder + "_" + std::to_string(mob.id) + ".png")) {
    if (!mob.stex) mob.stex = placeholder(true);
    loadTex(mob.stex, markImg + "_" + std::to_string(mob.id) + ".png", 0);
  } else {
    mob.stex = first->stex;
  }
}

void intro::loadTex(const plat::Handle<plat::Texture2D>& tex, const std::string& path, int /*m*/) {
  if (!tex) return;
  tex->wrapMode = plat::TextureWrap::Clamp;
  localpics::load(path, tex, picturelimits::Use::MarkerIcon);
}
