#include "screens/panels.h"

// Empty until the route display's bars are drawn.
toolbar::Step toolbar::navigationBar() { return toolbar::Step::Continue; }
toolbar::Step toolbar::walkingRouteBar() { return toolbar::Step::Continue; }
