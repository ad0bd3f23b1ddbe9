#include "routing/route_display.h"

// Empty until the route display is built.
void mr::MakeRoute(Tilvar::Marker*, bool) {}
void mr::drawRoute() {}
void mr::drawPath() {}
void mr::getPropDist(int) {}
void mh::destroyPaths() {}
