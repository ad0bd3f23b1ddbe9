// The point's page inside the window frame's scroll view: the gallery with its
// full-screen and online-photo buttons, the action row, the description with MORE
// and LESS, the booking and contact rows, attributes, the guide page, counters,
// share, the comment area and the bottom buttons; the comments window; the point-me
// compass. Layout-only drawing happens in the repaint pass, buttons on every event.
#include <algorithm>
#include <cmath>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "platform/native/web_view.h"
#include "poi/comment_form.h"
#include "poi/db_comments.h"
#include "poi/lists.h"
#include "poi/page_gui.h"
#include "poi/photos.h"
#include "poi/records.h"
#include "poi/records.h"
#include "screens/dialogs.h"
#include "screens/dropdowns.h"
#include "screens/mailbox.h"
#include "screens/panels.h"
#include "screens/point_page.h"
#include "screens/sm.h"
#include "startup/download/progress.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

using Tilvar::Input::MapInput;

namespace {

using pagegui::controller;
using pagegui::icon;
using pagegui::repainting;

float screenW() { return static_cast<float>(plat::Screen::width()); }

plat::GUISkin& skin() { return pagegui::skin1(); }
const plat::GUIStyle& bButton() { return pagegui::styleOr(ma::bButton, skin().button); }

// The controller's `al` flag decides whether a press counts; without a controller none does.
// Callers test it after the button call, so the button itself is still evaluated on every event.
bool tapAccepted() {
  ma* c = controller();
  return c && c->al;
}

// Help mode: the text as a toast instead of the action; true when it took the press.
bool helped(const std::string& text) {
  if (!ma::help) return false;
  mh::showToast(text, mh::ToastDuration::Short);
  ma::help = false;
  return true;
}

// A rule: an empty label 3 high across the screen; a separator: icon 69, bw01 high.
void rule(float y) {
  if (repainting()) plat::GUI::label({0, y, ma::sw, 3}, "", pagegui::styleOr(ma::ruler, skin().label));
}
void separator(float y) {
  if (!repainting()) return;
  const plat::GUIContent c = icon(69);
  if (c.image) plat::GUI::drawTexture({0, y, ma::sw, pagegui::metrics().bw01}, c.image);
}

// A marker's id is its index in intro::markers, while the comment and counter calls need the uid
// stored there. With no open point, or an id outside the table, the result is 0.
int openUid() {
  const Tilvar::Marker* m = ma::mak.get();
  if (!m || m->id < 0 || static_cast<size_t>(m->id) >= intro::markers.size()) return 0;
  return intro::markers[static_cast<size_t>(m->id)].uid;
}

// The controller takes over the task; without a controller the task is dropped and does not start
// here.
void startTask(plat::Task t) {
  if (ma* c = controller()) c->startTask(std::move(t));
}

float labelHeight(const std::string& text, float width) {
  return skin().label.calcHeight(plat::GUIContent(text), width);
}

// ---- The point-me page ----

void pointMe() {
  ma* c = controller();
  // Entries 30 and 31 of the first icon sheet are used below, so the sheet must hold more than 31.
  if (!repainting() || !c || !ma::mak || c->icongroup.empty() || c->icongroup[0].tex.size() <= 31) return;
  const float W = screenW(), H = static_cast<float>(plat::Screen::height());
  const float wy = ma::windowRect.y, b = ma::bannerOffset;
  float s = 0, x = 0, y = 0;
  // The compass is a square as large as the space below the window's top allows. With wy 60 and no
  // banner, 800 x 480 gives s = 420 at x 190, y 60; 480 x 800 gives s = 480 at x 0, y 60 + 260 / 2
  // = 190.
  if (W > H) {
    s = H - wy;
    x = (W - s) / 2;
    y = wy + b / 2;
  } else {
    s = W;
    y = wy + (H - wy - s) / 2 + b / 2;
  }
  mh::rotateTexure(x, y, s, s, 180 - ma::heading, c->icongroup[0].tex[30]);
  // The inner picture is half as large and set in by a quarter, so both pictures turn about the
  // same centre.
  mh::rotateTexure(x + s / 4, y + s / 4, s / 2, s / 2, mh::ang(*ma::mak), c->icongroup[0].tex[31]);
}

// ---- Comments ----

// One comment row at y (the comments window and the page's preview).
void commentRow(float y, const DBComments::data& e) {
  const float b = ma::bannerOffset;
  const float w = std::min(150.0f, 0.2f * ma::sw);
  const pagegui::Metrics m = pagegui::metrics();
  if (repainting()) {
    const float aw = std::min(pagegui::widthIn(e.author, skin().button), 0.75f * ma::sw);
    plat::GUI::label({ma::bt_spc, y + b, aw, ma::bw}, e.author, pagegui::styleOr(ma::lblue, skin().label));
  }
  float d = m.bw02;
  // The star label grows by a fifth per star, with at most 5: at sw 480 and bt_spc 6, w is 96 and
  // 3 stars give (96 - 6) * 0.2 * 3 = 54 pixels and icon 46. Without stars d stays at bw02, and
  // the translate button moves right into the free space.
  if (e.stars >= 1) {
    d = w;
    if (repainting())
      plat::GUI::label({ma::sw - d, y + b, (d - ma::bt_spc) * 0.2f * std::min(e.stars, 5), ma::bw},
                       icon(43 + std::min(e.stars, 5)), skin().label);
  }
  if (plat::GUI::button({ma::sw - d - ma::bw5 - 20, y + b, m.bw45, m.bw45}, icon(76), bButton()) && tapAccepted())
    ma::translate(e.comment_text);
  if (repainting()) {
    plat::GUI::label({ma::bt_spc, y + ma::bw + b, screenW() - 20, e.h}, e.comment_text, skin().label);
    rule(y + ma::bw + e.h + 2 + b);
  }
}

bool commentsWindow() {
  ma* c = controller();
  const float wy = ma::windowRect.y, b = ma::bannerOffset;
  ma::coff = 4 * ma::bw;
  const float y0 = wy + 2 * ma::btspc2 + ma::bw2;
  // The comment form is drawn only while the view is near the top, within twice the height at
  // which the list's offset starts.
  if (sm::scrollPosition.y < 2 * y0) ma::drawGetComments(wy + ma::btspc2 + b);
  float Y = y0 + ma::coff;
  rule(Y + b);
  float h = 0;
  if (DBComments::comments.empty()) {
    h = 3.6f * ma::bw;
    Y = 0;
  } else {
    Y += ma::bt_spc;
    for (const DBComments::data& e : DBComments::comments) {
      const float y = Y + h;
      // Rows below the view are not drawn, but h grows for them as well; the links after the list
      // would otherwise move while scrolling.
      if (y < sm::scrollPosition.y + ma::sh) commentRow(y, e);
      h += e.h + ma::bw + ma::bt_spc;
    }
  }
  ma::drawSocialLinks(Y + b, h);
  (void)c;
  return false;
}

// Opens the comments window; `fromActionRow` refuses an own pin with a toast.
void openComments(bool fromActionRow) {
  ma* c = controller();
  // The draft, the score and the submitted flag are reset before the own-pin test, so they are
  // lost even when the window is refused.
  ma::comment.clear();
  if (c) c->commH = 0;
  ma::myscore = -1;
  ma::submitted = false;
  if (fromActionRow && ma::mak && ma::mak->custom) {
    mh::showToast(lang::NOCOM, mh::ToastDuration::Long);
    return;
  }
  ma::se.showCommentsWindow = true;
  sm::scrollPosition.y = 0;
  ma::getCommentFired = false;
  // The old rows are removed before the request, so another point's comments are not shown while
  // the new ones are read.
  DBComments::comments.clear();
  commentform::readComments(openUid());
}

// ---- The action row's buttons ----

void clearMenuOrigin() {
  // The menu goes back to its first level only if one of these two flags was set; otherwise
  // menuLevel is kept.
  if (ma::cfoc1 || ma::cfoc2) {
    ma::cfoc1 = ma::cfoc2 = false;
    ma::menuLevel = 0;
  }
}

void centreOn(const Tilvar::Marker& m, float zoom) {
  if (Tilvar::Map* map = Tilvar::Map::instance.get()) {
    map->currentZoom = zoom;
    map->centerOnCustomLocation(m.WGS84());
    map->Zoom(0);
  }
}

void toggleFavourite() {
  // The flag is flipped before the store call, so that the new state is in place when it runs.
  ma::hasHeart = !ma::hasHeart;
  mh::storeHeartAndPoints();
  ma::multidropOn = false;
}

void guideMe() {
  ma* c = controller();
  Tilvar::Marker* mk = ma::mak.get();
  ma::returnToNearme = ma::multidropOn = ma::returnToCityList = false;
  clearMenuOrigin();
  if (mk) centreOn(*mk, 16.79f);
  if (c) c->showMap();
  mh::highLightMak();
  ma::ispoi = false;
  // The point's own path is shown only if the marker is a route, no route is active and at least 4
  // latitudes are loaded. Otherwise the button just centres the map on the point.
  if (mk && mk->isroute && !ma::routeActive && mh::lat.size() >= 4) {
    mg::customDrive = false;
    if (ma::dmak) ma::dmak->sceneObject().setActive(false);
    if (ma::up.makeOwnRoute) ma::up.makeOwnRoute(true);
    ma::rmak = ma::mak;
    ma::ggorgeActive = true;
    sm::currentValue2 = 0;
    sm::smoothValue2 = 0;
    MapInput::singleTap = false;
    ma::showWeather = false;
  }
}

void nearBy() {
  sm::scrollPosition.y = 0;
  sm::scrollVelocity = 0;
  ma::returnToNearme = false;
  ma::se.showNearMeWindow = true;
  mh::fillNearMeArray(true);
  // This test must stay above the lines that clear comesFromSearchWindow, or the way back to the
  // search would not be recorded.
  if (ma::comesFromSearchWindow && ma::genuineMap) ma::comesFromSearchNearBy = ma::cfrnb1 = true;
  ma::nearByOn = true;
  ma::comesFromNearMeWindow = false;
  ma::comesFromNearByWindow = true;
  ma::comesFromSearchWindow = false;
  ma::se.showSearchWindow = ma::showSearch2 = false;
  // mak3 is set only while empty, so a chain of near-by searches keeps the point it started from.
  if (!ma::mak3) ma::mak3 = ma::mak;
  if (!ma::genuineMap) ma::fNearby = true;
  // cfdl4 makes the favourites panel refill its array the next time it is drawn.
  ma::cfdl4 = true;
  ma::multidropOn = false;
  mh::listState = 0;
  mh::sortDistance = true;
  ma::def();
}

void showOnMap() {
  ma* c = controller();
  Tilvar::Marker* mk = ma::mak.get();
  if (c) c->hideBanner();
  ma::returnToNearme = ma::multidropOn = false;
  if (mk) mk->sceneObject().setActive(true);
  clearMenuOrigin();
  if (ma::retf1) ma::retf2 = true;
  if (mk) centreOn(*mk, 16);
  if (c) c->showMap();
  mh::highLightMak();
  ma::returnToCityList = false;
  if (ma::comesFromSubMenu) {
    ma::returnToSubMenu = true;
    if (ma::_line) ma::_line->setActive(false);
    if (ma::cffw) ma::cffw2 = true;
  }
  if (mk) MapInput::tapped = mk->sceneObject().name();
  // mak2 is likewise set only while empty: it keeps the first point through repeated visits to the
  // map.
  if ((ma::returnToSubMenu || ma::comesFromMainNearMe) && !ma::mak2 && mk) {
    ma::mak2 = ma::mak;
    MapInput::tapped = mk->sceneObject().name();
  }
  // When the page was opened from the map itself, the search and favourites windows are closed.
  // Otherwise the point is remembered in fromList, unless one is already held there.
  if (ma::genuineMap) {
    ma::se.showSearchWindow = ma::comesFromSearchWindow = ma::cfrnb2 = false;
    ma::se.showFavWindow = ma::comesFromFavWindow = false;
  } else if (!ma::fromList) {
    ma::fromList = ma::mak;
  }
  ma::ispoi = false;
  if (mk) {
    mk->sceneObject().setActive(true);
    mk->on = true;
  }
}

// A tap button of the action row with a help text; true when it acts.
bool actionButton(const plat::Rect& r, const plat::GUIContent& c, const std::string& help, bool& ended) {
  if (!plat::GUI::button(r, c, pagegui::styleOr(ma::lbu, skin().button)) || !tapAccepted()) return false;
  if (helped(help)) {
    ended = true;
    return false;
  }
  return true;
}

// Step 4; true when a button ended the call.
bool actionRow() {
  const float b = ma::bannerOffset, W = screenW();
  const float Y = ma::dhm + 2 * ma::bt_spc + ma::bw;
  const float sy = sm::scrollPosition.y;
  // Outside the view the whole row is skipped, buttons included. With Y 500 and bw 60 the limit is
  // 500 - 132 = 368: the row is handled while the scroll position is below 368 and the view's
  // bottom is past it.
  if (!(sy < Y - 2.2f * ma::bw && Y - 2.2f * ma::bw < sy + ma::sh)) return false;
  Tilvar::Marker* mk = ma::mak.get();
  rule(ma::dhm + 0.2f * ma::bt_spc + b);
  const float y = ma::dhm + ma::bt_spc + b;
  bool ended = false;
  const bool canComment = mk && !mk->cheap && mk->ratingsOn;
  if (ma::hasGuide) {
    // Three cells with 15 percent of each step left as a gap: at W 480 and btspc2 12, u is 157 and
    // w about 133, so the buttons start at 12, 169 and 326.
    const float u = (W - ma::btspc2) / 3 + 1, w = 0.85f * u;
    auto at = [&](int k) { return plat::Rect{ma::btspc2 + k * u, y, w, ma::bw}; };
    if (actionButton(at(0), icon(ma::hasHeart ? 25 : 26), lang::_fav, ended)) toggleFavourite();
    if (ended) return true;
    if (actionButton(at(1), lang::GUIDEME, lang::_showme, ended)) {
      guideMe();
      return true;
    }
    if (ended) return true;
    if (actionButton(at(2), icon(32), lang::_comm, ended)) {
      openComments(true);
      return true;
    }
    if (ended) return true;
  } else {
    // The same scheme with six cells: at W 480, btspc2 12 and bt_spc 6, v is 79 and w about 67, so
    // the last button runs from 401 to about 468.
    const float v = (W - ma::btspc2 - ma::bt_spc) / 6 + 2, w = 0.85f * v;
    auto at = [&](int k) { return plat::Rect{ma::bt_spc + k * v, y, w, ma::bw}; };
    if (actionButton(at(0), icon(58), lang::_nearby, ended)) {
      nearBy();
      return true;
    }
    if (ended) return true;
    if (actionButton(at(1), icon(59), lang::_pointme, ended)) {
      ma::showPointMe = true;
      ma::multidropOn = false;
    }
    if (ended) return true;
    if (actionButton(at(2), icon(28), lang::_showme, ended)) {
      showOnMap();
      return true;
    }
    if (ended) return true;
    ma::restoreEvents();
    const plat::Rect d = at(3);
    const int entry = mh::multidrop2b(d.x, d.y, d.width, d.height);
    // -1 means that nothing was chosen. Entry 5 opens directions to the point; the other entries
    // start doRoute, and fromDrive then remembers the first point unless the page came from the
    // map.
    if (entry != -1) {
      if (ma::retf1) ma::retf2 = true;
      clearMenuOrigin();
      if (entry == 5) {
        if (mk) pointpage::openDirectionsTo(*mk);
      } else {
        if (ma* c = controller()) c->hideBanner();
        ma::doRoute();
        if (!ma::genuineMap && !ma::fromDrive) ma::fromDrive = ma::mak;
      }
      return true;
    }
    // An own pin shows the heart as a label, so the slot keeps its place and look but takes no
    // press. The comment slot below does the same when comments are not allowed.
    if (mk && mk->custom) {
      if (repainting()) plat::GUI::label(at(4), icon(26), pagegui::styleOr(ma::lbu, skin().button));
    } else if (actionButton(at(4), icon(ma::hasHeart ? 25 : 26), lang::_fav, ended)) {
      toggleFavourite();
    }
    if (ended) return true;
    if (!canComment) {
      if (repainting()) plat::GUI::label(at(5), icon(1), pagegui::styleOr(ma::lbu, skin().button));
    } else if (actionButton(at(5), icon(32), lang::_comm, ended)) {
      openComments(true);
      return true;
    }
    if (ended) return true;
  }
  rule(ma::dhm + ma::bt_spc + ma::bw + b);
  return false;
}

// ---- Step 2: the gallery and its two buttons; true when the call ends ----

bool gallery() {
  Tilvar::Marker* mk = ma::mak.get();
  // There is nothing to do without a picture, or once the view has scrolled past the gallery's
  // lower edge at dhm.
  if (sm::imgCount < 1 || !(ma::dhm > sm::scrollPosition.y)) return false;
  if (sm* p = sm::instance.get()) {
    if (mk && mk->custom)
      p->doSwipe2();
    else
      p->doSwipe();
  }
  // In full screen the swipe still runs, but both buttons are left out.
  if (sm::fullScreen) return false;
  const float b = ma::bannerOffset;
  if (plat::GUI::button({ma::sw - ma::bw12, ma::dhm - ma::bw + b, ma::bw, ma::bw}, icon(49), bButton())) {
    sm::fullScreen = true;
    if (ma::up.set1) ma::up.set1(true);
    sm::cnt = 2;
  }
  if (!mk || mk->custom || mk->cheap || sm::imgCount > 10) return false;
  if (!(ma::texLength < ma::flickrCount || mh::flickrFull)) return false;
  // At 10 pictures the gallery counts as full: the button changes from icon 57 to icon 20, the
  // question changes, and a press restarts the count at 1.
  if (sm::imgCount == 10) mh::flickrFull = true;
  if (!plat::GUI::button({ma::btspc2, ma::dhm - ma::bw + b, ma::bw, ma::bw}, icon(mh::flickrFull ? 20 : 57),
                         bButton()))
    return false;
  // A press is ignored while a fetch is already running or when fc is 10 or less.
  if (ma::gettingFlickr || ma::fc <= 10) return false;
  if (!ma::internet) {
    pointpage::noConnection();
    return true;
  }
  // The old answer is cleared before the box opens, so it cannot be taken for the answer to this
  // question.
  NativeDialogListener::messageBoxReturned.clear();
  mh::mBox("(!)", mh::flickrFull ? lang::FLICKR2 : lang::FLICKR, lang::YES, lang::NO);
  if (mh::flickrFull) ma::texLength = 1;
  ma::gettingFlickr = true;
  // This copy must come after the possible reset of texLength to 1, so that a restart also begins
  // at 1.
  mg::flco = ma::texLength;
  ma* c = controller();
  if (c) {
    c->tfnum = -1;
    c->fnum = ma::photoBatchEnd();
  }
  ma::gotFlickr = ma::flickrFailed = false;
  ma::flickrFired = true;
  return false;
}

// ---- Steps 6 to 8 ----

// The description's translate button and its caption, below the description's end E
// (step 5).
plat::Rect translateButtonRect(float E) { return {10, E + 6 + ma::bannerOffset, ma::bw7, ma::bw7}; }
plat::Rect translateCaptionRect(float E) {
  return {ma::bw7 + 15, E + pagegui::metrics().bw02 + 8 + ma::bannerOffset, ma::bw35, ma::bw7};
}
plat::GUIStyle translateCaptionStyle() {
  plat::GUIStyle small = skin().label;
  small.fontSize = intro::fsize - 4;
  return small;
}

// Without contact rows the features button stands over the lower part of the
// translate button and its caption. All three stay readable: on repaint the translate
// button's picture and its caption, on a plate of the skin's button look, are drawn
// again over the features button, and then the features button's text over them (it
// lies below the caption and meets only the rim of the picture's disc). Taps are
// untouched: the controls were evaluated in their own order.
void translateOver(const plat::Rect& att, float E) {
  const plat::Rect button = translateButtonRect(E);
  const plat::GUIStyle small = translateCaptionStyle();
  const plat::Rect caption = translateCaptionRect(E);
  const plat::Vector2 text = small.calcSize(plat::GUIContent("translate"));
  const plat::Rect words{caption.x, caption.y, text.x, text.y};
  // The caption is tested by the size of its words, not by its wider rectangle, so a features
  // button that only meets the empty part changes nothing.
  if (!att.overlaps(button) && !att.overlaps(words)) return;
  plat::GUIStyle plate = skin().button;
  plate.fontSize = small.fontSize;
  plate.alignment = plat::TextAnchor::MiddleLeft;
  // The plate starts 4 pixels left of the words and its left padding is 4 larger, so the text
  // falls on the same pixels as the caption beneath it.
  plate.padding = {small.padding.left + 4, small.padding.right + 4, 0, 0};
  plate.border = {4, 4, 4, 4};
  const float pad = small.padding.vertical();
  plat::GUI::label({words.x - 4, words.y + pad / 2, words.width + 8, words.height - pad - 1}, "translate", plate);
  plat::GUI::label(button, icon(76), bButton());
  plat::GUIStyle attText = skin().button;
  // With the background removed, only the text is drawn over the plate and the picture.
  attText.normal.background = {};
  plat::GUI::label(att, lang::ATT, attText);
}

// The running positions of the rows below the description, passed from one step to the next. A is
// the description's end and H the height reserved for the contacts; Z is the line that the later
// rows hang from, P the place of the closing separator, f the start of the comment area and j the
// height used below f. All are kept without the banner offset, which is added when drawing.
struct Lower {
  float A, H;
  float Z = 0, P = 0, f = 0, j = 0;
  bool contactDrawn = false;
};

// One contact caption and its button; true when the button was tapped.
bool contactRow(const std::string& caption, const std::string& value, float d, float r, float extra,
                const plat::GUIStyle& buttonStyle) {
  const float b = ma::bannerOffset;
  const plat::GUIStyle& linkl = pagegui::styleOr(ma::linkl, skin().label);
  const float c = pagegui::widthIn(caption, skin().label) + 10;
  if (!caption.empty() && repainting()) plat::GUI::label({10, d + b, c, r}, caption, linkl);
  return plat::GUI::button({c + 10, d + b, pagegui::widthIn(value, skin().label) + extra, r}, value, buttonStyle) &&
         tapAccepted();
}

// Step 6.2; true when a row ended the call.
bool contacts(Lower& lo, float r, float g) {
  const float b = ma::bannerOffset, W = screenW();
  const int uid = openUid();
  float d = lo.A + ma::bw7 + 35;
  const plat::GUIStyle& lblue = pagegui::styleOr(ma::lblue, skin().label);
  const plat::GUIStyle& link = pagegui::styleOr(ma::link, skin().button);
  for (const std::string* text : {&ma::hasMuseum, &ma::hasTicket}) {
    if (text->empty()) continue;
    // The same sum as in layoutPage: if one changes, the other must too, or the reserved height no
    // longer fits the rows.
    const float h = labelHeight(*text, W - 20) + 20;
    if (repainting()) plat::GUI::label({10, d - (text == &ma::hasMuseum ? 3.0f : 0.0f) + b, W - 20, h}, *text, lblue);
    d += h;
    lo.contactDrawn = true;
  }
  if (!ma::hasWeb.empty()) {
    lo.contactDrawn = true;
    if (contactRow(lang::WEB, ma::hasWeb, d, r, 25, link)) {
      mh::openOutsidePage(pointpage::webUrl(ma::hasWeb));
      ma::multidropOn = false;
      return true;
    }
    d += g;
  }
  if (!ma::hasEmail.empty()) {
    lo.contactDrawn = true;
    if (contactRow(lang::EMAIL, ma::hasEmail, d, r, 20, link)) {
      mh::openOutsidePage("mailto:" + ma::hasEmail);
      if (ma::internet) startTask(DBComments::AddMail(uid));
      ma::multidropOn = false;
    }
    d += g + 10;
  }
  for (size_t i = 0; i < ma::hasTel.size(); ++i) {
    lo.contactDrawn = true;
    const plat::GUIStyle& linkl = pagegui::styleOr(ma::linkl, skin().label);
    const float c = pagegui::widthIn(lang::TEL, skin().label) + 10;
    // The caption stands beside the first number only; the others use the same x and so line up
    // below it.
    if (i == 0 && repainting()) plat::GUI::label({10, d + b, c, r}, lang::TEL, linkl);
    const std::string& number = ma::hasTel[i];
    if (plat::GUI::button({c + 15, d + b, pagegui::widthIn(number, skin().button) + 20, r}, number, skin().button) &&
        tapAccepted()) {
      mh::openOutsidePage(pointpage::telUrl(number));
      if (ma::internet) startTask(DBComments::AddTel(uid));
      ma::multidropOn = false;
    }
    d += r + 10;
  }
  if (!ma::hasFax.empty() && repainting()) {
    lo.contactDrawn = true;
    const float c = pagegui::widthIn("Fax: ", skin().label) + 10;
    plat::GUI::label({10, d + b, c, r}, "Fax: ", pagegui::styleOr(ma::linkl2, skin().label));
    plat::GUI::label({c + 15, d + 5 + b, pagegui::widthIn(ma::hasFax, skin().label) + 10, r}, ma::hasFax,
                     skin().label);
  }
  const Tilvar::Marker* mk = ma::mak.get();
  if (lo.contactDrawn && mk && !mk->hasAnyGuide) separator(lo.A + lo.H + 25 + b);
  return false;
}

std::string attributesText() {
  std::string text;
  auto name = [](int idx) -> std::string {
    // An index outside the table gives an empty name, and the line is still written.
    return idx >= 0 && static_cast<size_t>(idx) < intro::att.size() ? intro::att[static_cast<size_t>(idx)].name : "";
  };
  for (int a : ma::attributes) text += " -" + name(a) + "\n";
  for (size_t k = 0; k < ma::customAttributes.size(); ++k) {
    // The texts are paired with the attributes by index, and a missing one counts as empty. Line
    // breaks are removed so that an attribute stays on one line: name "Pool" with text "25\nm"
    // becomes " -Pool: 25m".
    std::string t = k < ma::customtext.size() ? ma::customtext[k] : "";
    t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch == '\n' || ch == '\r'; }), t.end());
    text += " -" + name(ma::customAttributes[k]) + ": " + t + "\n";
  }
  return text;
}

