/*
 * Handles drawing and presses together, since each button acts at the spot where it is drawn.
 * mainMenu() shows either the information page or the levels; there a MenuRows object handles one
 * entry at a time, and its RowResult tells the loop to go on, stop the level or end the call. The
 * bottom bar is a second entry point: it clears the navigation flags first, then lets one slot or
 * the drop-up set those of the window it opens. The screens talk through static fields of ma, mh
 * and sm, so the order of the writes counts.
 */
#include "screens/main_menu.h"

#include <string>

#include "mainscreen/ma.h"
#include "mainscreen/mg.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "poi/lists.h"
#include "poi/name_search.h"
#include "poi/records.h"
#include "screens/dialogs.h"
#include "screens/dropdowns.h"
#include "screens/mailbox.h"
#include "screens/menu_kit.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"

namespace {

using menukit::icon;

// The menu picture of entry i at the shown level; nothing for a missing one.
void drawMenuPicture(size_t i, const plat::Rect& r, plat::ScaleMode mode) {
  // The slot is chosen by the entry's index within its own level, so intro::menuTex has to hold
  // the pictures of the level being drawn.
  if (i >= intro::menuTex.size() || !intro::menuTex[i]) return;
  plat::GUI::drawTexture(r, intro::menuTex[i], mode);
}

// What a row shows and asks about: its names, its NEW count, menu id and category.
struct RowEntry {
  // Borrowed from the tree entry for the length of one row() call.
  const std::array<std::string, 4>* names;
  int NEW;
  int mid, cat;
};

// The information button and the row button of one row; what they did.
enum class RowResult { Nothing, EndCall, StopRows };

// Copies the metrics and the scroll position when it is built. menuLevels() therefore makes a new
// one for each level, so a level entered by a tap in the same call reads the scroll position
// afresh.
class MenuRows {
 public:
  explicit MenuRows(ma& m) : m_(m) {
    th_ = m.th;
    wy_ = ma::windowRect.y;
    bo_ = ma::bannerOffset;
    left_ = (static_cast<float>(plat::Screen::width()) - ma::tw) / 2;
    // With a row height of 100 the picture side is 66 and the margin 17, and 17 + 66 + 17 fills
    // the row.
    Z_ = 0.65f * th_ + 1;
    c_ = (th_ - Z_) / 2;
    scrollY_ = sm::scrollPosition.y;
  }

  // Row k with entry i: drawn, and its buttons handled. `press` runs the level's tap.
  template <class Press>
  RowResult row(int k, size_t i, const RowEntry& e, float inset, Press press) {
    const float y = c_ + wy_ + th_ * static_cast<float>(k) + 2;
    // With th 100 and wy 50, row 3 has y = 17 + 50 + 300 + 2 = 369 and is handled while the scroll
    // position is below 369 and above 369 - sh. A skipped row has no buttons either.
    if (!(scrollY_ < y && y < scrollY_ + ma::sh)) return RowResult::Nothing;
    const float yb = y + bo_;
    if (ma::repaint) {
      // The inset shrinks the picture about its centre: 0 fills the square, while 0.1 with Z = 66
      // moves it in by 6.6 and leaves a side of 52.8.
      drawMenuPicture(i, {left_ + 2 + inset * Z_, yb + inset * Z_, Z_ * (1 - 2 * inset), Z_ * (1 - 2 * inset)},
                      plat::ScaleMode::ScaleToFit);
      const plat::GUIStyle& lab = plat::GUI::skin().label;
      const plat::GUIContent text(ma::b1 + menukit::entryName(*e.names) + ma::b2);
      const plat::Vector2 size = lab.calcSize(text);
      const float w = 1.05f * menukit::orLabel(ma::karta).calcSize(text).x;
      const float ty = wy_ + 2 + th_ * static_cast<float>(k) + (th_ - size.y) / 2 + bo_;
      plat::GUI::label({left_ + Z_ + 0.25f * Z_, ty, w, th_}, text, lab);
      if (e.NEW > 0) badge(e.NEW, {left_ + Z_ - 17, yb, 0.4f * Z_, 0.4f * Z_});
    }
    // This comes after the drawing, so the rows stay visible behind an open drop-down while their
    // buttons are left out.
    if (ma::multidropOn) return RowResult::Nothing;
    // This button lies inside the row button's rectangle, so it is asked first. The tap flag comes
    // last in the condition, so the button is still drawn when no tap counts. If hasInfo() then
    // says no, the press goes on to the row button below.
    if (mh::hasInfo2(e.mid, e.cat) &&
        plat::GUI::button({left_ + ma::tw - ma::bw12, yb + 0.35f * th_, ma::bw, 0.35f * th_}, icon(17),
                          menukit::orLabel(ma::bButton)) &&
        m_.al) {
      ma::scroll3 = scrollY_;
      // EndCall makes the caller return before its own closing setFontSmall(), so the font is put
      // back here.
      m_.setFontSmall();
      if (mh::hasInfo(e.mid, e.cat)) {
        ma::closeComs();
        ma::showGeneralInfo = true;
        ma::itex = static_cast<int>(i);
        return RowResult::EndCall;
      }
    }
    if (plat::GUI::button({left_, wy_ + 2 + th_ * static_cast<float>(k) + bo_, ma::tw, th_}, plat::GUIContent(),
                          menukit::orLabel(ma::lButton)) &&
        m_.al)
      return press() ? RowResult::EndCall : RowResult::StopRows;
    return RowResult::Nothing;
  }

