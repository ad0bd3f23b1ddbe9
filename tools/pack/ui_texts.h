// The user-interface texts of the menu file's "application" section, in the four
// languages, and the letter pairs of its "tones" section.
#pragma once

#include <vector>

namespace tvpack {

struct UiText {
  const char* key;  // element name in the menu file
  const char* el;
  const char* en;
  const char* ru;
  const char* fr;
};

// All 175 keys in declaration order; "/n" in a text stands for a line break.
const std::vector<UiText>& uiTexts();

struct TonePair {
  const char* element;  // "a", "e", "i", "h", "y", "o", "w"
  const char* from;
  const char* to;
};
const std::vector<TonePair>& tonePairs();

}  // namespace tvpack
