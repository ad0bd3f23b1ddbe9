/*
 * Each frame these components turn or place their object from state held elsewhere: the main
 * camera, the shared route, window and metric fields, or the gyroscope. The start and awake
 * methods gather what the updates rely on, namely transforms, half texture sizes and the gyroscope
 * flag. An update leaves its object as it was when a needed part is absent.
 */
#include "mainscreen/view_helpers.h"

#include "platform/device/location.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "state/ma_map_fields.h"
#include "state/ma_page_fields.h"
#include "state/ma_records.h"
#include "state/ma_screen_fields.h"
#include "state/ma_service_fields.h"

void Billboard::start() {
  myTransform = &transform();
  if (plat::Camera* c = plat::Camera::main()) ct = &c->transform();
}

void Billboard::update() {
  if (!ct || !myTransform) return;
  // Once the view is flat and settled the object keeps the last rotation it was given.
  if (!maRouteState::perspON && maZoomState::tranquilCounter2 == 0) return;
  const plat::Quaternion r = ct->rotation();
  // With an unrotated camera and the object at (0, 0, 5), the target is (0, 0, 4) and up is (0,
  // -1, 0).
  myTransform->lookAt(myTransform->position() + r * Axis, r * plat::Vector3{0, -1, 0});
}

void pixel_inset::start() {
  const plat::Texture2D* t = guit ? guit->texture.get() : nullptr;
  // The division is between integers, so a width of 101 gives 50.
  gw = t ? static_cast<float>(t->width() / 2) : 0;
  gh = t ? static_cast<float>(t->height() / 2) : 0;
  f2 = plat::Screen::width() <= 480 ? 0.8f : 0.7f;
}

void pixel_inset::update() {
  SpFact = maMapMode::screenProportion * f2;
  // SpFact divides below, so a zero, negative or NaN value must stop here.
  if (!guit || !(SpFact > 0)) return;
  float b = 0, c = 0;
  if (maRouteState::routeActive || maRouteState::ggorgeActive) {
    // The walking route's list and the navigation bar stand at the bottom: the
    // picture goes above them. Beside the navigation bar's right end stands its
    // route-type button, so there it also keeps left of that button.
    const bool navigationBar = maRouteState::routeActive && !maRouteState::ggorgeActive;
    b = maMarkerCollections::rou.empty() && !navigationBar ? 0 : maRouteState::nvf;
    c = maPanelGeometry::optH + maScreenMetrics::bt_spc;
    if (navigationBar) c += maScreenMetrics::bw + maScreenMetrics::bt_spc;
  }
  if (maWindowState::se.showOptionsWindow) b += maPanelGeometry::optH;
  if (maWindowState::showWeather) b += maRouteState::nvf;
  const float w = gw / SpFact, h = gh / SpFact;
  // On a screen 1000 px wide with gw 70, SpFact 0.7 and no bars, w is 100 and the picture starts
  // at x = 900, y = 2.
  guit->pixelInset = {static_cast<float>(plat::Screen::width()) - w - c, b + 2, w, h};
}

void gyroscopeB::awake() {
  plat::Transform& t = transform();
  // The old parent has to be read before the object is moved under camParent, because it becomes
  // the parent of the whole new chain: old parent, camGrandParent, camParent, this object.
  currentParent = t.parent();
  camParent = plat::SceneObject::create("camParent");
  camParent->transform().setPosition(t.position());
  t.setParent(&camParent->transform());
  camGrandparent = plat::SceneObject::create("camGrandParent");
  camGrandparent->transform().setPosition(t.position());
  camParent->transform().setParent(&camGrandparent->transform());
  camGrandparent->transform().setParent(currentParent);
}

void gyroscopeB::start() {
  hasGyro = plat::Gyroscope::supported();
  if (!hasGyro) return;
  plat::Gyroscope::setEnabled(true);
  if (camParent) camParent->transform().setRotation(plat::Quaternion::euler(90, 0, 0));
  quatMult = {0, 0, 1, 0};
}

void gyroscopeB::update() {
  if (!hasGyro) return;
  quatMap = plat::Gyroscope::attitude();
  // The fixed factor stands on the right, so it applies in the object's own frame before the
  // attitude does.
  transform().setLocalRotation(quatMap * quatMult);
}