 private:
  // The NEW badge with its number, in the small font, the label style back to big.
  void badge(int n, const plat::Rect& r) {
    const plat::GUIContent i = icon(74);
    if (i.image) plat::GUI::drawTexture(r, i.image, plat::ScaleMode::ScaleToFit);
    plat::GUIStyle& lab = plat::GUI::skin().label;
    lab.fontSize = introStartState::fsize;
    if (ma::lbl3) {
      const plat::TextAnchor was = ma::lbl3->alignment;
      ma::lbl3->alignment = plat::TextAnchor::MiddleCenter;
      plat::GUI::label(r, plat::GUIContent(std::to_string(n)), *ma::lbl3);
      ma::lbl3->alignment = was;
    } else {
      // The copy is made after the font size was set, so it carries the small size, and the skin's
      // own alignment is never touched.
      plat::GUIStyle centred = lab;
      centred.alignment = plat::TextAnchor::MiddleCenter;
      plat::GUI::label(r, plat::GUIContent(std::to_string(n)), centred);
    }
    lab.fontSize = introStartState::fsize2;
  }

  ma& m_;
  float th_, wy_, bo_, left_, Z_, c_, scrollY_;
};

// The three levels, each drawn when ma::menuLevel says so, in order, so a tap that
// enters the next level draws it in the same call. True: the call ends.
bool menuLevels(ma& m) {
  ma::topTickets = ma::top100 = ma::topLatest = ma::topOffer = ma::topDouble = false;
  const auto groups = intro::ls.size();
  if (ma::menuLevel == 0) {
    // Cleared whenever the top level is drawn, so a guide group's tap is what carries the flag
    // into the deeper levels.
    ma::isguide = false;
    m.setFontBig();
    MenuRows rows(m);
    for (size_t i = 0; i < groups; ++i) {
      const auto& g = intro::ls[i];
      const RowResult r = rows.row(static_cast<int>(i), i, {&g.levelName, g.NEW, g.mid, g.cat}, 0, [&] {
        ma::guideState = 0;
        ma::closeComs();
        if (g.isguide) ma::isguide = true;
        return m.ll0(static_cast<int>(i));
      });
      if (r == RowResult::EndCall) return true;
      // Leaves only the loop: the level checks further down still run and find the level that the
      // tap has opened.
      if (r == RowResult::StopRows) break;
    }
    if (ma::repaint) m.setFontSmall();
  }
  // Looked up after the top level was handled, because a tap there may have changed m.l1. An index
  // outside the tree gives nullptr and the level is skipped.
  const introRecords::SubMenu1* open = menukit::group(m.l1);
  if (ma::menuLevel == 1 && open) {
    m.setFontBig();
    MenuRows rows(m);
    const auto& lsB = open->lsB;
    int k = 0;
    for (size_t i = 0; i < lsB.size(); ++i) {
      const auto& e = lsB[i];
      // Entries without markers take no row, so k counts the shown rows while i stays the tree
      // index. If entry 1 of three is hidden, entry 2 is drawn as row 1 but still uses picture 2
      // and calls ll1(2).
      if (!e.hasMarkers) continue;
      const RowResult r = rows.row(k++, i, {&e.levelName, e.NEW, e.mid, e.cat}, 0.1f, [&] {
        ma::closeComs();
        return m.ll1(static_cast<int>(i));
      });
      if (r == RowResult::EndCall) return true;
      if (r == RowResult::StopRows) break;
    }
    if (ma::repaint) m.setFontSmall();
  }
  const introRecords::SubMenu2* openSub = menukit::subGroup(m.l1, m.l2);
  if (ma::menuLevel == 2 && openSub) {
    m.setFontBig();
    MenuRows rows(m);
    const auto& lsC = openSub->lsC;
    for (size_t i = 0; i < lsC.size(); ++i) {
      const auto& e = lsC[i];
      const RowResult r = rows.row(static_cast<int>(i), i, {&e.levelName, e.NEW, e.mid, 0}, 0.1f, [&] {
        ma::closeComs();
        // Kept before ll2() runs, so a scroll change made there cannot replace the position the
        // user tapped at.
        ma::scroll3 = sm::scrollPosition.y;
        return m.ll2(static_cast<int>(i));
      });
      if (r == RowResult::EndCall) return true;
      if (r == RowResult::StopRows) break;
    }
    if (ma::repaint) m.setFontSmall();
  }
  return false;
}

// The category information page of entry ma::itex. True: the call ends.
bool informationPage(ma& m) {
  const float wy = ma::windowRect.y, bo = ma::bannerOffset, th = m.th;
  const float sw = ma::sw, bt = ma::bt_spc;
  if (ma::repaint) {
    if (ma::itex >= 0)
      drawMenuPicture(static_cast<size_t>(ma::itex), {bt + (sw - ma::btspc2 - th) / 2, wy + 2 + bo, th, th},
                      plat::ScaleMode::StretchToFill);
    const float nameW = 1.1f * menukit::textWidth(menukit::orLabel(ma::link), mh::giName);
    plat::GUI::label({bt, wy + bt + th + bo, nameW, ma::bw}, plat::GUIContent(mh::giName));
    plat::GUI::label({bt, wy + ma::bw + th + bo, sw - ma::btspc2, ma::bw + mh::giH}, plat::GUIContent(mh::giDesc));
  }
  const float by = wy + th + mh::giH - bt + bo;
  const plat::GUIStyle& button = plat::GUI::skin().button;
  if (plat::GUI::button({bt, by, 1.1f * menukit::textWidth(button, lang::GOCAT), ma::bw7},
                        plat::GUIContent(lang::GOCAT), button)) {
    ma::closeComs();
    ma::multidropOn = false;
    // itex counts within the level whose information button was pressed. The rows are not handled
    // while this page is up, so menuLevel still names that level and the matching tap function
    // runs.
    if (ma::menuLevel == 2) m.ll2(ma::itex);
    else if (ma::menuLevel == 1) m.ll1(ma::itex);
    else m.ll0(ma::itex);
    ma::showGeneralInfo = false;
    return true;
  }
  if (plat::GUI::button({sw - ma::bw - 10, by, ma::bw7, ma::bw7}, icon(76), menukit::orLabel(ma::bButton)))
    ma::translate(mh::giName + "\n\n" + mh::giDesc);
  return false;
}

// Clears the scroll and its inertia.
void scrollTop() {
  sm::scrollPosition.y = 0;
  // Without this, a fling still under way would carry the new page off its top.
  sm::scrollVelocity = 0;
}

void mapSlot(ma& m) {
  ma::closeComs();
  sm::scrollPosition.y = 0;
  ma::showMainMenu = ma::showList = ma::comesFromSubMenu = ma::multidropOn = false;
  ma::comesFromMainMenu = ma::returnToSubMenu = false;
  // The bar clears this flag at the start of every call, so it can only be set here, after that
  // reset.
  ma::genuineMap = true;
  ma::se.showOptionsWindow = ma::backtoMain = ma::comesFromMainNearMe = ma::comesFromNearMeWindow = false;
  ma::comesFromNearByWindow = ma::fNearby = ma::isNearBy = ma::returnToNearme = ma::nearmeIsOrigin = false;
  ma::isguide = false;
  m.showMap();
  ma::cityMode = false;
  mh::cleanTiles();
  if (Tilvar::Map* map = m.map.get()) map->updateOr();
}

void nearMeSlot() {
  // Checked before anything is written: when it fails, the menu stays open with its state
  // unchanged.
  if (!mh::checkGps()) return;
  ma::closeComs();
  mh::comMode = false;
  sm::currentValue = 0;
  sm::smoothValue = 0;
  ma::cfdl = true;
  ma::showMainMenu = false;
  sm::scrollPosition.y = 0;
  ma::se.showNearMeWindow = true;
  ma::se.showOptionsWindow = false;
  ma::nearmeIsOrigin = true;
  ma::nearByOn = false;
  mh::fillNearMeArray(false);
  ma::comesFromMainMenu = ma::comesFromMainNearMe = ma::backtoMain = true;
  ma::multidropOn = false;
  sm::scrollVelocity = 0;
  mh::listState = 0;
  mh::sortDistance = true;
  ma::def();
}

void searchSlot(ma& m) {
  ma::closeComs();
  // A text left from an earlier search would pass for the answer to this one, so it is emptied
  // before mh::search() runs.
  NativeDialogListener::promptReturn.clear();
  ma::se.showOptionsWindow = false;
  ma::startSearch2 = true;
  m.searchFired = true;
  mh::search();
}

void favouritesSlot() {
  ma::closeComs();
  mh::favMode = false;
  mh::fillFavArray();
  ma::comesFromSubMenu = ma::se.showFavWindow = ma::comesFromMainMenu = true;
  ma::showMainMenu = false;
  // The menu's scroll position has to be kept before the next line zeroes it; the other way round,
  // 0 would be stored.
  ma::oldscroll = sm::scrollPosition.y;
  sm::scrollPosition.y = 0;
  ma::cffw = true;
  ma::def();
}

// The drop-up's choices: 9 filter, 7 settings, 10 help.
void dropUpChoice(int code) {
  // The bar passes the drop-up's result on every call without a slot press, so any other code must
  // return before the menu is closed.
  if (code != 9 && code != 7 && code != 10) return;
  ma::closeComs();
  ma::showMainMenu = false;
  scrollTop();
  if (code == 9) {
    ma::comesFromMainMenu = true;
    ma::se.showFilterWindow = true;
    mh::filMode = false;
  } else if (code == 7) {
    ma::se.showActionsWindow = true;
    // Measured once as the settings window opens, so the figure is a snapshot of that moment.
    intro::wmsDirSize = mg::getDirSize(intro::wmsPath);
    ma::comesFromMainMenu = true;
    ma::multidropOn = false;
  } else {
    ma::se.showHelpWindow = true;
  }
  ma::def();
}

}  // namespace