// The guide page of the open point in the interface language.
std::string guidePage() {
  const Tilvar::Marker* mk = ma::mak.get();
  if (!mk || mk->id < 0 || static_cast<size_t>(mk->id) >= intro::markers.size()) return "";
  const intro::Markers& p = intro::markers[static_cast<size_t>(mk->id)];
  // The language index is held within 0 to 3 before the lookup; a code other than el, ru or fr
  // gets the English page. A point outside the marker table gives an empty string.
  const std::string& code = intro::_Language[static_cast<size_t>(std::clamp(gui1Shared::currentLaguage, 0, 3))];
  if (code == "el") return p.elS;
  if (code == "ru") return p.ruS;
  if (code == "fr") return p.frS;
  return p.enS;
}

// Steps 6.3 to 6.7; true when a button ended the call.
bool lowerRows(Lower& lo) {
  ma* c = controller();
  const float b = ma::bannerOffset;
  const pagegui::Metrics m = pagegui::metrics();
  Tilvar::Marker* mk = ma::mak.get();
  const bool hasAtt = !ma::attributes.empty() || !ma::customAttributes.empty();
  float t = lo.contactDrawn ? ma::btspc2 : 0;
  if (hasAtt) {
    const plat::Rect att{ma::bt_spc, lo.A + lo.H + m.bw45 + t + b, ma::bw2 + ma::btspc2, ma::bw5};
    if (plat::GUI::button(att, lang::ATT, skin().button)) mh::mBox(lang::ATT, attributesText(), lang::OK, "");
    if (repainting() && mk && !mk->custom) translateOver(att, lo.A);
    // Moving Z pushes down what follows: the counters, the share icon and the comment area.
    lo.Z += 1.4f * ma::bw;
    rule(lo.Z + 10 + b);
  }
  if (mk && mk->hasAnyGuide) {
    // Without the features button the guide row moves up into its place, so t shrinks by bw45 + 10
    // while Z and P grow a little for the row.
    if (!hasAtt) {
      rule(lo.Z - ma::bw28 + b);
      t -= m.bw45 + 10;
      lo.P += m.bw02;
      lo.Z += 0.5f * ma::bw5;
    }
    const float y = lo.A + lo.H + m.bw45 + t + b;
    if (repainting()) {
      const plat::GUIContent i77 = icon(77);
      if (i77.image)
        plat::GUI::drawTexture({ma::sw - 2 * ma::btspc2 - ma::bw2 - ma::bw5, y, ma::bw5, ma::bw5}, i77.image);
    }
    // The ticket link in green on the light button: a dark green, since lime on it
    // (1.2 : 1) cannot be read.
    if (plat::GUI::button({ma::sw - 2 * ma::btspc2 - ma::bw2, y, ma::btspc2 + ma::bw2, ma::bw5},
                          "<color=#17692b>" + lang::TICKET + "</color>", skin().button) &&
        tapAccepted()) {
      if (!ma::internet) {
        pointpage::noConnection();
        return true;
      }
      // The web view counts as shown only if it opened; the call ends in both cases.
      if (plat::native::WebView::instance().open(guidePage(), 0, static_cast<int>(0.58f * ma::bw),
                                                 static_cast<int>(ma::sw),
                                                 static_cast<int>(ma::sh) - static_cast<int>(ma::bw))) {
        ma::showWebView = true;
        if (c) c->webView = guidePage();
      }
      return true;
    }
  }
  if (repainting() && mk) {
    float q = 0;
    if (!hasAtt) {
      q = ma::bw5 - 8;
      rule(lo.Z + 4 + ma::btspc2 + b);
    }
    // The separator is left out in one case: no attributes, no guide and contact rows drawn above.
    // In the other cases it divides the counters from what precedes them.
    if (!(!hasAtt && !ma::isguide && lo.contactDrawn)) separator(lo.Z - ma::bw + q + b);
    // Each counter gets 0.345 of the width: at sw 480, k is 165.6, and the likes start two such
    // steps to the right of the views.
    const float y1 = lo.Z - ma::bw + q + ma::bw28 + 5 + b, k = 0.345f * ma::sw;
    auto counter = [&](int iconIndex, float x, float numberX, int value) {
      const plat::GUIContent ic = icon(iconIndex);
      if (ic.image) plat::GUI::drawTexture({x, y1, m.bw45, m.bw45}, ic.image, plat::ScaleMode::ScaleToFit);
      plat::GUI::label({numberX, y1 + 4, k, m.bw45}, std::to_string(value), skin().label);
    };
    counter(70, ma::bw5, m.bw45 + 10 + ma::bw5, mk->views);
    if (mk->ratingsOn) counter(71, k + 10 + ma::bw5, k + m.bw45 + 20 + ma::bw5, mk->comments);
    counter(75, 2 * k + ma::bw5, 2 * k + m.bw45 + 10 + ma::bw5, mk->likes);
  }
  // After a press shFired hides the icon and stops a second share; nothing in this function clears
  // it, and socTimer is set to 180 along with it.
  if (c && !c->shFired) {
    const float x = ma::sw - 15 - 1.1f * m.bw8;
    if (repainting()) {
      const plat::GUIContent i72 = icon(72);
      if (i72.image) plat::GUI::drawTexture({x, lo.Z + 37 + b, ma::bw7 + 7, ma::bw7 + 2}, i72.image);
    }
    // The press area is an empty button laid over the picture, and it is evaluated on every event,
    // not only on repaint.
    if (plat::GUI::button({x, lo.Z + 33 + b, ma::bw7 + 7, ma::bw7 + 7}, "", bButton())) {
      if (!ma::internet) {
        pointpage::noConnection();
      } else {
        gui1Progress::showProgress("", "");
        c->shFired = true;
        c->socTimer = 180;
        c->SocialShare(intro::img.empty() ? nullptr : intro::img[0].get(), mk ? mk->sceneObject().name() : "", "",
                       "", "");
        gui1Progress::hideProgress();
        startTask(DBComments::AddLike(openUid()));
      }
    }
  }
  separator(lo.P + b);
  return false;
}

