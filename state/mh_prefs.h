// Operations of `mh` that write guide state to the preferences, shared by the start
// scene and the main screen. `mh` is a namespace reopened by every folder that adds
// operations to it.
#pragma once

namespace mh {

// Writes "flt" + index = 1 or 0 for every marker type; does not save the store.
void storeFilters();
// Writes "f" + uid = 1 for every favourite point and deletes the key of the others;
// does not save the store.
void storeHeartAndPoints2();

}  // namespace mh
