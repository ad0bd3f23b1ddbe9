// ctest-label: pointpage
// The name search: the word test's scores, its tolerances and options, the casing
// that keeps accents, the prompt's answer, and the search over the map's markers
// (too short a query, no hit, two words of one name, the vowel table, the helper
// markers, where the hits go).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/native/dialogs.h"
#include "poi/name_search.h"
#include "screens/mailbox.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"
#include "support/map_rig.h"

namespace {

using Simvex::ComparisonMetrics;
using Simvex::SimvexComparisonOptions;
using Simvex::SimvexComparisonTolerance;
using Tilvar::Marker;

constexpr float kUnset = -7.0f;

TEST(WordTest, ScoresOfTheSearchTest) {
  struct Case {
    const char* word;
    const char* query;
    bool passes;
    double score;
  } cases[] = {
      {"museum", "museum", true, 1.0 / 6},  // the repeated U counts once in the overlap
      {"museum", "muse", true, 0.1},        // better than the whole word
      {"bar", "bar", true, 0},
      {"castle", "castel", true, 1.0 / 12},
      {"fortress", "fortres", true, 0.1},
      {"palace", "palase", true, 0.25},
      {"church", "chirch", false, 0},  // 1/3 is not below 0.3
      {"a", "bar", true, 0.25},
      {"a", "beach", false, 0},
      {"harbour", "old harbour", true, 1.0 / 6},  // the query is not split
      {"Museum", "MUSEUM", true, 1.0 / 6},        // case does not count
      {"", "bar", false, 0},                      // an empty word: 0 / 0
      {"bar", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " / " + c.query);
    float res = kUnset;
    EXPECT_EQ(mh::areStringsSimilar(c.word, c.query, res), c.passes);
    if (c.passes)
      EXPECT_FLOAT_EQ(res, static_cast<float>(c.score));
    else
      EXPECT_EQ(res, kUnset);  // a failed test leaves the score alone
  }
}

TEST(WordTest, TolerancesAndOptions) {
  using O = SimvexComparisonOptions;
  using T = SimvexComparisonTolerance;
  const std::vector<O> both{O::UseLongestCommonSubsequence, O::UseRatcliffObershelpSimilarity};
  const std::vector<O> reversed{O::UseRatcliffObershelpSimilarity, O::UseLongestCommonSubsequence};
  struct Case {
    const char* name;
    const char* s;
    const char* t;
    T tol;
    std::vector<O> options;
    bool passes;
    double score;
  } cases[] = {
      {"normal takes 1/3", "church", "chirch", T::Normal, both, true, 1.0 / 3},
      {"weak takes 0.6667", "a", "xyz", T::Weak, {O::UseRatcliffObershelpSimilarity}, false, 0},
      {"manual wants a large mean", "a", "xyz", T::Manual, both, true, 1.0},
      {"manual refuses a small one", "bar", "bar", T::Manual, both, false, 0},
      {"an unknown tolerance never passes", "bar", "bar", static_cast<T>(7), both, false, 0},
      {"option order does not matter", "palace", "palase", T::Strong, reversed, true, 0.25},
      {"subsequence alone", "castle", "castel", T::Strong, {O::UseLongestCommonSubsequence}, true, 1.0 / 6},
      {"no measure asked for", "bar", "bar", T::Strong, {}, false, 0},
      {"measures not built here add nothing", "bar", "bar", T::Strong, {O::UseHammingDistance}, false, 0},
      {"case sensitive", "Bar", "bar", T::Normal, {O::UseLongestCommonSubsequence, O::CaseSensitive}, true,
       1.0 / 3},
      {"case folded", "Bar", "bar", T::Strong, {O::UseLongestCommonSubsequence}, true, 0},
      // Accents stay through the upper-casing: the accented and the plain vowel differ.
      {"accented on both sides", "μουσείο", "ΜΟΥΣΕΊΟ", T::Strong, both, true, 1.0 / 14},
      {"accented vs plain", "μουσειο", "μουσείο", T::Strong, both, true, (1.0 / 7 + 2.0 / 7) / 2},
      // UTF-16 units: an emoji is two units, so "a" and two units give min 1, L 1.
      {"surrogate pairs count as two units", "a\xF0\x9F\x98\x80", "a", T::Strong,
       {O::UseLongestCommonSubsequence}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float res = kUnset;
    EXPECT_EQ(ComparisonMetrics::ApproximatelyEquals(c.s, c.t, res, c.tol, c.options), c.passes);
    if (c.passes)
      EXPECT_FLOAT_EQ(res, static_cast<float>(c.score));
    else
      EXPECT_EQ(res, kUnset);
  }
  // The overlap of a text with a repeated letter against one with two more units.
  EXPECT_DOUBLE_EQ(ComparisonMetrics::RatcliffObershelpSimilarity(u"AAB", u"ABXY"), 1.0 - 4.0 / 7);
}

TEST(SearchPrompt, OpensWithItsTextsAndPostsTheAnswer) {
  auto& d = plat::native::Dialogs::instance();
  d.reset();
  d.clearHistory();
  lang::SEARCH_TOP = "Search";
  lang::SEARCH_MIDDLE = "Type a name";
  lang::SEARCH = "Go";
  lang::CANCEL = "Cancel";
  mh::search();
  ASSERT_EQ(d.history().size(), 1u);
  const auto& prompt = d.history()[0];
  EXPECT_EQ(prompt.kind, plat::native::DialogKind::TextPrompt);
  EXPECT_EQ(prompt.title, "Search");
  EXPECT_EQ(prompt.message, "Type a name");
  EXPECT_EQ(prompt.positive, "Go");
  EXPECT_EQ(prompt.negative, "Cancel");
  EXPECT_EQ(prompt.text1, "");
  d.reset();

  struct Case {
    plat::native::DialogButton button;
    bool ok, cancel;
    const char* text;
  } cases[] = {
      {plat::native::DialogButton::Positive, true, false, "museum"},
      {plat::native::DialogButton::Negative, false, true, ""},
      {plat::native::DialogButton::Neutral, false, false, ""},
  };
  for (const Case& c : cases) {
    NativeDialogListener::reset();
    plat::native::DialogAnswer a;
    a.kind = plat::native::DialogKind::TextPrompt;
    a.button = c.button;
    a.text1 = "museum";
    mh::updateSearchPrompt(a);
    // Nothing is written before the main thread takes the answer.
    EXPECT_FALSE(NativeDialogListener::promptOK);
    EXPECT_EQ(NativeDialogListener::promptReturn, "");
    NativeDialogListener::deliver();
    EXPECT_EQ(NativeDialogListener::promptOK, c.ok);
    EXPECT_EQ(NativeDialogListener::promptCancel, c.cancel);
    EXPECT_EQ(NativeDialogListener::promptReturn, c.text);
  }
  NativeDialogListener::reset();
}

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    NativeDialogListener::reset();
    lang::SEARCH_NARROW = "narrow";
    lang::SEARCH_FAILED = "failed";
    lang::OK = "OK";
    gui1Shared::currentLaguage = 1;
    intro::glang.clear();
    intro::markers.clear();
    intro::mo.assign(1, {});
    intro::mo[0].filter = true;
    intro::mhash1 = {{1, 0}};
    ma::se = {};
    ma::mrk.clear();
    ma::mark.clear();
    ma::scount = 0;
    ma::startSearch2 = ma::showSearch2 = ma::showList = false;
    ma::gpsON = false;
    mh::listState = 0;
  }
  void TearDown() override {
    ma::mrk.clear();
    ma::mark.clear();
    ma::se = {};
    ma::showSearch2 = ma::showList = false;
    intro::glang.clear();
    intro::mo.clear();
    intro::mhash1.clear();
    gui1Shared::currentLaguage = 1;
    plat::native::Dialogs::instance().reset();
    NativeDialogListener::reset();
  }
  Marker* point(const std::string& name, bool helper = false) {
    Marker* m = rig.map->CreateMarker<Marker>(name, {7.42, 43.74}, plat::SceneObject::create(name));
    m->type = helper ? 255 : 1;
    m->cd = helper;
    m->distance = 99;
    return m;
  }
  // Runs the search for `query` as the prompt poll does.
  void run(const std::string& query) {
    NativeDialogListener::promptReturn = query;
    ma::startSearch();
  }
  static std::vector<std::string> names(const MarkerList& l) {
    std::vector<std::string> out;
    for (const auto& r : l) out.push_back(r ? r->sceneObject().name() : "(gone)");
    return out;
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& s : plat::native::Dialogs::instance().history()) out.push_back(s.title);
    return out;
  }
  maprig::Rig rig;
};

