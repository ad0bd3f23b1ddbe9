/*
 * Handles taps on the three menu levels: a tap either opens a point list or goes one level down.
 * ll0, ll1 and ll2 return true when the list page was opened and false when the menu stays or the
 * index finds no entry. l1 and l2 keep the path chosen so far, which the deeper levels use to find
 * their entries, and typ keeps the chosen list's type.
 */
#include <string>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "screens/menu_kit.h"
#include "screens/sm.h"
#include "startup/intro.h"

// Stand-ins until the list views define them: the menu-level taps (declared in
// mainscreen/ma.h) without the town guide (a town entry does nothing here).
namespace {

// A match anywhere in the name counts, so "top100" contains "top".
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// What every list-opening tap resets before the list is shown.
void openListPage(ma& m) {
  m.currentPage = 0;
  ma::sortStars = ma::sortDistance = ma::sortImportance = false;
  m.oldValue = 0;
  sm::currentValue = 0;
  sm::smoothValue = 0;
  ma::showMainMenu = false;
  ma::showList = true;
  ma::comesFromMainMenu = true;
  sm::scrollPosition.y = 0;
}

}  // namespace

bool ma::ll0(int i) {
  sm::up = false;
  const introRecords::SubMenu1* group = menukit::group(i);
  if (!group) return false;
  const auto& e = *group;
  if (e.levelHasMarker || contains(e.levelTex, "top") || contains(e.levelTex, "new")) {
    // The scroll position is saved before openListPage, which sets it to 0.
    scroll3 = sm::scrollPosition.y;
    top100 = contains(e.levelTex, "top");
    topLatest = contains(e.levelTex, "new");
    topTickets = contains(e.levelTex, "tickets");
    topDouble = contains(e.levelTex, "lodgingrestaurants");
    cleanImages();
    typ = e.mid;
    openListPage(*this);
    listNumber = l1 = i;
    if (!contains(e.levelTex, "offers")) {
      topOffer = false;
      fillList(false, "");
    }
    nearByOn = false;
    return true;
  }
  topOffer = topDouble = contains(e.levelTex, "offers");
  scroll1 = scroll2 = scroll3 = sm::scrollPosition.y;
  mh::loadBim2(bim, e.levelPlat);
  sm::scrollPosition.y = 0;
  menuLevel = 1;
  listNumber = l1 = i;
  // The height is one row per entry plus 10: with th 60 and 8 entries it is 490.
  txHeight = tpf = th * static_cast<float>(e.lsB.size()) + 10;
  mh::loadMenuTex(l1, l2);
  return false;
}

bool ma::ll1(int i) {
  sm::up = false;
  const introRecords::SubMenu2* entry = menukit::subGroup(l1, i);
  if (!entry) return false;
  // The group is used without a null test: a sub-entry found under l1 is taken to mean that the
  // group exists.
  const auto& g = *menukit::group(l1);
  const auto& e = *entry;
  if (!e.levelHasMarker) {
    scroll2 = sm::scrollPosition.y;
    sm::scrollPosition.y = 0;
    menuLevel = 2;
    listNumber = l2 = i;
    txHeight = th * static_cast<float>(e.lsC.size()) + 10;
    mh::loadMenuTex(l1, l2);
    return false;
  }
  if (e.lat != 0) return false;  // a town guide
  guideState = 0;
  scroll3 = sm::scrollPosition.y;
  typ = e.mid;
  topDouble = contains(g.levelTex, "lodgingrestaurants");
  cleanImages();
  listState = -1;
  openListPage(*this);
  nearByOn = false;
  listNumber = l2 = i;
  fillList(false, "");
  return true;
}

bool ma::ll2(int i) {
  sm::up = false;
  const introRecords::SubMenu3* entry = menukit::leaf(l1, l2, i);
  if (!entry) return false;
  const auto& g = *menukit::group(l1);
  const auto& e = *entry;
  if (!e.levelHasMarker) return false;
  guideState = 0;
  listState = -1;
  // These flags come from the first-level group's name, not from the tapped entry's.
  topDouble = contains(g.levelTex, "offers") || contains(g.levelTex, "lodgingrestaurants");
  cleanImages();
  typ = e.mid;
  openListPage(*this);
  listNumber = i;
  fillList(false, "");
  nearByOn = false;
  return true;
}