// Steps 7 and 8; true when a button ended the call.
bool commentArea(Lower& lo) {
  ma* c = controller();
  const float b = ma::bannerOffset, wy = ma::windowRect.y;
  Tilvar::Marker* mk = ma::mak.get();
  if (!mk) return false;
  const bool plain = !mk->cheap && !mk->custom;
  lo.f = lo.Z + 33 + ma::bw + 15 + ma::bw5;
  // The form, or the button that opens it, appears only after scrolling more than 5 bw, and not
  // for own pins or cheap points.
  if (sm::scrollPosition.y > 5 * ma::bw && plain) {
    if (!ma::cunroll) {
      const std::string adc = c && !c->adc.empty() ? c->adc : lang::ADDCOM;
      if (plat::GUI::button({ma::bt_spc, lo.f - 10 + b, pagegui::widthIn(adc, skin().button) + ma::btspc2, ma::bw7},
                            lang::ADDCOM, pagegui::styleOr(ma::link, skin().button)) &&
          tapAccepted()) {
        ma::predef = true;
        // Opening the form changes the page's height in layoutPage, so the call ends and the next
        // event draws with the new layout.
        ma::cunroll = true;
        ma::unFocus();
        ma::focused = false;
        return true;
      }
    } else if (mk->ratingsOn) {
      ma::drawGetComments(lo.f + ma::btspc2 + b);
    }
  }
  // The open form takes 6 bw + btspc2, the same amount that layoutPage adds for it.
  lo.j = ma::cunroll ? 6 * ma::bw + ma::btspc2 : ma::bw7;
  // The preview shows at most three comments, and layoutPage reserves room for the same three.
  const size_t n = std::min<size_t>(DBComments::comments2.size(), 3);
  if (!mk->custom && mk->ratingsOn && n >= 1) {
    lo.f += ma::bt_spc;
    rule(lo.f + lo.j - ma::bt_spc + b);
    for (size_t i = 0; i < n; ++i) {
      const float y = lo.f + lo.j;
      const float sy = sm::scrollPosition.y;
      // A row that begins up to 6 bw above the view is still drawn, since its text may reach into
      // it. j grows for skipped rows too, which keeps the later positions steady.
      if (sy - 6 * ma::bw < y && y < sy + ma::sh) commentRow(y, DBComments::comments2[i]);
      lo.j += DBComments::comments2[i].h + ma::bw + ma::bt_spc;
    }
  }
  if (!plain) return false;
  // The bottom buttons are placed from the page's total height and not from the rows above, so a
  // wrong sum in layoutPage moves them.
  const float y2 = ma::txHeight + wy - ma::bw7;
  // The links and the two text buttons are handled only near the page's end: with txHeight 2000,
  // sh 800 and bw 60, once the scroll position passes 1140.
  if (sm::scrollPosition.y > ma::txHeight - ma::sh - ma::bw) {
    if (!mk->ratingsOn) lo.j -= ma::bw - ma::btspc2;
    ma::drawSocialLinks(lo.f + b, lo.j);
    if (mk->ratingsOn) {
      // The width is measured with "(000)", so the button keeps its size whatever the count is.
      const float w = pagegui::widthIn(lang::COMMENTS + "(000)", skin().button) + ma::btspc2;
      if (plat::GUI::button({5, y2, w, ma::bw5}, lang::COMMENTS + " (" + std::to_string(ma::commentsCount) + ")",
                            skin().button) &&
          tapAccepted()) {
        if (helped(lang::_comm)) return true;
        openComments(false);
        return true;
      }
    }
    if (plat::GUI::button({ma::sw - ma::bw2 - ma::btspc2, y2, ma::bw2 + 10, ma::bw5}, lang::REPORT, skin().button) &&
        tapAccepted()) {
      ma::multidropOn = false;
      if (!ma::internet) {
        pointpage::noConnection();
        return true;
      }
      mh::openOutsidePage(pointpage::reportUrl(mk->sceneObject().name(), openUid()));
    }
  }
  // This button stands outside the test above, so it is evaluated at any scroll position; a press
  // takes the view back to the top.
  if (plat::GUI::button({0.5f * ma::sw - ma::bw5, y2, ma::bw, ma::bw7}, icon(22), bButton()) && tapAccepted())
    sm::scrollPosition.y = 0;
  return false;
}

