// The category list panel: the points of a category as pages of rows with the sort
// bar at the bottom of the screen, or the district, prefecture or province names
// while a place filter is being chosen.
#include <algorithm>
#include <cmath>

#include "mainscreen/ma.h"
#include "platform/codec/text.h"
#include "platform/gui/gui.h"
#include "poi/lists.h"
#include "poi/mh_gui.h"
#include "screens/dialogs.h"
#include "screens/panels.h"
#include "screens/search_panel.h"
#include "screens/sm.h"
#include "screens/window.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"

namespace {

using poigui::icon;

std::string_view locale() {
  const int l = gui1Shared::currentLaguage;
  return (l >= 0 && l < 4) ? std::string_view(intro::_Language[l]) : std::string_view("en");
}

// One place-name list: a row per name; true when a name was chosen (the list is
// refilled with that place's points).
bool placeNames(const std::vector<std::string>& names) {
  ma::sublistBool = true;
  const float w = ma::sw - ma::bt_spc;
  const plat::GUIStyle& style = poigui::styleOr(ma::lButton);
  for (size_t i = 0; i < names.size(); ++i) {
    const float y = ma::bw * static_cast<float>(i) + ma::btspc2 + ma::bwe;
    if (!(smFields::scrollPosition.y < y && y < smFields::scrollPosition.y + ma::sh)) continue;
    const std::string text = "   " + plat::codec::toUpper(names[i], locale());
    if (plat::GUI::button({2, y + ma::bannerOffset, w, ma::bw}, text, style) && poigui::tapAccepted()) {
      ma::fillList(true, names[i]);
      return true;
    }
  }
  return false;
}

// A page button: one page back or on; a second press within 0.2 s jumps to the end.
// True when it jumped (the call ends).
bool pageButton(ma& m, int target, int end) {
  m.currentPage = target;
  smFields::currentValue = m.currentPage;
  ma::npcount = true;
  ma::multidropOn = false;
  mh::countTaps2();
  if (mh::tapCount < 2) return false;
  mh::tapCount = 0;
  smFields::currentValue = m.currentPage = end;
  smFields::smoothValue = static_cast<float>(end);
  return true;
}

// The sort bar; true when a button ended the call.
bool sortBar(ma& m, float a, float s) {
  const float h = s / 2, bw = ma::bw;
  const plat::GUIStyle& style = poigui::labelStyle2();
  auto help = [](const std::string& text) {
    if (!ma::help) return false;
    mh::showToast(text, mh::ToastDuration::Short);
    ma::help = false;
    return true;
  };
  if (plat::GUI::button({5, a, h, bw}, icon(34), style) && pageButton(m, std::max(0, m.currentPage - 1), 0))
    return true;
  if (!ma::isguide) {
    if (plat::GUI::button({h + 15, a, s, bw}, icon(38), style)) {
      if (help(lang::_srtdistr)) return true;
      ma::showSubList = !ma::showSubList;
      ma::listState = 0;
      ma::sortStars = ma::sortDistance = ma::sortImportance = false;
    }
  } else if (mh::ghFired) {
    mh::ghFired = false;
    if (ma::guideState >= 0 && ma::guideState <= 2) ma::fillList(false, "");
  }
  struct Key {
    float x;
    int icon;
    const std::string* help;
    mh::SortKey key;
  } keys[] = {{1.5f * s + 20, 60, &lang::_srtthumb, mh::SortKey::Importance},
              {2.5f * s + 25, 32, &lang::_srtstars, mh::SortKey::Stars},
              {3.5f * s + 30, 36, &lang::_srtdist, mh::SortKey::Distance}};
  for (const Key& k : keys) {
    if (!plat::GUI::button({k.x, a, s, bw}, icon(k.icon), style)) continue;
    if (help(*k.help)) return true;
    mh::categoryKey(k.key);
    ma::multidropOn = false;
  }
  return plat::GUI::button({h + 4 * s + 40, a, h, bw}, icon(35), style) &&
         pageButton(m, std::min(m.maxPage, m.currentPage + 1), m.maxPage);
}

}  // namespace

bool panels::categoryList() {
  ma* m = ma::mApp.get();
  if (!m || !ma::showList) return false;
  poigui::refreshMetrics(*m);
  // The search results shown as a list: the search panel's rows.
  if (ma::showSearch2) return searchpanel::resultsList();
  ma::ss2 = false;
  const float a = ma::sh - ma::bw - ma::bt_spc;
  if (poigui::repainting()) plat::GUI::label({0, a, ma::sw, a}, "", poigui::labelStyle2());

  if (ma::showDistrictList || ma::showPrefecturetList || ma::showProvinceList) {
    if (ma::showDistrictList && placeNames(intro::district)) return true;
    if (ma::showPrefecturetList && placeNames(intro::prefecture)) return true;
    if (ma::showProvinceList && placeNames(intro::province)) return true;
    return false;
  }

  ma::sublistBool = false;
  ma::gact = true;
  const float s = (ma::sw - 5 * ma::bt_spc) / 5;
  if (sortBar(*m, a, s)) return true;

  // The paging of the content rectangle (the window frame makes it txHeight tall),
  // as the frame computes it.
  const bool tall = ma::topDouble || ma::topTickets || (ma::isguide && ma::guideState == 2);
  const int rows = window::rowsPerPage(ma::txHeight - ma::bannerOffset, tall ? ma::bw2 : ma::bw12);
  m->maxPage = window::lastPage(static_cast<int>(ma::mark.size()), rows);
  m->currentPage = static_cast<int>(smFields::smoothValue);

  if (m->distCounter == 0 && ma::moving) {
    ma::moving = false;
    mh::refreshCategoryPage();
  }

  const float p = -(smFields::smoothValue - std::floor(smFields::smoothValue)) * ma::sw;
  const float t = ma::windowRect.y + ma::bt_spc + ma::bannerOffset;
  const float w = ma::sw - ma::bt_spc;
  const int d = smFields::tirx == 0 ? 1 : (smFields::tirx > 0 ? -1 : 1);
  for (int of : {0, d, -d})
    if (ma::drawList(p, w, s, rows, t, 0.4f * ma::bw, m->currentPage, of, ma::bannerOffset)) return true;

  m->currentPage = std::clamp(smFields::currentValue, 0, m->maxPage);
  return false;
}
