// Finding points by name: the search prompt, its answer, the search over every map
// marker's name, and the approximate word test behind it.
//
// The test compares upper-cased texts (one letter for one, accents kept) in UTF-16
// units and averages dissimilarity measures, 0 for identical texts; a word passes
// the search's test below 0.3, and its mean becomes the hit's score (`srch`, lower
// is better). The measure called Ratcliff/Obershelp here is a character-set overlap,
// not the textbook pattern matcher: 1 - 2k / (|S| + |T|) with k the number of
// distinct characters of S that occur in T. An empty text gives 0 / 0, which never
// passes.
#pragma once

#include <string>
#include <vector>

#include "platform/native/dialogs.h"
#include "state/ma_page_fields.h"

namespace Simvex {

enum class SimvexComparisonTolerance { Strong = 0, Normal = 1, Weak = 2, Manual = 3 };

enum class SimvexComparisonOptions {
  UseHammingDistance = 0,
  UseJaccardDistance = 1,
  UseJaroDistance = 2,
  UseJaroWinklerDistance = 3,
  UseLevenshteinDistance = 4,
  UseLongestCommonSubsequence = 5,
  UseLongestCommonSubstring = 6,
  UseNormalizedLevenshteinDistance = 7,
  UseOverlapCoefficient = 8,
  UseRatcliffObershelpSimilarity = 9,
  UseSorensenDiceDistance = 10,
  UseTanimotoCoefficient = 11,
  CaseSensitive = 12,
};

class ComparisonMetrics {
 public:
  // True when the mean of the requested measures is within `tolerance` (Strong
  // < 0.3, Normal < 0.5, Weak < 0.75, Manual > 0.6; any other value never passes);
  // then `res` = the mean. Only options 5 and 9 are measures here; a list asking
  // for no measure gives false. `res` is written only on a pass. Unless
  // CaseSensitive is listed both texts are upper-cased first.
  static bool ApproximatelyEquals(const std::string& source, const std::string& target, float& res,
                                  SimvexComparisonTolerance tolerance,
                                  const std::vector<SimvexComparisonOptions>& options);

  // 1 - L / min(|s|, |t|), L the longest common subsequence in UTF-16 units.
  static double LongestCommonSubsequence(const std::u16string& s, const std::u16string& t);
  // 1 - 2k / (|s| + |t|), k the distinct units of s that occur in t.
  static double RatcliffObershelpSimilarity(const std::u16string& s, const std::u16string& t);
};

}  // namespace Simvex

namespace mh {

// Opens the search prompt (title SEARCH_TOP, message SEARCH_MIDDLE, buttons SEARCH
// and CANCEL) with updateSearchPrompt as its answer callback. Callers first clear
// promptReturn and set ma.searchFired (and ma.startSearch2 from the main menu).
void search();
// The prompt's answer (UI thread): posts "positive" as promptOK with promptReturn =
// the text, "negative" as promptCancel; any other button changes nothing.
void updateSearchPrompt(const plat::native::DialogAnswer& answer);
// The search's word test: Strong tolerance with the overlap and the longest common
// subsequence measures.
bool areStringsSimilar(const std::string& source, const std::string& target, float& res);
// The text the search compares: lower-cased in the interface language (one letter
// for one) and, in language 0, with the vowel table intro.glang applied in order.
std::string searchForm(const std::string& text);

// The names the search compares, prepared once rather than on every query: each
// map marker's name in its searchForm, split at every space, each word upper-cased
// in UTF-16 units with the set of its units. prepareNames() prepares every marker of
// the map (the main controller calls it once it has made the guide's markers); a
// search prepares what changed since: a marker added or removed (own pins), and
// every name again when the interface language or the vowel table changed. A
// marker's name is read when the marker is first prepared: markers keep the name
// they were made with.
void prepareNames();
// Every word of every map marker's name (in the map's marker order, the two helper
// markers and markers gone left out) tested against `query`, already in its
// searchForm, exactly as areStringsSimilar(word, query, srch) would: each passing
// word's score goes into the marker's `srch`, and the marker is one hit per passing
// word, in the order found.
MarkerList findByName(const std::string& query);

}  // namespace mh