// The booking row of types 60, 61 and 9 (step 6.1); true when it ended the call.
bool bookingRow(Lower& lo) {
  ma* c = controller();
  Tilvar::Marker* mk = ma::mak.get();
  if (!mk || !(mk->type == 60 || mk->type == 61 || mk->type == 9)) return false;
  const float b = ma::bannerOffset;
  if (repainting()) {
    const plat::GUIContent i63 = icon(63);
    if (i63.image) plat::GUI::drawTexture({ma::bt_spc, lo.Z + 28 + b, ma::bw7 + 10, ma::bw7 + 10}, i63.image);
    const int lang = std::clamp(gui1Shared::currentLaguage, 0, 3);
    if (c) plat::GUI::label({ma::bt_spc, lo.Z + ma::bw7 + 40 + b, ma::sw2 - 10, ma::bw}, c->book[lang], skin().label);
  }
  const bool tapped =
      plat::GUI::button({ma::bt_spc, lo.Z + 26 + b, ma::bw7 + 10, ma::bw7 + 14}, "", bButton()) && tapAccepted();
  // P moves on every event and before the tap is looked at, so the separator below stays in place
  // whether or not the row is pressed.
  lo.P += ma::bw5 + 5;
  if (!tapped) return false;
  if (!ma::internet) {
    pointpage::noConnection();
    return true;
  }
  // A stored text of more than 10 characters is used as the link; with 10 or fewer, the address is
  // a hotel search by the point's name.
  const std::string url = ma::booking.size() > 10
                              ? ma::booking
                              : pointpage::hotelSearchUrl(mk->sceneObject().name(), plat::Screen::width());
  if (c) c->webView = url;
  mh::openOutsidePage(url);
  return true;
}

