#include "screens/panels.h"

// Empty until the point's page and the tapped-marker label are drawn.
bool panels::pointPage() { return false; }
