// Class-wide fields of the list views and the panels that draw them: the window
// frame's row height and content height that the menu entries set, the place-name
// list state of the category list, the near-me slider, the filter panel's return
// path and the point-opening flags of the list rows. `ma` derives from the group;
// the `mh` part is reopened here.
#pragma once

#include <string>

struct maListViewFields {
  // Row height of a main-menu row (the window frame sets bw2 every call), the
  // content height of the shown panel and the level-1 content height (pixels).
  static inline float th = 0, txHeight = 0, tpf = 0;
  // The current touch counts as a tap, not a drag (set by the window frame); window
  // buttons act only while it is set.
  static inline bool al = false;
  // A place-name list (districts, prefectures, provinces) is shown instead of the
  // category list's points.
  static inline bool sublistBool = false;
  // The category list's sort bar is up (the town-guide drop-down shows only then);
  // the window frame clears it after the main menu.
  static inline bool gact = false;
  // The menu entry whose list or level is open; the town box of the open town guide.
  static inline int listNumber = 0, ctown = 0;
  // The distance of the near-me lists shown (km, a whole number 1..50; 0 until the
  // panel first draws). The slider's own value is the controller's ndistance.
  static inline float oldndistance = 0;
  // The filter panel was opened from the toolbar while the main menu was the origin:
  // its OK goes back to the map.
  static inline bool filretmap = false;
  // Point-page state the list rows reset when they open a point.
  static inline bool unroll = false, cunroll = false, predef = false;
  // Rows per page of the category list, as the last paging computed it.
  static inline int rowsPerPage = 0;
};

namespace mh {
// A town-guide state was chosen in the guide-state drop-down; the category list
// refills itself and clears it.
inline bool ghFired = false;
// The sort-bar key pressed in this GUI call: 0 none, 3 name, 4 stars, 5 distance,
// 6 importance.
inline int rr = 0;
}  // namespace mh
