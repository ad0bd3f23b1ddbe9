// The script commands that start the route display in headless and desktop runs:
// "drive NAME" asks for a route from the location to the point of that name, as the
// drive-me button of its label does; "walk NAME" selects a walk's route point of
// that name, as a tap on it does, so its line and the walking-route bar show. A
// name that no marker of the map has prints a warning and does nothing.
#pragma once

namespace plat {
class ScriptPlayer;
}

void connectRouteScript(plat::ScriptPlayer& player);