// The information page takes the place of the levels whatever menuLevel says. True is returned
// after a press that ends the call, false otherwise and when there is no controller.
bool panels::mainMenu() {
  ma* m = menukit::controller();
  if (!m) return false;
  if (ma::showGeneralInfo) return informationPage(*m);
  // The marker-type menu list is never opened in this system.
  if (ma::showMenuList) return false;
  return menuLevels(*m);
}

void panels::mainMenuBottomBar() {
  ma* m = menukit::controller();
  if (!m) return;
  // These are reset on every call, before the buttons are asked. A slot that sets one of them also
  // takes the main menu down, since another run of the bar would wipe it.
  ma::genuineMap = ma::backtoMain = ma::se.showNearMeWindow = ma::comesFromNearByWindow = false;
  ma::comesFromNearMeWindow = ma::comesFromMap = ma::fNearby = sm::up = false;
  const float sw = ma::sw, sh = ma::sh, ex = ma::ex;
  // Five equal cells: for sw = 500 a slot is 90 wide with a gap of 10, so the four slots start at
  // 5, 105, 205 and 305 and the drop-up at 405.
  ma::sww = 0.9f * sw / 5;
  ma::spc = (sw - 5 * ma::sww) / 5;
  const plat::GUIStyle& style = screengui::skin2().label;
  if (ma::repaint) plat::GUI::label({0, sh - ex - 4, sw, ex + 6}, plat::GUIContent(), style);
  const float y = sh - ex - 2, h = ex - 2;
  struct Slot {
    int icon;
    const std::string* help;
  } slots[] = {{28, &lang::_map}, {56, &lang::_nearme}, {14, &lang::_search}, {25, &lang::_fav2}};
  for (int s = 0; s < 4; ++s) {
    const plat::Rect r{ma::spc / 2 + static_cast<float>(s) * (ma::sww + ma::spc), y, ma::sww, h};
    if (!plat::GUI::button(r, icon(slots[s].icon), style)) continue;
    // In help mode a press only names the slot and ends the mode; the slot's action does not run.
    if (ma::help) {
      mh::showToast(*slots[s].help, mh::ToastDuration::Short);
      ma::help = false;
      return;
    }
    switch (s) {
      case 0: mapSlot(*m); break;
      case 1: nearMeSlot(); break;
      case 2: searchSlot(*m); break;
      default: favouritesSlot(); break;
    }
    return;
  }
  dropUpChoice(mh::multidrop(sw - ma::spc / 2 - ma::sww, y, ma::sww, h, false, false, false, true, false, false, false,
                             true, false, true, true));
}
