// The settings window's current font size, which the start scene sets at its first
// creation (the settings window's slider runs from intro::_fsize - 6 to
// intro::_fsize + 6 and writes the chosen size back to intro::fsize). `mg` is a
// namespace reopened by every folder that adds to it (the list: mainscreen/mg.h).
#pragma once

namespace mg {
inline float currentFsize = 17;
}  // namespace mg
