/*
 * Draws the bottom icon bar and the icons at the top right and carries out their presses.
 * optionsBar and topIcons go through their icons in a fixed order on each call and return at the
 * first press that ends it. They share lockAction, perspectiveAction and compassAction, which
 * change flags on the controller and return false when they could not act, so that drawing goes
 * on. A tilt is only started here: checkPerspective sets a target angle and a start time, and
 * while that target is not 0, perspective and compass presses are ignored.
 */
#include "screens/options_bar.h"

#include <algorithm>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/gui/event.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "poi/lists.h"
#include "poi/name_search.h"
#include "poi/own_pins.h"
#include "poi/records.h"
#include "poi/weather.h"
#include "routing/route_controller.h"
#include "screens/dialogs.h"
#include "screens/gui_parts.h"
#include "screens/mailbox.h"
#include "startup/download/progress.h"
#include "state/data_files.h"
#include "state/lang.h"
#include "state/list_fields.h"
#include "state/mg_fields.h"
#include "state/startup_state.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"
#include "tilemap/wms_cache.h"

namespace {

using toolbar::Step;
using MapInput = Tilvar::Input::MapInput;

bool isRepaint() { return plat::Event::current().type == plat::EventType::Repaint; }

const plat::GUIStyle& bButton() { return screengui::styleOr(ma::bButton, plat::GUI::skin().button); }

// Unlock (icon 0) or lock (icon 1, only with GPS). False when nothing acted.
bool lockAction(ma& app) {
  Tilvar::Map* m = app.map.get();
  // Unlocking is tested before gpsON, so a lock can still be released after GPS has gone off. loc
  // and isLocked change together, also when there is no map.
  if (ma::loc) {
    ma::loc = false;
    if (m) m->UnCenterOnLocation();
    ma::resBools(false);
    ma::isLocked = false;
    return true;
  }
  if (!ma::gpsON) return false;
  ma::loc = true;
  if (m) m->CenterOnLocation();
  ma::resBools(false);
  ma::isLocked = true;
  return true;
}

// The perspective icon: acts only while no tilt runs. False when it did not act.
bool perspectiveAction(ma& app) {
  if (app.destinationAngle != 0) return false;
  // checkPerspective flips isPerspectiveView and persp is flipped beside it; persp picks the icon
  // and hides the compass button, so the two must stay in step.
  app.checkPerspective();
  app.persp = !app.persp;
  ma::justPressed = true;
  ma::resBools(false);
  return true;
}

// The compass icon: acts only while no tilt runs. Leaving compass mode looks
// straight down again and refreshes the map at once (`deferred`: through the
// deferred refresh task instead). False when it did not act.
bool compassAction(ma& app, bool deferred) {
  if (app.destinationAngle != 0) return false;
  Tilvar::Map* m = app.map.get();
  if (app.gyr) {
    if (m) m->CameraFollowsOrientation(false);
    app.gyr = false;
    if (m) m->IsDirty(true);
    ma::justPressed = true;
    ma::perspON = false;
    ma::resBools(false);
    if (app.mainCamera) app.mainCamera->transform().setEulerAngles({90, 0, 0});
    if (deferred) {
      app.startTask(app.upmap());
    } else {
      // The old tiles are dropped before the map is updated. Entering compass mode, in the other
      // branch, leaves the tiles as they are.
      mh::cleanTiles();
      app.updtMap();
    }
  } else {
    if (m) m->CameraFollowsOrientation(true);
    app.gyr = true;
    ma::justPressed = true;
    ma::perspON = true;
    ma::resBools(false);
  }
  return true;
}

bool hasCompass() { return introStartState::hasGyro || introStartState::hasCompass; }

}  // namespace

