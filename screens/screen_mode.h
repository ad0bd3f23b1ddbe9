// The settings window's choices that the start scene applies too: the screen
// orientation (the start screen applies the preference "screenMode" at creation) and
// the font size (the start-scene controller sets currentFsize at creation). They sit
// on the dialogs' floor so the start scene can reach them; the settings window
// itself (screens/settings_window.h) sits above the point rooms. `mg` is a
// namespace reopened by every folder that adds operations to it.
#pragma once

namespace mg {

// The font-size slider's value; the start-scene controller sets it to intro::fsize
// (and the main scene to the stored "fsize"); the slider runs from intro::_fsize - 6
// to intro::_fsize + 6 and writes the chosen size back to intro::fsize.
inline float currentFsize = 15;

// 0 automatic rotation, 1 landscape left, 2 portrait, 3 landscape right; any other
// value changes nothing.
void setSceenMode(int mode);
// The mode of the platform's current orientation setting, as setSceenMode numbers
// them; 0 for any other setting (upside-down portrait).
int getOrientation();

}  // namespace mg
