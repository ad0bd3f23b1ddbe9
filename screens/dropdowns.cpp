/*
 * Draws the drop-down menus in immediate mode: one call per GUI event both draws the buttons and
 * reports a press through its return value. Each menu has a head button that toggles
 * ma::multidropOn, and the entries are drawn only while that flag is set. Since the flag is tested
 * after the head button, a press takes effect within the same call. Choosing an entry closes the
 * menu and returns its code, whereas in help mode an entry with a help text shows that text and
 * leaves the menu open.
 */
#include "screens/dropdowns.h"

#include "mainscreen/ma.h"
#include "platform/gui/gui.h"
#include "poi/mh_gui.h"
#include "screens/dialogs.h"
#include "screens/sm.h"
#include "state/lang.h"

namespace {

using poigui::buttonStyle1;
using poigui::icon;
using poigui::labelStyle2;

// Help mode: shows the text as a long toast and leaves help mode.
void helpToast(const std::string& text) {
  // Help mode ends even when the toast is dropped because another was shown shortly before.
  mh::showToast(text, mh::ToastDuration::Long);
  ma::help = false;
}

int routeMenu(float x, float y, float w, float h, bool b) {
  if (ma::camMode || ma::se.showCommentsWindow) return -1;
  // The plain variant's head shows the icon of the current route type, 41 to 43 for waytype 0 to
  // 2; the other has a fixed icon.
  const bool pressed = b ? plat::GUI::button({x, y, w, h}, icon(43), ma::lbu ? *ma::lbu : buttonStyle1())
                         : plat::GUI::button({x, y, w, h}, icon(41 + mrRouteChoice::waytype), labelStyle2());
  if (pressed) {
    if (ma::help) {
      helpToast(lang::_drive);
      return -1;
    }
    ma::multidropOn = !ma::multidropOn;
  }
  if (!ma::multidropOn) return -1;
  static const std::string* helps[] = {&lang::_drvWalk, &lang::_drvShort, &lang::_drvFast};
  for (int k = 1; k <= 4; ++k) {
    // With y 400 and h 50, the first two slots lie at 348 and 296 for `b`, at 350 and 300 while a
    // route is active, and at 450 and 500 otherwise.
    const float sy = b ? y - k * (h + 2) : (ma::routeActive ? y - k * h : y + k * h);
    const plat::Rect r{x, sy, w, h};
    if (k == 4) {
      if (plat::GUI::button(r, icon(83), buttonStyle1())) {
        ma::multidropOn = false;
        return 5;
      }
      continue;
    }
    // Slots count from 1, route types from 0; the same index picks the icon, the help text and the
    // stored waytype.
    const int i = k - 1;
    if (plat::GUI::button(r, icon(41 + i), b ? buttonStyle1() : labelStyle2())) {
      if (ma::help) {
        helpToast(*helps[i]);
        return -1;
      }
      ma::multidropOn = false;
      mrRouteChoice::waytype = i;
      return i;
    }
  }
  return -1;
}

}  // namespace

namespace mh {

int multidrop(float x, float y, float w, float h, bool /*list*/, bool search, bool filter, bool up, bool alpha,
              bool stars, bool dista, bool options, bool fav, bool filter2, bool help) {
  if (plat::GUI::button({x, y, w, h}, icon(up ? 9 : 33), labelStyle2())) ma::multidropOn = !ma::multidropOn;
  if (!ma::multidropOn) return 0;
  struct Entry {
    bool shown;
    int icon, code;
    const std::string* help;
  } entries[] = {
      {search, 14, 2, &lang::_search},   {alpha, 40, 3, &lang::_srtalpha}, {stars, 32, 4, &lang::_srtstars},
      {dista, 36, 5, &lang::_srtdist},   {filter, 60, 6, &lang::_srtthumb}, {filter2, 15, 9, &lang::_filt},
      {options, 12, 7, &lang::_set},     {fav, 25, 8, &lang::_fav2},       {help, 17, 10, nullptr},
  };
  const float d = up ? -1.0f : 1.0f;
  int k = 0;
  for (const Entry& e : entries) {
    if (!e.shown) continue;
    // Counts shown entries only, so hidden ones leave no gap: with just stars and favourites set,
    // stars takes slot 1 and favourites slot 2.
    ++k;
    if (!plat::GUI::button({x, y + d * k * h, w, h}, icon(e.icon), labelStyle2())) continue;
    // An entry without a help text acts as usual even in help mode.
    if (ma::help && e.help) {
      helpToast(*e.help);
      return 0;
    }
    ma::multidropOn = false;
    return e.code;
  }
  return 0;
}

int multidrop2(float x, float y, float w, float h) { return routeMenu(x, y, w, h, false); }
int multidrop2b(float x, float y, float w, float h) { return routeMenu(x, y, w, h, true); }

}  // namespace mh
