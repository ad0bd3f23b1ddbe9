// The rows of the point lists (near-me, favourites and own points, one page of the
// category list), the category list's place-filter popup, the menu-entry taps that
// open a list, the next menu level or a town guide, and what a row does when it
// opens its point.
#include <algorithm>
#include <cmath>
#include <optional>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "platform/codec/numtext.h"
#include "platform/gui/gui.h"
#include "platform/native/web_view.h"
#include "poi/comment_form.h"
#include "poi/lists.h"
#include "poi/mh_gui.h"
#include "poi/records.h"
#include "screens/dialogs.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"
#include "state/mh_fields.h"
#include "state/mr_fields.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

namespace {

using namespace poigui;
using Tilvar::Marker;
using Tilvar::Input::MapInput;
using Ref = plat::Handle<Marker>;

// The result indexes levelName and selects the ticket text, so anything outside 0 to 3 falls back
// to 1.
int language() {
  const int l = gui1Shared::currentLaguage;
  return (l >= 0 && l < 4) ? l : 1;
}

// "  " + the name (cut for the screen) and the small icon of its type.
plat::GUIContent rowLabel(const Marker& m) {
  const std::string name =
      poigui::rowName(m.sceneObject().name(), static_cast<int>(ma::sw), static_cast<int>(ma::sh));
  plat::Handle<plat::Texture2D> typeIcon;
  // The type leads to an index into intro::mo. An unknown type or an index out of range leaves the
  // icon handle empty, and the row still gets its name.
  if (auto it = intro::mhash1.find(m.type);
      it != intro::mhash1.end() && it->second >= 0 && static_cast<size_t>(it->second) < intro::mo.size())
    typeIcon = intro::mo[static_cast<size_t>(it->second)].stex;
  return plat::GUIContent("  " + name, typeIcon);
}

// The guide record of a guide point (none for own pins, helpers and missing ids).
const intro::Markers* guideRecord(const Marker& m) {
  if (m.custom || m.cd) return nullptr;
  auto it = intro::Mhash2.find(m.uid);
  if (it == intro::Mhash2.end() || it->second < 0 || static_cast<size_t>(it->second) >= intro::markers.size())
    return nullptr;
  // Points into the vector intro::markers, so use it at once and do not keep it: growth of the
  // vector would leave it dangling.
  return &intro::markers[static_cast<size_t>(it->second)];
}

float scrollY() { return smFields::scrollPosition.y; }
// Tests only the given top edge, with both limits excluded. At scroll position 100 and a screen
// height of 800, a top of 500 is in the band, while 100 and 900 are not.
bool inBand(float y) { return scrollY() < y && y < scrollY() + ma::sh; }

// The star icon, the distance label and the direction arrow of a row (repaint only).
// `star` is the star icon's top-left corner, `ly` the distance label's top, `arrowY`
// the arrow square's top; the label and the arrow end at `right` - sts - bt_spc.
void rowExtras(ma& m, const Marker& r, plat::Vector2 star, float ly, float arrowY, float right, float sts) {
  if (r.stars > 0)
    plat::GUI::drawTexture({star.x, star.y, ma::bw2, 0.9f * m.bw45}, iconTex(43 + std::min<int>(r.stars, 5)));
  const plat::GUIStyle& lbl = labelOr(ma::lbl2);
  // The width is measured from m.gc and not from the distance text drawn below, so it does not
  // change with the number of digits in a row.
  const float lw = lbl.calcSize(plat::GUIContent(m.gc)).x;
  // The arrow starts at ax and the label ends there. With `right` 300, sts 40 and bt_spc 5, ax is
  // 255, and a label 60 wide starts at 195.
  const float ax = right - sts - ma::bt_spc;
  plat::GUI::label({ax - lw, ly, lw, ma::bw}, plat::codec::formatFloat(r.distance) + m.km, lbl);
  mh::rotateTexure(ax, arrowY, sts, sts, mh::ang(r), iconTex(24));
}

// Turns the current pointer event into one every control passes over, and back
// again at release() or at the end of the scope; nothing when `on` is false.
class TouchesWithheld {
 public:
  explicit TouchesWithheld(bool on) {
    plat::Event& e = plat::Event::current();
    // Repaint and other events that do not come from the pointer keep their type, so the rows are
    // still drawn while touches are withheld.
    if (!on || !e.isMouse()) return;
    saved_ = e.type;
    e.type = plat::EventType::Ignore;
  }
  // A copy would hold the saved type as well and write it back a second time at the end of its own
  // scope.
  TouchesWithheld(const TouchesWithheld&) = delete;
  TouchesWithheld& operator=(const TouchesWithheld&) = delete;
  ~TouchesWithheld() { release(); }
  void release() {
    // An empty saved_ means there is nothing to put back. This lets release() run by hand and
    // again from the destructor without overwriting a later change of the event type.
    if (!saved_) return;
    plat::Event::current().type = *saved_;
    saved_.reset();
  }

