// The tapped-marker label across the top of the map, the tooltip beside the marker,
// the drive-me button, the two ways into the point's page they offer, and the road
// route start they share with the point's page.
#include <cmath>
#include <cstdlib>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "poi/comment_form.h"
#include "poi/page_gui.h"
#include "poi/photos.h"
#include "poi/records.h"
#include "poi/records.h"
#include "poi/lists.h"
#include "routing/route_controller.h"
#include "screens/dialogs.h"
#include "screens/dropdowns.h"
#include "screens/panels.h"
#include "screens/point_page.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "state/mg_fields.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

using Tilvar::Input::MapInput;

namespace {

using pagegui::controller;

void hide(const plat::Handle<plat::SceneObject>& o) {
  if (o) o->setActive(false);
}

void hide(const plat::Handle<Tilvar::Marker>& m) {
  if (m) m->sceneObject().setActive(false);
}

// Step 1: the tapped marker is selected and loaded once per tap.
void selectOnce() {
  if (!ma::checkdistOnce) return;
  ma::checkdistOnce = false;
  ma::showList = false;
  if (ma* c = controller()) c->comdmp = 0;
  ma::showWeather = false;
  mh::getMak(true);
  ma::returnToCityList = false;
  ma::mak4 = ma::mak;
  if (ma::mak && ma::mak->isroute && !ma::routeActive) {
    ma::rmak = ma::mak;
    ma::ggorgeActive = true;
    sm::currentValue2 = 0;
    sm::smoothValue2 = 0;
  }
  if (!ma::ggorgeActive) hide(ma::_line);
}

// Step 3: the label's photo, name, stars, distance and arrow (repaint only).
void drawLabelContent() {
  const float bo = ma::bannerOffset;
  const pagegui::Metrics m = pagegui::metrics();
  plat::GUISkin& skin = pagegui::skin1();
  const int savedSize = skin.label.fontSize;
  skin.label.fontSize = intro::fsize2;
  float x = ma::btspc2;
  if (sm::imgCount >= 1 && !intro::img.empty() && intro::img[0]) {
    const plat::GUIStyle* img = skin.findStyle("img");
    plat::GUI::button({2, bo + 2, 2.5f * ma::bw - 2, 1.3333f * ma::bw - 4}, plat::GUIContent(intro::img[0]),
                      img ? *img : skin.button);
    x = ma::bt_spc + 2.5f * ma::bw;
  }
  plat::GUI::label({x - 5, bo + 3, ma::sw - x - ma::bw, ma::bw12}, MapInput::tapped, skin.label);
  skin.label.fontSize = savedSize;
  Tilvar::Marker* mk = ma::mak.get();
  if (!mk) return;
  const plat::GUIStyle& lbl2 = pagegui::styleOr(ma::lbl2, skin.label);
  const float rowY = bo + ma::bw2 - m.bw8 + 6;
  if (!mk->custom && !mk->cheap) {
    for (int k = 0; k < 5; ++k)
      plat::GUI::label({m.bw45 * k, rowY, ma::bw7, ma::bw7}, pagegui::icon(k < ma::hasStars ? 32 : 23), lbl2);
    const std::string count = "(" + std::to_string(ma::hasStarCount) + ")";
    plat::GUI::label({5 * m.bw45 + 4 + ma::bt_spc, rowY, pagegui::widthIn(count, lbl2), ma::bw7}, count, lbl2);
  }
  ma* c = controller();
  if (!c || c->distCounter == 0) mh::getDistSmall(*mk);
  const std::string d = pointpage::distanceText(ma::dist);
  const float w = pagegui::widthIn(d, lbl2);
  plat::GUI::label({ma::sw - ma::btspc2 - ma::bw - w, ma::bw2 - m.bw8 + bo, w, ma::bw7}, d, lbl2);
  const float s = 0.65f * ma::bw;
  if (ma* host = controller(); host && host->icongroup.size() && host->icongroup[0].tex.size() > 24)
    mh::rotateTexure(ma::sw - ma::btspc2 - s, ma::bw2 - s - ma::bt_spc + bo, s, s, mh::ang(*mk),
                     host->icongroup[0].tex[24]);
}

// Step 4: the tooltip beside the marker; true when it was pressed.
bool tooltip() {
  ma* c = controller();
  Tilvar::Marker* mk = ma::mak.get();
  if (!ma::enableToolTip || !mk || !c || !c->mainCamera) return false;
  const plat::Vector3 p = c->mainCamera->worldToScreenPoint(mk->sceneObject().transform().position());
  const pointpage::TooltipRect r = pointpage::tooltipRect(
      std::fabs(p.x), std::fabs(p.y), MapInput::tapped + "   >", pagegui::skin2().box,
      static_cast<float>(plat::Screen::width()), static_cast<float>(plat::Screen::height()));
  return plat::GUI::button({r.left, r.top, r.width, r.height}, MapInput::tapped + "   >", pagegui::skin2().box);
}

}  // namespace

