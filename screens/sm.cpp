/*
 * Turns touches into sideways paging and vertical scrolling. step() is the carousel shared by
 * gallery, pages, list and bottom bars: a drag moves a fractional page position, the release picks
 * a whole target page, and smoothing closes the gap. The bars have their own position and target;
 * the other three share one set. scroll() moves the vertical offset with inertia and decides
 * whether a drag is vertical, which step() reads to freeze the pages. The layout functions supply
 * touch areas and the pixel-to-page factor, renewed by step() when the screen changes.
 * drawGallery() paints from the position step() left.
 */
#include "screens/sm.h"

#include <algorithm>
#include <cmath>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "screens/dialogs.h"
#include "screens/mailbox.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "tilemap/marker.h"

namespace {

constexpr float kPull = 0.12f;          // a drag may pull this far beyond either end
constexpr float kSmoothTime = 0.3f;     // seconds
constexpr float kHoldSeconds = 1.5f;    // a still finger starts help mode
// Two taps make a double tap when they start less than this far apart in time and differ by less
// than kDoubleTapPixels on each axis.
constexpr float kDoubleTapSeconds = 0.4f;
constexpr float kDoubleTapPixels = 24;

float sceneNow() { return plat::Time::timeSinceSceneLoad(); }
float screenW() { return static_cast<float>(plat::Screen::width()); }
float screenH() { return static_cast<float>(plat::Screen::height()); }
// Touch positions count y from the bottom, GUI rectangles from the top: on a screen 800 high, y
// 100 becomes 700.
plat::Vector2 toGui(const plat::Vector2& p) { return {p.x, screenH() - p.y}; }

plat::Task resetAfter(double seconds, bool clearPositions) {
  co_await plat::waitSeconds(seconds);
  mh::tapCount = 0;
  if (clearPositions) mh::tap1 = mh::tap2 = {};
}

void countWith(double seconds, bool clearPositions) {
  ++mh::tapCount;
  // A task needs a component to run on: the swipe component if there is one, else the main
  // controller.
  plat::Component* host = sm::instance.get();
  if (!host) host = ma::mApp.get();
  if (host) host->startTask(resetAfter(seconds, clearPositions));
}

}  // namespace

namespace mh {
void countTaps() { countWith(0.4, true); }
void countTaps2() { countWith(0.2, false); }
}  // namespace mh

sm::sm() {
  partFactor = 1;
  smoothDragOffset = 0.2f;
  maxSpeed = 30;
  // Negative means that no first tap is waiting; doubleTap tests for a value above 0.
  doubleClickStart = -1;
}

void sm::start() {
  currentValue = 0;
  // Keeps the base threshold before set1 runs, because set1 overwrites smoothDragOffset and
  // derives it from sdo each time.
  sdo = smoothDragOffset;
  smoothValue = 0.05f;
  set1(fullScreen);
}

sm* sm::addTo(ma& controller) {
  plat::SceneObject* o = plat::SceneObject::create("swM", &controller.sceneObject().transform());
  sm* s = o->addComponent<sm>();
  instance = plat::handleOf(s);
  return s;
}

float sm::GetAvgValue(const std::array<float, 5>& arr) {
  float sum = 0;
  for (float v : arr) sum += v;
  return sum / static_cast<float>(arr.size());
}

void sm::FillArrayWithValue(std::array<float, 5>& arr, float val) { arr.fill(val); }

void sm::set1(bool full) {
  ma::fc = 0;
  up = false;
  maxValue = imgCount - 1;
  const float W = screenW(), H = screenH();
  const bool landscape = H < W;
  // In portrait with H 800 and bwe 50 the picture area is 375 high and, at 1.5 times that, 562.5
  // wide.
  swHeight = (H - ma::bwe) * 0.5f * (landscape ? 1.25f : 1.0f);
  if (full) {
    smoothDragOffset = landscape ? sdo * 1.5f : sdo;
    // Screens with a side above 1280 get a margin of one eighth on each side: 1920 x 1080 gives a
    // picture area of 1440 x 810 at (240, 135).
    const float r = std::max(W, H) > 1280 ? 0.125f : 0.0f;
    imgRect = {r * W, r * H, W - 2 * r * W, H - 2 * r * H};
    imgRect2 = {0, 0, W, H};
    mouseRect = {0, 0, W, H};
  } else {
    smoothDragOffset = sdo;
    imgRect = {(W - 1.5f * swHeight) / 2, ma::bwe + ma::bt_spc + ma::bannerOffset, 1.5f * swHeight, swHeight};
    mouseRect = {0, ma::bwe + ma::bannerOffset, W, swHeight + ma::bannerOffset};
  }
  // Pages per pixel: on a screen 1000 wide, a drag of 700 pixels in full screen or 600 otherwise
  // moves one page.
  partFactor = 1.0f / ((full ? 0.7f : 0.6f) * W);
  dotRelativeCenterPos.x = ma::sw2;
}

