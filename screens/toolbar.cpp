#include "screens/toolbar.h"

#include <algorithm>
#include <string>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "platform/native/web_view.h"
#include "poi/lists.h"
#include "poi/records.h"
#include "routing/route_controller.h"
#include "screens/dialogs.h"
#include "screens/gui_parts.h"
#include "screens/menu_kit.h"
#include "screens/options_bar.h"
#include "screens/panels.h"
#include "screens/sm.h"
#include "startup/language_state.h"
#include "state/lang.h"
#include "state/menu_tree.h"
#include "state/mg_fields.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

using screengui::icon;
using screengui::styleOr;
using Tilvar::Input::MapInput;

namespace {

float screenWidth() { return static_cast<float>(plat::Screen::width()); }
float screenHeight() { return static_cast<float>(plat::Screen::height()); }

using menukit::entryName;

const introRecords::SubMenu1* group(int l1) {
  const auto& ls = introMenuTree::ls;
  return (l1 >= 0 && static_cast<size_t>(l1) < ls.size()) ? &ls[static_cast<size_t>(l1)] : nullptr;
}
const introRecords::SubMenu2* subGroup(int l1, int l2) {
  const introRecords::SubMenu1* g = group(l1);
  return (g && l2 >= 0 && static_cast<size_t>(l2) < g->lsB.size()) ? &g->lsB[static_cast<size_t>(l2)] : nullptr;
}

// The title of a panel page (not a point's page).
std::string panelTitle(ma& a) {
  const auto& se = ma::se;
  std::string tit;
  if ((se.showFilterWindow || se.showSearchWindow || se.showActionsWindow || se.showHelpWindow || se.showFavWindow) &&
      !ma::comesFromSearchNearBy) {
    if (se.showFilterWindow) tit = lang::FILTER;
    if (se.showSearchWindow) tit = lang::SEARCH_RESULTS;
    if (se.showActionsWindow) tit = lang::OPTIONS;
    if (se.showHelpWindow) tit = lang::HELP_WINDOW;
    if (se.showFavWindow) tit = mh::favMode ? lang::MYPOINTS : lang::FAVORITES;
  } else if (!se.showNearMeWindow || ma::comesFromNearByWindow || (ma::fNearby && ma::nearByOn)) {
    tit = lang::NEARBY + ": " + MapInput::tapped;
    a.nfont = true;
  } else {
    tit = lang::NEARME;
  }
  if (ma::showMainMenu) {
    a.nfont = false;
    tit = lang::MAINMENU;
    if (ma::menuLevel == 1) {
      if (const auto* g = group(ma::l1)) tit = entryName(g->levelName);
    } else if (ma::menuLevel == 2) {
      if (const auto* g = subGroup(ma::l1, ma::l2)) tit = entryName(g->levelName);
    }
  }
  if (ma::showList) {
    a.nfont = false;
    if (ma::showSearch2) {
      tit = lang::SEARCH_RESULTS;
    } else if (ma::isguide) {
      tit = a.cityName;
    } else if (ma::menuLevel == 0) {
      if (const auto* g = group(ma::l1)) tit = entryName(g->levelName);
    } else if (ma::menuLevel == 1) {
      if (const auto* g = subGroup(ma::l1, ma::l2)) tit = entryName(g->levelName);
    } else if (const auto* g = subGroup(ma::l1, ma::l2)) {
      if (ma::listNumber >= 0 && static_cast<size_t>(ma::listNumber) < g->lsC.size())
        tit = entryName(g->lsC[static_cast<size_t>(ma::listNumber)].levelName);
    }
  }
  a.tit = tit;
  return tit;
}

// The in-app web view's close and reload buttons.
void webViewBar(ma& a) {
  plat::native::WebView& v = plat::native::WebView::instance();
  const float y = ma::bt_spc + ma::bannerOffset;
  if (plat::GUI::button({screenWidth() - ma::bw12, y, ma::bw, ma::bw5}, "",
                        styleOr(ma::xbu, plat::GUI::skin().button))) {
    ma::showWebView = false;
    v.close();
    return;
  }
  if (plat::GUI::button({ma::btspc2, y, ma::bw, ma::bw5}, icon(65), screengui::skin1().button))
    v.open(a.webView, 0, 0, plat::Screen::width(), plat::Screen::height());
}

// The menu lists' and the pin's state that a toolbar button clears.
void closeMenus() { ma::multidropOn = ma::pinFired = mg::getPinText = ma::editing = ma::editing2 = false; }

// The city button; true when it was pressed.
bool cityButton() {
  if (!plat::GUI::button({ma::bw + ma::bt_spc, 0, ma::bw, ma::bw}, icon(29),
                         styleOr(ma::bButton, plat::GUI::skin().button)))
    return false;
  closeMenus();
  ma::showCityMenu = !ma::showCityMenu;
  return true;
}

// The options button; true when it was pressed.
bool optionsButton() {
  if (!plat::GUI::button({ma::bt_spc, ma::sh - ma::bw - ma::bt_spc, ma::bw, ma::bw}, icon(38),
                         styleOr(ma::bButton, plat::GUI::skin().button)))
    return false;
  closeMenus();
  ma::se.showOptionsWindow = true;
  return true;
}

// The city menu's two entries (points, routes); true when one was pressed.
bool cityMenu(ma& a) {
  ma::se.showWindow = false;
  for (int k = 0; k < 2; ++k) {
    const plat::Rect r{ma::bt_spc + ma::bw, ma::bt_spc + ma::bw + ma::bw * static_cast<float>(k), 5 * ma::bw, ma::bw};
    if (!plat::GUI::button(r, lang::items3[static_cast<size_t>(k)], screengui::skin2().box)) continue;
    a.oldValue = 0;
    smFields::currentValue = 0;
    smFields::smoothValue = 0;
    a.currentPage = 0;
    ma::showMainMenu = false;
    ma::showList = true;
    smFields::up = false;
    smFields::scrollPosition.y = 0;
    ma::nearByOn = false;
    a.disableMap();
    ma::comesFromSubMenu = false;
    ma::guideState = k;
    ma::returnToCityList = true;
    ma::showCityMenu = false;
    ma::fillList(false, "");
    return true;
  }
  return false;
}

// What a menu-list entry does; the toolbar's result, or nothing when the call goes on.
enum class Entry { None, True, Pending };

Entry menuEntry(ma& a, int k) {
  ma::editing = false;
  ma::justPressed = true;
  ma::editing2 = MapInput::singleTap = ma::multidropOn = false;
  Tilvar::Map* map = a.map.get();
  switch (k) {
    case 0:  // the main menu
      ma::showMainMenu = true;
      ma::menuLevel = 0;
      ma::se.showWindow = true;
      a.disableMap();
      ma::comesFromNearByWindow = false;
      mh::loadMenuTex(ma::l1, ma::l2);
      ma::deg();
      mh::destroyPaths();
      if (map) map->UpdateCenterWithLocation(false);
      ma::loc = false;
      if (ma::dmak) ma::SetActiveRecursively(&ma::dmak->sceneObject(), false);
      mg::customDrive = false;
      return Entry::True;
    case 1:  // near me
      if (!mh::checkGps()) return Entry::True;
      smFields::scrollPosition.y = 0;
      smFields::scrollVelocity = 0;
      mh::comMode = false;
      ma::cfdl = true;
      ma::se.showNearMeWindow = true;
      ma::nearmeIsOrigin = true;
      mh::fillNearMeArray(false);
      ma::nearByOn = false;
      ma::comesFromMap = true;
      ma::se.showWindow = true;
      mh::restoreMaterial();
      a.disableMap();
      mh::listState = 0;
      mh::sortDistance = true;
      ma::def();
      return Entry::True;
    case 2:  // favourites and own points
      toolbar::openFavourites(a);
      return Entry::True;
    default:  // tools: the options bar
      mh::restoreMaterial();
      ma::se.showOptionsWindow = !ma::se.showOptionsWindow;
      return Entry::Pending;
  }
}

// The back button, or the menu button with its list. Entry::None: drawing goes on.
Entry backOrMenu(ma& a) {
  const float b = ma::bannerOffset;
  if (ma::returnToSubMenu || ma::comesFromMainNearMe || ma::backtoMain) {
    if (plat::GUI::button({5, ma::bt_spc + b, ma::bw, ma::bw5}, "", styleOr(ma::xbu, plat::GUI::skin().button))) {
      ma::multidropOn = false;
      ma::se.showOptionsWindow = false;
      a.checkEscape();
    }
    return Entry::None;
  }
  if (plat::GUI::button({ma::bt_spc, ma::bt_spc + b, ma::bw, ma::bw}, icon(33),
                        styleOr(ma::bButton, plat::GUI::skin().button))) {
    ma::editing = !ma::editing;
    ma::toastCounter = 50;
    ma::multidropOn = ma::editing2 = MapInput::singleTap = ma::pinFired = mg::getPinText = false;
  }
  if (!ma::editing) return Entry::None;
  for (int k = 0; k < 4; ++k) {
    const plat::Rect r{ma::bt_spc, b + ma::bw + ma::bw * static_cast<float>(k) + ma::btspc2, ma::bw + ma::bw3, ma::bw};
    if (plat::GUI::button(r, lang::items[static_cast<size_t>(k)], screengui::skin2().box)) return menuEntry(a, k);
  }
  return Entry::None;
}

// A piece's step: true when the call ends, with `result` set.
bool ends(toolbar::Step s, bool& result) {
  if (s == toolbar::Step::Continue) return false;
  result = s == toolbar::Step::EndTrue;
  return true;
}

// The map branch after the own-pin pop-up: steps b to j.
bool mapPieces(ma& a) {
  bool result = false;
  // b. The bottom route bars.
  if (ma::routeActive && !ma::ggorgeActive) {
    if (ends(toolbar::navigationBar(), result)) return result;
  } else if (ma::ggorgeActive && !ma::se.showOptionsWindow) {
    if (ends(toolbar::walkingRouteBar(), result)) return result;
  }
  // c. The city and options buttons.
  if (!ma::ggorgeActive && !ma::routeActive && !ma::showWeather) {
    if (ma::cityMode && !MapInput::singleTap && cityButton()) return true;
    if (!ma::se.showOptionsWindow && optionsButton()) return true;
  }
  // d. - f.
  if (ma::showWeather && !ma::wth.empty() && ends(toolbar::weatherBar(), result)) return result;
  if (ma::cityMode && ma::showCityMenu && cityMenu(a)) return true;
  if (ma::se.showOptionsWindow && ends(toolbar::optionsBar(), result)) return result;
  // g. - i. Unless the tapped-marker label takes their place.
  bool pending = false;
  if (!ma::showTopLabel) {
    if (ma::editing2) {
      if (ends(toolbar::layerList(), result)) return result;
    } else if (ends(toolbar::topIcons(pending), result)) {
      return result;
    }
    switch (backOrMenu(a)) {
      case Entry::True: return true;
      case Entry::Pending: return pending;
      case Entry::None: break;
    }
  }
  // j. The closing rule, then the tapped-marker label.
  const plat::EventType e = plat::Event::current().type;
  if (e == plat::EventType::MouseUp || e == plat::EventType::DragExited) ma::editing = ma::editing2 = false;
  if (!MapInput::singleTap) return pending;
  if (ends(toolbar::markerLabel(pending), result)) return result;
  return pending;
}

// The map branch of the toolbar (no page shown). A press on one of the own-pin
// pop-up's buttons belongs to the overlay: were it handed to the map, the map's tap
// test would drop the pin in the same release, before its description is asked.
bool mapBranch(ma& a) {
  // a. The own-pin pop-up of a long press; drawing goes on.
  bool pinTook = false;
  if (ma::pinFired) {
    pinTook = mg::addPin();
    if (mh::activity) mh::fill2fields2();
  }
  return mapPieces(a) || pinTook;
}

}  // namespace