 private:
  std::optional<plat::EventType> saved_;
};

enum class RowView { Near, Fav, List };

// Used by the favourites and category branches of openRow. The near-me branch does not call it, so
// these flags keep their values there.
void resetPointPage(ma& m) {
  ma::unroll = false;
  ma::cunroll = true;
  ma::focused = false;
  ma::predef = true;
  ma::unFocus();
  (void)m;
}

// What a row does when it opens its point.
void openRow(ma& m, const Ref& r, RowView view, const std::string& title, int page) {
  // The steps up to the switch are the same for all three views: the scroll is stopped and set to
  // the top, the point becomes ma::mak, and its distance, description and comment form are
  // prepared. The switch then sets the navigation flags that depend on the list the point was
  // opened from.
  smFields::smoothValue = 0;
  smFields::scrollPosition.y = 0;
  smFields::scrollVelocity = 0;
  smFields::xVelocity = 0;
  ma::flickrFired = ma::flickrFired2 = false;
  ma::multidropOn = false;
  ma::mak = r;
  MapInput::tapped = r->sceneObject().name();
  mh::getDistance(*r);
  mh::fillImagesAndDescription(3, false);
  m.countPointPage();
  commentform::arm(true);
  // Keeps the first point opened on this route in mak2; one that is already set is not replaced
  // here. The near-me branch below can still overwrite it.
  if ((ma::returnToSubMenu || ma::comesFromMainNearMe) && !ma::mak2) {
    ma::mak2 = ma::mak;
    MapInput::tapped = r->sceneObject().name();
  }
  // In the favourites and category branches phpView is called only for points with a guide record,
  // so own pins are opened without it.
  const bool guidePoint = guideRecord(*r) != nullptr;
  switch (view) {
    case RowView::Near:
      smFields::currentValue = 0;
      ma::comesFromNearMeWindow = true;
      // After these two lines nearByOn can still be set only if the point came from the near-by
      // window and nearmeIsOrigin is false.
      if (!ma::comesFromNearByWindow) ma::nearByOn = false;
      if (ma::comesFromNearByWindow && ma::nearmeIsOrigin) ma::nearByOn = ma::comesFromNearByWindow = false;
      // The near-by title goes on with the point's name ("NEARBY: name").
      if (title == lang::NEARME) {
        ma::mak3 = ma::mak;
      } else if (title.rfind(lang::NEARBY, 0) == 0) {
        ma::isNearBy = true;
        ma::mak2 = ma::mak;
      }
      if (ma::comesFromMainNearMe) {
        ma::returnToNearme = ma::returnToSubMenu = true;
        ma::mak2 = ma::mak;
      }
      if (ma::comesFromSearchNearBy) ma::cfrnb2 = true;
      // The hooks in `up` may be unset, so each one is tested before it is called.
      if (ma::up.set1) ma::up.set1(false);
      m.setFontSmall();
      mh::oldComMode = mh::comMode;
      ma::cfdl3 = true;
      ma::cfdl = true;
      break;
    case RowView::Fav:
      ma::comesFromFavWindow = true;
      ma::se.showFavWindow = false;
      ma::retf1 = ma::comesFromMainMenu;
      if (!ma::comesFromMainMenu) ma::retf2 = false;
      if (guidePoint) ma::phpView(r->uid);
      mh::oldFavMode = mh::favMode;
      ma::cfdl = true;
      resetPointPage(m);
      break;
    case RowView::List:
      ma::closeComs();
      // Remembers the page the row was on; openListPage sets it back to 0 when a list is opened
      // from a menu entry.
      m.oldValue = page;
      ma::comesFromSubMenu = true;
      ma::showList = false;
      ma::nearByOn = false;
      if (guidePoint) ma::phpView(r->uid);
      if (ma::up.set1) ma::up.set1(false);
      m.setFontSmall();
      m.normSwipe = false;
      ma::cfdl = true;
      resetPointPage(m);
      break;
  }
}

// The ticket text of a point for the interface language.
std::string ticketText(const intro::Markers& rec) {
  // Language 1 has no case of its own and takes the default, enS.
  switch (language()) {
    case 0: return rec.elS;
    case 2: return rec.ruS;
    case 3: return rec.frS;
    default: return rec.enS;
  }
}

// Returns true offline as well as online, so drawList stops its pass after the press in both
// cases.
bool pressTicket(ma& m, const Marker& r) {
  if (!ma::internet) {
    // ma::internet is not read again after this check, so a connection found here counts from the
    // next tap.
    m.checkInternet();
    mh::mBox("", lang::INET, lang::OK, "");
    return true;
  }
  const intro::Markers* rec = guideRecord(r);
  const std::string url = rec ? ticketText(*rec) : std::string();
  plat::native::WebView::instance().open(url, 0, static_cast<int>(0.58f * ma::bw), static_cast<int>(ma::sw),
                                         static_cast<int>(ma::sh - ma::bw));
  ma::showWebView = true;
  return true;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Opening a category list from a menu entry: page, sort flags and pagers back to
// their start.
void openListPage(ma& m) {
  m.currentPage = 0;
  ma::sortStars = ma::sortDistance = ma::sortImportance = false;
  m.oldValue = 0;
  smFields::currentValue = 0;
  smFields::smoothValue = 0;
  ma::showMainMenu = false;
  ma::showList = true;
  ma::comesFromMainMenu = true;
  // ll0 and ll1 save the scroll position in scroll3 before they call this function, because it is
  // lost here.
  smFields::scrollPosition.y = 0;
}

}  // namespace

// Draws a row for each marker of mh::cm in the visible band and returns true once a tap has opened
// one. For a `di` other than 0 it only resets currentValue and comMode.
bool ma::drawNear(float /*hp*/, float fff, float sts, float /*sts5*/, const std::string& title, int di, float offset) {
  ma* m = mApp.get();
  if (!m) return false;
  smFields::currentValue = 0;
  mh::comMode = false;
  if (di != 0) return false;
  mh::dm = &mh::cm;
  const bool repaint = repainting();
  for (size_t k = 0; k < mh::cm.size(); ++k) {
    const Ref& r = mh::cm[k];
    // The row's top without `offset`: the band test uses it as it is, and `offset` is added only
    // when drawing.
    const float y = bw12 * static_cast<float>(k) + 2 * bw2;
    if (!r || !inBand(y)) continue;
    // The button call stands first in the condition so that it runs on every pass. With
    // multidropOn tested before it, the rows would disappear while that flag is set instead of
    // just ignoring taps.
    if (plat::GUI::button({2, y + offset, fff, bw12}, rowLabel(*r), styleOr(ButtonTiny)) && !multidropOn &&
        tapAccepted()) {
      // `r` refers into mh::cm, so the handle is copied: a change to the list while openRow runs
      // would otherwise leave the reference dangling.
      openRow(*m, Ref(r), RowView::Near, title, 0);
      return true;
    }
    // The extras take no touches, so passes other than a repaint skip measuring and drawing them.
    if (!repaint) continue;
    const float ly = y + 0.33f * bw12 + offset;
    rowExtras(*m, *r, {2 + bw, y + 1.35f * bw5 + offset}, ly, ly + sts / 2, fff, sts);
  }
  return false;
}

// Draws one of two lists that lie side by side: mh::fv at hp for `di` 0, otherwise mh::mp one
// screen width to its right. Returns true once a tap has opened a point.
bool ma::drawFav(float hp, float fff, float sts, float /*sts5*/, const std::string& /*title*/, int di, float offset) {
  ma* m = mApp.get();
  if (!m) return false;
  mh::favMode = smFields::currentValue != 0;
  MarkerList& list = di == 0 ? mh::fv : mh::mp;
  const float x = di == 0 ? hp : hp + sw;
  // Leaves out a list that has slid off the screen, all but 3 units. With sw 400, x must lie
  // between -397 and 397.
  if (!(3 - sw < x && x < sw - 3)) return false;
  // Set only for a list that is in view. While a swipe shows both, the one drawn last decides.
  mh::dm = &list;
  const bool repaint = repainting();
  for (size_t k = 0; k < list.size(); ++k) {
    const Ref& r = list[k];
    const float y = bw12 * static_cast<float>(k) + btspc2 + bwe;
    if (!r || !inBand(y)) continue;
    if (plat::GUI::button({x + 2, y + offset, fff, bw12}, rowLabel(*r), styleOr(ButtonTiny)) && !multidropOn &&
        tapAccepted()) {
      openRow(*m, Ref(r), RowView::Fav, "", 0);
      return true;
    }
    if (!repaint) continue;
    const float sy = y + 1.35f * bw5 + offset;
    rowExtras(*m, *r, {x + bw + 5, sy}, y + 0.33f * bw12 + offset, sy, x + fff, sts);
  }
  return false;
}

bool ma::drawList(float hp, float fff, float fi, int pageRows, float offset, float sts, int currentpage, int of,
                  float adOffset) {
  ma* m = mApp.get();
  if (!m) return false;
  // `of` moves both the page number and its place: with current page 2 and `of` 1, page 3 is drawn
  // one screen width to the right of hp. maxPage itself is still a valid page.
  const int p = currentpage + of;
  if (p < 0 || p > m->maxPage) return false;
  const bool tall = topDouble || topTickets || (isguide && guideState == 2);
  const float a = tall ? bw2 : bw12;
  const float x = hp + static_cast<float>(of) * sw;
  if (!(3 - sw < x && x < sw - 3) || pageRows <= 0) return false;
  // An empty list still offers the popup, so that a place filter that matched nothing can be
  // cleared again.
  if (mark.empty()) return pamMenu(fi, adOffset);
  const bool repaint = repainting();
  // On page 2 with 10 rows to a page the first marker is number 20. The casts rely on p and
  // pageRows having been checked above, and the loop's second condition ends a last page that is
  // not full.
  const size_t first = static_cast<size_t>(p) * static_cast<size_t>(pageRows);
  // While the place filter is open the rows take no touch (they would open nothing),
  // so a tap on the popup drawn over them reaches the popup.
  TouchesWithheld shield(showSubList);
  for (size_t d = 0; d < static_cast<size_t>(pageRows) && first + d < mark.size(); ++d) {
    const Ref& r = mark[first + d];
    // An empty handle leaves a gap; the rows below keep their places because y comes from d.
    if (!r) continue;
    const float y = a * static_cast<float>(d) + offset;
    // Lies over the right end of the row and is called before the row's button, so it gets the
    // press first. It does not test showSubList itself, since the shield already withholds the
    // touch.
    if (topTickets &&
        plat::GUI::button({x + fff - sts - bt_spc - sts, y + 5, 2 * sts, sts}, poigui::icon(77), styleOr(ButtonTiny)))
      return pressTicket(*m, *r);
    if (plat::GUI::button({x + 2, y, fff, a}, rowLabel(*r), styleOr(ButtonTiny)) && !showSubList && !multidropOn &&
        tapAccepted()) {
      openRow(*m, Ref(r), RowView::List, "", p);
      return true;
    }
    if (!repaint) continue;
    const float ly = y + 0.33f * a + (tall ? 0.5f * bw5 : 0);
    const plat::Vector2 star = tall ? plat::Vector2{x + 2, y + 1.5f * bw} : plat::Vector2{x + 2 + bw, y + 1.35f * bw5};
    rowExtras(*m, *r, star, ly, ly + sts / 2, x + fff, sts);
    const intro::Markers* rec = guideRecord(*r);
    // In a list opened with topLatest set the mark is left out. Own pins have no guide record and
    // so get none.
    if (!topLatest && rec && rec->NEW) {
      const float b = m->bw02 + 5;
      plat::GUI::drawTexture({x + 4, y + a - b - 5, b, b}, poigui::iconTex(74));
    }
  }
  // While no sort key is in force the place filter stays at hand.
  shield.release();
  // Must come after the release: while the event is still withheld, the popup's buttons would see
  // no press.
  if (listState == 0) return pamMenu(fi, adOffset);
  return false;
}

// Draws the popup while showSubList is set and returns true when one of its buttons was pressed. A
// press closes the popup by clearing showSubList.
bool ma::pamMenu(float fi, float offset) {
  if (!showSubList) return false;
  const float x = fi + 15, width = 0.4f * sw, base = sh - bw2 - bt_spc;
  const plat::GUIStyle& box = boxStyle2();
  if (repainting()) plat::GUI::box({x, base, width, bw}, lang::FILTERBY, box);
  bool* places[] = {&showDistrictList, &showPrefecturetList, &showProvinceList};
  const std::string* names[] = {&lang::DISTRICT, &lang::PREFECTURE, &lang::PROVINCE};
  // The buttons stack upwards from the heading. With base 700, bw 50 and `offset` 0 their tops are
  // 650, 600 and 550, and the clear button follows at 500. places and names are matched by index,
  // so a further filter needs an entry in both and a higher clear button.
  for (int k = 0; k < 3; ++k) {
    if (!plat::GUI::button({x, base - bw * static_cast<float>(k + 1) + offset, width, bw}, "  " + *names[k], box))
      continue;
    *places[k] = true;
    showSubList = false;
    return true;
  }
  if (plat::GUI::button({x, base - 4 * bw + offset, width, bw}, "  " + lang::CLEAR, box)) {
    showSubList = false;
    showDistrictList = showPrefecturetList = showProvinceList = false;
    listIsPartial = false;
    fillList(false, "");
    return true;
  }
  return false;
}

// Returns true when the entry opened a list, and false when the index is out of range or the entry
// led to the next menu level.
bool ma::ll0(int i) {
  ma* m = mApp.get();
  if (!m || i < 0 || static_cast<size_t>(i) >= intro::ls.size()) return false;
  smFields::up = false;
  const intro::SubMenu1& e = intro::ls[static_cast<size_t>(i)];
  const std::string& tex = e.levelTex;
  if (e.levelHasMarker || contains(tex, "top") || contains(tex, "new")) {
    scroll3 = smFields::scrollPosition.y;
    // These are substring tests, so one name can set several flags: "toptickets" sets both top100
    // and topTickets.
    top100 = contains(tex, "top");
    topLatest = contains(tex, "new");
    topTickets = contains(tex, "tickets");
    topDouble = contains(tex, "lodgingrestaurants");
    cleanImages();
    typ = e.mid;
    openListPage(*m);
    listNumber = l1 = i;
    // An offers entry keeps the list as it was.
    if (!contains(tex, "offers")) {
      topOffer = false;
      fillList(false, "");
    }
    nearByOn = false;
    return true;
  }
  topOffer = topDouble = contains(tex, "offers");
  scroll1 = scroll2 = scroll3 = smFields::scrollPosition.y;
  mh::loadBim2(bim, e.levelPlat);
  smFields::scrollPosition.y = 0;
  menuLevel = 1;
  listNumber = l1 = i;
  // Room for one row of height th per entry plus 10: eight entries at th 50 give 410.
  txHeight = tpf = th * static_cast<float>(e.lsB.size()) + 10;
  // Needs l1 as set just above; called earlier, it would get the entry chosen before.
  mh::loadMenuTex(l1, l2);
  return false;
}

bool ma::ll1(int i) {
  ma* m = mApp.get();
  // l1 is shared state left by the first menu level, so it is checked before it is used as an
  // index, like `i`.
  if (!m || l1 < 0 || static_cast<size_t>(l1) >= intro::ls.size()) return false;
  const intro::SubMenu1& group = intro::ls[static_cast<size_t>(l1)];
  if (i < 0 || static_cast<size_t>(i) >= group.lsB.size()) return false;
  smFields::up = false;
  const intro::SubMenu2& e = group.lsB[static_cast<size_t>(i)];
  if (!e.levelHasMarker) {
    scroll2 = smFields::scrollPosition.y;
    smFields::scrollPosition.y = 0;
    menuLevel = 2;
    listNumber = l2 = i;
    txHeight = th * static_cast<float>(e.lsC.size()) + 10;
    mh::loadMenuTex(l1, l2);
    return false;
  }
  guideState = 0;
  mr::tlat = e.lat;
  mr::tlon = e.lon;
  scroll3 = smFields::scrollPosition.y;
  typ = e.mid;
  topDouble = contains(group.levelTex, "lodgingrestaurants");
  cleanImages();
  // A latitude of exactly 0 means the entry has no place of its own and opens a category list. Any
  // other value is treated as a town.
  if (e.lat == 0) {
    listState = -1;
    openListPage(*m);
    nearByOn = false;
    listNumber = l2 = i;
    fillList(false, "");
    return true;
  }
  // A town: its guide on the map.
  nearByOn = false;
  multidropOn = false;
  // Without a map only the zoom is skipped; the rest of the town guide is still set up.
  if (Tilvar::Map* map = Tilvar::Map::instance.get()) {
    map->currentZoom = 15;
    map->Zoom(0);
  }
  m->showMap();
  if (up.townCenter) up.townCenter();
  m->cityName = e.levelName[static_cast<size_t>(language())];
  if (up.isInBounds2) {
    // The first town whose box holds the coordinates wins. If none does, ctown keeps its earlier
    // value.
    for (size_t t = 0; t < m->Towns.size(); ++t)
      if (up.isInBounds2(m->Towns[t].box, mr::tlat, mr::tlon)) {
        ctown = static_cast<int>(t);
        break;
      }
  }
  showList = false;
  menuLevel = 1;
  isguide = true;
  showCityMenu = true;
  cityMode = true;
  backtoMain = true;
  // False although the guide was opened: true is returned only when the entry opened a list.
  return false;
}

// Relies on l1 and l2 from the two levels above and checks both before using them to reach the
// entry.
bool ma::ll2(int i) {
  ma* m = mApp.get();
  if (!m || l1 < 0 || static_cast<size_t>(l1) >= intro::ls.size()) return false;
  const intro::SubMenu1& group = intro::ls[static_cast<size_t>(l1)];
  if (l2 < 0 || static_cast<size_t>(l2) >= group.lsB.size()) return false;
  const intro::SubMenu2& parent = group.lsB[static_cast<size_t>(l2)];
  if (i < 0 || static_cast<size_t>(i) >= parent.lsC.size()) return false;
  smFields::up = false;
  const intro::SubMenu3& e = parent.lsC[static_cast<size_t>(i)];
  // This is the deepest level, so an entry without markers has nowhere to lead and changes nothing
  // but smFields::up.
  if (!e.levelHasMarker) return false;
  guideState = 0;
  mr::tlat = e.lat;
  mr::tlon = e.lon;
  m->cityName = e.levelName[static_cast<size_t>(language())];
  listState = -1;
  // Taken from the name of the top group and not from the entry, so all entries under that group
  // get the same row height in drawList.
  topDouble = contains(group.levelTex, "offers") || contains(group.levelTex, "lodgingrestaurants");
  cleanImages();
  typ = e.mid;
  openListPage(*m);
  listNumber = i;
  fillList(false, "");
  nearByOn = false;
  return true;
}

// Called by the three menu levels before they open a list or a town. The slots stay in intro::img;
// only their handles are emptied.
void ma::cleanImages() {
  for (auto& t : intro::img) {
    if (!t) continue;
    // Destroyed before the handle is emptied, since the pointer is gone afterwards.
    plat::Object::destroyAsset(t.get());
    t = {};
  }
}
