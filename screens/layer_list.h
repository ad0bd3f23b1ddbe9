// The base-map layer list (declared for the toolbar in screens/panels.h as
// toolbar::layerList): a drop-down of ma's items2 drawn in place of the top icons while
// ma::editing2 is set. Entry 0 is the offline tile package; "OpenTopoMap",
// "Humanitarian" and "OpenStreetMap FR" switch to the online tile servers of
// maTileServers (settings); in Russian entry 4 reads "Sputnik (RU)". Without network
// reachability only entry 0 is offered. Choosing an entry closes the list, widens the
// zoom limits to 6.2..18.79 when more than one entry was offered, and switches the
// base map when it is not the one in use. Positions are GUI pixels (top-left origin).
#pragma once

#include <string>

#include "screens/panels.h"

class ma;

namespace toolbar {

// What choosing `entry` does when `offered` entries were drawn (the list's press).
void chooseLayer(ma& app, const std::string& entry, size_t offered);

}  // namespace toolbar
