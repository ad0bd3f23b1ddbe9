// Class-wide fields of `mh` (a namespace that every folder adding operations
// reopens) that the start scene allocates before their users exist.
#pragma once

#include <cstdint>
#include <vector>

namespace mh {

// The photo read buffer: emptied by the start-scene controller at its first creation
// in a process; the point pages read a photo's bytes from its photo pack into it.
inline std::vector<uint8_t> bar;

}  // namespace mh

#include <string>

namespace mh {

// The back key's stand-in: set by the close icon of the tapped-marker label; the
// frame step clears it and runs the back action.
inline bool escapeSignal = false;
// Frames of delayed map settle after a route clean-up (2); counted down by the
// frame step.
inline int delay = 0;
// A batch of online photos finished; the gallery must be reloaded.
inline bool flickrFull = false;
// The description of the open own-pin page when it was opened.
inline std::string oldCustomDescription;
// The favourites and near-me windows' tab to return to.
inline bool oldFavMode = false, oldComMode = false;

// The open point's own path (its predefined walk): latitudes and longitudes of its
// vertices in order, degrees, as the last record read gives them (poi/records.h);
// empty when it has none. The route display draws it (mr::makeRoute).
inline std::vector<float> lat, lon;

}  // namespace mh
