// Main controller fields of the main menu page and of the window frame it draws in.
// The main menu (screens/main_menu.cpp) writes the information-page entry and the
// bottom bar's slot sizes; the window frame writes the row height, the tap
// acceptance and the content height each call, and the menu reads them.
#pragma once

// Class-wide: the main menu's own state.
struct maMainMenu {
  // Index, at the current menu level, of the entry whose information page is shown
  // (while ma::showGeneralInfo is set).
  static inline int itex = 0;
  // Bottom bar: slot width and the spacing between slots, pixels.
  static inline float sww = 0, spc = 0;
  // The search prompt was opened from the main menu: its hits show as the search
  // results list.
  static inline bool startSearch2 = false;
  // The menu entry whose list is open: its index at the level it was opened from.
  static inline int listNumber = 0;
};

// Class-wide: what the window frame computes for the panel it draws.
struct maWindowFrame {
  static inline float th = 0;        // height of a main-menu row (bw2), pixels
  static inline bool al = false;     // the touch is a tap, not a drag: buttons may act
  static inline float txHeight = 0;  // content height of the scroll view, pixels
  static inline bool gact = false;   // the town-guide drop-down may show (category list)
  // Content height of a main-menu group, set when its level is entered.
  static inline float tpf = 0;
};
