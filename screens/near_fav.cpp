// The near-me panel with its distance slider and the favourites panel: two pages
// each, swiped by the two-page pager, whose rows the list views draw.
#include <algorithm>
#include <cmath>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "poi/lists.h"
#include "poi/mh_gui.h"
#include "screens/panels.h"
#include "screens/sm.h"
#include "state/lang.h"
#include "state/mh_fields.h"

namespace {

// The finger that moves the slider has been lifted (or none is down).
bool touchEnded() {
  // With no finger down, getTouch(0) is not called, so touch 0 is read only when it exists.
  if (plat::Input::touchCount() == 0) return true;
  const plat::TouchPhase p = plat::Input::getTouch(0).phase;
  return p == plat::TouchPhase::Ended || p == plat::TouchPhase::Canceled;
}

}  // namespace

bool panels::nearMe() {
  ma* m = ma::mApp.get();
  if (!m || !ma::se.showNearMeWindow || ma::comesFromNearMeWindow) return false;
  // cfdl3 is a one-shot request: it is cleared as it is read, and in oldComMode it is passed on as
  // cfdl2.
  if (ma::cfdl3) {
    ma::cfdl3 = false;
    if (mh::oldComMode) ma::cfdl2 = true;
  }
  poigui::refreshMetrics(*m);
  // The re-sort waits for distCounter to reach 0, and `moving` is cleared first, so one movement
  // leads to one sort and not to one per event.
  if (!ma::nearByOn && m->distCounter == 0 && ma::moving) {
    ma::moving = false;
    mh::resortNear();
  }
  const float fff = 0.97f * ma::sw, sts = 0.4f * ma::bw;
  for (int di : {0, 1})
    if (ma::drawNear(0, fff, sts, 0, m->tit, di, ma::bannerOffset)) return true;
  if (smFields::currentValue > 1) smFields::currentValue = 1;
  if (m->mySkin1) plat::GUI::setSkin(m->mySkin1);

  // The slider starts at the radius of the lists shown.
  if (ma::oldndistance < 1) ma::oldndistance = m->ndistance = ma::distMargin;
  const float wy = ma::windowRect.y, off = ma::bannerOffset;
  if (poigui::repainting())
    plat::GUI::label({10, wy + 10 + off, ma::sw, ma::bw},
                     lang::DISTANCE + plat::codec::formatFloat(ma::distMargin) + " km", poigui::labelOr(ma::label));
  m->ndistance = static_cast<float>(poigui::wholeSliderValue(plat::GUI::horizontalSlider(
      {ma::bt_spc, wy + ma::bw - 22 + off, ma::sw - ma::btspc2, ma::bw}, m->ndistance, 1, 50)));
  // Dragging from 5 to 12 makes ndistance 12 while oldndistance and the label's distMargin stay at
  // 5. The list is refilled once, when the finger lifts; both then become 12 and this block is
  // skipped on the next event. Refilling during the drag would run fillNearMeArray for every step.
  if (m->ndistance != ma::oldndistance) {
    smFields::locked3 = true;
    if (touchEnded()) {
      ma::distMargin = m->ndistance;
      mh::fillNearMeArray(ma::nearByOn);
      ma::oldndistance = m->ndistance;
      ma::multidropOn = false;
    }
  }
  return false;
}

bool panels::favourites() {
  ma* m = ma::mApp.get();
  if (!m || !ma::se.showFavWindow || ma::comesFromFavWindow) return false;
  if (ma::cfdl4) {
    ma::cfdl4 = false;
    mh::fillFavArray();
  }
  poigui::refreshMetrics(*m);
  if (m->distCounter == 0 && ma::moving) {
    ma::moving = false;
    mh::resortFav();
  }
  // hp moves the page sideways with the pager: at smoothValue 0.5 and sw 480 it is -240, half a
  // screen to the left.
  const float hp = -smFields::smoothValue * ma::sw, fff = 0.97f * ma::sw, sts = 0.4f * ma::bw;
  for (int di : {0, 1})
    if (ma::drawFav(hp, fff, sts, 0, "", di, ma::bannerOffset)) return true;
  if (smFields::currentValue > 1) smFields::currentValue = 1;
  return false;
}
