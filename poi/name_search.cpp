#include "poi/name_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "mainscreen/ma.h"
#include "platform/codec/text.h"
#include "platform/gui/utf8.h"
#include "poi/lists.h"
#include "screens/dialogs.h"
#include "screens/mailbox.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"
#include "state/list_fields.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

namespace {

// The language code of the interface, for the casing.
std::string_view interfaceLocale() {
  return intro::_Language[static_cast<size_t>(std::clamp(gui1Shared::currentLaguage, 0, 3))];
}

}  // namespace

namespace Simvex {

namespace {

std::u16string utf16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = plat::utf8::decode(s, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

bool has(const std::vector<SimvexComparisonOptions>& options, SimvexComparisonOptions o) {
  return std::find(options.begin(), options.end(), o) != options.end();
}

// The length of the longest common subsequence of s and t by the usual table, one
// row at a time (C[i][j] needs only rows i-1 and i), the two rows in `scratch`.
int lcsLength(std::u16string_view s, std::u16string_view t, std::vector<int>& scratch) {
  const size_t n = t.size() + 1;
  scratch.assign(2 * n, 0);
  int* prev = scratch.data();
  int* cur = prev + n;
  for (size_t i = 1; i <= s.size(); ++i) {
    for (size_t j = 1; j < n; ++j) cur[j] = s[i - 1] == t[j - 1] ? prev[j - 1] + 1 : std::max(cur[j - 1], prev[j]);
    std::swap(prev, cur);
  }
  return prev[t.size()];
}

}  // namespace

double ComparisonMetrics::LongestCommonSubsequence(const std::u16string& s, const std::u16string& t) {
  std::vector<int> scratch;
  const double l = lcsLength(s, t, scratch);
  return 1.0 - l / static_cast<double>(std::min(s.size(), t.size()));
}

double ComparisonMetrics::RatcliffObershelpSimilarity(const std::u16string& s, const std::u16string& t) {
  const std::unordered_set<char16_t> inT(t.begin(), t.end());
  std::unordered_set<char16_t> common;
  for (char16_t c : s)
    if (inT.count(c)) common.insert(c);
  const double k = static_cast<double>(common.size());
  return 1.0 - 2.0 * k / (static_cast<double>(s.size()) + static_cast<double>(t.size()));
}

bool ComparisonMetrics::ApproximatelyEquals(const std::string& source, const std::string& target, float& res,
                                            SimvexComparisonTolerance tolerance,
                                            const std::vector<SimvexComparisonOptions>& options) {
  std::vector<double> measures;
  std::u16string s, t;
  if (has(options, SimvexComparisonOptions::CaseSensitive)) {
    s = utf16(source);
    t = utf16(target);
  } else {
    const std::string_view loc = interfaceLocale();
    s = utf16(plat::codec::toUpper(source, loc, plat::codec::CaseMapping::Simple));
    t = utf16(plat::codec::toUpper(target, loc, plat::codec::CaseMapping::Simple));
  }
  // Fixed order, whatever the order of `options`.
  if (has(options, SimvexComparisonOptions::UseLongestCommonSubsequence))
    measures.push_back(LongestCommonSubsequence(s, t));
  if (has(options, SimvexComparisonOptions::UseRatcliffObershelpSimilarity))
    measures.push_back(RatcliffObershelpSimilarity(s, t));
  if (measures.empty()) return false;
  double sum = 0;
  for (double m : measures) sum += m;
  const double m = sum / static_cast<double>(measures.size());
  bool pass = false;
  switch (tolerance) {
    case SimvexComparisonTolerance::Strong: pass = m < 0.3; break;
    case SimvexComparisonTolerance::Normal: pass = m < 0.5; break;
    case SimvexComparisonTolerance::Weak: pass = m < 0.75; break;
    case SimvexComparisonTolerance::Manual: pass = m > 0.6; break;
  }
  // NaN (an empty text) fails every comparison above.
  if (pass) res = static_cast<float>(m);
  return pass;
}

}  // namespace Simvex

namespace mh {

namespace {

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// The split of the search: at every space, so two spaces give an empty word.
template <class Visit>
void forEachWord(const std::string& name, Visit visit) {
  size_t start = 0;
  for (;;) {
    const size_t sp = name.find(' ', start);
    visit(name.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    if (sp == std::string::npos) return;
    start = sp + 1;
  }
}

size_t utf16Length(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) n += plat::utf8::decode(s, i) >= 0x10000 ? 2 : 1;
  return n;
}

ma* controller() { return ma::mApp.get(); }

// The two steps of the search form: lower-cased in the interface language (one
// letter for one), then in language 0 the vowel table applied in its order (which
// may change the length).
std::string lowered(const std::string& text) {
  return plat::codec::toLower(text, interfaceLocale(), plat::codec::CaseMapping::Simple);
}
std::string withVowelTable(std::string s) {
  if (gui1Shared::currentLaguage == 0)
    for (const auto& pair : intro::glang) replaceAll(s, pair[0], pair[1]);
  return s;
}

}  // namespace

std::string searchForm(const std::string& text) { return withVowelTable(lowered(text)); }

bool areStringsSimilar(const std::string& source, const std::string& target, float& res) {
  using Simvex::SimvexComparisonOptions;
  static const std::vector<SimvexComparisonOptions> options{SimvexComparisonOptions::UseRatcliffObershelpSimilarity,
                                                            SimvexComparisonOptions::UseLongestCommonSubsequence};
  return Simvex::ComparisonMetrics::ApproximatelyEquals(source, target, res,
                                                        Simvex::SimvexComparisonTolerance::Strong, options);
}

void updateSearchPrompt(const plat::native::DialogAnswer& answer) {
  std::string name;
  switch (answer.button) {
    case plat::native::DialogButton::Positive: name = "positive"; break;
    case plat::native::DialogButton::Negative: name = "negative"; break;
    case plat::native::DialogButton::Neutral: name = "neutral"; break;
  }
  if (name == "negative") {
    NativeDialogListener::post([] { NativeDialogListener::promptCancel = true; });
  } else if (name == "positive") {
    const std::string text = answer.text1;
    NativeDialogListener::post([text] {
      NativeDialogListener::promptOK = true;
      NativeDialogListener::promptReturn = text;
    });
  }
}

void search() {
  plat::native::Dialogs::instance().showPrompt(lang::SEARCH_TOP, lang::SEARCH_MIDDLE, "", lang::SEARCH,
                                               lang::CANCEL, &updateSearchPrompt);
}

namespace {

// A text as the word test compares it: upper-cased in the interface language, in
// UTF-16 units.
std::u16string compared(const std::string& text) {
  return Simvex::utf16(plat::codec::toUpper(text, interfaceLocale(), plat::codec::CaseMapping::Simple));
}

// The distinct units of `units`, sorted: the set of the overlap measure.
std::u16string distinctUnits(std::u16string units) {
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return units;
}

// A word prepared: its units and, after them in the same buffer, its distinct units.
struct WordView {
  std::u16string_view units, distinct;
};

// The number of units in both sorted sets.
size_t commonUnits(std::u16string_view a, std::u16string_view b) {
  size_t k = 0;
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] < b[j]) {
      ++i;
    } else if (b[j] < a[i]) {
      ++j;
    } else {
      ++k, ++i, ++j;
    }
  }
  return k;
}

