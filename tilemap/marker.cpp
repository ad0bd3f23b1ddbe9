/*
 * Keeps map objects at their scaled offset from the map centre. Setting a position in degrees or
 * metres converts it to the other form and ends in Reposition, which writes the scene position.
 * While the map is moving, markers and nodes repeat that step each frame; the dirty pass instead
 * shifts them by the map object's own position.
 */
#include "tilemap/marker.h"

#include <cmath>

#include "tilemap/map_input.h"
#include "tilemap/map.h"
#include "state/ma_map_fields.h"

namespace Tilvar {

namespace {

bool mapIsMoving() {
  return Input::MapInput::isMoving || Input::MapInput::isZooming || maZoomState::tranquilCounter != 0;
}

bool finitePair(const std::array<double, 2>& p) { return std::isfinite(p[0]) && std::isfinite(p[1]); }

}  // namespace

// Both checks come before any write, so a refusal changes nothing. Without a map only the degrees
// are stored, so the owner must be set first for the object to be placed.
bool MapPlaced::WGS84(const std::array<double, 2>& lonLat) {
  if (!finitePair(lonLat)) return false;
  if (!Map) {
    coordinatesWGS84 = lonLat;
    return true;
  }
  const auto e = Map->WGS84ToEPSGTransform().Transform(lonLat);
  if (!finitePair(e)) return false;
  coordinatesWGS84 = lonLat;
  coordinatesEPSG = e;
  Reposition();
  return true;
}

bool MapPlaced::CoordinatesEPSG(const std::array<double, 2>& xy) {
  if (!finitePair(xy)) return false;
  coordinatesEPSG = xy;
  if (!Map) return true;
  coordinatesWGS84 = Map->WGS84ToEPSGTransform().Inverse(xy);
  Reposition();
  return true;
}

void MapPlaced::Reposition() {
  if (!Map) return;
  const auto& c = Map->CenterEPSG();
  // Subtracting in double keeps precision: near 20,000,000 m a float moves in steps of 2 m. An
  // object at x 10,000 with the centre at 4,000 and s = 0.001 lands at 6.
  offsetEPSG = {coordinatesEPSG[0] - c[0], coordinatesEPSG[1] - c[1]};
  plat::Transform* t = placed();
  if (!t) return;
  const float s = Map->ScaleMultiplier();
  plat::Vector3 p = t->position();
  p.x = s * static_cast<float>(offsetEPSG[0]);
  p.z = s * static_cast<float>(offsetEPSG[1]);
  t->setPosition(p);
}

void Marker::UpdateMarker() {
  // The shift adds to the present position, so it must run once per displacement of the map
  // object.
  const plat::Vector3 p = Map::pos;
  if (p == plat::Vector3::zero()) return;
  if (plat::Transform* t = tran()) t->setPosition(t->position() + p);
}

void Marker::onEnable() {
  // A transform object assigned earlier is kept.
  if (!tranObject) tranObject = sceneObject().handle();
}

void Marker::lateUpdate() {
  plat::Transform* t = tran();
  if (!t) return;
  if (t->localScale().x != maZoomState::hft) t->setLocalScale(maZoomState::hftV * scale);
  if (mapIsMoving()) Reposition();
}

void LM::OrientationMarker(plat::Transform* t) {
  // The former child is detached, not destroyed; passing null does only this.
  if (orientationObject) orientationObject->transform().setParent(nullptr, true);
  orientationObject = t ? t->sceneObject().handle() : plat::Handle<plat::SceneObject>();
  if (!t) return;
  t->setParent(&transform(), false);
  t->setLocalPosition({0, 0, 0});
  t->sceneObject().setActive(sceneObject().activeSelf());
}

void Node::UpdateNode() {
  if (!Map) return;
  // Reads the owner's live position, where markers use the recorded one.
  const plat::Vector3 p = Map->transform().position();
  if (p == plat::Vector3::zero()) return;
  transform().setPosition(transform().position() + p);
}

void Node::update() {
  if (mapIsMoving()) Reposition();
}

}  // namespace Tilvar