void sm::set2() {
  up = false;
  const float W = screenW(), H = screenH();
  const plat::Rect& wr = ma::windowRect;
  const float y = ma::showList ? wr.y : wr.y + ma::bt_spc + ma::bw;
  mouseRect = {0, y, W, H - wr.y - ma::bt_spc - ma::bw};
  // partFactor is shared by all layouts, so the one that ran last sets the drag speed. Here one
  // page takes W / 1.2 pixels, about 833 on a width of 1000.
  partFactor = 1.2f / W;
}

void sm::setB() {
  up = false;
  const float W = screenW(), H = screenH();
  const plat::Rect& wr = ma::windowRect;
  // The list has its own rectangle, so laying it out leaves the mouseRect of gallery and pages
  // untouched.
  mouseRectB = {0, wr.y, W, H - wr.y - ma::bt_spc - ma::bw};
  partFactor = 1.2f / W;
}

void sm::layoutFor(Member which) {
  switch (which) {
    case Member::Gallery: set1(fullScreen); break;
    case Member::List: setB(); break;
    case Member::Pages:
    // The bars take only the drag factor from set2; their touch test does not use mouseRect.
    case Member::Bar: set2(); break;
  }
}

void sm::doUpdate(int co) { step(Member::Gallery, co); }
void sm::doUpdateA(int co) { step(Member::Pages, co); }
void sm::doUpdateB(int co) { step(Member::List, co); }
void sm::doUpdate2(int co) { step(Member::Bar, co); }

