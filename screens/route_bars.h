// The bottom bars of the map: the navigation bar (while a road route is shown and
// no route marker is selected) and the walking-route bar (while a route marker is
// selected and the options bar is closed); the weather bar uses the same geometry
// and carousel. Each is a strip of swipeable pages with a header row above it and a
// close button above the header; the pages come from the route display
// (mr::drawNav, mr::drawRouted).
//
// GUI pixels, origin top-left, y down. The bars are toolbar pieces
// (toolbar::navigationBar, toolbar::walkingRouteBar of screens/panels.h); they read
// and write the main controller's fields and the bottom-bar channel of the pagers
// (smFields::smoothValue2, currentValue2, tirx).
#pragma once

#include <functional>
#include <string>

#include "screens/weather_bar.h"
#include "state/ma_page_fields.h"

namespace toolbar {

// The bar geometry (BarGeometry and the carousel: screens/weather_bar.h): page-strip
// height B and header height R (bw2 and bw12, or the bar's own values when the
// screen is wider than 320; R only in landscape), the options-bar lift (optH + 2
// while the options bar is open), the top of the strip nb = screen height - B -
// lift and of the header ng = nb - R. Computing it sets ma::nvf = R + B.
enum class BarKind { Navigation, WalkingRoute, Weather };
BarGeometry barGeometry(BarKind kind);

// The distance text of a bar header: above 1000 m in km with two decimals and the
// unit text ma::km, else whole metres and " m".
std::string barDistance(float metres);

// The distance comparer of the walking-route points: by `distance` with the total
// order of 32-bit floats (a NaN before every number); kept in the main
// controller's comparer slot kDistanceComparer, made on first use.
inline constexpr size_t kDistanceComparer = 29;
bool distanceBefore(const plat::Handle<Tilvar::Marker>& a, const plat::Handle<Tilvar::Marker>& b);
// Sorts `list` by distance (nearest first) with that comparer.
void sortByDistance(MarkerList& list);

}  // namespace toolbar

namespace mh {

// Opens the outside maps service's directions from one position to another (the
// point page's directions link). Its body comes with the point page; until then it
// does nothing.
void openDirections(double fromLat, double fromLon, double toLat, double toLon);

}  // namespace mh