TEST_F(Search, QueriesShorterThanThreeUnitsAreRefused) {
  point("Bar Central");
  // A vowel table that takes the combining accent off an alpha: two units become one.
  intro::glang = {{"\xCE\xB1\xCC\x81", "\xCE\xB1"}};
  struct Case {
    const char* query;
    bool refused;
    int language = 1;
  } cases[] = {
      {"ba", true},
      {"BA", true},
      {"\xF0\x9F\x98\x80", true},    // one emoji: two UTF-16 units
      {"a\xF0\x9F\x98\x80", false},  // three units
      {"bar", false},
      // The typed text is measured, before the vowel table shortens it.
      {"\xCF\x80\xCE\xB1\xCC\x81", false, 0},  // pi, alpha, combining accent
      {"\xCF\x80\xCE\xB1", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    gui1Shared::currentLaguage = c.language;
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    ma::mrk.clear();
    mh::listState = 0;
    run(c.query);
    EXPECT_EQ(NativeDialogListener::promptReturn, "");
    if (c.refused) {
      EXPECT_EQ(titles(), std::vector<std::string>{"narrow"});
      EXPECT_EQ(mh::listState, 0);  // nothing else changes
      EXPECT_TRUE(ma::mrk.empty());
    } else {
      EXPECT_EQ(mh::listState, -2);
      EXPECT_TRUE(titles().empty() || titles()[0] != "narrow");
    }
  }
}

TEST_F(Search, NoHitKeepsThePreviousHitsButShowsNone) {
  point("Old Harbour");
  run("harbour");
  ASSERT_EQ(ma::scount, 1);
  ma::startSearch2 = true;
  run("zzzzzz");
  EXPECT_EQ(titles().back(), "failed");
  EXPECT_EQ(ma::scount, 0);
  EXPECT_EQ(names(ma::mrk), std::vector<std::string>{"Old Harbour"});
  EXPECT_FALSE(ma::startSearch2);
  EXPECT_EQ(mh::listState, -2);
}

TEST_F(Search, EveryMatchingWordIsOneHitBestFirst) {
  point("Bar Bar");        // two words, two hits with score 0
  point("Barrio Alto");    // "barrio" vs "bar": 0.1667
  point("Museum");
  point("Bar  Double");  // two spaces: an empty word that never matches
  run("bar");
  EXPECT_EQ(ma::scount, 4);
  const auto n = names(ma::mrk);
  EXPECT_EQ(std::count(n.begin(), n.end(), "Bar Bar"), 2);
  EXPECT_EQ(std::count(n.begin(), n.end(), "Bar  Double"), 1);
  EXPECT_EQ(n.back(), "Barrio Alto");
  for (size_t i = 1; i < ma::mrk.size(); ++i) EXPECT_LE(ma::mrk[i - 1]->srch, ma::mrk[i]->srch);
  // The toolbar's search opens the search window with refreshed distances (no fix: -1).
  EXPECT_TRUE(ma::se.showSearchWindow);
  EXPECT_TRUE(ma::se.showWindow);
  for (const auto& h : ma::mrk) EXPECT_EQ(h->distance, -1);
}

TEST_F(Search, APointKeepsTheScoreOfItsLastMatchingWord) {
  // "barrio" against "bar" scores 1/6, "bar" scores 0. Both entries of a point carry
  // the score of its last word that passed; a later word that fails changes nothing;
  // a point without a hit keeps what an earlier search left.
  struct Case {
    const char* name;
    int entries;
    float score;
  } cases[] = {
      {"Bar Barrio", 2, 1.0f / 6},
      {"Barrio Bar", 2, 0},
      {"Bar Museum", 1, 0},
      {"Museum Hall", 0, kUnset},
  };
  std::vector<Marker*> made;
  for (const Case& c : cases) {
    made.push_back(point(c.name));
    made.back()->srch = kUnset;
  }
  run("bar");
  const auto n = names(ma::mrk);
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(std::count(n.begin(), n.end(), cases[i].name), cases[i].entries);
    EXPECT_FLOAT_EQ(made[i]->srch, cases[i].score);
  }
  // Sorted by those scores: the 1/6 point's two entries come last.
  ASSERT_EQ(ma::scount, 5);
  EXPECT_EQ(n[3], "Bar Barrio");
  EXPECT_EQ(n[4], "Bar Barrio");
}

