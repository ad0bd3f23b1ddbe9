/*
 * Turns the current touches into one of three actions on the map: a tap test against marker
 * colliders, a drag of the centre, or a zoom. A first pass over the touches finds their centre
 * above the bottom band, updates the tap clock and sets flags; the drag and zoom blocks after it
 * act on those flags. State kept between calls (last ground point, last spread, touch times) turns
 * positions into differences, so it is cleared or rebased whenever a finger lands or lifts. A tap
 * returns early and skips both later blocks.
 */
#include "tilemap/map_input.h"

#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"
#include "state/ma_map_fields.h"
#include "state/ma_page_fields.h"
#include "state/ma_screen_fields.h"
#include "state/ma_service_fields.h"
#include "state/startup_state.h"

namespace Tilvar::Input {

namespace {

using plat::Vector2;
using plat::Vector3;

constexpr float kTapSeconds = 0.5f;
constexpr float kRayReach = 300;  // beyond the camera height

// A touch the system cancels counts as lifted, so it can also complete a tap.
bool ended(const plat::Touch& t) {
  return t.phase == plat::TouchPhase::Ended || t.phase == plat::TouchPhase::Canceled;
}

bool bottomBarShown() { return maRouteState::ggorgeActive || maRouteState::routeActive || maWindowState::showWeather; }

// A touch at this height lies on a shown bottom bar.
bool onBottomBar(float y) { return bottomBarShown() && y < maScreenMetrics::sh - maPanelGeometry::slideAllow; }

// Switches the colliders of the markers that are shown now.
void setShownMarkerColliders(bool on) {
  // Empty handles, markers that are off and markers without a collider are passed over.
  for (const auto& h : maMarkerCollections::lm)
    if (Marker* m = h.get(); m && m->on)
      if (auto* c = m->sceneObject().getComponent<plat::Collider>()) c->setEnabled(on);
}

// The ray from the map's camera through a screen point, cast against the colliders
// of the layers in `mask` up to the camera's height plus kRayReach.
std::optional<plat::RaycastHit> castFromCamera(const Map& map, Vector2 screenPoint, int mask) {
  const plat::Camera* cam = map.cam.get();
  if (!cam) return std::nullopt;
  // The map plane is at height 0, so a camera at height 500 gives a reach of 800: 500 straight
  // down, and 300 more for rays that slant away from the centre.
  const float reach = cam->transform().position().y + kRayReach;
  return plat::physics::raycast(cam->screenPointToRay(screenPoint), reach, static_cast<plat::LayerMask>(mask));
}

}  // namespace

// Covers this class's fields only; the shared window, zoom and selection fields keep their values.
void MapInput::reset() {
  isMoving = isZooming = false;
  zoomDir = 0;
  tapped.clear();
  singleTap = false;
  hitInfo1 = {};
  lastHitPosition = {};
  lastZoomFactor = 0;
  t1 = t2 = 0;
}

// Neither the kept material nor the selection is cleared, so repeated calls are harmless. Without
// a kept material nothing changes.
void MapInput::unHighlight() {
  if (!introStartState::tempMaterial) return;
  if (Marker* m = maSelectedMarkers::mak.get())
    if (auto* r = m->sceneObject().getComponent<plat::Renderer>()) r->setMaterial(introStartState::tempMaterial);
}

void MapInput::tapTest(Map& map, Vector2 p) {
  if (onBottomBar(p.y)) return;
  // The bar check above must stay before this line: from here each path reaches the matching
  // switch-off at the end.
  setShownMarkerColliders(true);
  const std::optional<plat::RaycastHit> hit = castFromCamera(map, p, maMapMode::Mmask);
  if (hit && hit->sceneObject()) {
    hitInfo1 = *hit;
    tapped = hit->sceneObject()->name();
    singleTap = true;
    maWindowState::pinFired = false;
    // Acts on the marker still stored as selected, since this function does not store the new one.
    unHighlight();
    maWindowState::checkdistOnce = true;
    maWindowState::showTopLabel = true;
    maWindowState::se.showOptionsWindow = false;
    maWindowState::showCityMenu = false;
  } else {
    maWindowState::pinFired = false;
    // A miss drops the selection but leaves hitInfo1 at the previous hit.
    singleTap = false;
    unHighlight();
    maWindowState::showTopLabel = false;
    tapped.clear();
  }
  setShownMarkerColliders(false);
}

void MapInput::BasicTouchAndKeyboard(Map& map, bool wasInputInterceptedByGUI) {
  if (maWindowState::se.showWindow) return;

  // The band at the bottom that the bars take.
  float b = bottomBarShown() ? maRouteState::nvf : 0;
  if (maWindowState::se.showOptionsWindow) b += maPanelGeometry::optH;

  const std::vector<plat::Touch>& touches = plat::Input::touches();
  const int count = static_cast<int>(touches.size());
  const float now = plat::Time::realtimeSinceStartup();
  Vector3 c{};  // the centre of the touches above the band
  // P allows a drag, N means no finger is usable, Z asks for a zoom step and R for a zoom reset.
  // All stay false when the GUI took the event, so both later blocks then do nothing.
  bool P = false, N = false, Z = false, R = false;
  float s = 0;  // the spread of two fingers

  if (!wasInputInterceptedByGUI && count > 0) {
    // Touch pass.
    isMoving = true;
    int m = count;
    N = true;
    for (const plat::Touch& t : touches) {
      // A lifted finger drops the selection first; the tap test further down may set it again
      // within the same call.
      if (ended(t)) {
        singleTap = false;
        tapped.clear();
        unHighlight();
        --m;
      } else if (t.position.y > b) {
        c = c + Vector3{t.position.x, t.position.y, 0};
        N = false;
      }
      const bool began = t.phase == plat::TouchPhase::Began;
      // A second finger landing restarts the tap clock.
      if (began) t1 = now;
      if (began || ended(t)) {
        // Without this, the next drag step would measure from the previous finger's ground point
        // and the map would jump.
        lastHitPosition = {};
        maZoomState::tranquilCounter2 = 3;
      }
    }
    // Touches inside the band are left out of the sum but counted in m.
    if (m > 0) {
      c = c / static_cast<float>(m);
    } else {
      c = {};
      t2 = now;
      N = true;
    }
    // Only the one-finger drag below raises this again; markers and nodes read it to decide
    // whether to reposition.
    isMoving = false;
    if (!singleTap) maWindowState::showTopLabel = false;
    P = !N;

    if (count == 1) {
      const plat::Touch& t = touches[0];
      if (ended(t)) {
        maWindowState::multidropOn = false;
        // Down at 12.0 s and up at 12.3 s gives 0.3, a tap; up at 12.6 s is none and falls through
        // to the refresh below.
        if (t2 - t1 < kTapSeconds) {
          t2 = now;
          tapTest(map, t.position);
          return;
        }
      }
    } else if (count == 2) {
      maZoomState::justZoomed = 25;
      isZooming = true;
      int k = 2;
      bool N2 = true, a = false, e = false;
      for (int i = 0; i < 2; ++i) {
        const plat::Touch& t = touches[static_cast<size_t>(i)];
        if (ended(t)) {
          --k;
          maZoomState::zoomin = false;
          if (a) {
            map.IsDirty(true);
            // Speed 0 adds no zoom step but still applies the limits, the rounding, the camera
            // placement and the zoom rule.
            map.Zoom(0);
          }
          a = false;
        } else {
          s += Vector3::distance(c, Vector3{t.position.x, t.position.y, 0});
          maZoomState::zoomin = true;
          N2 = false;
          a = true;
        }
        if (t.phase == plat::TouchPhase::Began || ended(t)) {
          maZoomState::tranquilCounter2 = 3;
          e = true;
        }
      }
      if (k > 0) {
        // Fingers 400 px apart lie 200 from their midpoint, so s = 400 / 10 = 40; at 420 px it is
        // 42.
        s = s / static_cast<float>(k * 5);
      } else {
        s = 0;
        N2 = true;
      }
      // Rebasing when a finger lands or lifts makes the difference below 0, so the zoom does not
      // leap.
      if (e) lastZoomFactor = s;
      isZooming = false;
      Z = !N2;
      R = N2;
    }
  }

  // Drag: not while a selected marker's finger has not begun moving.
  if (count > 0 && (!singleTap || touches[0].phase == plat::TouchPhase::Moved)) {
    if (P && count == 1) {
      // Following the GPS fix would pull the centre back during the drag, so it is switched off
      // first.
      if (maWindowState::justPressed) {
        map.UpdateCenterWithLocation(false);
        maWindowState::justPressed = false;
      }
      isMoving = true;
      if (onBottomBar(touches[0].position.y)) return;
      const std::optional<plat::RaycastHit> hit = castFromCamera(map, Vector2{c.x, c.y}, maMapMode::Tmask);
      if (hit) {
        const Vector3 h = hit->point;
        // The first step of a drag has no earlier point and only records one.
        const Vector3 d = lastHitPosition != Vector3{} ? h - lastHitPosition : Vector3{};
        lastHitPosition = h;
        if (d != Vector3{}) {
          const float k = map.RoundedScaleMultiplier();
          const auto& ce = map.CenterEPSG();
          // The centre moves against the finger so that the ground stays under it. With k = 0.001,
          // a shift of 2 units east moves the centre 2000 m west.
          map.CenterEPSG({ce[0] - static_cast<double>(d.x / k), ce[1] - static_cast<double>(d.z / k)});
          map.HasMoved(true);
        }
      }
    } else if (N) {
      // With no usable finger left, the drag ends and the map is marked for a full refresh.
      lastHitPosition = {};
      map.IsDirty(true);
      isMoving = false;
    }
  }

  // Zoom by the change of the spread.
  if (Z) {
    // A spread going from 40 to 42 gives speed 2, which the map multiplies by frame time.
    zoomDir = s - lastZoomFactor;
    map.Zoom(zoomDir);
    lastZoomFactor = s;
  } else if (R) {
    lastZoomFactor = 0;
    isZooming = false;
    zoomDir = 0;
  }
}

}  // namespace Tilvar::Input
