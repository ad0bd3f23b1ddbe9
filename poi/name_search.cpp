#include "poi/name_search.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "mainscreen/ma.h"
#include "platform/codec/text.h"
#include "platform/gui/utf8.h"
#include "poi/lists.h"
#include "screens/dialogs.h"
#include "screens/mailbox.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"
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

}  // namespace

double ComparisonMetrics::LongestCommonSubsequence(const std::u16string& s, const std::u16string& t) {
  // One row of the usual table at a time; C[i][j] needs only rows i-1 and i.
  std::vector<int> prev(t.size() + 1, 0), cur(t.size() + 1, 0);
  for (size_t i = 1; i <= s.size(); ++i) {
    for (size_t j = 1; j <= t.size(); ++j)
      cur[j] = s[i - 1] == t[j - 1] ? prev[j - 1] + 1 : std::max(cur[j - 1], prev[j]);
    std::swap(prev, cur);
  }
  const double l = prev[t.size()];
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

}  // namespace

std::string searchForm(const std::string& text) {
  std::string s = plat::codec::toLower(text, interfaceLocale(), plat::codec::CaseMapping::Simple);
  if (gui1Shared::currentLaguage == 0)
    for (const auto& pair : intro::glang) replaceAll(s, pair[0], pair[1]);
  return s;
}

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

}  // namespace mh

void ma::startSearch() {
  scount = 0;
  const std::string q = mh::searchForm(NativeDialogListener::promptReturn);
  if (mh::utf16Length(q) < 3) {
    mh::mBox(lang::SEARCH_NARROW, lang::SEARCH_AGAIN, lang::OK, "");
    NativeDialogListener::promptReturn.clear();
    return;
  }
  MarkerList hits;
  if (Tilvar::Map* map = Tilvar::Map::instance.get()) {
    for (const auto& h : map->markers) {
      Tilvar::Marker* m = h.get();
      if (!m || m->cd) continue;  // gone, or one of the two helper markers
      mh::forEachWord(mh::searchForm(m->sceneObject().name()), [&](const std::string& w) {
        if (mh::areStringsSimilar(w, q, m->srch)) hits.push_back(h);
      });
    }
  }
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
