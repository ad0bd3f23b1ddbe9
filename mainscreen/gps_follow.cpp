// The frame step's GPS part: the location-service check once per 31 frames, the
// heading arrow every frame, the movement step on every new fix (travelled metres,
// speed in km/h, bearing, the first-movement lock of a route) and route following
// (projection onto the route's pick mesh, re-route, the navigation bar). Times are
// the real-time clock in seconds; positions degrees, latitude first where a pair.
#include <cmath>

#include "mainscreen/ma.h"
#include "startup/intro.h"
#include "platform/device/location.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "routing/distance.h"
#include "state/mg_fields.h"
#include "state/mr_fields.h"
#include "state/startup_state.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"

void ma::gpsStatus() {
  Tilvar::Map* m = map.get();
  gpsON = ::plat::Location::status() == ::plat::LocationStatus::Running;
  if (!intro::enabledByUser && ::plat::Location::isEnabledByUser()) {
    if (gpsON) {
      intro::enabledByUser = true;
      if (m) {
        m->UseLocation(true);
        m->ShowLM(true);
      }
    } else {
      ::plat::Location::start(2, 1);
    }
  }
  if (m && m->IsLMActive() && ::plat::Location::status() != ::plat::LocationStatus::Running) {
    m->UseLocation(false);
    m->ShowLM(false);
    intro::enabledByUser = false;
  }
}

void ma::headingArrow() {
  if (!LocationArrow) return;
  ::plat::Transform& arrow = LocationArrow->transform();
  const float y = arrow.eulerAngles().y;
  float target = 0, smoothTime = 0;
  if (routeActive && mr::travSpeed > 4) {
    target = bearing - 180;
    smoothTime = 1.2f;
  } else if (intro::hasGyro && gyro) {
    target = gyro->transform().eulerAngles().y;
    smoothTime = 0.6f;
  } else if (intro::hasCompass) {
    target = ::plat::Compass::trueHeading() - 180;
    smoothTime = 0.6f;
  } else {
    return;
  }
  const float ny = ::plat::mathf::smoothDampAngle(y, target, yvel, smoothTime, ::plat::Time::deltaTime());
  arrow.setRotation(::plat::Quaternion::euler(0, ny, 0));
  heading = ny;
}

void ma::gpsMovement() {
  Tilvar::Map* m = map.get();
  if (!m) return;
  if (isLocked && !loc) {
    m->CenterOnLocation();
    loc = true;
  }
  const ::plat::LocationFix fix = ::plat::Location::lastData();
  const float lat = fix.latitude, lon = fix.longitude;
  if (!std::isfinite(lat) || !std::isfinite(lon)) return;  // a broken fix is no move
  if (lat == lastLat && lon == lastLon) return;
  const float now = ::plat::Time::realtimeSinceStartup();
  if (mr::trvcnt > 1) {
    const float d = DistanceHelpers::CalcDistanceH(lat, lon, lastLat, lastLon);
    mr::distTrav += d;
    comDist += d;
    // Two fixes in the same instant give no speed sample (it would be infinite).
    if (now > curTime) {
      const float speed = d * (1 / (now - curTime)) * 3.6f;
      if (nvsc > 2) nvsc = 0;
      nvrg[static_cast<size_t>(nvsc)] = speed;
      ++nvsc;
      mr::travSpeed = (nvrg[0] + nvrg[1] + nvrg[2]) * 0.33333f;
    }
  }
  if (mr::travSpeed > 4 && up.getBearing) bearing = up.getBearing(lastLon, lastLat, lon, lat);
  lastLat = lat;
  lastLon = lon;
  if (!firstLock && routeActive && mr::travSpeed > 6) {
    firstLock = true;
    loc = false;
    m->CenterOnLocation();
    tranquilCounter = 2;
    m->currentZoom = 16.79f;
    m->Zoom(0);
    loc = isLocked = true;
  }
  moving2 = moving3 = true;
  ++mr::trvcnt;
  curTime = now;
  tranquilCounter2 = 2;
}

bool ma::routeFollow() {
  Tilvar::Map* m = map.get();
  if (mr::fir) {
    if (mr::np) {
      mr::np = false;
      return false;
    }
    if (mr::nr) {
      mr::nr = false;
      return false;
    }
    mr::fir = false;
    if (drmk) SetActiveRecursively(&drmk->sceneObject(), true);
  }
  if (mr::rNV3.empty()) return true;
  const float now = ::plat::Time::realtimeSinceStartup();
  if ((distCounter == 0 || distCounter == 15) && moving3) {
    moving3 = false;
    if (gpsON) {
      navON = false;
      Tilvar::LM* lm = m ? m->locationMarker.get() : nullptr;
      if (lm && lm->sceneObject().activeInHierarchy()) {
        const ::plat::Vector3 origin = lm->transform().position() + ::plat::Vector3{0, 100, 0};
        // The controller's object is never turned, so its down is the world's.
        const ::plat::Vector3 down{0, -1, 0};
        navHit = ::plat::physics::sphereCast(origin, 0.0025f, down, 1000, mask3);
        if (!navHit) navHit = ::plat::physics::sphereCast(origin, 0.008f, down, 1000, mask3);
        if (navHit) {
          // The segment index lies in texture x as a whole number; anything outside
          // the route's navigation points is no hit.
          const float x = navHit->textureCoord.x;
          if (std::isfinite(x) && x >= 0 && x < static_cast<float>(mr::rNV3.size())) {
            navSegment = static_cast<int>(x);
            navOut = now;
            navON = true;
          }
        }
      }
      if (navSegment >= 1) smFields::currentValue2 = navSegment - 1;
      if (up.getPropDist) up.getPropDist(navSegment);
      if (mr::distTrav > 200 && now - navOut > 60) {
        const ::plat::Handle<Tilvar::Marker> target = mg::customDrive ? dmak : nvmak;
        if (up.makeRoute) up.makeRoute(target.get(), !mg::customDrive);
        nvmak = target;
        navOut = now;
        return false;
      }
    }
  }
  slideAllow = sh - (nvf + (se.showOptionsWindow ? optH : 0));
  if (up.doUpdate2) up.doUpdate2(static_cast<int>(mr::rNV3.size()));
  if (mr::oldnvp != smFields::currentValue2) {
    mr::oldnvp = smFields::currentValue2;
    int index = std::min(smFields::currentValue2 + 1, smFields::maxValue);
    index = std::max(0, std::min(index, static_cast<int>(mr::rNV3.size()) - 1));
    const mr::NV& p = mr::rNV3[static_cast<size_t>(index)];
    if (drmk) drmk->WGS84({p.lon, p.lat});
    if (!gpsON && !loc && m && drmk) {
      m->CenterWGS84(drmk->WGS84());
      m->Zoom(0);
      tranquilCounter = 2;
    }
  }
  return true;
}

void ma::closeComs() {
  ma* a = mApp.get();
  if (!a) return;
  a->cmcloseFired = false;
  a->comDist = 30;
  a->comdmp = 0;
  a->comPressed = false;
  if (a->line) a->line->setActive(false);
  a->ctimer2 = ::plat::Time::timeSinceSceneLoad();
}
