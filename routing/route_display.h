// The route display's operations that the main screen's frame step and back chain
// call: the route request, the search steps, the remaining distance and the clean-up.
// Their bodies come with the route display; until then they do nothing.
#pragma once

namespace Tilvar {
class Marker;
}

namespace mr {

// Starts a route from the location to `destination`; `recal` (a recomputation)
// does not re-centre the view.
void MakeRoute(Tilvar::Marker* destination, bool recal);
// One step of the road-route search (at most 150 node expansions).
void drawRoute();
// One step of the walking-path search.
void drawPath();
// Metres from the location marker to navigation point `index` of rNV3 (distTNT).
void getPropDist(int index);

}  // namespace mr

namespace mh {

// Removes every drawn route and its state.
void destroyPaths();

}  // namespace mh