// `co` is the number of pages; the gallery ignores it and uses imgCount.
void sm::step(Member which, int co) {
  const int orientation = static_cast<int>(plat::Screen::orientation());
  const int W = plat::Screen::width(), H = plat::Screen::height();
  if (orientation != oldorientation || H != oldsh || W != oldsw) {
    oldorientation = orientation;
    oldsh = H;
    oldsw = W;
    ma::multidropOn = false;
    layoutFor(which);
  }
  if (ma::multidropOn) return;

  const bool bar = which == Member::Bar;
  if (which == Member::Gallery) {
    // A positive cnt holds the gallery back: with cnt 3, two calls stop here and the third goes
    // on. ma::fc counts the held calls too.
    if (cnt > 0) --cnt;
    ++ma::fc;
    if (cnt != 0) return;
    // The touch area moves along with the scrolled content.
    mouseRect.y = ma::bwe - scrollPosition.y;
    locked3 = false;
  }

  // The channel this member steps.
  int& target = bar ? currentValue2 : currentValue;
  float& pos = bar ? smoothValue2 : smoothValue;
  float& vel = bar ? xVelocity2 : xVelocity;
  // The list shares position and target with gallery and pages but remembers its own drag start.
  float& startPos = bar ? smoothStartPos2 : (which == Member::List ? smoothStartPosB : smoothStartPos);
  std::array<float, 5>& history = bar ? prevSmoothValue2 : prevSmoothValue;
  double& stamp = bar ? realtimeStamp2 : realtimeStamp;
  int& startedHere = bar ? fingerStartArea2 : fingerStartArea;
  const plat::Rect& rect = which == Member::List ? mouseRectB : mouseRect;

  touched = false;
  const int last = which == Member::Gallery ? imgCount - 1 : co - 1;
  if (!bar) maxValue = last;
  // While a drag counts as vertical, neither the finger nor the smoothing moves the pages.
  const bool frozen = which == Member::Pages && (up || locked3);

  for (const plat::Touch& t : plat::Input::touches()) {
    const plat::Vector2 g = toGui(t.position);
    const bool began = t.phase == plat::TouchPhase::Began;
    const bool ended = t.phase == plat::TouchPhase::Ended;
    // A double tap may switch the layout. `rect` is a reference, so the test below already uses
    // the new area.
    if (which == Member::Gallery && allow && began) doubleTap(g);
    if (began) {
      bool takes = false;
      switch (which) {
        case Member::Gallery: takes = rect.contains(g) && scrollPosition.y < 30; break;
        case Member::Pages: takes = rect.contains(g) && g.y >= ma::slideAllow - scrollPosition.y; break;
        case Member::List: takes = rect.contains(g) && g.y >= ma::bw; break;
        // The bottom bars lie on the map, which does not scroll: the scroll offset a
        // page left behind does not move their line.
        case Member::Bar: takes = co > 0 && g.y >= ma::slideAllow; break;
      }
      if (takes) startedHere = 1;
    }
    // The flag stays set until the touch ends, so a drag may leave the area it began in, while one
    // that began outside is ignored.
    if (!startedHere) continue;
    touched = true;
    if (!bar) ma::npcount = false;
    if (began) {
      // Chosen so that the formula below yields the current position at first, without a jump.
      // With factor 0.0012, position 1 and x 600 this is 1.72; moving left to x 350 gives 1.72 -
      // 0.42 = 1.30.
      startPos = pos + t.position.x * partFactor;
      // Filled with the current position, so a short drag is not averaged with values from an
      // earlier one.
      FillArrayWithValue(history, pos);
      dirx = static_cast<int>(t.position.x);
      framesTouched = 0;
    }
    if (!frozen) {
      pos = std::clamp(startPos - t.position.x * partFactor, -kPull, static_cast<float>(last) + kPull);
      tirx = static_cast<int>(t.position.x) - dirx;
      ++framesTouched;
      if (ended) {
        // The mean covers the five positions before this one, as the history is shifted further
        // down. The lead over it is added once more, so a quick flick turns the page early:
        // position 1.35 with mean 1.10 projects to 1.60 and selects page 2, where 1.35 alone would
        // round to 1.
        const float m = GetAvgValue(history);
        const float p = pos + (pos - m);
        if (std::fabs(static_cast<float>(target) - p) > smoothDragOffset) {
          target = static_cast<int>(plat::mathf::round(p));
          vel = pos - m;
          if (target > last) target = last;
          else if (target < 0) target = 0;
        }
        framesTouched = 0;
      }
      for (size_t i = history.size() - 1; i > 0; --i) history[i] = history[i - 1];
      history[0] = pos;
    }
    if (ended || t.phase == plat::TouchPhase::Canceled) startedHere = 0;
  }

  if (!bar) {
    // One-shot requests to jump to page 0 or 1. Position and target are set together, so no slide
    // is seen.
    if (ma::cfdl) {
      ma::cfdl = false;
      target = 0;
      pos = 0;
    }
    if (ma::cfdl2) {
      ma::cfdl2 = false;
      target = 1;
      pos = 1;
    }
  }

  const double now = plat::Time::realtime();
  // A finger suspends the smoothing for gallery, pages and list; the bars are eased toward their
  // target even during a drag. The time step is measured per channel, so extra calls within one
  // frame do not speed it up.
  if (!frozen && (bar || !touched)) {
    const float dt = static_cast<float>(std::max(0.0, now - stamp));
    pos = plat::mathf::smoothDamp(pos, static_cast<float>(target), vel, kSmoothTime, dt, maxSpeed);
  }
  // Written even when smoothing was skipped, so the time spent dragging does not count in the
  // first step after the release.
  stamp = now;

  switch (which) {
    case Member::Gallery:
      // Pulling past the last picture asks whether to load more: with 5 pictures the question
      // comes beyond 4.11, just inside the drag limit of 4.12. flickrFired2 stops later passes
      // from asking again, and the old answer is cleared before the box opens.
      if (pos > imgCount - 1 + 0.11f) {
        pos = imgCount - 1 + kPull;
        const Tilvar::Marker* tapped = ma::mak.get();
        const bool guidePoint = ma::ispoi && !(tapped && (tapped->custom || tapped->cheap));
        if (ma::repaint && guidePoint && !ma::flickrFired && !ma::flickrFired2 && imgCount <= 9 &&
            ma::texLength < ma::flickrCount) {
          NativeDialogListener::messageBoxReturned.clear();
          NativeDialogListener::canceled = false;
          ma::flickrFired2 = true;
          mh::mBox("(!)", lang::FLICKR, lang::YES, lang::NO);
          return;
        }
      }
      break;
    case Member::Pages:
    case Member::List:
      if (pos > co - 1 + kPull) pos = co - 1 + kPull;
      break;
    case Member::Bar:
      // A bar cannot be pulled past its last page, unlike the others, which keep the extra kPull.
      if (pos > co - 1) pos = static_cast<float>(co - 1);
      break;
  }

  cr = std::fabs(static_cast<float>(target) - pos);
  // Smoothing only creeps toward its target; close and slow enough, the position becomes exactly
  // whole.
  if (cr < 0.01f && std::fabs(vel) < 0.01f) pos = static_cast<float>(target);
}

