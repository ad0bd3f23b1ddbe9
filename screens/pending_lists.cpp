#include "screens/panels.h"

// Empty until the list panels are drawn.
bool panels::filter() { return false; }
bool panels::nearMe() { return false; }
bool panels::favourites() { return false; }
bool panels::categoryList() { return false; }