// The search's word test (areStringsSimilar) on prepared texts, to the bit: the
// same two measures with the same arithmetic; a mean below 0.3 passes and becomes
// `res`. The overlap measure comes first: the subsequence measure is never below 0,
// so an overlap of 0.6 or more cannot give a mean below 0.3 (0.6 / 2 is 0.3 exactly
// in binary too), and then the subsequence table is not made. Before that, the
// overlap's bound with every unit of the smaller set in common.
bool similar(const WordView& s, const WordView& t, float& res, std::vector<int>& scratch) {
  if (s.units.empty() || t.units.empty()) return false;  // 0 / 0: never passes
  const double n = static_cast<double>(s.units.size()) + static_cast<double>(t.units.size());
  const double most = static_cast<double>(std::min(s.distinct.size(), t.distinct.size()));
  if (1.0 - 2.0 * most / n >= 0.6) return false;
  const double k = static_cast<double>(commonUnits(s.distinct, t.distinct));
  const double overlap = 1.0 - 2.0 * k / n;
  if (overlap >= 0.6) return false;
  const double l = static_cast<double>(Simvex::lcsLength(s.units, t.units, scratch));
  const double subsequence = 1.0 - l / static_cast<double>(std::min(s.units.size(), t.units.size()));
  double sum = 0;  // in the general test's order: subsequence, then overlap
  sum += subsequence;
  sum += overlap;
  const double m = sum / 2.0;
  if (!(m < 0.3)) return false;
  res = static_cast<float>(m);
  return true;
}

// The prepared names of the map's markers, by their place in the map's marker list,
// kept in flat buffers so that a search walks them in order. A slot keeps the
// instance number of the marker it was made for: another marker in its place (a
// marker list made anew, an own pin added or removed before it) is prepared again,
// its words appended. A marker's name is the one it was made with (Map::CreateMarker
// names it; nothing renames a marker afterwards), so a slot's words stay right for
// as long as its marker lives. The casing and the vowel table depend on the
// interface language and on intro.glang; when either changes, or when the buffers
// hold more left-over words than live ones, the table starts again empty.
struct NameTable {
  struct Slot {
    bool made = false;
    uint64_t marker = 0;                    // its plat::Object::instanceId()
    uint32_t firstWord = 0, wordCount = 0;  // in `words`
  };
  struct Word {
    uint32_t at = 0, length = 0, distinctLength = 0;  // in `units`: the units, then the distinct ones
  };
  int language = -1;
  std::vector<std::array<std::string, 2>> vowels;
  std::vector<Slot> slots;
  std::vector<Word> words;
  std::u16string units;
  size_t liveWords = 0;
  std::vector<int> scratch;  // the subsequence table's rows

