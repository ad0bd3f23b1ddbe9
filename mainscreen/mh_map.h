// Operations and fields of `mh` that the main screen's map upkeep needs before the
// point-of-interest room exists. `mh` is a namespace reopened by every folder that
// adds to it.
#pragma once

namespace mh {

// A band-visibility pass is forced at the next tile-set check (set when a walking
// route is cleared; the check clears it).
inline bool ggofir = false;

}  // namespace mh