void sm::doubleTap(const plat::Vector2& guiPos) {
  if (plat::Input::touchCount() < 2 && tapCount < 2) {
    ++tapCount;
    if (tapCount == 1) tap1 = guiPos;
    const float now = sceneNow();
    // Taps at 10.0 and 10.3 s form a pair; a tap at 10.5 s would instead become a new first tap.
    if (doubleClickStart > 0 && now - doubleClickStart < kDoubleTapSeconds) {
      if (tapCount == 2) {
        tap2 = guiPos;
        const plat::Vector2 pointer = toGui(plat::Input::mousePosition());
        if (mouseRect.contains(pointer) && std::fabs(tap1.x - tap2.x) < kDoubleTapPixels &&
            std::fabs(tap1.y - tap2.y) < kDoubleTapPixels) {
          fullScreen = !fullScreen;
          set1(fullScreen);
        }
      }
      doubleClickStart = -1;
    } else {
      doubleClickStart = now;
    }
    startTask(tapReset());
  } else {
    tapCount = 0;
    doubleClickStart = -1;
  }
}

plat::Task sm::tapReset() {
  co_await plat::waitSeconds(kDoubleTapSeconds);
  tapCount = 0;
  tap1 = tap2 = {};
}

void sm::holdCheck() {
  if (sceneNow() - itime > kHoldSeconds) {
    ma::help = true;
    // Restarting the clock makes help come again at the earliest after another kHoldSeconds.
    // Moving fingers count as well, since scroll() calls this for both phases.
    itime = sceneNow();
  }
}

void sm::scroll() {
  const float now = sceneNow();
  const auto& touches = plat::Input::touches();
  // An open multidrop stops the scrolling but keeps timing the hold.
  if (ma::multidropOn) {
    if (touches.empty()) return;
    const plat::TouchPhase ph = touches[0].phase;
    if (ph == plat::TouchPhase::Began) {
      itime = now;
      ma::help = false;
    } else if (ph == plat::TouchPhase::Moved || ph == plat::TouchPhase::Stationary) {
      holdCheck();
    }
    return;
  }
  if (touches.size() != 1) {
    if (scrollVelocity != 0) {
      const float t = now - timeTouchPhaseEnded;
      // The speed falls linearly to zero within one second: 0.25 s after a release at 400 it is
      // 300 pixels a second, or 5 pixels in a frame of 1/60 s.
      scrollPosition.y += scrollVelocity * (1 - std::min(t, 1.0f)) * plat::Time::deltaTime();
      if (t >= inertiaDuration) scrollVelocity = 0;
    }
    up = false;
    return;
  }
  const plat::Touch& t = touches[0];
  const plat::Vector3 p{t.position.x, t.position.y, 0};
  const bool pointPage = ma::ispoi && !ma::showMainMenu;
  switch (t.phase) {
    case plat::TouchPhase::Began:
      prevpos = p;
      // A touch that never moves leaves no inertia: its release must not fling the
      // window with the motion of the touch before it.
      delta = {};
      itime = now;
      ma::help = false;
      scrollVelocity = 0;
      framesTouched = 0;
      // Locks left from the touch before would otherwise fix the direction of this one.
      up = pressed = locked = locked2 = locked3 = false;
      ty = t.position.y;
      break;
    case plat::TouchPhase::Canceled:
      framesTouched = 0;
      pressed = locked = locked2 = locked3 = false;
      ty = t.position.y;
      break;
    case plat::TouchPhase::Moved: {
      holdCheck();
      delta = {p.x - prevpos.x, p.y - prevpos.y, 0};
      // Updated before the early return below, so a finger that later enters the sliding area does
      // not cause a jump.
      prevpos = p;
      if (ma::se.showNearMeWindow && !ma::ispoi) {
        if (toGui(t.position).y < ma::slideAllow - scrollPosition.y) return;
        // The first clear movement fixes the direction until the touch ends. A delta of (3, 5)
        // locks vertical unless the list is shown, (12, 2) locks sideways because the difference
        // exceeds 8, and (6, 2) leaves it open for the next move.
        if (!locked) {
          if (std::fabs(delta.x) < std::fabs(delta.y) && !ma::showList) {
            up = locked = true;
          } else if (std::fabs(std::fabs(delta.y) - std::fabs(delta.x)) > 8) {
            up = false;
            locked = true;
          }
        }
      }
      if (up) pressed = true;
      if (pointPage) {
        // Over the gallery a vertical drag scrolls only once the page is more than 30 down;
        // elsewhere it scrolls at any offset. `allow` tells step() whether taps may count as
        // double taps.
        const bool inside = mouseRect.contains(toGui(t.position));
        if (inside) {
          allow = true;
          if (scrollPosition.y > 30) {
            scrollPosition.y += delta.y;
            ++framesTouched;
          }
        } else {
          allow = false;
          scrollPosition.y += delta.y;
          ++framesTouched;
        }
        if (fullScreen) allow = true;
      } else {
        if (!locked2 && !locked3) scrollPosition.y += delta.y;
        ++framesTouched;
      }
      break;
    }
    case plat::TouchPhase::Stationary:
      holdCheck();
      break;
    case plat::TouchPhase::Ended:
      if (up) pressed = false;
      locked = locked2 = locked3 = false;
      // The last movement sets the inertia: 15 pixels give a speed of 300. A point page still
      // within 30 of its top gets none.
      scrollVelocity = (pointPage && scrollPosition.y < 30) ? 0 : delta.y * 20;
      timeTouchPhaseEnded = now;
      dy = std::fabs(t.position.y - ty);
      break;
  }
}

