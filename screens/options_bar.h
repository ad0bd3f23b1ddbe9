// The options bar and the top icons of the map (declared for the toolbar in
// screens/panels.h as toolbar::optionsBar and toolbar::topIcons), with help mode, the
// perspective switch, the jumps through the view history and the weather icon.
//
// The options bar is a strip of twelve icons at the bottom: one row in landscape,
// two rows of six in portrait (optH = bw or 2 bw). The top icons sit at the top right:
// GPS centre, lock, perspective, compass, colours, favourites, and the online sign
// while online tiles are in use. All positions are GUI pixels (top-left origin) from
// the main controller's screen metrics; icon N is entry N of the controller's first
// icon sheet.
//
// Help mode (ma::help, set by a long press): the next press on an icon that has a
// help text shows that text as a long toast instead of acting, leaves help mode and
// ends the toolbar call with true. Icons without a help text act as usual and leave
// help mode on.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/gui/style.h"
#include "screens/panels.h"

class ma;

namespace toolbar {

// One slot of the options bar at `screenW` x `sh` pixels: group 0 or 1, slot 0..5,
// with the bar's height (GUI pixels, top-left origin). Landscape when sw > sh.
struct OptionsLayout {
  float optH = 0;
  float h = 0;  // icon edge
  plat::Rect slot(int group, int k) const;
  float s = 0, x0 = 0, y1 = 0, y2 = 0, o = 0;
};
OptionsLayout optionsLayout(float screenW, float sw, float sh, float bw, float btSpc);

// Help mode: shows `text` and leaves help mode; true when it did (the caller ends
// the toolbar call with true).
bool helpInstead(const std::string& text);

// Centres the map on entry ma::vpoint of the view history with its zoom, and makes
// that the position the history knows, so the jump is no new view.
void goToView();

// Opens the favourites window on its favourites list (the favourites top icon;
// the menu list's own-points entry does the same).
void openFavourites(ma& a);

// The weather icon's action (not in help mode): EndFalse after starting a forecast
// request, EndTrue without connectivity (a probe and the INET box).
Step weatherIcon();

}  // namespace toolbar
