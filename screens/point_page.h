// The point's page (panels::pointPage: the page, its comments window, the point-me
// compass), the outside pages it opens, and the openers a page is entered through.
//
// Links: every value put into a query is percent-encoded (UTF-8), numbers in the
// locale-free number text; the URL opener takes only http, https, mailto and tel
// addresses and refuses every other scheme (a record's web address of another
// scheme opens nothing).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/gui/style.h"

namespace Tilvar {
class Marker;
}

namespace pointpage {

// ---- The page's content height (point_page.cpp) ----
// What the point's page adds to the content height below the gallery (steps of the
// page: the row, the contact block, the comments, the description, attributes), for
// ma.mak and the detail fields as they stand.
struct PageLayout {
  float height = 0;    // added to txHeight after the gallery area
  float contacts = 0;  // H: the contact block, 0 for a cheap point
  float dhe = 0;       // the description's height, sh5 when cut
  bool cut = false;    // the description is cut (MORE shows)
  float row = 0;       // a contact row's height: bw5, bw7 on screens at most 480 wide
  float webStep = 0;   // the web and e-mail rows' step: bw7 + 5
};
PageLayout layoutPage();

// ---- Addresses (point_page_links.cpp) ----
// The directions service from `from` (latitude, longitude) to (toLat, toLon),
// degrees: base + "/maps/dir/?api=1&origin=" lat "," lon "&destination=" lat ","
// lon. Without `from` (no location fix) the origin is left out, and the outside
// page starts from where it finds the user.
std::string directionsUrl(std::optional<std::array<double, 2>> from, double toLat, double toLon);
// The hotel search for the point `name` on a screen `screenWidth` pixels wide.
std::string hotelSearchUrl(const std::string& name, int screenWidth);
// The report e-mail about the point `name` with id `uid`.
std::string reportUrl(const std::string& name, int uid);
// A record's web address: as it stands when it begins with "http://" or "https://"
// (in any case), else "http://" + it.
std::string webUrl(const std::string& web);
// A telephone number with the region's country prefix.
std::string telUrl(const std::string& number);

// Opens the directions to `m`, from the location marker while the location
// service runs (else without an origin); false when nothing was opened.
bool openDirectionsTo(const Tilvar::Marker& m);
// No connection: the probe again and the INET message box.
void noConnection();

// ---- The label's pieces (marker_label.cpp) ----
// "[" + km + " Km]" in the number text; -1 (no fix) also for a value that is not
// finite.
std::string distanceText(float km);
// Where the tooltip of a marker projected to (x, y) (pixels from the bottom-left,
// taken by their absolute values) stands, in GUI pixels: moved left by its overflow
// at the right edge, pushed up by 2.2 times its shortfall at the bottom edge.
struct TooltipRect {
  float left, top, width, height;
};
TooltipRect tooltipRect(float x, float y, const std::string& text, const plat::GUIStyle& style, float screenW,
                        float screenH);

// ---- Openers (marker_label.cpp) ----
// The comment form of a page being opened: armed anew (commentform::arm);
// `fieldsShown` shows the author and comment fields at once (else the form shows
// them from its first pass on); `resetView` also cuts the description, opens the
// form on the page and clears the keyboard focus.
void armForm(bool fieldsShown, bool resetView);
// Counts a view of `m` at the comment service when it is a guide point (never an own
// pin or a helper marker, whose ids are no point-table index).
void countView(const Tilvar::Marker& m);
// Opens ma.mak's page from the tapped-marker label (`fromLabel`, which counts
// towards the interstitial) or from its tooltip.
void openFromLabel(bool fromLabel);

}  // namespace pointpage
