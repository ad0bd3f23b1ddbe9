/*
 * Draws the page that takes the place of the map, in one fixed sequence for every GUI event: tap
 * acceptance, background, title bar, scroll view, panels, then the closing steps. The content
 * height txHeight is worked out during a repaint, and the events in between lay out the scroll
 * view with the stored value. panelIconAndHeight stops at the first open panel, while drawPanels
 * goes on through the flags until a panel reports that it acted. Two small functions turn the
 * content height into rows and pages for the category list.
 */
#include "screens/window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "poi/db_comments.h"
#include "poi/lists.h"
#include "poi/records.h"
#include "screens/dialogs.h"
#include "screens/gui_parts.h"
#include "screens/panels.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "state/guide_store.h"
#include "state/menu_tree.h"
#include "state/startup_state.h"
#include "tilemap/marker.h"

namespace window {

// Each row takes one pixel more than its height: 1500 pixels with rows of 120 give floor(1500 /
// 121) = 12. A negative or non-finite quotient becomes 0, which lastPage accepts.
int rowsPerPage(float contentHeight, float rowHeight) {
  const float rows = std::floor(contentHeight / (rowHeight + 1));
  return std::isfinite(rows) && rows > 0 ? static_cast<int>(rows) : 0;
}

// The index counts from 0 and the division rounds up: 30 points at 12 rows give 41 / 12 - 1 = 2,
// while 24 points fill two pages exactly and give 1.
int lastPage(int points, int rows) {
  if (rows <= 0 || points <= 0) return 0;
  return std::max(0, (points + rows - 1) / rows - 1);
}

}  // namespace window

