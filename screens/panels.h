// The pieces that the toolbar and the window frame draw, each owned by the file that
// holds its layout. `ma::Toolbar` calls the toolbar pieces in its fixed order and
// `ma::Window` calls the window panels inside its scroll view, each only while its
// flags say it is open.
//
// A window panel returns true when one of its buttons acted and the frame must end
// the call at once (the scroll view is still closed; the next event draws the new
// page). A toolbar piece says whether drawing goes on or the call ends, and with
// which result; the pieces that can take the event for the map's pending result get
// it by reference.
#pragma once

namespace panels {

// The point's page, its comments window or the point-me page.
bool pointPage();
// The filter panel (type and importance tabs).
bool filter();
// The search window's results.
bool searchWindow();
// The help legend.
bool help();
// The near-me panel and its slider.
bool nearMe();
// The favourites and own-points panel.
bool favourites();
// The main menu's three levels (inside the scroll view) and its bottom bar (after it).
bool mainMenu();
void mainMenuBottomBar();
// The category list, including the search-results list.
bool categoryList();

}  // namespace panels

namespace toolbar {

enum class Step {
  Continue,  // drawing goes on with the next piece
  EndTrue,   // the call ends; the event belongs to the overlay
  EndFalse,  // the call ends; the map may use the event
};

// The server's welcome message over the main menu.
void messageOverlay();
// The bottom bars: navigation while a road route shows, the walking route's bar,
// the weather forecast's bar.
Step navigationBar();
Step walkingRouteBar();
Step weatherBar();
// The options bar and the top icons (the favourites icon sets `pending`).
Step optionsBar();
Step topIcons(bool& pending);
// The base-map layer list, in place of the top icons while open.
Step layerList();
// The tapped-marker label, the marker tooltip and the drive-me button (they set
// `pending` when pressed).
Step markerLabel(bool& pending);

}  // namespace toolbar

namespace mg {
// The settings window's controls.
void actionWindow();
// The own-pin pop-up after a long press; true when one of its buttons acted, so
// that the toolbar can keep that release from the map's tap test (which would
// close the pop-up before the name's answer asks for the description).
bool addPin();
}  // namespace mg

namespace mh {
// Opens the own-pin description prompt when the pop-up asked for it.
void fill2fields2();
}  // namespace mh
