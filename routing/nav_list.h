// Turn-by-turn navigation of a found route: the navigation points (one per
// instruction crossing, start to destination), the invisible pick mesh whose
// texture coordinates carry the instruction the user is heading to, the remaining
// distance as the user moves, and the pages of the navigation and walking-route
// bars.
//
// Page p of the navigation bar is the stretch from navigation point p to p + 1 and
// tells the turn at its end, instruction p + 1 (the last page its own instruction,
// the destination record). A page without an instruction of its own (the first
// instruction was dropped, so the list is one shorter than rNV3) shows no turn.
//
// Distances are metres; speeds km/h; the pages draw in GUI pixels (origin
// top-left). Main thread only; the page state between GUI events sits on the route
// controller's component (mr::Controller).
#pragma once

#include <string>

#include "state/ma_page_fields.h"

namespace mr {

// Builds rNV3, rNV, rosid, vsp, the pick mesh's point list and the pick mesh
// intro::colR ("c", layer "nav", renderer off) from the router's lists; `road`
// marks a road route. Nothing when the instruction list has fewer than two entries
// or rNV3 is already built.
void makeNavList(bool road);
// Updates distTNT, nfact, remain and the controller's dpath for the navigation
// point `id` ahead (the counter read from the pick mesh).
void getPropDist(int id);
// Metres along the router's node list from index sid to eid (0 when sid >= eid;
// indexes are clamped to the list).
float get_dist(int sid, int eid);
// Sum of distanceToNextCross over instructions id..last (0 without instructions).
float get_Ddist(int id);

// The distance text of a page: above 1000 m in km with two decimals and " km",
// else whole metres and " m".
std::string distanceText(float metres);
// The text key and icon of a turn: wayToGo -3..3 (roundabout entry: NCYCLE, icon
// 4); `mirrored` for left turns.
struct TurnLook {
  const std::string* text;
  int icon;
  bool mirrored;
};
TurnLook turnLook(int wayToGo, bool roundEnter);
// Whether a turn g metres ahead is near at travSpeed (km/h): within 180 m above
// 70 km/h, else within 100 m (both strict).
bool nearTurn(float g, float speed);

// One page of the navigation bar: page curB + of at x = of * screen width + hp,
// strip top nb, strip height bw27 (ng unused).
void drawNav(float hp, float nb, float ng, float bw27, int curB, int of);
// One page of the walking-route bar for point curB + of of `m`.
void drawRouted(float hp, float nb, float bw27, int curB, int of, const MarkerList& m);

}  // namespace mr