namespace toolbar {

std::string windowLayout(ma& a) {
  const auto& se = ma::se;
  ma::ex = 0;
  ma::dex = 0;
  a.ist = false;
  a.nfont = false;
  const bool landscape = ma::sw > ma::sh;
  if (ma::showMainMenu) {
    ma::ex = ma::bw12;
    ma::bwe = landscape ? ma::bw : 1.6f * ma::bw;
  } else {
    ma::bwe = (landscape && ma::showList) ? ma::bw : ma::bw2;
  }
  if (se.showNearMeWindow || se.showSearchWindow || ma::showSearch2 || se.showFavWindow)
    ma::dex = smFields::fullScreen ? 0 : ma::bw12;
  const float W = screenWidth(), H = screenHeight();
  ma::windowRect = smFields::fullScreen ? plat::Rect{0, 0, W, H} : plat::Rect{0, ma::bwe, W, H - ma::ex - ma::bwe};
  const bool anyPanel = se.showFilterWindow || se.showSearchWindow || se.showActionsWindow || se.showHelpWindow ||
                        se.showNearMeWindow || se.showFavWindow || ma::showMainMenu || ma::showList;
  if (!anyPanel || ma::comesFromSearchWindow || ma::comesFromNearMeWindow) {
    a.ist = true;
    if (ma::comesFromSearchWindow || ma::comesFromNearMeWindow) return ma::mak ? ma::mak->sceneObject().name() : "";
    return MapInput::tapped;
  }
  return panelTitle(a);
}

}  // namespace toolbar

bool ma::Toolbar(Tilvar::Map& map) {
  ma* a = mApp.get();
  if (!a) return false;
  // Start of the call.
  const plat::EventType type = plat::Event::current().type;
  a->typeBackup = type;
  repaint = type == plat::EventType::Repaint;
  if (!map.UpdateCenterWithLocation()) loc = false;
  plat::GUI::setSkin(a->mySkin1);
  plat::GUI::depth = 1;
  // 1. The welcome message over the main menu.
  if (a->showMessage && showMainMenu) {
    toolbar::messageOverlay();
    return true;
  }
  // 2. A page in place of the map.
  if (se.showWindow) {
    if (showWebView) {
      webViewBar(*a);
      return true;
    }
    if (camMode) return false;
    const std::string title = toolbar::windowLayout(*a);
    a->Window(title);
    return false;
  }
  // 3. The map.
  return mapBranch(*a);
}
