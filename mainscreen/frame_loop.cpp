// The main scene's frame step: counters, the offline probe, a stuck progress dialog,
// then page mode or map mode, the search prompt, the toast lock, the back key, the
// first frame's work and the GPS part. A step may end the frame early; the steps
// after it wait for the next frame. Touch positions are pixels from the bottom-left.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "mainscreen/ma.h"
#include "startup/intro.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "routing/distance.h"
#include "screens/dialogs.h"
#include "screens/mailbox.h"
#include "startup/download/progress.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "state/notices.h"
#include "state/mr_fields.h"
#include "state/startup_state.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

using Tilvar::Input::MapInput;

namespace {

// Calls an installed hook; an unset one does nothing.
template <class F, class... A>
void callUp(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// A cancelled touch counts as a release, so a touch that the system takes over still resets the
// press state in mapMode and cornerHold.
bool isEnd(const ::plat::Touch& t) {
  return t.phase == ::plat::TouchPhase::Ended || t.phase == ::plat::TouchPhase::Canceled;
}

// deltaPosition is the movement since the last frame, so a slow drag of one pixel a frame passes
// as still. The long press therefore also compares the finger with its starting point.
bool movedTwoPixels(const ::plat::Touch& t) {
  return std::fabs(t.deltaPosition.x) >= 2 || std::fabs(t.deltaPosition.y) >= 2;
}

}  // namespace

// Appends the present centre and zoom to the view history and makes them the reference that
// maybeRecordView measures from. The map gives longitude first, Views takes latitude first, hence
// the swapped indices.
void ma::recordView() {
  Tilvar::Map* m = map.get();
  if (!m) return;
  const Views v{static_cast<float>(m->CenterWGS84()[1]), static_cast<float>(m->CenterWGS84()[0]), m->currentZoom};
  views.push_back(v);
  // The history holds at most 30 views. The 31st push drops the oldest, and vpoint then points at
  // index 29, the newest.
  if (views.size() > 30) views.erase(views.begin());
  vpoint = static_cast<int>(views.size()) - 1;
  plat = v.lat;
  plon = v.lon;
  pzoom = v.zoom;
}

// Adds a view when the centre lies more than 2000 m from the last recorded one or the zoom differs
// by at least 0.75. Smaller steps add up, since the reference moves only with a recording: three
// pans of 800 m the same way record on the third.
void ma::maybeRecordView() {
  Tilvar::Map* m = map.get();
  if (!m) return;
  const float lat = static_cast<float>(m->CenterWGS84()[1]);
  const float lon = static_cast<float>(m->CenterWGS84()[0]);
  if (DistanceHelpers::CalcDistanceH(plat, plon, lat, lon) > 2000 || std::fabs(pzoom - m->currentZoom) >= 0.75f)
    recordView();
}

void ma::update() {
  Tilvar::Map* m = map.get();
  if (!m) return;
  // Banner retry, at most every 12 s of real time.
  checkBannerRenewal();
  // Runs from 0 to 30 and wraps. gpsStatus below runs at 0, and routeFollow looks for the route at
  // 0 and 15, so changing the range changes both rhythms.
  distCounter = distCounter + 1 >= 31 ? 0 : distCounter + 1;
  icounter = icounter + 1 >= 301 ? 0 : icounter + 1;
  // Offline probe, once per 301 frames while the platform reports a network.
  if (!internet && icounter == 0 && ::plat::internetReachability() != ::plat::Reachability::NotReachable &&
      !ifired) {
    // Set before the call, because the condition above tests it: while it stays set, no further
    // probe starts from here.
    ifired = true;
    checkInternet();
  }
  // A progress dialog left open for 15 s, unless a route is being computed.
  if (!mr::dor && gui1Progress::progressOverdue()) {
    checkInternet();
    // With both flickrFired flags down, photoFetch returns true at once, so an abandoned picture
    // download no longer holds up page mode.
    flickrFired = flickrFired2 = gettingFlickr = false;
    gui1Progress::hideProgress();
    mh::showToast("...", mh::ToastDuration::Long);
  }
  if (se.showWindow && !showWebView) callUp(up.scroll);
  if (distCounter == 0) gpsStatus();
  checkScreen();
  headingArrow();
  if (se.showWindow) {
    // Page mode reports an early end through leftFrame_, map mode through its return value. Either
    // way the toast countdown, the back key, the first frame's work and the GPS movement are
    // skipped for this frame.
    pageMode();
    if (leftFrame_) return;
  } else if (!mapMode()) {
    return;
  }
  checkSearch();
  // Counted down before the test below, so a lock of 1 is released in this same frame. The lock
  // also blocks the double tap in mapMode.
  if (toastCounter > 0) --toastCounter;
  // What was turned away or repaired since (a picture refused, the preferences read
  // from their copy) is told once the toasts allow it.
  if (toastCounter == 0)
    if (const std::string notice = notices::take(); !notice.empty())
      mh::showToast(notice, mh::ToastDuration::Long);
  if (::plat::Input::getKeyDown(::plat::KeyCode::Escape) || mh::escapeSignal) {
    mh::escapeSignal = false;
    checkEscape();
  }
  if (disMap) firstFrame();
  if (gpsON) {
    gpsMovement();
    if (showMainMenu && !mapON && !ispoi) cornerHold();
  }
}

// Runs once per start step, which sets disMap; it is cleared here first. The map handle needs no
// test because update has already returned if it is empty.
void ma::firstFrame() {
  Tilvar::Map* m = map.get();
  disMap = false;
  se.showWindow = true;
  showMainMenu = true;
  comesFromNearByWindow = false;
  m->updateOr();
  const bool stored = ::plat::Prefs::hasKey("mapResolution");
  if (!stored) {
    scaleProp = 1;
    if (istablet) mapResolution = 0.8f;
  }
  if (stored || istablet) {
    // mapResolution is added to the base scale, not multiplied. With SScale 2 and mapResolution
    // 0.8 the screen scale is 2.8 and scaleProp 1.4, which mapMode uses to size the markers to
    // match.
    m->screenScale = SScale + mapResolution;
    m->Zoom(0);
    scaleProp = m->screenScale / SScale;
  }
  recordView();
  disableMap();
  if (opensOnMap) {
    showMainMenu = false;
    genuineMap = true;
    showMap();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Handles touches first, then zoom, tilt, route meshes and the lists that lie over the map. It
// returns false to end the frame: on a release that justPressed swallows, after a rewind, or when
// routeFollow asks for it.
bool ma::mapMode() {
  Tilvar::Map* m = map.get();
  callUp(up.checkPinAdded);
  // Marker scale: smaller below zoom 9 (0.4 at zoom 7, 1 at zoom 9).
  float s = m->HalfMapScale() * scaleProp;
  if (m->currentZoom < 9) s *= 0.3f * m->currentZoom - 1.7f;
  hft = s * markerScale;
  hftV = {hft, hft, hft};
  // Orientation: the base screen scale of the new orientation.
  const auto o = ::plat::Screen::orientation();
  // Portrait stretches the scale by screenProportion, as the start step does. An orientation that
  // is neither portrait nor landscape keeps the present scale, but is still remembered and still
  // refreshes the map.
  if (o != oldOrientation) {
    if (o == ::plat::ScreenOrientation::Portrait)
      m->screenScale = tileDensity * screenProportion;
    else if (o == ::plat::ScreenOrientation::LandscapeLeft || o == ::plat::ScreenOrientation::LandscapeRight)
      m->screenScale = tileDensity;
    ::plat::Tasks::start(this, upmap());
    oldOrientation = o;
  }
  const int n = ::plat::Input::touchCount();
  if (n == 0) zoomin = false;
  const float now = ::plat::Time::time();
  // Long press: a still finger for 0.5 s. Its release is the press of the control
  // under the finger, which shows its help text, so help mode outlives the touch
  // whose long press set it (until the next touch begins), and that touch is not
  // timed again.
  if (n == 1) {
    const ::plat::Touch t = ::plat::Input::getTouch(0);
    if (t.phase == ::plat::TouchPhase::Began) {
      newTouch = true;
      t1 = now;
      tmpvec = t.position;
      help = false;
      pressFired = false;
    } else if (movedTwoPixels(t)) {
      // Movement disarms the long press. Once the finger rests again, the last branch for one
      // finger starts the clock anew, while tmpvec keeps the place where the touch began.
      newTouch = false;
    } else if (newTouch && now - t1 > 0.5f) {
      newTouch = false;
      tq = t.position;
      // Both axes must stay within 50 pixels of the start, which rules out a slow drag. The start
      // must also lie above the bottom strip of height bw5.
      if (std::fabs(tq.x - tmpvec.x) < 50 && std::fabs(tq.y - tmpvec.y) < 50 && tmpvec.y > bw5) {
        help = true;
        pressFired = true;
        const bool inOptions = se.showOptionsWindow && tmpvec.y < optH;
        // A press that a toolbar control holds is that control's, not the map's.
        const bool onControl = ::plat::GUI::hotControl() != 0;
        if (!inOptions && !onControl && !multidropOn && !editing && !editing2) {
          pinFired = true;
          // Without the hook isPin is false, though pinFired is set all the same.
          isPin = up.isPin ? up.isPin() : false;
        }
      }
    } else if (newTouch || pinFired) {
      if (isEnd(t)) {
        // Moves the remembered start far off the screen, so that no later position test matches a
        // finished touch. Help text set by a long press stays, because pressFired is still true.
        tmpvec = {10000, 10000};
        if (!pressFired) help = false;
      }
    } else if (!pressFired) {
      newTouch = true;
      t1 = now;
    }
  } else if (n >= 2) {
    newTouch = true;
    // isPin has to be read before the next line clears it; the other way round, a second finger
    // could not withdraw the pin.
    if (isPin) pinFired = false;
    isPin = false;
    t1 = now;
  }
  // Taps and the view history.
  for (int i = 0; i < n; ++i) {
    const ::plat::Touch t = ::plat::Input::getTouch(i);
    if (n == 1 && t.phase == ::plat::TouchPhase::Began) callUp(up.countTaps);
    if (n == 1 && isEnd(t)) {
      // Consumes one release: the flag is cleared and the frame ends, so that this release records
      // no view.
      if (justPressed) {
        justPressed = false;
        return false;
      }
      // Skips the recording for one release and then clears itself.
      if (viewFired)
        viewFired = false;
      else
        maybeRecordView();
    }
    if (mh::tapCount == 1) mh::tap1 = t.position;
    if (mh::tapCount == 2) mh::tap2 = t.position;
  }
  // Double tap: zoom in to 15 below zoom 13, else out to 11.
  const ::plat::Vector2 none{0, 0};
  // A position of exactly (0, 0) means that no tap has been stored. justZoomed and the toast lock
  // must both have run down, and the taps must lie less than 20 pixels apart on each axis.
  if (mh::tapCount == 2 && justZoomed == 0 && toastCounter == 0 && !(mh::tap1 == none) && !(mh::tap2 == none) &&
      std::fabs(mh::tap1.x - mh::tap2.x) < 20 && std::fabs(mh::tap1.y - mh::tap2.y) < 20) {
    // Cleared at once, or the same pair of taps would zoom again in the next frame: from 12 to 15,
    // then from 15 to 11.
    mh::tapCount = 0;
    mh::tap1 = mh::tap2 = none;
    m->currentZoom = m->currentZoom < 13 ? 15.0f : 11.0f;
    m->Zoom(0);
  }
  // Menu key: the options bar.
  if (::plat::Input::getKeyUp(::plat::KeyCode::Menu)) {
    // Gives the marker its kept material back. This has to come before singleTap is cleared below,
    // since the condition depends on it.
    if (intro::tempMaterial && MapInput::singleTap && mak)
      if (auto* r = mak->sceneObject().getComponent<::plat::Renderer>())
        if (r->sharedMaterial()) r->setSharedMaterial(intro::tempMaterial);
    pinFired = false;
    mg::getPinText = false;
    MapInput::singleTap = false;
    showTopLabel = false;
    se.showOptionsWindow = !se.showOptionsWindow;
  }
  // Tilt animation about the world origin.
  if (destinationAngle != 0 && mainCamera) {
    ::plat::Transform& cam = mainCamera->transform();
    // The axis lies across the view, at right angles to the camera's up and forward. Tilting turns
    // both of these about it, so it comes out the same in every frame of the animation.
    const ::plat::Vector3 axis = ::plat::Quaternion::angleAxis(-90, cam.up()) * cam.forward();
    if (now - animationStartTime < animationDuration) {
      const float angle = ::plat::mathf::lerpAngle(0, destinationAngle, (now - animationStartTime) / animationDuration);
      // Turns by the difference from the angle already reached. With a target of 60 degrees, a
      // quarter of the way through gives 15; if 10 were done before, the camera turns 5 more.
      cam.rotateAround({0, 0, 0}, axis, angle - currentAngle);
      currentAngle = angle;
    } else {
      // The last step makes up the rest, so the turns add up to destinationAngle whatever the
      // frame times were. Setting the target to 0 then ends the animation.
      cam.rotateAround({0, 0, 0}, axis, destinationAngle - currentAngle);
      destinationAngle = currentAngle = 0;
      m->IsDirty(true);
      if (!gyr) ::plat::Tasks::start(this, upmap());
    }
    m->HasMoved(true);
  }
  if (persp || destinationAngle != 0)
    perspON = true;
  else if (!gyr)
    perspON = false;
  // Route-mesh level of detail, swapped only when the level changes.
  rzoom = m->RoundedZoom();
  const int level = mr::zrefAt(rzoom);
  // oldrzoom keeps the level, not the zoom, so rounded zooms that share a level leave the meshes
  // alone.
  if (oldrzoom != level) {
    oldrzoom = level;
    const struct {
      bool on;
      std::vector<::plat::Handle<::plat::SceneObject>>* meshes;
    } kinds[] = {{roadActive, &intro::nr}, {pathActive, &intro::np}, {gorgeActive, &intro::gp}};
    for (const auto& k : kinds) {
      if (!k.on) continue;
      // Everything of this kind is hidden before one mesh is shown. A level beyond the end of the
      // list leaves the whole kind hidden.
      for (auto& o : *k.meshes)
        if (o) SetActiveRecursively(o.get(), false);
      if (level < static_cast<int>(k.meshes->size()) && (*k.meshes)[static_cast<size_t>(level)])
        SetActiveRecursively((*k.meshes)[static_cast<size_t>(level)].get(), true);
    }
  }
  // The offline switch.
  loadOffline = LoadOffline;
  if (loadOffline != oldloadoffline) {
    oldloadoffline = loadOffline;
    updtMap();
  }
  calcTileChange();
  if (tranquilCounter > 0) --tranquilCounter;
  if (tranquilCounter2 > 0) --tranquilCounter2;
  if (justZoomed > 0) --justZoomed;
  // Set after the countdown above, so the full 40 frames start when the movement ends, about 1.3 s
  // at the target rate of 30 frames a second.
  if (MapInput::isMoving || MapInput::isZooming) tranquilCounter = 40;
  if (startRoading) callUp(up.drawRoute);
  if (startPathing) callUp(up.drawPath);
  // Offline tiles ran out at high zoom: back to the last zoom the package covers.
  if (rewind) {
    // Cleared before the early return; otherwise this block would end every following frame too.
    rewind = false;
    m->currentZoom = maxz - 2;
    m->IsDirty(true);
    m->Zoom(0);
    return false;
  }
  if (routeActive && !routeFollow()) return false;
  // The height left above the navigation bar and the open options bar: with sh 800, nvf 100 and
  // optH 150 it is 550, or 700 with the options closed. slideAllow is shared with routeFollow, so
  // it is set again before each doUpdate2.
  const float allow = sh - (nvf + (se.showOptionsWindow ? optH : 0));
  if (ggorgeActive && !rou.empty()) {
    slideAllow = allow;
    callUp(up.doUpdate2, static_cast<int>(rou.size()));
  }
  if (showWeather && !wth.empty()) {
    slideAllow = allow;
    callUp(up.doUpdate2, static_cast<int>(wth.size()));
  }
  // Delayed settle after a route clean-up.
  if (mh::delay > 0) {
    // With a delay of 3 the map counts as moving for two frames, and the third one clears the
    // flag.
    --mh::delay;
    MapInput::isMoving = true;
    if (mh::delay == 0) MapInput::isMoving = false;
    tranquilCounter2 = 3;
  }
  return true;
}

void ma::pageMode() {
  leftFrame_ = false;
  // One thumbnail load every second frame.
  if (doColist) {
    if (colcc < static_cast<int>(colist.size())) {
      if (colCount == 0) {
        callUp(up.retrieveThumb, colist[static_cast<size_t>(colcc)].get(), 2.5f * bw);
        ++colcc;
      }
      colCount = colCount == 1 ? 0 : colCount + 1;
    }
    // Tested outside the block above, so that an empty list also ends the loading.
    if (colcc >= static_cast<int>(colist.size())) doColist = false;
  }
  if ((se.showNearMeWindow || se.showFavWindow || showList) && !ispoi && !smFields::pressed) {
    if (se.showNearMeWindow || se.showFavWindow) {
      if (!nearSwipe) {
        // nearSwipe, liSwipe and normSwipe name the pager in use. Its setup hook runs only on the
        // change, and clearing the other two makes them set up again when their turn comes.
        nearSwipe = true;
        normSwipe = liSwipe = false;
        callUp(up.set2);
        smFields::currentValue = 0;
        smFields::smoothValue = 0;
      }
      callUp(up.doUpdateA, 2);
    } else if (!showSearch2) {
      if (!liSwipe) {
        liSwipe = true;
        nearSwipe = normSwipe = false;
        callUp(up.setB);
        // The list reopens on the page it was left at, unlike the other pagers, which start at 0.
        // Both values are set, so there is no slide to that page.
        smFields::currentValue = currentPage = oldValue;
        smFields::smoothValue = static_cast<float>(oldValue);
      }
      callUp(up.doUpdateB, maxPage + 1);
    }
  }
  if (!ispoi) return;
  if (!showList && smFields::imgCount >= 1) {
    if (!normSwipe) {
      normSwipe = true;
      nearSwipe = liSwipe = false;
      callUp(up.set1, false);
      smFields::currentValue = 0;
      smFields::smoothValue = 0;
    }
    if (!se.showCommentsWindow) callUp(up.doUpdate, 0);
  }
  // While the comments window is open photoFetch is not called, so a running download waits.
  if (!se.showCommentsWindow && !photoFetch()) {
    leftFrame_ = true;
    return;
  }
  if (shFired) {
    // Counts frames: a timer of 10 clears shFired on the 11th.
    socTimer -= 1;
    if (socTimer < 0) {
      socTimer = 0;
      shFired = false;
    }
  }
}

// Caps one batch at ten pictures: 25 found give 10, 4 found give 4.
int ma::photoBatchEnd() { return std::min(flickrCount, 10); }

// Steps the picture download by one frame. flickrFired2 means the question is open, flickrFired
// that the download runs, flfir3 that its network check is due. The yes stays in
// messageBoxReturned as the running state, and success, failure and refusal clear it so that it
// cannot answer the next question.
bool ma::photoFetch() {
  const std::string& yes = lang::YES;
  const bool cancelled = NativeDialogListener::canceled;
  // An empty answer is neither yes nor no: the dialog is still open and nothing changes.
  const bool no = !NativeDialogListener::messageBoxReturned.empty() && NativeDialogListener::messageBoxReturned != yes;
  auto truncatePager = [] { smFields::smoothValue = std::trunc(smFields::smoothValue); };
  if (flickrFired2) {
    if (NativeDialogListener::messageBoxReturned == yes) {
      flickrFired = true;
      flickrFired2 = false;
      flfir3 = true;
      if (mh::flickrFull) texLength = 1;
      gettingFlickr = true;
      mg::flco = texLength;
      // Differs from any picture index, so the first request below is sent.
      tfnum = -1;
      gotFlickr = flickrFailed = false;
      fnum = photoBatchEnd();
      truncatePager();
    } else if (no || cancelled) {
      NativeDialogListener::messageBoxReturned.clear();
      NativeDialogListener::canceled = false;
      truncatePager();
      flickrFired = gettingFlickr = flickrFired2 = false;
      return false;
    }
  }
  if (!flickrFired) return true;
  if (flfir3) {
    flfir3 = false;
    if (!internet) {
      flickrFired = gettingFlickr = false;
      ifired = true;
      checkInternet();
      mh::mBox("", lang::INET, lang::OK, "");
    }
    return false;
  }
  if (NativeDialogListener::messageBoxReturned == yes) {
    if (mh::flickrFull) {
      for (auto& t : intro::img) t = {};
      texLength = 1;
    }
    // tfnum remembers the last index asked for, so each picture is requested once, not in every
    // frame.
    if (tfnum != mg::flco && mg::flco < flickrCount) {
      tfnum = mg::flco;
      if (mg::flco <= 9) callUp(up.getF, mg::flco, fnum);
    }
    if (gotFlickr) {
      NativeDialogListener::messageBoxReturned.clear();
      flickrFired = flickrFired2 = false;
      // The marker index is checked against both ends before it is used, because the list may have
      // changed since the marker was chosen.
      if (internet && mak && mak->id >= 0 && mak->id < static_cast<int>(intro::markers.size()))
        callUp(up.addPhoto, intro::markers[static_cast<size_t>(mak->id)].uid);
      mh::showToast("Flickr: ok", mh::ToastDuration::Long);
      gettingFlickr = gotFlickr = false;
      callUp(up.retrievePhotos, 3);
      return false;
    }
    // The failure is told once gettingFlickr has gone down.
    if (flickrFailed && !gettingFlickr) {
      flickrFailed = false;
      mh::mBox("(!)", lang::FFAIL, lang::OK, "");
      NativeDialogListener::messageBoxReturned.clear();
      flickrFired = gettingFlickr = flickrFired2 = gotFlickr = false;
      return false;
    }
  } else if (no || cancelled) {
    NativeDialogListener::messageBoxReturned.clear();
    NativeDialogListener::canceled = false;
    truncatePager();
    // A finish already flagged is dropped here too, so a cancelled download reports no success.
    flickrFired = gettingFlickr = flickrFired2 = gotFlickr = flfir3 = false;
    return false;
  }
  return true;
}

void ma::checkSearch() {
  if (!searchFired) return;
  // A cancel wins over entered text, and an empty answer without a cancel keeps waiting. The text
  // is left in place when the search starts.
  if (!NativeDialogListener::promptReturn.empty() && !NativeDialogListener::promptCancel) {
    searchFired = false;
    callUp(up.startSearch);
  } else if (NativeDialogListener::promptCancel) {
    searchFired = false;
    NativeDialogListener::promptCancel = false;
  }
}

// Watches for a finger held over 5 s in the top left corner. It keeps its own clock and start
// position, apart from those of the long press in mapMode.
void ma::cornerHold() {
  const int n = ::plat::Input::touchCount();
  const float now = ::plat::Time::time();
  if (n == 1) {
    const ::plat::Touch t = ::plat::Input::getTouch(0);
    if (t.phase == ::plat::TouchPhase::Began) {
      newTouch2 = true;
      t11 = now;
      tmpvec2 = t.position;
    } else if (movedTwoPixels(t)) {
    } else if (newTouch2) {
      if (now - t11 > 5) {
        newTouch2 = false;
        // Judged by where the touch began: with ns 60 and sh 800, x up to 65 and y above 745.
        if (tmpvec2.x <= ns + 5 && tmpvec2.y > sh - ns + 5) {
          hinFired = true;
          checkMessage2();
        }
      } else if (isEnd(t)) {
        tmpvec2 = {10000, 10000};
      }
    } else if (hinFired) {
      if (isEnd(t)) tmpvec2 = {10000, 10000};
    } else {
      newTouch2 = true;
      t11 = now;
    }
  } else if (n >= 2) {
    newTouch2 = true;
    t11 = now;
  }
}