bool page() {
  const float wy = ma::windowRect.y, b = ma::bannerOffset, W = screenW();
  Tilvar::Marker* mk = ma::mak.get();
  if (!mk) return false;
  // The total height is rebuilt on each call: banner + 10, then dhm, then the layout's height. The
  // order matters, since the gallery and the action row read dhm, and the comment area places its
  // buttons by the finished txHeight.
  ma::txHeight = b + 10;
  ma::dhm = wy + (sm::imgCount >= 1 ? sm::swHeight : ma::bw);
  ma::txHeight += ma::dhm;
  if (gallery()) return true;
  if (sm::fullScreen) return false;

  const pointpage::PageLayout layout = pointpage::layoutPage();
  // The height is added before anything below the gallery is drawn, also when the later steps are
  // skipped, so the page stays scrollable to its end.
  ma::txHeight += layout.height;
  ma::dhe = layout.dhe;

  if (actionRow()) return true;

  // Step 5: the description.
  const float Y = ma::dhm + 2 * ma::bt_spc + ma::bw;
  const float A = Y + ma::dhe;
  float e = 0;
  // An own pin's description can be edited in place. Its text area is 25 taller than the text, so
  // e = 26 moves the end below it: with Y 500 and dhe 100 the area ends at 625 and E is 626.
  if (mk->custom) {
    ma::cancelEvents();
    ma::hasDescription =
        plat::GUI::textArea({10, Y + b, W - 20, ma::dhe + 25}, ma::hasDescription, -1, skin().textArea);
    ma::restoreEvents();
    e = 26;
  }
  const plat::GUIStyle& karta3 = pagegui::styleOr(ma::karta3, skin().button);
  if (ma::unroll) {
    if (plat::GUI::button({ma::sw - ma::bw2 - 2 * ma::btspc2, A + 2 + b, ma::bw2 + ma::btspc2, ma::bw5}, lang::LESS,
                          karta3)) {
      ma::unroll = false;
      // Folding shortens the page, so the view is moved near the top and does not stay at a
      // position beyond the new end.
      sm::scrollPosition.y = ma::bw2;
      return true;
    }
  } else if (layout.cut) {
    if (plat::GUI::button({ma::sw - ma::bw2 - 3 * ma::btspc2, A + 5 + b, ma::bw2 + 2 * ma::btspc2, ma::bw5},
                          lang::MORE, karta3)) {
      // The next event measures the description uncut; the call ends because the layout computed
      // above no longer fits.
      ma::unroll = true;
      return true;
    }
  }
  const float E = A + e;
  if (repainting()) {
    if (!mk->custom) {
      // The style is copied so that clipping applies here only. It is needed because dhe may be
      // shorter than the text.
      plat::GUIStyle clipped = skin().label;
      clipped.clipping = plat::TextClipping::Clip;
      plat::GUI::label({10, Y + b, W - 20, ma::dhe}, ma::hasDescription, clipped);
    }
    if (ma::unroll)
      separator(E + 3 + b);
    else
      plat::GUI::label({0, E - ma::bw5 - 2 + b, ma::sw, ma::bw5}, "", pagegui::styleOr(ma::rul2, skin().label));
  }
  if (!mk->custom) {
    if (repainting()) plat::GUI::label(translateCaptionRect(E), "translate", translateCaptionStyle());
    if (plat::GUI::button(translateButtonRect(E), icon(76), bButton()) && tapAccepted()) {
      // The museum and ticket texts are sent together with the description, each on a new line
      // when present.
      std::string text = ma::hasDescription;
      if (!ma::hasMuseum.empty()) text += "\n" + ma::hasMuseum;
      if (!ma::hasTicket.empty()) text += "\n" + ma::hasTicket;
      ma::translate(text);
    }
  }

  // Steps 6 to 8 only while the description's end is above the view's bottom.
  if (!(A < sm::scrollPosition.y + ma::sh)) return false;
  // With A 900, no contacts and bw 60, Z starts at 960 and P at 960 + 33 + 60 = 1053. The steps
  // below move these values, so their order fixes where the rows stand.
  Lower lo{A, layout.contacts};
  lo.Z = A + lo.H + ma::bw;
  lo.P = lo.Z + 33 + ma::bw;
  if (bookingRow(lo)) return true;
  // The contacts use the row heights from layoutPage, and cheap points and own pins have none. If
  // a step returns true, the later ones do not run for this event.
  if (!mk->cheap && !mk->custom && contacts(lo, layout.row, layout.webStep)) return true;
  if (lowerRows(lo)) return true;
  return commentArea(lo);
}

}  // namespace

