// Main controller fields of the main menu page (screens/main_menu.cpp): the entry
// whose information page is shown and the bottom bar's slot sizes. The search
// opened from the menu is the point pages' (state/ma_point_ui_fields.h); the row
// height, tap acceptance and content height are the window frame's
// (state/ma_window_fields.h).
#pragma once

// Class-wide: the main menu's own state.
struct maMainMenu {
  // Index, at the current menu level, of the entry whose information page is shown
  // (while ma::showGeneralInfo is set).
  static inline int itex = 0;
  // Bottom bar: slot width and the spacing between slots, pixels.
  static inline float sww = 0, spc = 0;
};
