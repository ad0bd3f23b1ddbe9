// The weather bar (declared for the toolbar in screens/panels.h as
// toolbar::weatherBar): the forecast periods of ma::wth as swipeable pages at the
// bottom of the map, a header row above them and a close button above the header.
// It shares the bottom-bar channel of the pagers (smFields::smoothValue2,
// currentValue2, tirx) with the route bars; a new forecast (ma::wfired) opens it on
// its first page. Positions are GUI pixels (top-left origin).
#pragma once

#include <functional>

#include "screens/panels.h"

namespace toolbar {

// Heights of a bottom bar: page strip B and header row R; nb is the strip's top, ng
// the header's (nvf = R + B).
struct BarGeometry {
  float B = 0, R = 0, nb = 0, ng = 0;
};
// The weather bar's geometry at `screenW` x `screenH` pixels, lifted by the options
// bar (optH + 2) while it is open.
BarGeometry weatherBarGeometry(float screenW, float screenH, float bw, bool optionsOpen, float optH);

// The carousel of the bottom-bar channel: calls page(hp, c, of) for of = 0, o, -o,
// where c is the channel position truncated, hp = -(position - c) * sw the slide and
// o the side the last drag came from (1 without one).
void carousel(const std::function<void(float hp, int c, int of)>& page);

}  // namespace toolbar
