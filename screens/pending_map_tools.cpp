#include "screens/panels.h"

// Empty until the map tools and own pins are drawn.
toolbar::Step toolbar::weatherBar() { return toolbar::Step::Continue; }
toolbar::Step toolbar::optionsBar() { return toolbar::Step::Continue; }
toolbar::Step toolbar::topIcons(bool&) { return toolbar::Step::Continue; }
toolbar::Step toolbar::layerList() { return toolbar::Step::Continue; }