namespace toolbar {

// In landscape both groups share one row and o is six steps, so slot(1, 0) lands where slot(0, 6)
// would. In portrait o is 0 and only y differs.
plat::Rect OptionsLayout::slot(int group, int k) const {
  return group == 0 ? plat::Rect{x0 + k * s, y1, h, h} : plat::Rect{o + x0 + k * s, y2, h, h};
}

// Portrait example with screenW and sw 600, sh 800, bw 100, btSpc 12: h = 90, s = 576 / 6 + 1 =
// 97, x0 = (588 - 540) / 6 = 8, y1 = 800 - 90 - 1 - 100 = 609 and y2 = 709. Slot 5 then runs from
// 493 to 583, inside the screen.
OptionsLayout optionsLayout(float screenW, float sw, float sh, float bw, float btSpc) {
  OptionsLayout l;
  l.h = 0.9f * bw;
  const bool landscape = sw > sh;
  float n = 6, r = bw, e = 0;
  l.optH = 2 * bw;
  if (landscape) {
    l.optH = bw;
    n = 12;
    r = 0;
    // At exactly 480 pixels in landscape the icons are 3 smaller and their bottom edge is 2
    // higher. This must come before x0 and y1, which are computed from h.
    if (screenW == 480) {
      l.h -= 3;
      e = 2;
    }
  }
  l.s = (screenW - 2 * btSpc) / n + 1;
  l.x0 = (screenW - btSpc - l.h * n) / n;
  l.y1 = sh - l.h - 1 - r - e;
  l.y2 = landscape ? l.y1 : l.y1 + bw;
  l.o = landscape ? 6 * l.s : 0;
  return l;
}

bool helpInstead(const std::string& text) {
  if (!ma::help) return false;
  mh::showToast(text, mh::ToastDuration::Long);
  ma::help = false;
  return true;
}

void goToView() {
  ma* app = ma::mApp.get();
  Tilvar::Map* m = app ? app->map.get() : nullptr;
  // An empty history or an index outside it leaves the map alone.
  if (!m || app->vpoint < 0 || static_cast<size_t>(app->vpoint) >= app->views.size()) return;
  const auto& v = app->views[static_cast<size_t>(app->vpoint)];
  m->centerOnCustomLocation1(v.lat, v.lon, v.zoom);
  // The position is read back from the map after the jump, so plat, plon and pzoom hold what the
  // map really took. CenterWGS84 has the longitude at 0 and the latitude at 1.
  app->plat = static_cast<float>(m->CenterWGS84()[1]);
  app->plon = static_cast<float>(m->CenterWGS84()[0]);
  app->pzoom = m->currentZoom;
  ma::tranquilCounter = ma::tranquilCounter2 = 4;
}

void openFavourites(ma& a) {
  ma::se.showFavWindow = true;
  ma::se.showWindow = true;
  mh::restoreMaterial();
  a.disableMap();
  mh::favMode = false;
  ma::cfdl = true;
  mh::fillFavArray();
  ma::def();
}

Step weatherIcon() {
  ma* app = ma::mApp.get();
  if (!app) return Step::Continue;
  smFields::currentValue2 = 0;
  smFields::smoothValue2 = 0;
  smFields::tirx = 0;
  ma::wth.clear();
  ma::wfired = false;
  // Without connectivity the call ends before the abort below, so a request already under way is
  // not touched.
  if (!ma::internet) {
    app->checkInternet();
    mh::mBox("", lang::INET, lang::OK, "");
    return Step::EndTrue;
  }
  gui1Progress::showProgress("", "");
  // A new request replaces the pending one and its task: no reply is read twice.
  app->wt.abort();
  app->wtask.stop();
  double lat = 0, lon = 0;
  // Watch the order: the map's centre gives longitude first, while requestUrl takes latitude
  // first.
  if (Tilvar::Map* m = app->map.get()) lon = m->CenterWGS84()[0], lat = m->CenterWGS84()[1];
  app->wt = plat::net::HttpRequest::get(
      forecast::requestUrl(maServiceAddresses::weather, maServiceAddresses::weatherKey, lat, lon));
  if (introStartState::tempMaterial) {
    mh::restoreMaterial();
    MapInput::singleTap = false;
    ma::showTopLabel = false;
  }
  app->wtask = app->startTask(app->getWeather());
  ma::justPressed = true;
  ma::resBools2(false);
  return Step::EndFalse;
}

// Help mode is tested before an icon's action, so a press that shows a help text changes nothing
// else. When an action returns false, the remaining icons are still drawn.
Step optionsBar() {
  ma* app = ma::mApp.get();
  if (!app) return Step::Continue;
  ma& a = *app;
  const float screenW = static_cast<float>(plat::Screen::width());
  const OptionsLayout l = optionsLayout(screenW, ma::sw, ma::sh, ma::bw, ma::bt_spc);
  ma::optH = l.optH;
  plat::GUI::box({0, ma::sh - l.optH, screenW, l.optH}, plat::GUIContent(), screengui::skin1().box);
  auto button = [&](int group, int k, int icon) {
    return plat::GUI::button(l.slot(group, k), screengui::icon(icon), bButton());
  };

  // Group 1.
  if (button(0, 0, 33)) {
    ma::se.showOptionsWindow = false;
    ma::resBools(false);
    return Step::EndFalse;
  }
  Tilvar::Map* m = a.map.get();
  // The icon is drawn only while the location marker is active. Its picture shows what a press
  // does: 0 unlocks, 1 locks.
  if (m && m->IsLMActive() && button(0, 1, ma::loc ? 0 : 1)) {
    if (helpInstead(lang::_lock)) return Step::EndTrue;
    if (lockAction(a)) return Step::EndFalse;
  }
  if (button(0, 2, a.persp ? 2 : 3)) {
    if (helpInstead(lang::_3d)) return Step::EndTrue;
    if (perspectiveAction(a)) return Step::EndFalse;
  }
  if (hasCompass()) {
    // In perspective view the slot stays empty. Without a sensor, the branch below draws icon 5 as
    // a plain label that cannot be pressed.
    if (!a.persp && button(0, 3, a.gyr ? 4 : 5)) {
      if (helpInstead(lang::_gyro)) return Step::EndTrue;
      if (compassAction(a, false)) return Step::EndFalse;
    }
  } else if (isRepaint()) {
    plat::GUI::label(l.slot(0, 3), screengui::icon(5), bButton());
  }
  if (button(0, 4, 8)) {
    if (helpInstead(lang::_lay)) return Step::EndTrue;
    // This icon does not end the call: it toggles the layer list, closes the states that compete
    // with it, and the rest of the bar is drawn as usual.
    ma::editing2 = !ma::editing2;
    ma::toastCounter = 50;
    ma::multidropOn = ma::editing = MapInput::singleTap = ma::pinFired = mg::getPinText = false;
    ma::showTopLabel = a.cmcloseFired = false;
    a.comdmp = 0;
  }
  if (button(0, 5, 12)) {
    if (helpInstead(lang::_set)) return Step::EndTrue;
    ma::showList = false;
    ma::justPressed = true;
    ma::resBools2(false);
    ma::editing2 = false;
    ma::def();
    ma::comesFromOptions = true;
    introTileCache::wmsDirSize = mg::getDirSize(introDataFiles::wmsPath);
    ma::se.showActionsWindow = true;
    ma::se.showWindow = true;
    a.disableMap();
    return Step::EndFalse;
  }
  // Group 2.
  if (button(1, 0, 15)) {
    if (helpInstead(lang::_filt)) return Step::EndTrue;
    ma::showList = false;
    ma::def();
    mh::filMode = false;
    if (ma::comesFromMainMenu) ma::filretmap = true;
    ma::resBools2(false);
    ma::se.showFilterWindow = true;
    ma::se.showWindow = true;
    a.disableMap();
    return Step::EndFalse;
  }
  if (button(1, 1, 14)) {
    if (helpInstead(lang::_search)) return Step::EndTrue;
    ma::showList = false;
    // An answer left from an earlier prompt is cleared before the new prompt is opened.
    NativeDialogListener::promptReturn.clear();
    ma::resBools2(false);
    a.searchFired = true;
    ma::listState = 0;
    mh::search();
    return Step::EndFalse;
  }
  for (int dir : {-1, 1}) {
    if (!button(1, dir < 0 ? 2 : 3, dir < 0 ? 34 : 35)) continue;
    if (helpInstead(lang::_prev)) return Step::EndTrue;
    ma::justPressed = true;
    ma::resBools2(false);
    a.viewFired = true;
    const int last = static_cast<int>(a.views.size()) - 1;
    // The index stops at both ends: with 5 views, next at 4 gives min(5, 4) = 4. With no views,
    // last is -1 and the result is 0, which goToView then refuses.
    a.vpoint = std::max(0, std::min(a.vpoint + dir, last));
    goToView();
    return Step::EndTrue;
  }
  if (button(1, 4, 55)) {
    if (helpInstead(lang::_weath)) return Step::EndTrue;
    return weatherIcon();
  }
  if (button(1, 5, 17)) {
    if (helpInstead(lang::_help)) return Step::EndTrue;
    ma::justPressed = true;
    ma::resBools2(false);
    ma::def();
    ma::showList = false;
    ma::se.showHelpWindow = true;
    ma::se.showWindow = true;
    smFields::scrollPosition.y = 0;
    smFields::scrollVelocity = 0;
    a.disableMap();
    return Step::EndFalse;
  }
  return Step::Continue;
}

Step topIcons(bool& pending) {
  ma* app = ma::mApp.get();
  if (!app) return Step::Continue;
  ma& a = *app;
  Tilvar::Map* m = a.map.get();
  const float v = ma::sw - ma::bw - 2, t = ma::bt_spc + ma::bannerOffset, b8 = a.bw8;
  const plat::GUIStyle& style = screengui::skin1().label;
  // k is the distance, in icons from the right, of the perspective icon: 1 without GPS, 2 when the
  // lock icon takes the first place.
  int k = 1;
  if (ma::gpsON) {
    if (plat::GUI::button({v, ma::btspc2 + ma::bannerOffset, ma::bw, ma::bw}, screengui::icon(6), style)) {
      if (m && m->IsLMActive()) {
        const auto& at = m->locationMarker->WGS84();
        const float lon = static_cast<float>(at[0]), lat = static_cast<float>(at[1]);
        // A location outside the world bounds gives a toast and no jump; the press is used up in
        // both cases.
        if (mr::isInWorldBounds(lat, lon)) m->centerOnCustomLocation({lon, lat});
        else mh::showToast(lang::BOUNDS, mh::ToastDuration::Short);
      }
      ma::justPressed = true;
      ma::resBools2(false);
      return Step::EndFalse;
    }
    if (plat::GUI::button({v - b8 - ma::bt_spc, t, b8, b8}, screengui::icon(ma::loc ? 0 : 1), style) && lockAction(a))
      return Step::EndFalse;
    k = 2;
  } else if (isRepaint()) {
    plat::GUI::label({v, ma::btspc2 + ma::bannerOffset, b8, b8}, screengui::icon(7), style);
  }
  if (ma::wifi && isRepaint())
    plat::GUI::label({ma::sw - ma::bw5 - 4, ma::bannerOffset + ma::bw5 + 1.5f * ma::bt_spc, ma::bw5, ma::bw5},
                     screengui::icon(10), style);
  const float fk = static_cast<float>(k);
  if (plat::GUI::button({v - b8 * fk - ma::btspc2, t, b8, b8}, screengui::icon(a.persp ? 2 : 3), style)) {
    if (helpInstead(lang::_3d)) return Step::EndTrue;
    if (perspectiveAction(a)) return Step::EndFalse;
  }
  float d = fk + 1;
  if (hasCompass()) {
    if (!a.persp &&
        plat::GUI::button({v - b8 * d - 3 * ma::bt_spc, t, b8, b8}, screengui::icon(a.gyr ? 4 : 5), style)) {
      if (helpInstead(lang::_gyro)) return Step::EndTrue;
      if (compassAction(a, true)) return Step::EndFalse;
    }
    // With a compass, d becomes 4 whether or not perspective hides the compass button, so the
    // icons further left do not move when the view tilts. Without one, d is 3 with GPS and 2
    // without.
    d = 4;
  }
  const float u = d;
  if (!ma::isWMS &&
      plat::GUI::button({v - b8 * u - ma::bt_spc * u, t, b8, b8}, screengui::icon(a.invertColors ? 68 : 67), style)) {
    a.invertColors = !a.invertColors;
    // Changing the shader is not enough for the tiles on screen: they are dropped and the refresh
    // task is started.
    if (a.mapMaterial) a.mapMaterial->setShader(a.invertColors ? a.ma2 : a.ma1);
    mh::cleanTiles();
    a.startTask(a.upmap());
    return Step::EndFalse;
  }
  if (plat::GUI::button({v - b8 * (d + 1) - ma::bt_spc * u, t, b8, b8}, screengui::icon(26), style)) {
    if (helpInstead(lang::_fav2)) return Step::EndTrue;
    openFavourites(a);
    // The press does not end the call; `pending` tells the caller about it and the result stays
    // Continue.
    pending = true;
  }
  return Step::Continue;
}

}  // namespace toolbar

void ma::checkPerspective() {
  // The target must be chosen before isPerspectiveView flips: from the flat view it is
  // +perspectiveAngle, from the tilted view -perspectiveAngle.
  destinationAngle = isPerspectiveView ? -perspectiveAngle : perspectiveAngle;
  animationStartTime = ::plat::Time::time();
  isPerspectiveView = !isPerspectiveView;
  calcTileChange();
}