namespace {

float screenWidth() { return static_cast<float>(plat::Screen::width()); }
float screenHeight() { return static_cast<float>(plat::Screen::height()); }

// The panel's icon and content height for the frame's title bar (first open panel
// wins); false when no panel of the table is open.
bool panelIconAndHeight(const ma& a, float wy, int& iconIndex, float& height) {
  const float b = ma::bannerOffset;
  if (ma::se.showFilterWindow) {
    iconIndex = 15;
    if (mh::filMode) {
      // Only the types marked present add to the height, so it changes with the loaded data.
      const auto present = std::count_if(intro::mo.begin(), intro::mo.end(), [](const auto& o) { return o.present; });
      height = b + ma::btspc2 + 4 * ma::bw + ma::bw12 * static_cast<float>(present);
    } else {
      height = b + ma::bw2 + ma::bw2 * static_cast<float>(a.filco + 1);
    }
    return true;
  }
  if (ma::se.showSearchWindow || ma::showSearch2) {
    iconIndex = 14;
    height = b + ma::bw2 + ma::btspc2 + ma::bw12 * static_cast<float>(ma::scount);
    return true;
  }
  if (ma::se.showActionsWindow) {
    iconIndex = 12;
    height = 14 * ma::bw + b;
    return true;
  }
  if (ma::se.showHelpWindow) {
    iconIndex = 17;
    height = b + ma::bw2 + 33 * ma::bw + 32 * ma::bt_spc;
    return true;
  }
  if (ma::se.showNearMeWindow) {
    // Besides the two results, this branch updates slideAllow, so that value is refreshed only
    // when this panel wins the choice.
    ma::slideAllow = wy + ma::bw2 - ma::dex;
    iconIndex = ma::nearByOn ? 58 : 56;
    const float r = mh::comMode ? ma::bw2 : ma::bw12;
    const size_t n = mh::comMode ? mh::dn.size() : mh::cm.size();
    height = static_cast<float>(n) * r + ma::btspc2 + ma::bw2 + b;
    return true;
  }
  if (ma::se.showFavWindow) {
    iconIndex = mh::favMode ? 27 : 25;
    const size_t n = mh::favMode ? mh::mp.size() : mh::fv.size();
    height = ma::bw12 * static_cast<float>(n) + ma::btspc2 + ma::bw12 + b;
    return true;
  }
  if (ma::showMainMenu || ma::showList) {
    iconIndex = 21;
    const auto& ls = intro::ls;
    const bool l1ok = ma::l1 >= 0 && static_cast<size_t>(ma::l1) < ls.size();
    if (ma::showList && ma::sublistBool) {
      // The place list open last in the order district, prefecture, province.
      size_t n = 0;
      if (ma::showDistrictList) n = introGuideStore::district.size();
      if (ma::showPrefecturetList) n = introGuideStore::prefecture.size();
      if (ma::showProvinceList) n = introGuideStore::province.size();
      height = wy + ma::bw12 * static_cast<float>(n);
    } else if (ma::showList) {
      // This height does not depend on the number of points: it is what the screen leaves free,
      // and Window later divides it into rows to page the list.
      height = screenHeight() - wy - ma::bt_spc - ma::bw;
    } else if (ma::showGeneralInfo) {
      height = mh::giH + ma::th + ma::bw12 + b;
    } else if (ma::menuLevel == 0) {
      height = ma::th * static_cast<float>(ls.size()) + 10 + b;
    } else if (ma::menuLevel == 1) {
      height = ma::tpf + b;
    } else {
      size_t n = 0;
      // An index outside the menu tree leaves n at 0, so the height falls back to 10 plus the
      // banner offset instead of reading past the vector.
      if (l1ok) {
        const auto& group = ls[static_cast<size_t>(ma::l1)].lsB;
        if (ma::l2 >= 0 && static_cast<size_t>(ma::l2) < group.size())
          n = group[static_cast<size_t>(ma::l2)].lsC.size();
      }
      height = ma::th * static_cast<float>(n) + 10 + b;
    }
    return true;
  }
  return false;
}

// The small icon of the open point's marker type, or none.
plat::Handle<plat::Texture2D> pointTypeIcon() {
  // The type name leads through mhash1 to an index into mo. No open marker, an unknown type or an
  // index out of range all give an empty handle.
  if (!ma::mak) return {};
  const auto it = intro::mhash1.find(ma::mak->type);
  if (it == intro::mhash1.end() || it->second < 0 || static_cast<size_t>(it->second) >= intro::mo.size()) return {};
  return intro::mo[static_cast<size_t>(it->second)].stex;
}

// A label style like the skin's, right-aligned (the distance on the title bar).
const plat::GUIStyle& rightLabel(int fontSize) {
  // The one static style is filled again from the current skin on each call, so it follows font
  // changes, but a returned reference shows the new settings after the next call. A size of 0
  // keeps the skin's own.
  static plat::GUIStyle s;
  s = plat::GUI::skin().label;
  s.alignment = plat::TextAnchor::MiddleRight;
  if (fontSize > 0) s.fontSize = fontSize;
  return s;
}

// The panels whose flags are set, in their fixed order; true when one of them acted
// and the call ends.
bool drawPanels() {
  // A panel that returns false has still been drawn, and the next flags are tested, so several can
  // draw in one call. The order matters because the first one to return true keeps the later ones
  // from running.
  if ((ma::showPointMe || ma::ispoi) && panels::pointPage()) return true;
  if (ma::se.showFilterWindow && panels::filter()) return true;
  if (ma::se.showSearchWindow && panels::searchWindow()) return true;
  if (ma::se.showActionsWindow) mg::actionWindow();
  if (ma::se.showHelpWindow && panels::help()) return true;
  if (ma::se.showNearMeWindow && panels::nearMe()) return true;
  if (ma::se.showFavWindow && panels::favourites()) return true;
  if (ma::showMainMenu && panels::mainMenu()) return true;
  // Reached only when no earlier panel ended the call, so gact is cleared just before the category
  // list runs, and also when no list is shown.
  ma::gact = false;
  return ma::showList && panels::categoryList();
}

}  // namespace