namespace pointpage {

std::string distanceText(float km) {
  // No fix reads -1; a value that is not a number never reaches the screen.
  return "[" + plat::codec::formatFloat(std::isfinite(km) ? km : -1.0f) + " Km]";
}

TooltipRect tooltipRect(float x, float y, const std::string& text, const plat::GUIStyle& style, float screenW,
                        float screenH) {
  const plat::Vector2 size = style.calcSize(plat::GUIContent(text));
  const float w = size.x, h = size.y;
  const float o = w + x > screenW ? 0.8f * w + x - screenW : 0;
  const float c = y - 0.5f * h < 0 ? 2.2f * std::fabs(y - 0.5f * h) : 0;
  return {std::max(x - 0.5f * w, 0.0f) - std::fabs(o), screenH - y - 0.5f * h - c, 1.1f * w, 1.8f * h};
}

void armForm(bool fieldsShown, bool resetView) {
  if (resetView) {
    ma::unroll = false;
    ma::unFocus();
    ma::cunroll = true;
    ma::predef = true;
    ma::focused = false;
  }
  commentform::arm(fieldsShown);
}

void countView(const Tilvar::Marker& m) {
  if (m.custom || m.cd || m.id < 0 || static_cast<size_t>(m.id) >= intro::markers.size()) return;
  ma::phpView(intro::markers[static_cast<size_t>(m.id)].uid);
}

void openFromLabel(bool fromLabel) {
  ma* c = controller();
  mh::restoreMaterial();
  ma::justPressed = true;
  ma::toastCounter = 50;
  if (c) c->disableMap();
  if (ma::returnToSubMenu) ma::switch1 = true;
  sm::currentValue = 0;
  mh::fillImagesAndDescription(3, false);
  ma::showWeather = false;
  sm::scrollPosition.y = 0;
  sm::scrollVelocity = 0;
  ma::flickrFired = ma::flickrFired2 = false;
  sm::smoothValue = 0;
  sm::xVelocity = 0;
  Tilvar::Marker* mk = ma::mak.get();
  if (mk) countView(*mk);
  if (mk && mk->custom) {
    if (ma::up.set1) {
      ma::up.set1(true);
      ma::up.set1(false);
    }
  }
  armForm(!fromLabel, !(mk && mk->custom));
  if (fromLabel && c) c->countPointPage();
}

}  // namespace pointpage

void ma::doRoute() {
  ma* c = controller();
  multidropOn = false;
  comesFromDriveMe = true;
  mg::customDrive = false;
  hide(dmak);
  if (mak) mh::restoreMaterial();
  mr::MakeRoute(mak.get(), false);
  if (c) c->showMap();
  mh::highLightMak();
  nvmak = mak;
  ggorgeActive = false;
  hide(_line);
  if (Tilvar::Map* map = Tilvar::Map::instance.get())
    for (const auto& h : map->markers)
      if (h) h->routed = false;
  if (comesFromSubMenu) returnToSubMenu = true;
  if (mak) MapInput::tapped = mak->sceneObject().name();
  if ((returnToSubMenu || comesFromMainNearMe) && !mak2 && mak) {
    mak2 = mak;
    MapInput::tapped = mak->sceneObject().name();
  }
  if (genuineMap) {
    se.showSearchWindow = comesFromSearchWindow = comesFromSearchNearBy = cfrnb2 = false;
    se.showFavWindow = comesFromFavWindow = false;
  }
  MapInput::singleTap = false;
  showTopLabel = false;
}

toolbar::Step toolbar::markerLabel(bool& pending) {
  if (!MapInput::singleTap) return Step::Continue;
  selectOnce();
  const float bo = ma::bannerOffset;
  if (plat::GUI::button({0, bo, static_cast<float>(plat::Screen::width()), ma::bw2}, "",
                        pagegui::styleOr(ma::wButton, pagegui::skin1().button))) {
    pointpage::openFromLabel(true);
    pending = true;
  }
  if (pagegui::repainting()) drawLabelContent();
  if (tooltip()) {
    pointpage::openFromLabel(false);
    pending = true;
  }
  Tilvar::Marker* mk = ma::mak.get();
  if (!ma::routeActive && !(mk && mk->cheap)) {
    // The drop-down reports a choice only; a press that opens or closes it, or that
    // shows a help text, changes the open flag or ends help mode. Such a press is the
    // overlay's too: handed to the map, its tap test would close the label (and the
    // drop-down with it) in the same release, so the entry could never be reached.
    const bool wasOpen = ma::multidropOn, wasHelp = ma::help;
    const int r = mh::multidrop2(ma::sw - ma::bt_spc - ma::bw, ma::bw2 + 2 + bo, ma::bw, ma::bw);
    if (ma::multidropOn != wasOpen || ma::help != wasHelp) pending = true;
    if (r == 5) {
      if (mk) pointpage::openDirectionsTo(*mk);
    } else if (r != -1) {
      mh::restoreMaterial();
      ma::doRoute();
      return Step::EndTrue;
    }
  }
  return Step::Continue;
}
