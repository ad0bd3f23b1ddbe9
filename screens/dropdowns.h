// The drop-down menus and the folder tabs of the windows, drawn on every GUI event
// by the panels that own them. All drop-downs share one open flag, ma.multidropOn,
// so at most one is open. Icons are entries of the controller's first icon sheet
// (ma.icongroup[0]); styles the label and button styles of its two skins. In help
// mode (ma.help) an entry shows its help text as a long toast instead of acting.
#pragma once

#include <string>

// The guide-state menu and the folder tabs (mh::multidrop3, mh::tab) belong to the
// list views' GUI step.
#include "poi/mh_gui.h"

namespace mh {

// The more-actions menu: 0 nothing chosen, else the chosen entry's code (search 2,
// name 3, stars 4, distance 5, importance 6, settings 7, favourites 8, filter 9,
// help 10). Entries whose flag is set fill consecutive slots, upward with `up`.
int multidrop(float x, float y, float w, float h, bool list, bool search, bool filter, bool up, bool alpha,
              bool stars, bool dista, bool options, bool fav, bool filter2, bool help);
// The route-type menus: -1 nothing chosen, 0..2 the route type (stored in
// mr.waytype), 5 the outside directions. multidrop2 opens upward while a route is
// shown; multidrop2b always upward, in the route button style.
int multidrop2(float x, float y, float w, float h);
int multidrop2b(float x, float y, float w, float h);

}  // namespace mh
