// Class-wide fields of `mg` (the own-pin and photo-download helper, a namespace
// reopened by the folders that add operations) read by the main screen's frame step.
#pragma once

namespace mg {

inline bool getPinText = false;   // the own-pin name prompt is open
inline bool customDrive = false;  // the current route leads to the drive-to-here marker
inline int flco = 0;              // index of the next online photo to download

}  // namespace mg
