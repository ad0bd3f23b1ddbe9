/*
 * Draws the points-of-interest controls in immediate mode: the step runs again on each GUI event,
 * and a button call both draws the button and reports its press. poiGui is the entry and runs the
 * parts in a fixed order, from tabs and arrows through the sort bar and guide menu to the close
 * button. What must last between events lives in the static fields of ma and mh. A press changes
 * those fields or calls mh::sortBarKey, and the next event draws from the result.
 */
#include "poi/mh_gui.h"

#include <cmath>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/gui/event.h"
#include "platform/gui/gui.h"
#include "poi/lists.h"
#include "screens/dialogs.h"
#include "state/lang.h"
#include "state/mh_fields.h"
#include "tilemap/map_input.h"

namespace poigui {

namespace {
ma* controller() { return ma::mApp.get(); }

// The first or second skin of the scene, or the current skin without it.
const plat::GUISkin& skinOf(bool second) {
  ma* m = controller();
  const plat::Handle<plat::GUISkin>* h = m ? (second ? &m->mySkin2 : &m->mySkin1) : nullptr;
  return (h && *h) ? **h : plat::GUI::skin();
}
}  // namespace

plat::Handle<plat::Texture2D> iconTex(int i) {
  ma* m = controller();
  // An index outside the sheet gives an empty handle, so callers may pass icon numbers unchecked.
  if (!m || m->icongroup.empty() || i < 0 || static_cast<size_t>(i) >= m->icongroup[0].tex.size()) return {};
  return m->icongroup[0].tex[static_cast<size_t>(i)];
}

plat::GUIContent icon(int i) { return plat::GUIContent(iconTex(i)); }

const plat::GUIStyle& labelStyle2() { return skinOf(true).label; }
const plat::GUIStyle& buttonStyle1() { return skinOf(false).button; }
const plat::GUIStyle& buttonStyle2() { return skinOf(true).button; }
const plat::GUIStyle& boxStyle2() { return skinOf(true).box; }
const plat::GUIStyle& styleOr(const plat::GUIStyle* s) { return s ? *s : plat::GUI::skin().button; }
const plat::GUIStyle& labelOr(const plat::GUIStyle* s) { return s ? *s : plat::GUI::skin().label; }

// The small addition absorbs rounding: 2.9995 becomes 3.0005 and gives 3, while 2.99 still gives
// 2.
int wholeSliderValue(float v) { return static_cast<int>(std::floor(v + 1e-3f)); }

bool tapAccepted() {
  ma* m = controller();
  return m && m->al;
}

void refreshMetrics(ma& m) {
  if (ma::sw != static_cast<float>(plat::Screen::width()) || ma::sh != static_cast<float>(plat::Screen::height()))
    m.checkScreen();
}

bool repainting() { return plat::Event::current().type == plat::EventType::Repaint; }

}  // namespace poigui

namespace {

using namespace poigui;

// The arrow place of the sort direction: the top-right corner of the title bar.
plat::Rect arrowPlace() { return {ma::sw - ma::bw5, ma::windowRect.y - ma::bw5 + ma::bannerOffset, ma::bw5, ma::bw5}; }

// The flag is the one stored after a press, so true stands for the first direction of a key.
void drawArrow(bool flag) {
  if (repainting()) plat::GUI::drawTexture(arrowPlace(), iconTex(flag ? 61 : 62));
}

void tabs() {
  // The empty second title makes mh::tab draw a single tab.
  if (ma::se.showNearMeWindow) mh::tab(lang::POINTS, "", mh::comMode);
  else if (ma::se.showFavWindow) mh::tab(lang::FAVORITES, lang::MYPOINTS, mh::favMode);
  else if (ma::se.showFilterWindow) mh::tab(lang::FAV2, lang::FAV1, mh::filMode);
}

void categoryDirection() {
  if (!ma::showList) return;
  // The numbers are the states that mh::categoryKey stores; state 0 draws no arrow.
  if (ma::listState == 3) drawArrow(ma::sortImportance);
  if (ma::listState == 1) drawArrow(ma::sortStars);
  if (ma::listState == 2) drawArrow(ma::sortDistance);
}

// The four-key sort bar; false when a help toast ended the step.
bool sortBar() {
  const bool page = ma::se.showNearMeWindow || ma::se.showSearchWindow || ma::se.showFavWindow || ma::ss2;
  const bool bare = !ma::mapON && !ma::ispoi && !ma::showMainMenu && !ma::showList && !ma::se.showHelpWindow;
  // Returns true when the bar is hidden, so that poiGui goes on to the later controls.
  if (!page || !(bare || (ma::showList && ma::ss2))) return true;
  mh::rr = 0;
  // The keys take 90% of the width and the gaps the rest. At a width of 480, w is 108 and g is 12,
  // which puts the keys at x = 6, 126, 246 and 366, with 6 left at the right.
  const float w = 0.9f * ma::sw / 4, g = (ma::sw - 4 * w) / 4, top = ma::sh - ma::dex + 6;
  struct Key {
    float x;
    int icon, state, code;
    mh::SortKey key;
    bool flag;
    const std::string* help;
  } keys[] = {
      {g / 2, 40, -2, 3, mh::SortKey::Name, mh::sortAlpha, &lang::_srtalpha},
      {w + 1.5f * g, 60, 2, 6, mh::SortKey::Importance, mh::sortImportance, &lang::_srtthumb},
      {2 * w + 2.5f * g, 32, 1, 4, mh::SortKey::Stars, mh::sortStars, &lang::_srtstars},
      {3 * w + 3.5f * g, 36, 0, 5, mh::SortKey::Distance, mh::sortDistance, &lang::_srtdist},
  };
  const Key* pressed = nullptr;
  // A press without help does not leave the loop, so the remaining keys are still drawn in that
  // event.
  for (const Key& k : keys) {
    const bool inForce = mh::listState == k.state;
    if (inForce) drawArrow(k.flag);
    if (!plat::GUI::button({k.x, top, w, ma::bw}, icon(k.icon), inForce ? buttonStyle2() : labelStyle2())) continue;
    // In help mode the press is spent on the toast: nothing is sorted, help mode ends, and false
    // makes poiGui skip the guide menu and close button for this event.
    if (ma::help) {
      mh::showToast(*k.help, mh::ToastDuration::Short);
      ma::help = false;
      return false;
    }
    mh::rr = k.code;
    if (!pressed) pressed = &k;
  }
  // Sorting waits until the loop is done, because the keys hold copies of the flags and
  // mh::listState is read for each key; a change midway would mix old and new state.
  if (pressed) mh::sortBarKey(pressed->key);
  return true;
}

void guideStateMenu() {
  if (!ma::isguide || !ma::gact || !ma::se.showWindow || ma::showMainMenu) return;
  const float e = (ma::sw - 5 * ma::bt_spc) / 5;
  // multidrop3 has already stored the choice in ma::guideState when it returns true.
  if (mh::multidrop3(e / 2 + 15, ma::sh - ma::bw - ma::bt_spc, e, ma::bw, ma::guideState)) mh::ghFired = true;
}

void closeButton() {
  // The button exists only while the single-tap flag is set; pressing it raises a signal and
  // closes nothing here.
  if (!Tilvar::Input::MapInput::singleTap) return;
  if (plat::GUI::button({ma::sw - ma::bw12, ma::bt_spc, ma::bw, ma::bw / 2}, "", styleOr(ma::xbu)))
    mh::escapeSignal = true;
}

}  // namespace

