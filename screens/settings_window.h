// The settings window (ma::se.showActionsWindow): toggles for never sleeping, tool
// tips and the system navigation bar, sliders for the map resolution, the marker
// size and the font size, and four screen-orientation buttons. mg::actionWindow draws
// it inside the window frame's scroll view on every GUI event; every control writes
// its setting of the main controller and applies it at once, each change exactly
// once (the last applied values below). The main controller stores the settings on
// pause and at the end of the main scene and reads them back at start.
//
// Rows (content coordinates, pixels, x = bt_spc): toggles at y = bw2 + 30,
// 3.25*bw + 30 and 4.5*bw + 30 (sw - bw5 wide, bw5 high); the map-resolution slider
// at 7.3*bw - 2 (0..1.6 on a tablet, -0.4..0.8 otherwise); the marker-scale slider
// at 9.3*bw - 2 (0.08..0.16); the orientation buttons at 12*bw; the font slider at
// 14.2*bw - 2 (intro::_fsize - 6 .. intro::_fsize + 6). Rulers and labels are drawn
// on repaint only.
//
// Edge cases: a map-resolution change is applied only while the current touch has
// moved for fewer than 14 frames (sm::framesTouched), else on a later pass; the
// resolution is rounded to two decimals (0.456 -> 0.46) and the map's screen scale
// and ma::scaleProp with it. The font size is truncated (17.9 -> 17, the big size 5
// more). The first opening after a start applies the sleep and navigation-bar
// settings once more when they are on, since their last applied values start false.
#pragma once

#include "platform/engine/scene_object.h"
#include "platform/gui/skin.h"
#include "platform/gui/style.h"
#include "screens/panels.h"
#include "screens/screen_mode.h"

class ma;

namespace mg {

// Last applied values. oldSleep and oldFullscreen are class-wide for the process;
// the others are taken afresh before the first frame of each main scene.
inline bool oldSleep = false, oldFullscreen = false;
inline float oldmapResolution = 0, oldmarkerScale = 0;
inline float oldFsize = 15;
// The highlight style "style1" of the second skin, for the current orientation's
// button; none when the scene has no such style, or once the skin is gone.
inline plat::StyleRef styl1;

// Before the first frame: the highlight style and the last applied values from the
// main controller (after its start step read the preferences).
void takeSettings(ma& m);

// The component that runs takeSettings in its start step; added after the main
// controller so that it starts after it.
struct SettingsStart : plat::Component {
  void start() override;
};

}  // namespace mg