void ma::Window(const std::string& title) {
  const float wy = windowRect.y;
  const float W = screenWidth(), H = screenHeight();
  const bool portrait = sw < sh;
  const bool landscape = sw > sh;

  // 1.
  th = bw2;
  al = false;

  // 2. Tap acceptance and the title inset.
  if (showMainMenu) {
    plat::GUI::box({windowRect.x, sh - ex - 5, windowRect.width, ex + 5}, "", screengui::skin1().box);
    // A touch counts as a tap only while it is short and has hardly moved. The main menu is
    // stricter on time: a touch of 11 frames is refused here but can still pass on the other
    // pages, where the limit is 13.
    al = smFields::framesTouched <= 9 && smFields::dy < smdy;
    ns = portrait ? ex : bw;
  } else {
    al = smFields::framesTouched <= 13 && smFields::cr < 0.04f;
    ns = portrait ? wy - bw : bw;
  }

  // 3. The background picture.
  if (repaint && !showPointMe && bim) {
    const int iw = plat::Screen::width(), ih = plat::Screen::height();
    if (iw > ih)
      plat::GUI::drawTexture({0, bannerOffset, sw, sh * static_cast<float>(ih > 0 ? iw / ih : 1)}, bim,
                             plat::ScaleMode::ScaleAndCrop);
    else plat::GUI::drawTexture({0, bannerOffset, sw, sh}, bim, plat::ScaleMode::StretchToFill);
  }

  // 4. Title bar and the per-page values.
  if (!smFields::fullScreen) {
    if (repaint) {
      const float d = (se.showOptionsWindow || se.showHelpWindow || se.showActionsWindow) ? 20 : 0;
      plat::GUI::box({windowRect.x, bannerOffset, windowRect.width, wy - d}, "", screengui::skin1().box);
      // ispoi is assigned further down, so here it still holds the value from before this call's
      // update. The larger font is set back right after the title so that the labels below keep
      // the small one.
      const bool big = (showMainMenu || showList || se.showNearMeWindow || se.showSearchWindow || showSearch2 ||
                        se.showFavWindow || se.showHelpWindow || se.showActionsWindow) &&
                       !ispoi && !nearByOn && !nfont;
      if (big) setFontBig();
      std::string t = title;
      if (landscape) std::replace(t.begin(), t.end(), '\n', ' ');
      plat::GUI::label({ns + btspc2, bt_spc + bannerOffset, windowRect.width - ns - bw2, bw12}, t);
      if (big) setFontSmall();
      if (!dtit.empty() && showList)
        plat::GUI::label({2, 2 * btspc2 + bw + bannerOffset, windowRect.width - ns, bw}, dtit);
    }
    // The close button: one step back, whatever the tap acceptance says.
    if (plat::GUI::button({W - bw12, bt_spc + bannerOffset + bw5 / 2, bw, bw5 + 5}, "",
                          screengui::styleOr(xbu, plat::GUI::skin().button))) {
      // The call does not end here: the title bar, scroll view and panels that follow run with the
      // flags as checkEscape leaves them, but with wy taken before the press.
      se.showOptionsWindow = false;
      if (routeActive && mapON && bannerShow) hideBanner();
      setFontSmall();
      checkEscape();
    }
    // The order of the assignments to txHeight decides: the comments height replaces the panel's,
    // and an open showPointMe page replaces both.
    if (repaint) {
      if (!ist) {
        int iconIndex = 0;
        float height = 0;
        if (panelIconAndHeight(*this, wy, iconIndex, height)) {
          plat::GUI::drawTexture({4, bannerOffset + 4, ns, ns}, screengui::icon(iconIndex).image);
          txHeight = height;
        }
      } else if (!mapON) {
        plat::GUI::drawTexture({4, bannerOffset + 4, ns, ns}, pointTypeIcon());
      }
      if (se.showCommentsWindow) {
        const plat::ScreenOrientation o = plat::Screen::orientation();
        // The comment height is measured again only when the orientation changes; on other
        // repaints the stored commH is used. With no comments loaded, commH stays as it was.
        if (o != oldOrientation) {
          if (!DBCommentsFields::comments.empty()) commH = mh::calcComments();
          oldOrientation = o;
        }
        txHeight = bw3 + commH + bannerOffset + 5 * bw + (hasSocialLinks ? bw : 0);
      }
      if (showPointMe) txHeight = sh - wy - 10;
    }
    // This flag, set here for the rest of the call, makes drawPanels draw the point page and step
    // 12 show the banner. It is not refreshed in full-screen mode, which skips this whole block.
    ispoi = ist && !mapON && !showList;
    if (ispoi) {
      dex = 0;
      Tilvar::Marker* m = mak.get();
      if (repaint && m) {
        if (!m->custom && !m->cheap) {
          // With hasStars = 3, positions 0 to 2 get icon 32 and positions 3 and 4 get icon 23.
          for (int j = 0; j < 5; ++j)
            plat::GUI::drawTexture({j * bw45, wy - bw8 + 2 + bannerOffset, bw7, bw7},
                                   screengui::icon(j < hasStars ? 32 : 23).image);
          plat::GUI::label({5 * bw45 + bt_spc + 4, wy - bw8 + bannerOffset, bw2, bw7},
                           "(" + std::to_string(hasStarCount) + ")");
        }
        // The distance is worked out only when distCounter is 0; on other repaints the label shows
        // the stored dist.
        if (distCounter == 0) mh::getDistSmall(*m);
        const std::string text = "[" + plat::codec::formatFloat(dist) + " Km]";
        if (showPointMe) {
          const float end = sw - bw5;
          plat::GUI::label({0, wy - bw8 + bannerOffset, end, bw7}, text, rightLabel(introStartState::fsize2));
        } else {
          const float end = sw - btspc2 - bw;
          plat::GUI::label({0, wy - bw8 + bannerOffset, end, bw7}, text, rightLabel(0));
          const float s = 0.65f * bw;
          mh::rotateTexure(sw - btspc2 - s, wy - s - bt_spc + bannerOffset, s, s, mh::ang(*m),
                           screengui::icon(24).image);
        }
      }
    }
  }

  // 5. The scroll view.
  const bool fullHeight = se.showNearMeWindow || se.showSearchWindow || showSearch2;
  // The near-me and search pages measure from the title bar to the screen's bottom and give up dex
  // below. With H = 1920, wy = 200, dex = 120 and no banner, the visible height is 1720 - 4 - 120
  // = 1596.
  const float vw = windowRect.width, vh = fullHeight ? H - wy : windowRect.height;
  const plat::Rect visible{0, wy + bannerOffset, vw, vh - 4 - dex - bannerOffset};
  const plat::Rect content{0, wy + bannerOffset, windowRect.width - 20, txHeight - bannerOffset};
  // The returned position is stored and passed in again on the next event; without that the view
  // would not keep its scroll.
  smFields::scrollPosition = plat::GUI::beginScrollView(visible, smFields::scrollPosition, content);

  // 6. Paging of the category list.
  if (showList && !showSearch2) {
    // Lists with two-line rows use the taller row height, so fewer points fit on a page and
    // maxPage grows.
    const bool doubleLine = topDouble || topTickets || (isguide && guideState == 2);
    const int rows = window::rowsPerPage(content.height, doubleLine ? bw2 : bw12);
    maxPage = window::lastPage(static_cast<int>(mark.size()), rows);
    // A list that has become shorter, or a turned screen, can leave the page index past the end;
    // page 4 becomes 2 when maxPage is 2. This has to come before the panels, which draw the list.
    if (currentPage > maxPage) currentPage = maxPage;
  }

  // 7. The panels; one whose button acted ends the call.
  const bool ended = drawPanels();

  // 8. The scroll view ends, also after a panel ended the call.
  plat::GUI::endScrollView();
  // Leaving here also skips the drop-down rule below, so a drop-down opened by the panel's own
  // button is not closed by the same release.
  if (ended) return;
  if (showMainMenu) panels::mainMenuBottomBar();

  // 9. The page counter.
  if (repaint && showList && !sublistBool && !showSearch2)
    plat::GUI::label({W / 2 - bw, wy - bw5 + bannerOffset, bw2, bw5},
                     std::to_string(currentPage + 1) + "/" + std::to_string(maxPage + 1),
                     screengui::styleOr(kart, plat::GUI::skin().label));

  // 10.
  if (repaint) setFontSmall();

  // 11. A release that no control took closes every drop-down.
  const plat::EventType e = plat::Event::current().type;
  if (e == plat::EventType::MouseUp || e == plat::EventType::DragExited) multidropOn = false;

  // 12. The banner shows on a point's page only.
  if (useBanner && repaint) {
    // Comparing with bannerShow means the banner is switched only when its state has to change,
    // not on every repaint.
    if (bannerView && bannerLoaded) {
      if (ispoi && !bannerShow) showBanner();
      else if (!ispoi && bannerShow) hideBanner();
    }
    if (mapON && bannerShow) hideBanner();
  }
}
