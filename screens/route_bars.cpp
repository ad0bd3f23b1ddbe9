/*
 * Draws and handles the bottom bars for an active route and for a walking route, in immediate
 * mode: each pass lays out the geometry, draws, and reacts to buttons in the same call. The two
 * bars exclude each other through ma::ggorgeActive. Both enlarge the shared skin's fonts first and
 * must restore them on every way out. Step::EndTrue is returned once an action has changed the
 * route or closed the bar, otherwise Step::Continue.
 */
#include "screens/route_bars.h"

#include <algorithm>
#include <cmath>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "poi/lists.h"
#include "routing/nav_list.h"
#include "routing/route_controller.h"
#include "screens/dialogs.h"
#include "screens/dropdowns.h"
#include "screens/gui_parts.h"
#include "screens/panels.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "state/startup_state.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

namespace toolbar {

namespace {

const plat::GUIStyle& xbu() { return screengui::styleOr(ma::xbu, plat::GUI::skin().button); }

// The skin's box and label and one more style at the big font size while the bar
// draws (on repaint), and back at the normal size after its pages.
void barFonts(plat::GUIStyle* extra, bool big) {
  // The skin is shared by other controls, so a return that skips the call with big = false would
  // leave them at the large size.
  if (!ma::repaint) return;
  const int size = big ? introStartState::fsize2 : introStartState::fsize;
  plat::GUI::skin().box.fontSize = size;
  plat::GUI::skin().label.fontSize = size;
  if (extra) extra->fontSize = size;
}

// The two empty skin boxes: over the header (0, ng - 2) and over the strip.
void barBackground(const BarGeometry& g) {
  if (!ma::repaint) return;
  const float w = static_cast<float>(plat::Screen::width());
  plat::GUI::label({0, g.ng - 2, w, g.R}, plat::GUIContent(""), plat::GUI::skin().box);
  plat::GUI::label({0, g.nb, w, g.B}, plat::GUIContent(""), plat::GUI::skin().box);
}

// A header: the right-aligned text and the name beside it.
void barHeader(const BarGeometry& g, const std::string& right, const std::string& name) {
  if (!ma::repaint) return;
  const plat::GUIStyle& style = plat::GUI::skin().label;
  // The name gets what the right text leaves. With ma::sw 480 and text 60 wide, w is 64: the name
  // spans 5 to 416 and the text starts at 416.
  const float w = style.calcSize(plat::GUIContent(right)).x + 4;
  plat::GUI::label({ma::sw - w, g.ng, w, g.R}, plat::GUIContent(right), style);
  plat::GUI::label({5, g.ng, ma::sw - w - 5, g.R}, plat::GUIContent(name), style);
}

std::string markerName(const plat::Handle<Tilvar::Marker>& m) { return m ? m->sceneObject().name() : std::string(); }

plat::Handle<plat::Texture2D> icon(int i) {
  ma* a = ma::mApp.get();
  // A missing group or an index out of range yields an empty handle. The test for a negative i
  // must precede the cast, which would turn it into a huge size.
  if (!a || a->icongroup.empty() || i < 0 || static_cast<size_t>(i) >= a->icongroup[0].tex.size()) return {};
  return a->icongroup[0].tex[static_cast<size_t>(i)];
}

// The walking-route bar's close action.
Step closeWalkingRoute() {
  mh::destroyPaths();
  Tilvar::Input::MapInput::singleTap = false;
  ma::mak = {};
  ma::se.showOptionsWindow = false;
  return Step::EndTrue;
}

}  // namespace

BarGeometry barGeometry(BarKind kind) {
  const float W = static_cast<float>(plat::Screen::width()), H = static_cast<float>(plat::Screen::height());
  BarGeometry g = weatherBarGeometry(W, H, ma::bw, ma::se.showOptionsWindow, ma::optH);
  // On screens up to 320 wide every bar keeps the weather bar's sizes.
  if (kind != BarKind::Weather && W > 320) {
    // The route bars' own strip and header heights; the lift stays the same.
    const float lift = H - g.B - g.nb;
    // Lift is the gap below the strip, taken before B changes. With H 800, B 100 and nb 650 it is
    // 50; a new B of 120 then gives nb 630, and R 40 puts the header at ng 590.
    g.B = kind == BarKind::Navigation ? ma::bw12 : 0.85f * ma::bw2;
    if (W > H) g.R = 0.9f * ma::bw;
    g.nb = H - g.B - lift;
    g.ng = g.nb - g.R;
  }
  // Besides returning the geometry, this publishes the bar's total height in ma::nvf, so calling
  // it has a side effect.
  ma::nvf = g.R + g.B;
  return g;
}

std::string barDistance(float metres) {
  // Exactly 1000 still prints as "1000 m". Below that the fraction is cut, not rounded: 999.9
  // gives "999 m".
  if (metres > 1000) return plat::codec::formatFloat(mh::formatDist1(metres * 0.001f)) + (ma::mApp ? ma::mApp->km : " km");
  return std::to_string(static_cast<int>(metres)) + " m";
}

bool distanceBefore(const plat::Handle<Tilvar::Marker>& a, const plat::Handle<Tilvar::Marker>& b) {
  // An empty handle counts as NaN, and NaN sorts before every number. Two NaNs are equal, which
  // keeps the strict weak ordering std::sort requires; a bare x < y would break it.
  const float x = a ? a->distance : NAN, y = b ? b->distance : NAN;
  if (std::isnan(x)) return !std::isnan(y);
  if (std::isnan(y)) return false;
  return x < y;
}

void sortByDistance(MarkerList& list) {
  auto& slot = ma::comparers[kDistanceComparer];
  // The comparer is installed on first use only; one already in the slot decides the order
  // instead.
  if (!slot) slot = &distanceBefore;
  std::sort(list.begin(), list.end(), slot);
}

Step navigationBar() {
  if (!ma::routeActive || ma::ggorgeActive) return Step::Continue;
  const BarGeometry g = barGeometry(BarKind::Navigation);
  barFonts(ma::bButton, true);
  barBackground(g);
  if (ma::repaint) {
    if (ma* a = ma::mApp.get())
      mh::DrawBar(0, g.nb + g.B - a->bw02, ma::sw, a->bw02, icon(50), 1 - mr::nfact);
    std::string d;
    // Up to 30 travelled, or without GPS, the header shows mr::dist1. After that it shows the
    // remaining distance, or "..." while navigation is off.
    if (ma::gpsON && mr::distTrav > 30) d = ma::navON ? barDistance(mr::remain) : "...";
    else d = barDistance(mr::dist1);
    barHeader(g, d, mg::customDrive ? lang::CUSTOM : markerName(ma::nvmak));
  }
  if (plat::GUI::button({5, g.ng - ma::bw5 - 5, ma::bw, ma::bw5}, plat::GUIContent(""), xbu())) {
    if (Tilvar::Marker* d = ma::dmak.get()) d->sceneObject().setActive(false);
    mg::customDrive = false;
    mh::destroyPaths();
    ma::se.showOptionsWindow = false;
    ma::loc = false;
    if (Tilvar::Map* map = Tilvar::Map::instance.get()) map->UnCenterOnLocation();
    ma::isLocked = false;
    barFonts(ma::bButton, false);
    return Step::EndTrue;
  }
  if (!ma::editing) {
    // The handle is copied, so target stays the chosen marker when ma::nvmak is assigned below.
    const plat::Handle<Tilvar::Marker> target = mg::customDrive ? ma::dmak : ma::nvmak;
    const int choice = mh::multidrop2(ma::sw - ma::bt_spc - ma::bw, g.ng - ma::bw, ma::bw, ma::bw);
    // Choice 5 hands the trip to an outside page and leaves the route as it is; other non-negative
    // choices compute a new route to the target and end the pass.
    if (choice == 5) {
      Tilvar::Map* map = Tilvar::Map::instance.get();
      Tilvar::Marker* lm = map ? map->locationMarker.get() : nullptr;
      if (lm && target) mh::openDirections(lm->WGS84()[1], lm->WGS84()[0], target->WGS84()[1], target->WGS84()[0]);
    } else if (choice >= 0) {
      mr::MakeRoute(target.get(), false);
      ma::nvmak = target;
      Tilvar::Input::MapInput::singleTap = false;
      ma::showTopLabel = false;
      barFonts(ma::bButton, false);
      return Step::EndTrue;
    }
  }
  if (mr::rNV3.size() > 1)
    carousel([&](float hp, int c, int of) { mr::drawNav(hp, g.nb, g.ng, g.B, c, of); });
  barFonts(ma::bButton, false);
  return Step::Continue;
}

Step walkingRouteBar() {
  if (!ma::ggorgeActive || ma::se.showOptionsWindow) return Step::Continue;
  // With no markers there is nothing to page through, so only the close button appears, at the
  // screen's bottom. Fonts are untouched here and need no restoring.
  if (ma::rou.empty()) {
    const float H = static_cast<float>(plat::Screen::height());
    if (plat::GUI::button({5, H - ma::bw5 - 5, ma::bw, ma::bw5}, plat::GUIContent(""), xbu())) return closeWalkingRoute();
    return Step::Continue;
  }
  const BarGeometry g = barGeometry(BarKind::WalkingRoute);
  barFonts(ma::bButton, true);
  barBackground(g);
  barHeader(g, plat::codec::formatFloat(mh::formatDist1(static_cast<float>(mr::gorgedist))) + " m", markerName(ma::rmak));
  if (plat::GUI::button({5, g.ng - ma::bw5 - 5, ma::bw, ma::bw5}, plat::GUIContent(""), xbu())) {
    barFonts(ma::bButton, false);
    return closeWalkingRoute();
  }
  // The flag is cleared at once, so distances are measured and sorted once per movement rather
  // than on every pass.
  if (ma::moving2) {
    ma::moving2 = false;
    for (const auto& h : ma::rou)
      if (Tilvar::Marker* m = h.get()) m->distance = mh::getDistance3(*m);
    // Sorting rearranges handles, not markers, so this pointer still identifies the former nearest
    // one. The carousel returns to its first page only when another marker takes the front;
    // otherwise the user's page is kept.
    const Tilvar::Marker* first = ma::rou.front().get();
    sortByDistance(ma::rou);
    if (ma::rou.front().get() != first) smFields::currentValue2 = 0;
  }
  carousel([&](float hp, int c, int of) { mr::drawRouted(hp, g.nb, g.B, c, of, ma::rou); });
  barFonts(ma::bButton, false);
  return Step::Continue;
}

}  // namespace toolbar
