// The screen-orientation choice of the settings window, which the start screen also
// applies at creation from the preference "screenMode". `mg` is a namespace reopened
// by every folder that adds operations to it.
#pragma once

namespace mg {

// 0 automatic rotation, 1 landscape left, 2 portrait, 3 landscape right; any other
// value changes nothing.
void setSceenMode(int mode);

}  // namespace mg