namespace mh {

void poiGui() {
  ma* m = ma::mApp.get();
  if (!m) return;
  if (m->mySkin1) plat::GUI::setSkin(m->mySkin1);
  plat::GUI::depth = 0;
  // With ispoi set, only the close button remains.
  if (!ma::ispoi) {
    tabs();
    categoryDirection();
    if (!sortBar()) return;
    guideStateMenu();
  }
  closeButton();
}

bool multidrop3(float x, float y, float w, float h, int gb) {
  // gb only picks the face of the button, and a value outside gic shows its first icon. gic must
  // not be empty.
  const int g = (gb >= 0 && gb < static_cast<int>(gic.size())) ? gic[static_cast<size_t>(gb)] : gic[0];
  if (plat::GUI::button({x, y, w, h}, icon(g), buttonStyle1())) {
    ma::multidropOn = !ma::multidropOn;
    ma::oldguideState = ma::guideState;
  }
  // Tested after the toggle, so the press that opens the menu also runs the choices in the same
  // event.
  if (!ma::multidropOn) return false;
  // The last icon of gic is not offered as a choice. Rows stack upward: with y = 700 and h = 60
  // they stand at 640, 580 and so on.
  for (int i = 0; i + 1 < static_cast<int>(gic.size()); ++i) {
    if (plat::GUI::button({x, y - (i + 1) * h, w, h}, icon(gic[static_cast<size_t>(i)]), labelStyle2())) {
      ma::multidropOn = false;
      ma::guideState = i;
      return true;
    }
  }
  return false;
}

void tab(const std::string& s1, const std::string& s2, bool& b) {
  const plat::GUIStyle& active = styleOr(ma::karta);
  const plat::GUIStyle& inactive = styleOr(ma::karta2);
  // Both titles are measured in the active style, so the tabs keep their widths and places when
  // the selection changes.
  const float w1 = active.calcSize(plat::GUIContent(s1)).x;
  const float w2 = active.calcSize(plat::GUIContent(s2)).x;
  const float t = (ma::LsizeW > 480 ? 0.8f : 0.65f) * ma::bw;
  const float top = ma::windowRect.y - t + ma::bannerOffset;
  // The inactive tab stands 3 pixels lower and is 3 pixels shorter.
  const float inset1 = b ? 3.0f : 0.0f, inset2 = b ? 0.0f : 3.0f;
  // b refers to the window's own flag, yet filMode takes the value too, whichever window the tabs
  // belong to. The pager's page is 0 for the first tab and 1 for the second.
  auto pressed = [&](bool second) {
    ma::multidropOn = false;
    b = second;
    filMode = b;
    smFields::currentValue = second ? 1 : 0;
  };
  if (plat::GUI::button({3, top + inset1, w1 + 3, t - inset1}, s1, b ? inactive : active)) pressed(false);
  if (s2.empty()) return;
  if (plat::GUI::button({w1 + 10, top + inset2, w2 + 3, t - inset2}, s2, b ? active : inactive)) pressed(true);
}

}  // namespace mh

void mhGui::awake() { useGUI(0); }

void mhGui::onGUI() { mh::poiGui(); }

mhGui* mhGui::addTo(ma& controller) { return controller.sceneObject().addComponent<mhGui>(); }
