// The script command that reaches the points of the map in headless and desktop
// runs: "select NAME" taps the point of that name on the map, as the map input does
// for a touch on its marker, wherever it is on the screen, so its label opens (and
// with it the drive-me menu, or a walk's line and bar); "drive" runs the selected
// point's drive-me action (ma::doRoute) as the label's menu does once a route type
// is chosen. A name that no marker of the map has prints a warning and does nothing.
#pragma once

namespace plat {
class ScriptPlayer;
}

void connectRouteScript(plat::ScriptPlayer& player);
