// The main screen's toolbar: `ma::Toolbar(map)` (declared with the controller,
// mainscreen/ma.h; the program installs it as the map's GUI callback through
// ma::up.toolbar) draws everything that lies over the map on every GUI event and says
// whether the event belongs to the overlay (true: the map neither pans, zooms nor
// picks a marker with it).
//
// At the start of each call it saves the event type (typeBackup), notes a repaint,
// drops the GPS lock when the map no longer follows the fix, and takes the first skin
// at depth 1. Then the first branch that matches decides:
//   1. the welcome message over the main menu (the event is the overlay's);
//   2. a page is shown: the web-view bar over the in-app web view (true), nothing in
//      camera mode (false), else the window branch (false): title-bar height, bottom
//      margins, windowRect (the whole screen in full-screen gallery mode), the title,
//      then ma::Window;
//   3. the map: the long-press pop-up, the bottom route bars, the city and options
//      buttons, the weather bar, the city menu, the options bar; then, unless the
//      tapped-marker label is up, the layer list or the top icons and the back or
//      menu button with its menu list (main menu, near me, my points, tools); last
//      the closing rule (a release no control took closes the menu and layer lists)
//      and the tapped-marker label, tooltip and drive-me button.
// The pieces with a layout of their own are in screens/panels.h; each says whether
// drawing goes on or the call ends.
#pragma once

#include <string>

class ma;

namespace toolbar {

// The window branch's layout for the page about to be drawn: ex, dex, ist, nfont,
// the title-bar height bwe and windowRect, and the title (a point's name on a point's
// page; otherwise the panel's title, kept in ma.tit). Menu-entry names are in the
// current language with "_" shown as " ".
std::string windowLayout(ma& a);

}  // namespace toolbar
