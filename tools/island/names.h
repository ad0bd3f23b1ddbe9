// Made-up names of the sample island in its four languages: Greek (also the local
// name), English, Russian and French, built from syllables and word lists.
#pragma once

#include <set>
#include <string>

#include "tools/common/rng.h"

namespace island {

struct Names4 {
  std::string el, en, ru, fr;
};

// Joins a pattern such as "Taverna {}" per language with a name.
struct Pattern4 {
  const char* el;
  const char* en;
  const char* ru;
  const char* fr;
};
Names4 apply(const Pattern4& p, const Names4& n);
Names4 fixedNames(const Pattern4& p);

class NameMaker {
 public:
  explicit NameMaker(uint64_t seed) : rng_(seed) {}
  // A new place-like word (Kalamos, Pirgi, ...), never the same twice.
  Names4 placeName();
  // A given name, a descriptive word or a place word, for shops and tavernas.
  Names4 businessWord();
  // A saint: {nominative church name in Greek, Greek genitive, English, Russian genitive, French}.
  struct Saint {
    const char* el;
    const char* elGen;
    const char* en;
    const char* ru;
    const char* fr;
  };
  const Saint& saint();
  tvtools::Rng& rng() { return rng_; }

 private:
  tvtools::Rng rng_;
  std::set<std::string> used_;
};

}  // namespace island
