// Operations the main menu calls whose owners have not built them yet: the search
// prompt. The menu-level taps (ma::ll0, ll1, ll2) are declared in mainscreen/ma.h.
// Their stand-in bodies are in pending_menu_deps.cpp until the owners' files define
// them.
#pragma once

namespace mh {

// Opens the native search prompt.
void search();

}  // namespace mh
