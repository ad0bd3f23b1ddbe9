// Main controller fields of the page frame: what the toolbar (screens/toolbar.cpp)
// and the window frame (screens/window.cpp) write on every GUI event, and the few
// figures of the panels that the frame reads to size the scroll view. `ma` derives
// from maWindowFrame and maWindowFrameInst, so they read ma::txHeight, ma.al, ...
//
// Sizes are GUI pixels. The frame recomputes th and al on every call and txHeight
// on every repaint; a panel that sizes its own content (a point's page) writes
// txHeight itself.
#pragma once

#include "platform/gui/event.h"
#include "state/ma_page_fields.h"

// Class-wide.
struct maWindowFrame {
  static inline float th = 0;        // height of a main-menu row: bw2, set at every call
  static inline float txHeight = 0;  // content height of the panel shown
  static inline bool gact = false;   // the category list's sort bar is up (cleared after the main menu)
  // Written by the panels, read by the frame's content heights and paging.
  static inline float tpf = 0;             // main-menu level 1: th * entries of the group + 10
  static inline int scount = 0;            // search hits shown
  static inline bool sublistBool = false;  // the category list shows a place-name list
  static inline int listNumber = 0;        // the open third-level entry of the menu tree
};

// Per instance.
struct maWindowFrameInst {
  // The GUI event type the toolbar saw at the start of its call (the comment form
  // turns events into others and puts this one back).
  plat::EventType typeBackup = plat::EventType::Ignore;
  // The current touch counts as a tap: every panel button acts only while it is set,
  // so a touch that scrolled or swiped the page presses nothing.
  bool al = false;
  bool ist = false;    // the page shows a point rather than a panel
  bool nfont = false;  // the title keeps the small font (the near-by title)
  float commH = 0;     // height of the comment list of the comments window
};

namespace mh {
// The near-me window's second list (its rows are bw2 high while mh::comMode is set);
// no panel of this system fills it.
inline MarkerList dn;
// The own-pin name prompt has answered: the description prompt is to be asked.
inline bool activity = false;
// Height of the category information page's description (filled with it).
inline float giH = 0;
}  // namespace mh
