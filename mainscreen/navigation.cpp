// Page and map navigation: the switch between map mode and page mode, the page
// backgrounds, and the back action. Where the user came from is not a stack: the
// openers set origin flags and return markers, and the back action reads them in a
// fixed order of rules, first match wins, and returns to the origin.
#include <algorithm>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "startup/intro.h"
#include "mainscreen/mh_map.h"
#include "platform/engine/scene.h"
#include "platform/gui/gui.h"
#include "platform/render/renderer.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "state/mr_fields.h"
#include "state/startup_state.h"
#include "startup/data/mh_startup.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

using Tilvar::Input::MapInput;

namespace {

// Calls one of the hooks in `up`, or does nothing when it is empty, so navigation works whether or
// not a hook has been set. A hook's result is dropped.
template <class F, class... A>
void callUp(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// Destroys the thumbnail textures of a list's markers; handles whose marker is gone are skipped.
// The markers and the list itself stay, so the caller clears the list afterwards.
void destroyThumbs(const MarkerList& l) {
  for (const auto& h : l)
    if (Tilvar::Marker* m = h.get())
      if (m->thumb) {
        ::plat::Object::destroyAsset(m->thumb.get());
        // Emptied at once, so a marker that sits in two lists has its thumbnail destroyed only
        // once.
        m->thumb = {};
      }
}

}  // namespace

void ma::setScroll(float y) { smFields::scrollPosition.y = y; }

// Enters page mode: map input off, page camera colours and mask on. It sets se.showWindow but
// leaves showMainMenu, se.showNearMeWindow and the origin flags alone, so callers choose the page
// themselves.
void ma::disableMap() {
  Tilvar::Map* m = map.get();
  smFields::up = false;
  mapON = multidropOn = MapInput::singleTap = false;
  checkMapVisibility(false);
  se.showWindow = true;
  se.showOptionsWindow = false;
  if (m) m->InputsEnabled = false;
  if (mainCamera) {
    mainCamera->backgroundColor = ::plat::Color{0.1f, 0.1f, 0.1f, 1};
    mainCamera->cullingMask = mask2;
  }
  if (m && m->locationMarker) SetActiveRecursively(&m->locationMarker->sceneObject(), true);
  if (copyright) copyright->setActive(false);
}

// Enters map mode and drops the page windows and a set of origin flags. comesFromMainMenu,
// comesFromSubMenu, comesFromMap and nearByOn are not touched, so a back press on the map can
// still see them; callers that want them gone clear them.
void ma::showMap() {
  Tilvar::Map* m = map.get();
  if (useBanner) hideBanner();
  smFields::up = false;
  mapON = true;
  switch1 = nearmeIsOrigin = cfrnb1 = false;
  se.showWindow = se.showSearchWindow = false;
  comesFromSearchWindow = comesFromNearMeWindow = false;
  se.showFavWindow = comesFromFavWindow = false;
  // Outside genuineMap the return markers survive the switch, because the near-by rules of the
  // back action still read them.
  if (genuineMap) {
    comesFromNearByWindow = false;
    mak2 = {};
    mak3 = {};
  }
  se.showNearMeWindow = se.showMyTripWindow = showMainMenu = false;
  // Reads the window flags before clearing them: filter, actions and help all hand over to the
  // options window. A caller that wants this leaves its flag set, as the help rule in checkEscape
  // does. The filter window also has its rows applied here.
  if (se.showFilterWindow || se.showActionsWindow || se.showHelpWindow) {
    if (se.showFilterWindow) {
      initFilt();
      applyFilt();
    }
    se.showOptionsWindow = true;
    se.showFilterWindow = se.showActionsWindow = se.showHelpWindow = false;
  }
  showTopLabel = MapInput::singleTap = false;
  checkMapVisibility(true);
  if (m) m->InputsEnabled = true;
  if (mainCamera) {
    mainCamera->backgroundColor = ::plat::Color{0.5215f, 0.6392f, 0.6705f, 1};
    mainCamera->cullingMask = mask1;
  }
  // Following the user's location survives the switch to the map only when it is locked.
  if (loc && !isLocked) loc = false;
  tranquilCounter = 40;
  calcSliceBounds();
  ::plat::Tasks::start(this, calcVisibleSlices());
  oldrzoom = -1;
  if (m && m->locationMarker) SetActiveRecursively(&m->locationMarker->sceneObject(), true);
  if (copyright) copyright->setActive(true);
  // The slots are emptied but the vector keeps its size. m1 later sees the empty slot 0 and asks
  // for the pictures again.
  for (auto& t : intro::menuTex) {
    if (t) ::plat::Object::destroyAsset(t.get());
    t = {};
  }
  callUp(up.cleanImages);
}


// Prepares the menu's pictures and background when a page returns to the menu. The background
// depends on menuLevel, so set the level before the call: 0 takes deg(), other levels take the
// picture of group l1. An l1 outside the tree leaves the background as it was.
void ma::m1() {
  nearByOn = false;
  // Only slot 0 is tested. If it still holds a picture of another level nothing is loaded, so code
  // that changes the level calls loadMenuTex itself.
  if (intro::menuTex.empty() || !intro::menuTex[0]) mh::loadMenuTex(l1, l2);
  if (menuLevel == 0)
    deg();
  else if (l1 >= 0 && l1 < static_cast<int>(intro::ls.size()))
    mh::loadBim2(bim, intro::ls[static_cast<size_t>(l1)].levelPlat);
}

// Makes `m` the current point and shows its page. An empty handle empties mak and still enters
// page mode. `m` is a reference, often to a field such as mak3 or fromList, so callers clear that
// field after the call, not before.
void ma::openPoint(const ::plat::Handle<Tilvar::Marker>& m) {
  mak = m;
  if (mak) {
    callUp(up.getDistance, *mak);
    callUp(up.fillImagesAndDescription, 3, false);
    MapInput::tapped = mak->sceneObject().name();
  }
  disableMap();
}

void ma::unFocus() {
  nextControl.clear();
  ::plat::GUI::setNextControlName("");
  ::plat::GUI::unfocus();
  focused = false;
}

// Ends any edit, pin entry and map selection and restarts the two counters. resBools2 is the
// narrower reset: it leaves edits and counters running and marks a press.
void ma::resBools(bool) {
  editing = editing2 = false;
  tranquilCounter2 = 40;
  pinFired = mg::getPinText = false;
  toastCounter = 50;
  MapInput::singleTap = multidropOn = false;
}

void ma::resBools2(bool) {
  justPressed = true;
  MapInput::singleTap = multidropOn = pinFired = mg::getPinText = false;
}

// Handles one back press. The rules run from the topmost overlay down to the page's origin, and
// the first that applies returns, so one press undoes one step. Moving a rule changes which of two
// open things closes first. The steps without a return, such as saving an edited pin text, run on
// the way to the later rules.
void ma::checkEscape() {
  Tilvar::Map* m = map.get();
  if (showMessage) {
    showMessage = false;
    if (mainCamera) mainCamera->backgroundColor = cmc;
    if (mtex) ::plat::Object::destroyAsset(mtex.get());
    mtex = {};
    return;
  }
  // Placed before the resets below, so a press during the web view changes nothing here.
  if (showWebView) return;
  nearSwipe = normSwipe = liSwipe = false;
  // Saves the description of an own pin when it differs from the text it was opened with. Index 0
  // of WGS84 is the longitude and index 1 the latitude, the order of the file's fields.
  if (se.showWindow && ispoi && mak && mak->custom && hasDescription != mh::oldCustomDescription) {
    // One rewrite moves the pin's line last (addEntry replaces the old line), so the
    // pin is in the file at every moment.
    callUp(up.addEntry, mak->id, mak->sceneObject().name(), hasDescription, static_cast<float>(mak->WGS84()[0]),
           static_cast<float>(mak->WGS84()[1]));
    // Both texts are emptied together, so they compare equal on the next press and the pin is not
    // written a second time.
    hasDescription.clear();
    mh::oldCustomDescription.clear();
  }
  // Drops leftover swipe speed and locks, so the page shown next does not inherit the movement of
  // the old one.
  smFields::cr = 0;
  smFields::up = smFields::locked = smFields::locked2 = smFields::locked3 = false;
  smFields::xVelocity = 0;
  if (showPointMe) {
    showPointMe = false;
    return;
  }
  if (se.showCommentsWindow) {
    se.showCommentsWindow = false;
    getCommentFired = false;
    return;
  }
  if (ispoi) {
    getCommentFired = false;
    comment.clear();
  }
  // A point opened from the favourites takes two presses when its picture fills the screen: the
  // first leaves full screen, the second returns to the favourites in the mode they had before.
  if (comesFromFavWindow) {
    if (smFields::fullScreen) {
      smFields::fullScreen = false;
      return;
    }
    mh::favMode = mh::oldFavMode;
    if (mh::favMode) cfdl2 = true;
    comesFromFavWindow = false;
    se.showFavWindow = true;
    setScroll(0);
    se.showNearMeWindow = false;
    nearByOn = comesFromNearByWindow = false;
    mak3 = {};
    mak2 = {};
    comesFromNearMeWindow = false;
    if (comesFromMainMenu) deg(); else def();
    return;
  }
  if (se.showFavWindow) {
    se.showFavWindow = false;
    nearByOn = false;
    if (!comesFromMainMenu) {
      showMap();
    } else {
      showMainMenu = true;
      // Asked for explicitly because m1 would skip loading if slot 0 were still filled.
      mh::loadMenuTex(l1, l2);
      comesFromMainMenu = comesFromSubMenu = cffw = cffw2 = false;
      m1();
      setScroll(oldscroll);
    }
    return;
  }
  if (se.showHelpWindow) {
    if (genuineMap || isguide) {
      // showMap clears the help flag itself and opens the options window because the flag is still
      // set; the menu branch has to clear it by hand.
      showMap();
    } else {
      showMainMenu = true;
      m1();
      se.showHelpWindow = false;
    }
    return;
  }
  if (editing) { editing = false; return; }
  if (editing2) { editing2 = false; return; }
  if (se.showActionsWindow) {
    // Cleared before showMap, whose hand-over to the options window then no longer applies; that
    // is why the map branch sets se.showOptionsWindow itself.
    se.showActionsWindow = false;
    if (comesFromMainMenu && !comesFromOptions) {
      showMainMenu = true;
      m1();
    } else {
      se.showOptionsWindow = true;
      showMap();
      comesFromOptions = false;
    }
    return;
  }
  if (pinFired) {
    pinFired = mg::getPinText = false;
    return;
  }
  // A near-me list opened straight from the menu. The negated flags leave lists with another
  // origin to the rules further down.
  if (se.showNearMeWindow && !comesFromNearMeWindow && !comesFromMap && !genuineMap && !fNearby) {
    comesFromMainNearMe = returnToSubMenu = se.showNearMeWindow = false;
    showMainMenu = true;
    m1();
    callUp(up.destroyPaths);
    fNearby = returnToNearme = false;
    return;
  }
  if (multidropOn) { multidropOn = false; return; }
  if (showSubList) { showSubList = false; return; }
  if (listIsPartial && !comesFromSubMenu) {
    listIsPartial = false;
    callUp(up.fillList, false, std::string());
    return;
  }
  if (showMenuSubList && showList) {
    showMenuSubList = false;
    showMenuList = true;
    checkExit();
    setScroll(oldscroll);
    return;
  }
  // The chain when nothing above applied.
  if (showDistrictList) { showDistrictList = false; return; }
  if (showPrefecturetList) { showPrefecturetList = false; return; }
  if (showProvinceList) { showProvinceList = false; return; }
  if (smFields::fullScreen) {
    smFields::fullScreen = false;
    callUp(up.set1, false);
    return;
  }
  if (se.showOptionsWindow) { se.showOptionsWindow = false; return; }
  if (showWeather) { showWeather = false; return; }
  // A selected marker or the drive-me state, on the map and on a page alike.
  if (MapInput::singleTap || comesFromDriveMe) {
    callUp(up.restoreMaterial);
    MapInput::singleTap = showTopLabel = comesFromDriveMe = false;
    return;
  }
  // Map-only rules, one step a press: back to the list's point, city menu, route, location
  // following, drawn paths. If none applies, control goes on to the rules shared with pages.
  if (mapON) {
    if (fromList && !cityMode) {
      openPoint(fromList);
      fromList = {};
      return;
    }
    if (cityMode && showCityMenu) { showCityMenu = false; return; }
    if (routeActive) {
      if (dmak) SetActiveRecursively(&dmak->sceneObject(), false);
      mg::customDrive = false;
      callUp(up.destroyPaths);
      if (m) m->UpdateCenterWithLocation(false);
      loc = isLocked = false;
      return;
    }
    if (loc && !ispoi && !showTopLabel) {
      if (m) m->UpdateCenterWithLocation(false);
      loc = isLocked = false;
      return;
    }
    if (ggorgeActive) {
      callUp(up.destroyPaths);
      MapInput::singleTap = false;
      mak = {};
      calcSliceBounds();
      ::plat::Tasks::start(this, calcVisibleSlices());
      return;
    }
  }
  // Unwinds a chain that began on the map. Example: near-me list, point A, list around A with A in
  // mak3. The first press reopens A and clears comesFromNearByWindow, the second takes the third
  // rule below back to the near-me list, the third takes the second rule to the map.
  if (comesFromMap && se.showNearMeWindow && !comesFromNearMeWindow && comesFromNearByWindow) {
    comesFromNearByWindow = false;
    se.showWindow = true;
    se.showNearMeWindow = nearByOn = false;
    openPoint(mak3);
    mak3 = {};
    return;
  }
  if (comesFromMap && se.showNearMeWindow && !comesFromNearMeWindow) {
    comesFromMap = false;
    showMap();
    // showMap has already cleared the two window flags; nearByOn is the one it leaves set.
    se.showNearMeWindow = nearByOn = comesFromNearMeWindow = false;
    return;
  }
  if (comesFromMap && !comesFromNearMeWindow && se.showWindow) {
    showMenuList = false;
    se.showNearMeWindow = true;
    def();
    callUp(up.fillNearMeArray, comesFromNearByWindow);
    if (!comesFromNearByWindow) nearByOn = false;
    return;
  }
  if (cityMode && backtoMain && ispoi && returnToCityList && !mapON) {
    ispoi = false;
    openList();
    m1();
    return;
  }
  if (cityMode && backtoMain && !se.showNearMeWindow && !nearByOn && !showPointMe && mapON) {
    endCityMode();
    return;
  }
  if (showMainMenu && showGeneralInfo) {
    showGeneralInfo = false;
    setScroll(scroll3);
    return;
  }
  if (showMainMenu && showMenuList) {
    showMenuList = topTickets = top100 = topLatest = topOffer = topDouble = false;
    setScroll(0);
    smFields::scrollVelocity = 0;
    return;
  }
  // The menu is left level by level: from level 2 the presses give 1, then 0, then leaveScene.
  // menuLevel changes before loadMenuTex, which picks the pictures by it.
  if (showMainMenu && menuLevel == 2) {
    menuLevel = 1;
    setScroll(scroll2);
    mh::loadMenuTex(l1, l2);
    return;
  }
  if (showMainMenu && menuLevel == 1) {
    menuLevel = 0;
    setScroll(scroll1);
    mh::loadMenuTex(l1, l2);
    deg();
    return;
  }
  if (showMainMenu && menuLevel == 0) {
    leaveScene();
    return;
  }
  // With the menu open, no press may reach the origin rules below, whatever origin flags are still
  // set.
  if (showMainMenu) return;
  // The returns below start the page at its top; a press that none of them takes (a
  // point opened from the list of points near another) leaves the page where it was.
  const bool toOrigin = comesFromSearchWindow || comesFromNearMeWindow || comesFromMainMenu || nearByOn || showPointMe;
  const bool toNearMe = se.showWindow && nearmeIsOrigin && comesFromNearByWindow;
  const bool toMap = se.showWindow && !isNearBy;
  const bool toMenu = !se.showWindow;
  if (!toOrigin && !toNearMe && !toMap && !toMenu) return;
  // Done before the return itself, so that a rule which restores a saved position, such as scroll3
  // in mainMenuExit, has the last word.
  if (!showGeneralInfo) setScroll(0);
  if (toOrigin) {
    checkExit();
  } else if (toNearMe) {
    se.showNearMeWindow = true;
    def();
    nearmeIsOrigin = false;
    callUp(up.fillNearMeArray, true);
    se.showWindow = true;
  } else if (toMap) {
    showMap();
    nearByOn = false;
  } else {
    // Set before m1, which chooses the top-level background by it.
    menuLevel = 0;
    showMainMenu = true;
    m1();
    callUp(up.destroyPaths);
    comesFromNearByWindow = false;
    se.showWindow = true;
    disableMap();
    // m1 loads only into an empty slot 0; this call replaces pictures of another level that may
    // still be there.
    mh::loadMenuTex(l1, l2);
  }
}

// Shows the whole category list in page mode from its top. ispoi is left alone, so a caller coming
// from a point clears it first.
void ma::openList() {
  showList = true;
  smFields::up = false;
  setScroll(0);
  nearByOn = se.showNearMeWindow = false;
  disableMap();
  showPointMe = false;
  callUp(up.fillList, false, std::string());
}

// Leaves a city for the sub-groups of its group. menuLevel is 1 before m1 runs, so the background
// is the picture of group l1 and not the top-level one.
void ma::endCityMode() {
  cityMode = backtoMain = isguide = false;
  menuLevel = 1;
  showMainMenu = true;
  m1();
  callUp(up.destroyPaths);
  comesFromNearByWindow = false;
  se.showWindow = true;
  showList = false;
  disableMap();
  ispoi = false;
}

void ma::backToMainMenu() {
  showMainMenu = true;
  m1();
  callUp(up.destroyPaths);
  comesFromNearByWindow = false;
  menuLevel = 0;
  se.showWindow = true;
  disableMap();
  mh::loadMenuTex(l1, l2);
}

// Returns a page to where it was opened from. The rules are again ordered, first match wins, with
// the narrow ones before the general ones; when none applies the map is shown. checkEscape has
// already handled overlays and menu levels by then.
void ma::checkExit() {
  if (se.showFilterWindow) {
    initFilt();
    applyFilt();
    if (comesFromMainMenu) {
      comesFromMainMenu = false;
      showMainMenu = true;
      m1();
      se.showFilterWindow = false;
    } else {
      // se.showFilterWindow is still set here on purpose of the flow: showMap needs it to close
      // the window and open the options window.
      showMap();
    }
    return;
  }
  if (switch1) {
    switch1 = false;
    showMap();
    return;
  }
  if (mapON && fromDrive) {
    openPoint(fromDrive);
    fromDrive = {};
    return;
  }
  // Near-me lists have their own set of returns, and these two flags take precedence over the
  // search and city rules below.
  if (comesFromMainNearMe || returnToNearme) {
    nearMeExit();
    return;
  }
  if (!comesFromNearMeWindow) {
    if (showPointMe) {
      showPointMe = false;
      return;
    }
    // Must precede the next rule, whose condition is the same without cfrnb2 and would otherwise
    // take this case too.
    if (genuineMap && comesFromSearchNearBy && cfrnb2) {
      se.showSearchWindow = true;
      comesFromNearMeWindow = comesFromSearchNearBy = se.showNearMeWindow = nearByOn = cfrnb2 = false;
      comesFromNearByWindow = false;
      return;
    }
    // Goes back from the list around a point to the point in mak3. It sets comesFromSearchWindow,
    // so the following press matches the next rule and reopens the search window.
    if (genuineMap && comesFromSearchNearBy) {
      mak = mak3;
      if (mak) {
        callUp(up.getDistance, *mak);
        callUp(up.fillImagesAndDescription, 3, false);
        MapInput::tapped = mak->sceneObject().name();
      }
      mak3 = {};
      se.showNearMeWindow = se.showSearchWindow = false;
      comesFromSearchWindow = true;
      comesFromSearchNearBy = nearByOn = false;
      return;
    }
    if (genuineMap && comesFromSearchWindow) {
      comesFromSearchWindow = false;
      se.showSearchWindow = true;
      comesFromNearByWindow = false;
      def();
      return;
    }
    if (genuineMap && cfrnb1 && se.showWindow) {
      se.showSearchWindow = false;
      showMap();
      return;
    }
  }
  if (cityMode && backtoMain && ispoi && returnToCityList) {
    ispoi = false;
    showList = true;
    smFields::up = false;
    setScroll(0);
    nearByOn = se.showNearMeWindow = returnToCityList = false;
    disableMap();
    callUp(up.fillList, false, std::string());
    m1();
    return;
  }
  if (cityMode && backtoMain && showList && !mapON) {
    showList = false;
    showMap();
    ispoi = false;
    return;
  }
  if (se.showSearchWindow && se.showWindow && !genuineMap) {
    se.showSearchWindow = false;
    comesFromSearchWindow = se.showNearMeWindow = comesFromSearchNearBy = nearByOn = cfrnb2 = false;
    comesFromNearByWindow = false;
    // Without city mode or retf2 the press only closes the search window and the page under it
    // stays.
    if (cityMode || retf2) showMap();
    return;
  }
  if (retf2 && !se.showSearchWindow && !genuineMap) {
    retf1 = retf2 = false;
    disableMap();
    mh::favMode = mh::oldFavMode;
    if (mh::favMode) cfdl2 = true;
    comesFromFavWindow = false;
    se.showFavWindow = true;
    se.showNearMeWindow = nearByOn = comesFromNearByWindow = false;
    mak3 = {};
    mak2 = {};
    comesFromNearMeWindow = false;
    if (comesFromMainMenu) deg(); else def();
    return;
  }
  if (cffw2) {
    showMainMenu = true;
    comesFromMainMenu = false;
    disableMap();
    m1();
    comesFromSubMenu = cffw = cffw2 = false;
    return;
  }
  // subMenuExit returns false when it changed nothing, and the main-menu rule below then gets the
  // press.
  if (comesFromSubMenu && subMenuExit()) return;
  if (comesFromMainMenu) {
    mainMenuExit();
    return;
  }
  if (cityMode && ispoi && !returnToCityList && !mapON) {
    showList = false;
    showMap();
    ispoi = false;
    return;
  }
  if (comesFromSearchWindow || comesFromNearMeWindow || nearByOn || showPointMe || comesFromFavWindow) {
    if (showPointMe) {
      showPointMe = false;
    } else if (se.showNearMeWindow && comesFromNearMeWindow) {
      comesFromNearMeWindow = false;
      // Goes back to the point the list belonged to; with mak3 empty the current point is kept and
      // only the list is refilled.
      if (mak3) {
        mak = mak3;
        callUp(up.fillImagesAndDescription, 3, false);
        MapInput::tapped = mak3->sceneObject().name();
      }
      mak3 = {};
      def();
      callUp(up.fillNearMeArray, comesFromNearByWindow);
      if (!comesFromNearByWindow) nearByOn = false;
    } else if (showTopLabel) {
      comesFromSearchWindow = nearByOn = se.showNearMeWindow = false;
    } else if (se.showWindow) {
    } else {
      backToMainMenu();
    }
    return;
  }
  if (nearmeIsOrigin && comesFromNearByWindow) {
    se.showNearMeWindow = true;
    def();
    nearmeIsOrigin = comesFromNearByWindow = false;
    callUp(up.fillNearMeArray, false);
    nearByOn = false;
    se.showWindow = true;
    return;
  }
  // Default return: no origin flag matched, so the map is the origin.
  nearByOn = false;
  showMap();
}

// Returns for pages reached through a near-me list. showPointMe closes first; the rest is chosen
// by fNearby, mapON and which return marker is set.
void ma::nearMeExit() {
  if (showPointMe) {
    showPointMe = false;
  } else if (returnToNearme && comesFromMainNearMe) {
    if (fNearby) {
      comesFromNearByWindow = true;
      if (mak3) MapInput::tapped = mak3->sceneObject().name();
    } else if (mak2) {
      MapInput::tapped = mak2->sceneObject().name();
    }
    disableMap();
    returnToNearme = false;
    se.showNearMeWindow = true;
    def();
    comesFromNearMeWindow = false;
    // The selector shows 1 when comMode is set and 0 otherwise, and oldComMode is brought level
    // with it, so the reopened list starts with no pending mode change.
    smFields::currentValue = mh::comMode ? 1 : 0;
    mh::oldComMode = mh::comMode;
  } else if (fNearby && !mapON) {
    mak = mak2;
    if (mak) {
      callUp(up.getDistance, *mak);
      callUp(up.fillImagesAndDescription, 3, false);
      MapInput::tapped = mak->sceneObject().name();
    }
    fNearby = se.showNearMeWindow = comesFromNearByWindow = nearByOn = false;
  } else if (fNearby && mapON && mak3) {
    fNearby = false;
    openPoint(mak3);
    mak3 = {};
  } else if (!fNearby && !mapON) {
    disableMap();
    se.showWindow = se.showNearMeWindow = true;
    def();
    returnToNearme = false;
    callUp(up.fillNearMeArray, false);
    nearByOn = false;
  } else if (mapON && (!mak3 || fNearby)) {
    // Page mode was fully handled above, so the map is on and mak3 is empty here. If this test
    // fails as well, the press has no effect.
    if (backtoMain && comesFromMainNearMe) {
      disableMap();
      se.showWindow = se.showNearMeWindow = true;
      def();
      returnToNearme = false;
    }
  } else {
    // Only reached with the map on, fNearby clear and mak3 set, so openPoint gets a real marker.
    openPoint(mak3);
    mak3 = {};
  }
}

// Back to the category list with its distances from the user; the distance sort is
// applied again when it is the list's key.
void ma::backToCategoryList() {
  for (const auto& h : mark)
    if (Tilvar::Marker* o = h.get())
      if (up.getDistSmall) {
        // The hook's result is read from the shared field dist, so it is copied to the marker
        // before the next call can replace it.
        up.getDistSmall(*o);
        o->distance = dist;
      }
  // The stable sort keeps markers at equal distance in their previous order.
  if (listState == 2)
    std::stable_sort(mark.begin(), mark.end(), [](const auto& a, const auto& b) {
      // An empty handle counts as distance 0 and so sorts to the near end of the list instead of
      // being dereferenced.
      const float da = a ? a->distance : 0, db = b ? b->distance : 0;
      return sortDistance ? da < db : da > db;
    });
  showList = true;
  smFields::up = false;
}

// Returns for pages opened from a sub-menu's list. True means the press was used; false, possible
// only in city mode, means no state was changed.
bool ma::subMenuExit() {
  if (cityMode && backtoMain && mapON) {
    endCityMode();
  } else if (cityMode && comesFromNearMeWindow && se.showNearMeWindow && !mapON) {
    comesFromNearByWindow = comesFromNearMeWindow = false;
    se.showNearMeWindow = true;
    def();
    mak = mak4;
    callUp(up.fillNearMeArray, true);
    callUp(up.fillImagesAndDescription, 3, false);
    if (mak4) MapInput::tapped = mak4->sceneObject().name();
  } else if (showPointMe) {
    showPointMe = false;
  } else if (comesFromNearMeWindow && se.showNearMeWindow) {
    backToCategoryList();
    se.showNearMeWindow = comesFromNearMeWindow = comesFromSubMenu = nearByOn = false;
    m1();
  } else if (se.showNearMeWindow) {
    se.showNearMeWindow = false;
    nearByOn = comesFromNearMeWindow = false;
    // Restores the background of the point's category: the type is looked up in mhash1, which
    // gives an index into mo. A missing type or an index out of range leaves the present
    // background.
    if (mak) {
      auto it = intro::mhash1.find(mak->type);
      if (it != intro::mhash1.end() && it->second >= 0 && it->second < static_cast<int>(intro::mo.size()))
        mh::loadBim2(bim, intro::mo[static_cast<size_t>(it->second)].plt);
    }
  } else if (!cityMode) {
    disableMap();
    callUp(up.destroyPaths);
    // Group 0 is excluded, unlike in m1: l1 = 3 takes the picture of ls[3] if it exists, while l1
    // = 0 takes def() or deg().
    if (l1 != 0 && l1 > 0 && l1 < static_cast<int>(intro::ls.size()))
      mh::loadBim2(bim, intro::ls[static_cast<size_t>(l1)].levelPlat);
    else if (showSearch2)
      def();
    else
      deg();
    colist.clear();
    backToCategoryList();
    comesFromSubMenu = showPointMe = se.showNearMeWindow = nearByOn = comesFromNearMeWindow = false;
  } else {
    return false;  // city mode: the main-menu rule
  }
  return true;
}

// Returns for pages opened from the main menu: an open category list goes to the menu, a list
// around a point goes to that point, and anything else goes to the menu or to the near-me list it
// came through.
void ma::mainMenuExit() {
  showPointMe = false;
  if (showList) {
    showList = false;
    showMainMenu = true;
    m1();
    callUp(up.destroyPaths);
    setScroll(scroll3);
    showSearch2 = ss2 = false;
  } else if (se.showNearMeWindow && comesFromNearByWindow) {
    se.showWindow = true;
    comesFromNearByWindow = se.showNearMeWindow = false;
    ispoi = true;
    nearByOn = false;
    mak = mak3;
    callUp(up.fillImagesAndDescription, 3, false);
    if (mak3) MapInput::tapped = mak3->sceneObject().name();
    mak3 = {};
  } else {
    if (!backtoMain) se.showNearMeWindow = false;
    // Example: with nearmeIsOrigin and ispoi set and backtoMain clear the test fails, and the
    // point returns to the near-me list. With ispoi and comesFromNearByWindow both clear the test
    // holds, and the list returns to the menu.
    if (!nearmeIsOrigin || (!comesFromNearByWindow && !ispoi) || backtoMain) {
      comesFromNearMeWindow = comesFromMainMenu = false;
      showMainMenu = true;
      m1();
      callUp(up.destroyPaths);
      se.showActionsWindow = se.showOptionsWindow = false;
      nearmeIsOrigin = false;
    } else {
      showMainMenu = false;
      setScroll(0);
      se.showNearMeWindow = true;
      def();
      // Must read ispoi before the line that clears it below. After a point, nearmeIsOrigin stays
      // set, but the cleared ispoi and comesFromNearByWindow still send a second pass through this
      // method to the menu.
      if (!ispoi) nearmeIsOrigin = false;
      callUp(up.fillNearMeArray, false);
      comesFromMainMenu = true;
      nearByOn = comesFromNearMeWindow = comesFromNearByWindow = ispoi = multidropOn = false;
    }
  }
}

// Ends the main scene: saves first, then empties the shared lists and destroys textures, and loads
// the intro scene last.
void ma::leaveScene() {
  Tilvar::Map* m = map.get();
  mh::closeStreams();
  // Has to run before the clearing below, since it stores the map position and the user's current
  // state.
  savePrefs();
  mh::cleanTiles();
  if (m) m->markers.clear();
  coms.clear();
  // Thumbnails go before the list is cleared, because afterwards nothing here could reach them to
  // destroy them.
  if (mh::dm) destroyThumbs(*mh::dm);
  // The lists in namespaces mh and mr are not members of this object and would keep their content
  // into the next visit to the scene.
  mh::mp.clear();
  mh::fv.clear();
  mh::cm.clear();
  if (mh::dm) mh::dm->clear();
  mr::rPoints.clear();
  destroyThumbs(mark);
  mark.clear();
  mrk.clear();
  page.clear();
  lm.clear();
  ln.clear();
  // The routed mark is on the markers, not in the list, so it is reset while the list can still
  // reach them.
  for (const auto& h : rou)
    if (Tilvar::Marker* r = h.get()) r->routed = false;
  rou.clear();
  cm.clear();
  wth.clear();
  if (bim) ::plat::Object::destroyAsset(bim.get());
  bim = {};
  leftScene = true;
  ::plat::Scenes::load("intro");
}
