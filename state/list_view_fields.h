// Class-wide fields of the list views and the panels that draw them (the figures
// they share with the window frame, th, txHeight, tpf, gact, sublistBool, listNumber
// and al, are the frame's): the town box of a town guide, the near-me slider and the
// filter panel's return path. `ma` derives from the group; the `mh` part is reopened
// here.
#pragma once

struct maListViewFields {
  // The town box of the open town guide (index into the scene's towns).
  static inline int ctown = 0;
  // The distance of the near-me lists shown (km, a whole number 1..50; 0 until the
  // panel first draws). The slider's own value is the controller's ndistance.
  static inline float oldndistance = 0;
  // The filter panel was opened from the toolbar while the main menu was the origin:
  // its OK goes back to the map.
  static inline bool filretmap = false;
};

namespace mh {
// A town-guide state was chosen in the guide-state drop-down; the category list
// refills itself and clears it.
inline bool ghFired = false;
// The sort-bar key pressed in this GUI call: 0 none, 3 name, 4 stars, 5 distance,
// 6 importance.
inline int rr = 0;
}  // namespace mh