  WordView view(const Word& w) const {
    const std::u16string_view all(units);
    return {all.substr(w.at, w.length), all.substr(w.at + w.length, w.distinctLength)};
  }

  // Slot `i` for the marker `m`, prepared when it is not already.
  const Slot& fresh(size_t i, const Tilvar::Marker& m) {
    Slot& s = slots[i];
    if (s.made && s.marker == m.instanceId()) return s;
    if (s.made) liveWords -= s.wordCount;
    s.made = true;
    s.marker = m.instanceId();
    s.firstWord = static_cast<uint32_t>(words.size());
    forEachWord(searchForm(m.sceneObject().name()), [&](const std::string& text) {
      const std::u16string u = compared(text);
      const std::u16string d = distinctUnits(u);
      words.push_back({static_cast<uint32_t>(units.size()), static_cast<uint32_t>(u.size()),
                       static_cast<uint32_t>(d.size())});
      units += u;
      units += d;
    });
    s.wordCount = static_cast<uint32_t>(words.size()) - s.firstWord;
    liveWords += s.wordCount;
    return s;
  }

  // Ready for the map's markers in the present language: slot `i` stands for marker
  // `i` once fresh() was called on it.
  void sync(const Tilvar::Map& map) {
    const bool stale = language != gui1Shared::currentLaguage || vowels != intro::glang;
    if (stale || words.size() > 2 * liveWords + 1024) {
      slots.clear();
      words.clear();
      units.clear();
      liveWords = 0;
      language = gui1Shared::currentLaguage;
      vowels = intro::glang;
    }
    if (map.markers.size() < slots.size())
      for (size_t i = map.markers.size(); i < slots.size(); ++i) liveWords -= slots[i].made ? slots[i].wordCount : 0;
    slots.resize(map.markers.size());
  }
};

NameTable& nameTable() {
  static NameTable t;
  return t;
}

// The markers the search looks at: the map's, less those gone and the two helpers.
Tilvar::Marker* searchable(const plat::Handle<Tilvar::Marker>& h) {
  Tilvar::Marker* m = h.get();
  return m && !m->cd ? m : nullptr;
}

}  // namespace

void prepareNames() {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (!map) return;
  NameTable& t = nameTable();
  t.sync(*map);
  for (size_t i = 0; i < map->markers.size(); ++i)
    if (Tilvar::Marker* m = searchable(map->markers[i])) t.fresh(i, *m);
}

MarkerList findByName(const std::string& query) {
  MarkerList hits;
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (!map) return hits;
  NameTable& t = nameTable();
  t.sync(*map);
  const std::u16string qUnits = compared(query);
  const std::u16string qDistinct = distinctUnits(qUnits);
  const WordView q{qUnits, qDistinct};
  for (size_t i = 0; i < map->markers.size(); ++i) {
    Tilvar::Marker* m = searchable(map->markers[i]);
    if (!m) continue;
    const NameTable::Slot& s = t.fresh(i, *m);
    for (uint32_t w = s.firstWord; w < s.firstWord + s.wordCount; ++w)
      if (similar(t.view(t.words[w]), q, m->srch, t.scratch)) hits.push_back(map->markers[i]);
  }
  return hits;
}

}  // namespace mh

void ma::startSearch() {
  scount = 0;
  // The length counts what was typed (lower-cased), before the vowel table.
  const std::string typed = mh::lowered(NativeDialogListener::promptReturn);
  if (mh::utf16Length(typed) < 3) {
    mh::mBox(lang::SEARCH_NARROW, lang::SEARCH_AGAIN, lang::OK, "");
    NativeDialogListener::promptReturn.clear();
    return;
  }
  const std::string q = mh::withVowelTable(typed);
  MarkerList hits = mh::findByName(q);
  NativeDialogListener::promptReturn.clear();
  mh::listState = -2;
  if (hits.empty()) {
    // ma.mrk keeps its former entries; scount 0 draws none of them.
    mh::mBox(lang::SEARCH_FAILED, lang::SEARCH_N, lang::OK, "");
    startSearch2 = false;
    return;
  }
  mrk = std::move(hits);
  scount = static_cast<int>(mrk.size());
  auto byScore = [](const plat::Handle<Tilvar::Marker>& a, const plat::Handle<Tilvar::Marker>& b) {
    return a->srch < b->srch;
  };
  ma* c = mh::controller();
  if (startSearch2) {
    if (c) c->currentPage = 0;
    showMainMenu = showMenuList = false;
    showList = true;
    smFields::up = false;
    smFields::scrollPosition.y = 0;
    comesFromMainMenu = true;
    nearByOn = false;
    showSearch2 = true;
    startSearch2 = false;
    if (c) c->disableMap();
    fillList(false, "");
    def();
    std::sort(mark.begin(), mark.end(), byScore);
    return;
  }
  for (const auto& h : mrk) {
    mh::getDistSmall(*h);
    h->distance = dist;
  }
  se.showSearchWindow = se.showWindow = true;
  if (c) c->disableMap();
  def();
  std::sort(mrk.begin(), mrk.end(), byScore);
}
