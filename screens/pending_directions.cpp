#include "screens/route_bars.h"

// Empty until the point page's directions link is built; the navigation bar's
// directions entry calls it.
void mh::openDirections(double, double, double, double) {}