TEST_F(Search, HelperMarkersAreNeverHit) {
  point("DTH", true);
  point("dm", true);
  for (const char* q : {"dth", "DTH", "dmx"}) {
    SCOPED_TRACE(q);
    run(q);
    EXPECT_EQ(ma::scount, 0);
    EXPECT_EQ(titles().back(), "failed");
  }
  point("dm");  // the same name on a guide point is found
  run("dmx");
  EXPECT_EQ(ma::scount, 1);
}

TEST_F(Search, TheVowelTableAppliesOnlyInLanguageZero) {
  Marker* m = point("Πλάκα");
  intro::glang = {{"ά", "α"}};
  struct Case {
    int language;
    const char* query;
    float score;
  } cases[] = {
      {0, "πλακα", 0.1f},  // both sides lose the accent: only the repeated A counts
      {0, "ΠΛΆΚΑ", 0.1f},
      {1, "πλακα", 0.2f},  // the accented letter stays a different letter
      {1, "πλάκα", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.query);
    gui1Shared::currentLaguage = c.language;
    m->srch = kUnset;
    run(c.query);
    ASSERT_EQ(ma::scount, 1);
    EXPECT_FLOAT_EQ(m->srch, c.score);
  }
}

// The search over names prepared once gives exactly what the word test gives word by
// word on every query, as the search did before the names were prepared: the same
// hits in the same order and the same scores to the bit.
class PreparedSearch : public Search {
 protected:
  // The words of `name` as the search splits them: at every space.
  static std::vector<std::string> words(const std::string& name) {
    std::vector<std::string> out(1);
    for (char c : name) {
      if (c == ' ') out.emplace_back();
      else out.back() += c;
    }
    return out;
  }
  // The search word by word through the general test: the hits in the order found,
  // the scores in `scores` (a marker without a hit keeps its value).
  std::vector<Marker*> reference(const std::string& query, std::map<Marker*, float>& scores) const {
    std::vector<Marker*> hits;
    const std::string q = mh::searchForm(query);
    for (const auto& h : rig.map->markers) {
      Marker* m = h.get();
      if (!m || m->cd) continue;
      for (const std::string& w : words(mh::searchForm(m->sceneObject().name())))
        if (mh::areStringsSimilar(w, q, scores[m])) hits.push_back(m);
    }
    return hits;
  }
  // Both searches for every query; SCOPED_TRACE names the case.
  void expectSameAsTheWordTest(const std::vector<std::string>& queries) {
    for (const std::string& query : queries) {
      SCOPED_TRACE("query \"" + query + "\"");
      std::map<Marker*, float> scores;
      for (const auto& h : rig.map->markers) {
        if (!h) continue;
        h->srch = kUnset;
        scores[h.get()] = kUnset;
      }
      const std::vector<Marker*> expected = reference(query, scores);
      std::vector<Marker*> found;
      for (const auto& h : mh::findByName(mh::searchForm(query))) found.push_back(h.get());
      EXPECT_EQ(found, expected);
      for (const auto& [m, score] : scores) EXPECT_EQ(m->srch, score) << m->sceneObject().name();

      // Through the prompt's search: too short a query is refused before any name is
      // compared; otherwise the same number of hits.
      plat::native::Dialogs::instance().reset();
      plat::native::Dialogs::instance().clearHistory();
      run(query);
      size_t units = 0;
      for (size_t i = 0; i < query.size(); ++i) units += (static_cast<unsigned char>(query[i]) & 0xC0) != 0x80;
      units += static_cast<size_t>(std::count_if(query.begin(), query.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xF8) == 0xF0;  // a 4-byte letter is two units
      }));
      if (units < 3) {
        EXPECT_EQ(titles(), std::vector<std::string>{"narrow"});
        EXPECT_EQ(ma::scount, 0);
      } else {
        EXPECT_EQ(ma::scount, static_cast<int>(expected.size()));
      }
    }
  }
};