void sm::doSwipe() { drawGallery(false); }
void sm::doSwipe2() { drawGallery(true); }

void sm::drawGallery(bool ownPins) {
  // n is the nearest picture and d the signed rest. At 1.3, picture 1 has alpha 0.7, picture 2
  // enters from the right with 0.3, and picture 0 comes out negative and is skipped.
  const int n = static_cast<int>(plat::mathf::round(smoothValue));
  const float d = smoothValue - static_cast<float>(n);
  const float W = screenW(), H = screenH();
  auto picture = [](int i) -> plat::Handle<plat::Texture2D> {
    if (i < 0 || static_cast<size_t>(i) >= intro::img.size()) return {};
    return intro::img[i];
  };
  if (ma::repaint && n >= 0 && picture(n)) {
    for (int i : {n - 1, n, n + 1}) {
      if (i < 0 || i >= imgCount || !picture(i)) continue;
      const float alpha = i == n ? 1 - std::fabs(d) : (i < n ? -d : d);
      if (alpha <= 0) continue;
      // Without ownPins, picture 0 keeps the smaller rectangle even in full screen on a tablet.
      const bool wide = ma::istablet && fullScreen && (ownPins || i >= 1);
      const plat::Rect& R = wide ? imgRect2 : imgRect;
      const float shift = static_cast<float>(i - n) * R.width;
      const float x = ownPins ? R.x - d * R.width : R.x + ma::bw5 - d * R.width;
      const float w = ownPins ? R.width : R.width - ma::bw;
      const float y = R.y + (fullScreen ? 2.0f : -8.0f);
      plat::GUI::color.a = alpha;
      plat::GUI::drawTexture(plat::Rect{x + shift, y, w, R.height}, picture(i), plat::ScaleMode::ScaleToFit);
    }
    // The GUI colour is global; left faded, it would tint whatever is drawn next.
    plat::GUI::color.a = 1;
    if (dot[0] && dot[1]) {
      const float dw = static_cast<float>(dot[0]->width()), dh = static_cast<float>(dot[0]->height());
      const float y = plat::mathf::round(fullScreen ? dh / 2 : ma::windowRect.y + dh / 2) + ma::bannerOffset;
      for (int i = 0; i < imgCount; ++i) {
        float x = dotRelativeCenterPos.x - imgCount * dw / 2 + i * dw;
        if (i == n) x = plat::mathf::round(x);
        plat::GUI::drawTexture(plat::Rect{x, y, dw, dh}, dot[i == n ? 1 : 0]);
      }
    }
  }
  if (!ownPins && fullScreen && n >= 0 && static_cast<size_t>(n) < ma::photoTitle.size() && ma::lbl2 &&
      ma::lbl3 && ma::lbl4) {
    const std::string& title = ma::photoTitle[n];
    // A title too wide for one line gets half a line more height. It is drawn twice, 2 pixels
    // apart, with the lbl3 copy on top.
    const float f = ma::lbl2->calcSize(plat::GUIContent(title)).x > W - 5 ? 1.5f : 1.0f;
    plat::GUI::label(plat::Rect{2, H - f * ma::bw, W, f * ma::bw}, title, *ma::lbl4);
    plat::GUI::label(plat::Rect{0, H - f * ma::bw - 2, W, f * ma::bw}, title, *ma::lbl3);
  }
  // Stands outside the repaint block because a button must also see the touch events. set1 then
  // brings back the windowed rectangles and drag factor.
  if (fullScreen) {
    const plat::Rect close{W - 1.2f * ma::bw, ma::bannerOffset + 8 + ma::bw5 / 2, ma::bw, ma::bw / 2};
    const bool pressedClose = ma::xbu ? plat::GUI::button(close, "", *ma::xbu) : plat::GUI::button(close, "");
    if (pressedClose) {
      fullScreen = false;
      set1(false);
    }
  }
}
