#include "screens/point_page.h"

// Empty until the route display draws a point's own path.
void mr::makeRoute(bool) {}