const char* const kNames[] = {
    "Musée Océanographique", "Musee des Timbres", "Museum of Old Cars", "Café de Paris",
    "Église Sainte-Dévote",  "Μουσείο Ναυτικό",   "ΜΟΥΣΕΊΟ ΤΕΧΝΗΣ",    "Πλάκα",
    "Άγιος Νικόλαος",        "Φάρος του Λιμανιού", "Bar  Double",       " Bar Central",
    "Straße am Hafen",       "Пляж Ларвотто",     "Музей Монако",      "\xF0\x9F\x8F\x96 Beach Club",
    "Old Harbour",           "a",                 "Bar Bar",           "Île Verte",
    "İstanbul Kebab",        "ÇA VA",             "Jardin Exotique",   "",
};

const std::vector<std::string> kQueries = {
    "museum", "musée", "MUSEE", "muse", "μουσείο", "μουσειο", "ΜΟΥΣΕΙΟ", "πλάκα", "πλακα", "άγιος", "φαρος",
    "bar", "ba", "μπ", "é", "\xF0\x9F\x8F\x96", "\xF0\x9F\x8F\x96" "b", "café", "eglise", "église", "пляж",
    "музей", "strasse", "straße", "old harbour", "île", "istanbul", "ça va", "xyz", "aaa",
    "jardin exotique museum and a query longer than sixty-four units, to take every path",
};

