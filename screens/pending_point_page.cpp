#include "screens/panels.h"

// Empty until the point's page and the tapped-marker label are drawn.
bool panels::pointPage() { return false; }
bool panels::searchWindow() { return false; }
toolbar::Step toolbar::markerLabel(bool&) { return toolbar::Step::Continue; }
