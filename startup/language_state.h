// The start screen's class-wide fields that the start-up code reads and writes:
// the current language, which languages the data has texts for, and whether the
// start-screen background is loaded. The start screen `gui1` derives from this
// struct, so they read as gui1::currentLaguage, gui1::la, ...
#pragma once

#include <array>

struct gui1Shared {
  // 0 Greek, 1 English, 2 Russian, 3 French.
  static inline int currentLaguage = 1;
  static inline std::array<bool, 4> la{};
  static inline std::array<int, 4> lcount{};
  static inline bool bimLoaded = false;

  // Reads "lang.bin": the text count of each language.
  static void checkLanguages();
  // True when `index` is a language index whose data has texts.
  static bool hasTexts(int index) { return index >= 0 && index < 4 && la[index]; }
};
