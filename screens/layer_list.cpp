/*
 * Draws the list of base maps and carries out a choice. layerList draws one button per offered
 * entry and hands a press to chooseLayer, which closes the list, sets the zoom limits and then
 * either goes offline or has the controller load an online tile source. Zoom limits live in three
 * places, the ma fields, the base layer and the map, and are written to all of them together.
 * selectedItem2 is the entry last chosen, prevSel2 the one compared against to tell whether a
 * switch is needed.
 */
#include "screens/layer_list.h"

#include <algorithm>

#include "mainscreen/ma.h"
#include "platform/device/reachability.h"
#include "platform/gui/event.h"
#include "platform/gui/gui.h"
#include "platform/render/material.h"
#include "routing/route_controller.h"
#include "screens/gui_parts.h"
#include "startup/language_state.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"

namespace {

constexpr float kOnlineMinZoom = 6.2f;

// The map centre lies in one of the town boxes (edges included).
bool inAnyTown(const ma& app, float lat, float lon) {
  for (const auto& t : app.Towns)
    if (mr::isInBounds2(t.box, lat, lon)) return true;
  return false;
}

// The base map is layer 0; null when there are no layers or that slot is empty, so callers test
// the result.
Tilvar::Layer* baseLayer() {
  if (!ma::layers.empty() && ma::layers[0]) return ma::layers[0].get();
  return nullptr;
}

void setZoomLimits(Tilvar::Map* m, float lo, float hi) {
  if (!m) return;
  m->MinZoom(lo);
  m->MaxZoom(hi);
}

void goOffline(ma& a) {
  Tilvar::Map* m = a.map.get();
  // The instance flag and the two static ones are set together so that they agree on the offline
  // state.
  a.LoadOffline = true;
  ma::loadOffline = true;
  ma::oldloadoffline = ma::loadOffline;
  if (Tilvar::Layer* l = baseLayer()) {
    l->MinZoom(ma::minOfflineZoom);
    l->MaxZoom(ma::maxz);
  }
  ma::minz = ma::minOfflineZoom;
  ma::maxz = ma::maxOfflineZoom;
  setZoomLimits(m, ma::minOfflineZoom, ma::maxOfflineZoom);
  if (a.mapMaterial) a.mapMaterial->setShader(a.invertColors ? a.ma2 : a.ma1);
  ma::isWMS = false;
  if (a.copyright) a.copyright->setActive(true);
  // CenterWGS84 holds longitude first, so index 1 is passed as the latitude. Inside a town box the
  // current zoom is left alone; elsewhere it is brought into the offline range.
  if (m && !inAnyTown(a, static_cast<float>(m->CenterWGS84()[1]), static_cast<float>(m->CenterWGS84()[0])))
    m->currentZoom = std::clamp(m->currentZoom, ma::minOfflineZoom, ma::maxOfflineZoom);
  mh::cleanTiles();
  a.updtMap();
  if (m) m->Zoom(0);
  // Marks this entry as the one in use, so choosing it again stops at the comparison in
  // chooseLayer.
  a.prevSel2 = a.selectedItem2;
  ma::wifi = false;
}

}  // namespace

namespace toolbar {

void chooseLayer(ma& a, const std::string& entry, size_t offered) {
  ma::editing = false;
  a.selectedItem2 = entry;
  ma::justPressed = true;
  ma::editing2 = false;
  // Clears the map's tap flag, so that the press on the list does not remain standing as a tap on
  // the map.
  Tilvar::Input::MapInput::singleTap = false;
  ma::multidropOn = false;
  // With a single entry offered there is no online map to reach, and the limits stay as they are.
  if (offered != 1) {
    ma::minz = kOnlineMinZoom;
    ma::maxz = ma::maxOfflineZoom;
    if (Tilvar::Layer* l = baseLayer()) {
      l->MinZoom(kOnlineMinZoom);
      l->MaxZoom(ma::maxOfflineZoom);
    }
    setZoomLimits(a.map.get(), kOnlineMinZoom, ma::maxOfflineZoom);
  }
  if (entry == a.prevSel2) return;
  // goOffline replaces the online limits just set with the offline ones. A name matching none of
  // these branches closes the list and becomes selectedItem2, but loads nothing.
  if (entry == "Offline") goOffline(a);
  else if (entry == "OpenTopoMap") a.resLayer(maTileServers::tilesTopo);
  else if (entry == "Humanitarian") a.resLayer(maTileServers::tilesHumanitarian);
  else if (entry == "OpenStreetMap FR") a.resLayer(maTileServers::tilesOsmFr);
}

Step layerList() {
  ma* app = ma::mApp.get();
  if (!app || app->items2.empty()) return Step::Continue;
  ma& a = *app;
  const size_t n = plat::internetReachability() == plat::Reachability::NotReachable ? 1 : a.items2.size();
  const plat::GUIStyle& box2 = screengui::skin2().box;
  for (size_t j = 0; j < n; ++j) {
    // A copy, so the name stays valid whatever the choice does to items2.
    const std::string entry = a.items2[j];
    const plat::Rect r{ma::btspc2 + ma::bw, a.bw8 * j + ma::bt_spc + ma::bannerOffset, 4.7f * ma::bw, a.bw8};
    // Highlights the map in use, by prevSel2; without a wButton style it looks like the others.
    const plat::GUIStyle& style = entry == a.prevSel2 && ma::wButton ? *ma::wButton : box2;
    // Changes the shown text only; the choice is still made by the name in items2.
    const std::string text = gui1Shared::currentLaguage == 2 && j == 4 ? "Sputnik (RU)" : entry;
    if (plat::GUI::button(r, plat::GUIContent(text), style)) chooseLayer(a, entry, n);
  }
  if (n > 1 && plat::Event::current().type == plat::EventType::Repaint) {
    plat::GUIStyle* sign = screengui::skin1().findStyle("mLabel");
    // Starts at 1 because entry 0, the offline package, gets no sign. With bw 60, bt_spc 10 and
    // btspc2 20 the sign begins at 317, 45 pixels before the row's right edge at 362.
    for (size_t k = 1; k < n; ++k)
      plat::GUI::label({ma::btspc2 + ma::bw + 4.7f * ma::bw - 4.5f * ma::bt_spc,
                        ma::bannerOffset + ma::bt_spc + a.bw8 * k - 3, 4.7f * ma::bw, a.bw8},
                       screengui::icon(10), sign ? *sign : plat::GUI::skin().label);
  }
  return Step::Continue;
}

}  // namespace toolbar