TEST_F(PreparedSearch, GivesTheWordTestsHitsAndScoresInEveryLanguage) {
  for (const char* n : kNames) point(n);
  point("DTH", true);
  point("dm", true);
  mh::prepareNames();  // as when the guide's markers are made
  intro::glang = {{"ά", "α"}, {"έ", "ε"}, {"ή", "η"}, {"ί", "ι"}, {"ό", "ο"}, {"ύ", "υ"}, {"ώ", "ω"}};
  for (int language : {0, 1, 2, 3}) {
    SCOPED_TRACE("language " + std::to_string(language));
    gui1Shared::currentLaguage = language;
    expectSameAsTheWordTest(kQueries);
  }
}

TEST_F(PreparedSearch, FollowsNamesAndVowelTablesChangedAfterThePreparation) {
  for (const char* n : {"Old Harbour", "Museum of Old Cars", "Πλάκα"}) point(n);
  mh::prepareNames();
  const std::vector<std::string> queries{"harbour", "museum", "marina", "πλακα"};
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"nothing changed", [] {}},
      {"a marker added", [this] { point("New Harbour Pier"); }},
      {"a marker removed", [this] { (void)rig.map->RemoveMarker(rig.map->markers[1].get()); }},
      {"the first marker replaced by another", [this] {
         (void)rig.map->RemoveMarker(rig.map->markers[0].get());
         point("Marina Bay");
       }},
      {"the language", [] { gui1Shared::currentLaguage = 0; }},
      {"the vowel table", [] { intro::glang = {{"ά", "α"}}; }},
      {"back to English", [] { gui1Shared::currentLaguage = 1; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    expectSameAsTheWordTest(queries);
  }
}

TEST_F(Search, FromTheMainMenuTheHitsBecomeTheCategoryPage) {
  point("Museum Annex");
  point("Musee");
  point("Beach");
  ma::startSearch2 = true;
  ma::showMainMenu = true;
  run("museum");
  EXPECT_TRUE(ma::showList);
  EXPECT_TRUE(ma::showSearch2);
  EXPECT_FALSE(ma::showMainMenu);
  EXPECT_FALSE(ma::startSearch2);
  EXPECT_TRUE(ma::comesFromMainMenu);
  EXPECT_FALSE(ma::se.showSearchWindow);
  EXPECT_EQ(names(ma::mark), (std::vector<std::string>{"Museum Annex", "Musee"}));
  ma::comesFromMainMenu = false;
}

TEST_F(Search, ThePromptsAnswerStartsTheSearchAtThePoll) {
  point("Old Harbour");
  auto app = std::make_shared<ma>();
  ma::mApp = plat::Handle<ma>(app);
  ma::up.startSearch = &ma::startSearch;
  lang::SEARCH = "Go";
  lang::CANCEL = "Cancel";
  auto& d = plat::native::Dialogs::instance();
  struct Case {
    plat::native::DialogButton button;
    int hits;
  } cases[] = {{plat::native::DialogButton::Negative, 0}, {plat::native::DialogButton::Positive, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits ? "search" : "cancel");
    NativeDialogListener::promptReturn.clear();
    ma::scount = 0;
    app->searchFired = true;
    mh::search();
    ASSERT_TRUE(d.answerFront(c.button, "harbour", ""));
    d.onFrame(1, 0);  // the answers posted from the UI thread are in
    NativeDialogListener::deliver();
    app->checkSearch();
    EXPECT_FALSE(app->searchFired);
    EXPECT_FALSE(NativeDialogListener::promptCancel);
    EXPECT_EQ(ma::scount, c.hits);
    EXPECT_EQ(ma::se.showSearchWindow, c.hits > 0);
  }
  ma::up.startSearch = nullptr;
  ma::mApp = {};
}

}  // namespace
