/*
 * Provides frustum planes and a plane-against-box test, a lookup for the main camera, named and
 * per-renderer materials, and world bounds for box colliders. A camera derives six inward-facing
 * planes from its transform and lens fields, and a box such as the one BoxCollider reports can be
 * tested against them. The clone methods copy their own fields by hand and leave the rest to
 * copyBaseFrom, so a new field has to be added there too.
 */
#include "tilemap/platform_stub.h"

#include <cmath>
#include <map>

#include "platform/engine/world.h"

namespace Tilvar::stub {

using plat::Vector3;

bool testPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // Half the box's reach along the normal: extents (1, 2, 3) against normal (0, 1, 0) give r =
    // 2. With d = -3 the sum is -1 and the box is out; a box that just touches the plane stays in.
    const float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                    b.extents.z * std::fabs(p.normal.z);
    const float d = Vector3::dot(p.normal, b.center) + p.distance;
    if (d + r < 0) return false;
  }
  return true;
}

namespace {
Plane planeThrough(Vector3 normal, Vector3 point) {
  normal = normal.normalized();
  // The distance makes points on the plane evaluate to zero: normal (0, 0, 1) through (0, 0, 5)
  // gives -5.
  return {normal, -Vector3::dot(normal, point)};
}
}  // namespace

std::array<Plane, 6> Camera::frustumPlanes() const {
  const plat::Transform& t = transform();
  const Vector3 o = t.position();
  const Vector3 f = t.forward();
  const Vector3 u = t.up();
  const Vector3 r = t.right();
  // Half-height and half-width of the view at unit depth: 90 degrees and aspect 2 give ty = 1 and
  // tx = 2.
  const float ty = std::tan(fieldOfView * 0.5f * plat::kDeg2Rad);
  const float tx = ty * aspect;
  // Inward normals of the four side planes through the camera position.
  const Vector3 left = Vector3::cross(u, f + r * (-tx));
  const Vector3 right = Vector3::cross(f + r * tx, u);
  const Vector3 bottom = Vector3::cross(f + u * (-ty), r);
  const Vector3 top = Vector3::cross(r, f + u * ty);
  return {planeThrough(left, o), planeThrough(right, o), planeThrough(bottom, o), planeThrough(top, o),
          planeThrough(f, o + f * nearClipPlane), planeThrough(-f, o + f * farClipPlane)};
}

Camera* Camera::main() {
  for (Camera* c : plat::World::current().findComponents<Camera>())
    if (c->isMain && c->enabled()) return c;
  return nullptr;
}

std::shared_ptr<plat::Component> Camera::clone() const {
  auto c = std::make_shared<Camera>();
  c->fieldOfView = fieldOfView;
  c->nearClipPlane = nearClipPlane;
  c->farClipPlane = farClipPlane;
  c->aspect = aspect;
  c->isMain = isMain;
  c->copyBaseFrom(*this);
  return c;
}

plat::Handle<Material> Material::resource(const std::string& name) {
  static std::map<std::string, plat::Handle<Material>> resources;
  auto& h = resources[name];
  // h refers into the map, so filling it here registers the material and later calls with this
  // name get the same one.
  if (!h) {
    h = plat::makeAsset<Material>();
    h->setName(name);
  }
  return h;
}

plat::Handle<Material> MeshRenderer::material() {
  // The first call replaces the shared material with a private copy, so changes made through the
  // result do not reach other renderers.
  if (!ownsMaterial || !sharedMaterial) {
    sharedMaterial = sharedMaterial ? plat::makeAsset<Material>(*sharedMaterial) : plat::makeAsset<Material>();
    ownsMaterial = true;
  }
  return sharedMaterial;
}

std::shared_ptr<plat::Component> MeshRenderer::clone() const {
  auto c = std::make_shared<MeshRenderer>();
  c->sharedMaterial = sharedMaterial;
  c->ownsMaterial = false;  // a copy shares the material until it asks for its own
  c->copyBaseFrom(*this);
  return c;
}

Bounds BoxCollider::bounds() const {
  const plat::Transform& t = transform();
  const plat::Matrix4x4& m = t.localToWorldMatrix();
  const Vector3 c = m.multiplyPoint3x4({0, 0, 0});
  const Vector3 h = size * 0.5f;
  Vector3 e{};
  for (int axis = 0; axis < 3; ++axis) {
    // Absolute values keep the box enclosing under rotation: a 2 by 2 footprint turned 45 degrees
    // about y gets a half-size of 0.707 + 0.707 = 1.414.
    e[axis] = std::fabs(m.at(axis, 0)) * h.x + std::fabs(m.at(axis, 1)) * h.y + std::fabs(m.at(axis, 2)) * h.z;
  }
  return {c, e};
}

std::shared_ptr<plat::Component> BoxCollider::clone() const {
  auto c = std::make_shared<BoxCollider>();
  c->size = size;
  c->copyBaseFrom(*this);
  return c;
}

}  // namespace Tilvar::stub
