// Operations the main menu calls whose owners have not built them yet. The search
// prompt is declared here too; its empty body is the map tools' (pending_map_tools.cpp)
// until the name search defines it. The menu-level taps (ma::ll0, ll1, ll2) are
// declared in mainscreen/ma.h; their stand-in bodies are in pending_menu_deps.cpp
// until the list views define them.
#pragma once

namespace mh {

// Opens the native search prompt.
void search();

}  // namespace mh
