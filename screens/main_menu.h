// The main menu page: the guide's category tree as a column of picture rows, three
// levels deep (ma::menuLevel, the open entries ma::l1 and ma::l2), the category
// information page of one entry (ma::showGeneralInfo, ma::itex), and the bottom bar
// with the map, near-me, search and favourites slots and the drop-up for filter,
// settings and help.
//
// The window frame draws the levels and the information page inside its scroll view
// (panels::mainMenu, declared in screens/panels.h) and the bottom bar after the
// scroll view has ended (panels::mainMenuBottomBar). Geometry is in GUI pixels of
// the main controller's metrics; every y is shifted down by the banner height
// ma::bannerOffset.
//
// Rows: row k of a level has its top at c + wy + th*k + 2 (wy the title-bar height,
// th the row height, c centring the Z = 0.65*th + 1 picture) and is drawn only while
// that top lies strictly between the scroll position and the scroll position plus
// the screen height. Row and information buttons act only on a tap (ma::al) and
// not while a drop-down is open; the information page's and the bottom bar's buttons
// act on any press. A level tap that enters the next level makes that level draw in
// the same call.
//
// Bad input: a missing menu picture (an empty or absent slot of intro::menuTex)
// draws nothing; an entry without information has no information button; entry
// indexes outside the tree draw no rows.
#pragma once

#include "screens/panels.h"
