// Operations the main menu calls whose owners have not built them yet: the category
// information lookups and their fields, and the search prompt. The menu-level taps
// (ma::ll0, ll1, ll2) are declared in mainscreen/ma.h. Their empty bodies are in
// pending_menu_deps.cpp until the owners' files define them.
#pragma once

#include <string>

#include "state/ma_window_fields.h"

namespace mh {

// The category information found by hasInfo: name and description (its height,
// mh::giH, is with the window frame's fields).
inline std::string giName, giDesc;

// Whether the entry with menu id i1 and category i2 has an information page.
bool hasInfo2(int i1, int i2);
// The same test; on success fills giName, giDesc and giH.
bool hasInfo(int i1, int i2);
// Opens the native search prompt.
void search();

}  // namespace mh
