/*
 * Draws search hits as tappable rows and, on a tap, hands the chosen marker over to the point
 * page. The search window and the results list share one row loop and one opening routine; a flag
 * tells them apart and selects the state to reset and the origin the point page is told about.
 * After drawing, the loop also has the hits sorted again when the position has moved.
 */
#include "screens/search_panel.h"

#include <algorithm>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "poi/lists.h"
#include "poi/mh_gui.h"
#include "poi/page_gui.h"
#include "poi/photos.h"
#include "poi/records.h"
#include "screens/dialogs.h"
#include "screens/panels.h"
#include "screens/point_page.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

using Tilvar::Input::MapInput;

namespace {

using pagegui::controller;

// The small icon of the marker type of `m`, if the type has one.
plat::Handle<plat::Texture2D> typeIcon(const Tilvar::Marker& m) {
  // The type leads to an index into intro::mo. An unknown type or an index outside that array
  // gives an empty handle, and the row then shows its name without an icon.
  auto it = intro::mhash1.find(m.type);
  if (it == intro::mhash1.end() || it->second < 0 || static_cast<size_t>(it->second) >= intro::mo.size()) return {};
  return intro::mo[static_cast<size_t>(it->second)].stex;
}

// Opens the hit's page; `list` for the search-results list, else the search window.
void openHit(const plat::Handle<Tilvar::Marker>& hit, bool list) {
  ma* c = controller();
  if (list) {
    ma::comesFromSubMenu = true;
    ma::showList = ma::ss2 = ma::nearByOn = false;
    sm::currentValue = 0;
  }
  sm::smoothValue = 0;
  sm::scrollPosition.y = 0;
  sm::scrollVelocity = 0;
  sm::xVelocity = 0;
  ma::flickrFired = ma::flickrFired2 = false;
  if (!list) {
    ma::comesFromSearchWindow = true;
    ma::multidropOn = false;
  }
  ma::mak = hit;
  MapInput::tapped = hit->sceneObject().name();
  mh::getDistance(*hit);
  mh::fillImagesAndDescription(3, false);
  if (c) c->countPointPage();
  pointpage::armForm(true, false);
  // mak2 keeps the first point opened on such a path; once it is set, later hits leave it alone.
  if ((ma::returnToSubMenu || ma::comesFromMainNearMe) && !ma::mak2) {
    ma::mak2 = ma::mak;
    MapInput::tapped = hit->sceneObject().name();
  }
  if (list && c) c->setFontSmall();
  pointpage::countView(*hit);
  ma::focused = false;
  ma::unroll = false;
  ma::cunroll = true;
  ma::predef = true;
  ma::unFocus();
}

// The rows of `hits` (the first ma.scount of them); true when one opened its point.
bool rows(const MarkerList& hits, bool list) {
  ma* c = controller();
  const float W = static_cast<float>(plat::Screen::width());
  const int H = plat::Screen::height();
  const float s = 0.4f * ma::bw;
  const pagegui::Metrics m = pagegui::metrics();
  plat::GUISkin& skin = pagegui::skin1();
  const plat::GUIStyle& lbl2 = pagegui::styleOr(ma::lbl2, skin.label);
  const plat::GUIStyle& row = pagegui::styleOr(ma::ButtonTiny, skin.button);
  // The distance column takes the width of a sample text, so the arrows line up whatever each
  // row's own distance is.
  const float g = pagegui::widthIn(c ? c->gc : "12345.97 km", lbl2);
  const std::string km = c ? c->km : " km";
  const float scrollY = sm::scrollPosition.y;
  // The smaller of the two counts, so a scount larger than the list cannot index past its end.
  const int n = std::min<int>(ma::scount, static_cast<int>(hits.size()));
  bool opened = false;
  for (int i = 0; i < n; ++i) {
    const plat::Handle<Tilvar::Marker>& h = hits[static_cast<size_t>(i)];
    if (!h) continue;
    float y = ma::bw12 * i + ma::btspc2 + ma::bwe;
    if (!list) y += ma::bannerOffset;
    // The test looks at the row's top edge. With bw12 60, btspc2 10 and bwe 50, row 2 of the
    // results list has y = 180 and is drawn while the scroll offset lies between 180 - sh and 180.
    if (!(scrollY < y && y < scrollY + ma::sh)) continue;
    if (list) y += ma::bannerOffset;
    const std::string name = "  " + searchpanel::rowName(h->sceneObject().name(), static_cast<int>(W), H);
    // The button call must come first in the condition because it also draws the row; with the
    // flags tested first, rows would vanish while the multidrop is open.
    if (plat::GUI::button({ma::bt_spc, y, W - ma::bt_spc, ma::bw12}, plat::GUIContent(name, typeIcon(*h)), row) &&
        !ma::multidropOn && c && c->al) {
      openHit(h, list);
      if (!list) return true;
      opened = true;
      continue;
    }
    if (!pagegui::repainting()) continue;
    plat::GUI::label({W - ma::bt_spc - s - ma::bt_spc - g, y + m.bw45 - 5, g, ma::bw},
                     plat::codec::formatFloat(h->distance) + km, lbl2);
    if (c && !c->icongroup.empty() && c->icongroup[0].tex.size() > 24)
      mh::rotateTexure(W - ma::bt_spc - s - ma::bt_spc, y + 1.35f * ma::bw5, s, s, mh::ang(*h),
                       c->icongroup[0].tex[24]);
    // Icons 44 to 48 stand for one to five stars: 3 stars give 43 + 3 = 46, and anything above 5
    // stays at 48.
    if (h->stars > 0)
      plat::GUI::label({ma::bw + 5, y + 1.35f * m.bw45 + 5, ma::bw2, 0.9f * m.bw45},
                       pagegui::icon(43 + std::min<int>(h->stars, 5)), lbl2);
  }
  // Waits until the loop is done, since `hits` refers to the controller's own list. Clearing
  // `moving` first makes one movement cause one sort.
  if (c && c->distCounter == 0 && ma::moving) {
    ma::moving = false;
    if (list)
      mh::resortSearch2();
    else
      mh::resortSearch();
  }
  return opened;
}

}  // namespace

namespace searchpanel {

std::string rowName(const std::string& name, int screenWidth, int screenHeight) {
  return poigui::rowName(name, screenWidth, screenHeight);
}

bool resultsList() { return rows(ma::mark, true); }

}  // namespace searchpanel

bool panels::searchWindow() {
  // openHit sets comesFromSearchWindow, so after a tap no rows are drawn here until that flag is
  // cleared.
  if (ma::comesFromSearchWindow || ma::se.showNearMeWindow) return false;
  return rows(ma::mrk, false);
}