namespace pointpage {

// Measures the page without drawing, from the same texts and steps that the drawing functions use.
// A row added there needs its height here as well, or the bottom buttons and the scroll range no
// longer fit. Without an open point all values keep their defaults.
PageLayout layoutPage() {
  PageLayout L;
  const Tilvar::Marker* mk = ma::mak.get();
  if (!mk) return L;
  const float W = screenW();
  const pagegui::Metrics m = pagegui::metrics();
  float h = ma::bw + 20;
  L.row = W <= 480 ? ma::bw7 : ma::bw5;
  L.webStep = ma::bw7 + 5;
  float H = 0;
  if (!mk->cheap) {
    if (!ma::hasMuseum.empty()) H += labelHeight(ma::hasMuseum, W - 20) + 20;
    if (!ma::hasTicket.empty()) H += labelHeight(ma::hasTicket, W - 20) + 20;
    if (!ma::hasWeb.empty()) H += L.webStep;
    if (!ma::hasEmail.empty()) H += L.webStep;
    if (!ma::hasTel.empty()) {
      H += m.bw45 + (L.row + 10 + ma::bt_spc) * static_cast<float>(ma::hasTel.size());
      // A single phone number without a fax gets an extra bw45 of room.
      if (ma::hasTel.size() == 1 && ma::hasFax.empty()) H += m.bw45;
    }
    if (!ma::hasFax.empty()) H += L.row + 25;
  }
  h += H;
  // The extra bw5 goes into the page height and the contacts' height alike, and only when there is
  // a contact row; otherwise the rows below close up.
  if (H > 0) {
    h += ma::bw5;
    H += ma::bw5;
  }
  L.contacts = H;
  if (!mk->cheap) {
    if (mk->ratingsOn) {
      const size_t n = std::min<size_t>(DBComments::comments2.size(), 3);
      // With no comments to preview, 3 bw are reserved instead.
      if (n == 0) h += 3 * ma::bw;
      for (size_t i = 0; i < n; ++i) h += DBComments::comments2[i].h + ma::bw + ma::bt_spc;
    }
    if (!mk->custom) {
      if (ma::cunroll)
        h += mk->ratingsOn ? 6 * ma::bw + ma::btspc2 : -ma::bw5;
      else
        h += 2 * ma::btspc2;
      h -= ma::bw7 + ma::bw;
    }
  }
  L.dhe = labelHeight(ma::hasDescription, W - 20) + ma::btspc2 + 15;
  // A long text is cut to sh5: with sh5 160, a text 400 high and btspc2 12, dhe is 427 and becomes
  // 160, and `cut` brings the MORE button. Unfolded texts and own pins keep the full 427.
  if (!ma::unroll && !mk->custom && L.dhe > ma::sh5) {
    L.dhe = ma::sh5;
    L.cut = true;
  }
  h += ma::bw7 + L.dhe + ma::bw2 + 20 + ma::bw;
  if (mk->custom) h -= ma::bw2;
  if (!ma::attributes.empty() || !ma::customAttributes.empty()) h += ma::bw + ma::btspc2;
  L.height = h;
  return L;
}

}  // namespace pointpage

bool panels::pointPage() {
  // The point-me page goes first and hides the others while its flag is set; the comments window
  // in turn goes before the page. The last two need ispoi, and without it nothing is drawn.
  if (ma::showPointMe) {
    pointMe();
    return false;
  }
  if (!ma::ispoi) return false;
  if (ma::se.showCommentsWindow) return commentsWindow();
  return page();
}
