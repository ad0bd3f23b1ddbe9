/*
 * Tests rays and moving balls against boxes, balls and triangle meshes placed in the world by
 * their transforms. Enabling a collider enters it in one shared list, which the scene-wide casts
 * walk; disabling or destroying it takes it out. Box and mesh casts try the world box first and go
 * on to the exact test only when that box is reached within range. A cast writes `hit` only when
 * it succeeds. MeshCollider keeps its world-space triangles between casts and checks at each use
 * whether they are still current.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/intersect.h"
#include "platform/render/active_list.h"
#include "platform/render/renderer.h"

namespace plat {

namespace {
ActiveList<Collider>& listed() {
  static ActiveList<Collider> v;
  return v;
}

// The triangles of a box's surface in world space (two per face).
void boxTriangles(const Matrix4x4& m, Vector3 center, Vector3 size, Vector3 out[8], int tris[36]) {
  // The bits of a corner's number choose its side on each axis: bit 0 is x, bit 1 is y, bit 2 is
  // z. Corner 5 (binary 101) is at +x, -y, +z. The face table below depends on this numbering.
  const Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    Vector3 p{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
              center.z + ((i & 4) ? h.z : -h.z)};
    out[i] = m.multiplyPoint3x4(p);
  }
  // Each row lists a face's corners in order around its edge. The split into corners 0-1-2 and
  // 0-2-3 covers the face only in that order; a crossed order would leave part of it open.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (int f = 0; f < 6; ++f) {
    const int* q = faces[f];
    int* t = tris + f * 6;
    t[0] = q[0]; t[1] = q[1]; t[2] = q[2];
    t[3] = q[0]; t[4] = q[2]; t[5] = q[3];
  }
}

// Flips the normal when it points along the cast, so the winding of a triangle and the sign of an
// axis do not matter to the callers.
Vector3 facing(Vector3 n, Vector3 dir) {
  n = n.normalized();
  return Vector3::dot(n, dir) > 0 ? -n : n;
}

}  // namespace

SceneObject* RaycastHit::sceneObject() const {
  Collider* c = collider.get();
  return c ? &c->sceneObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  SceneObject* o = sceneObject();
  return o ? &o->transform() : nullptr;
}

// ------------------------------------------------------------------ Collider

const std::vector<Collider*>& Collider::activeColliders() { return listed().items(); }
// The list finds an entry through listIndex_, so the field belongs to the list while the collider
// is in it. The destructor removes the entry too, so that no pointer to a dead collider stays
// behind when onDisable() was not called.
void Collider::onEnable() { listed().add(this, &listIndex_); }
void Collider::onDisable() { listed().remove(&listIndex_); }
Collider::~Collider() { listed().remove(&listIndex_); }

// ------------------------------------------------------------------ BoxCollider

Bounds BoxCollider::bounds() const {
  return Bounds(center, size).transformed(transform().localToWorldMatrix());
}

// Moves the ray into the box's own space, where the box is aligned to the axes, and intersects the
// entry and exit distances of the three pairs of faces. For a box of size 2 around the origin and
// a ray from (-5, 0.5, 0) along +x, the x faces give 4 and 6, so the hit is at distance 4 with
// normal (-1, 0, 0).
bool BoxCollider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  // Most boxes are missed: the world box around it rejects them cheaply.
  float enter;
  if (!Bounds(center, size).transformed(m).intersectRay(ray, enter) || enter > maxDistance) return false;
  const Matrix4x4 inv = m.inverse();
  const Vector3 o = inv.multiplyPoint3x4(ray.origin);
  // The direction must not be normalised again. With a scale of 2, (1, 0, 0) becomes (0.5, 0, 0),
  // and 2 units in the box's space still give t = 4, the world distance.
  const Vector3 d = inv.multiplyVector(ray.direction);  // t stays the world distance
  const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  float tmin = -INFINITY, tmax = INFINITY;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(o[i]) || !std::isfinite(d[i])) return false;
    // A ray parallel to this pair of faces never crosses them, and dividing by zero could give
    // NaN. It either runs between them, and the axis sets no limit, or misses the box.
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside only after it has entered all the pairs, so the latest entry counts, and
    // its axis tells which face was hit. On an exact tie at an edge the earlier axis is kept.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // A negative tmin means that the box lies behind the origin or that the ray starts inside it.
  if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
  Vector3 ln;
  ln[axis] = 1;
  hit = {};
  hit.collider = handleOf(const_cast<BoxCollider*>(this));
  hit.distance = tmin;
  hit.point = ray.getPoint(tmin);
  hit.normal = facing(m.multiplyVector(ln), ray.direction);
  return true;
}

// Sweeps the ball against the twelve triangles of the surface and keeps the nearest touch. Passing
// `best` as the range makes later triangles compete with the nearest one so far.
bool BoxCollider::sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
  if (radius <= 0) return raycast(ray, maxDistance, hit);
  Bounds b = bounds();
  b.extents += Vector3{radius, radius, radius};
  float enter;
  if (!b.intersectRay(ray, enter) || enter > maxDistance) return false;
  Vector3 v[8];
  int tris[36];
  boxTriangles(transform().localToWorldMatrix(), center, size, v, tris);
  bool found = false;
  float best = maxDistance;
  for (int k = 0; k < 12; ++k) {
    const Vector3 &a = v[tris[k * 3]], &bb = v[tris[k * 3 + 1]], &c = v[tris[k * 3 + 2]];
    // A flat box has side faces without area, which are skipped here; its two large faces coincide
    // and still take the hit.
    if (!isUsableTriangle(a, bb, c)) continue;
    float t;
    Vector3 p;
    if (physics::sweepSphereTriangle(ray.origin, ray.direction, radius, a, bb, c, best, t, p)) {
      found = true;
      best = t;
      hit = {};
      hit.point = p;
      hit.distance = t;
      hit.normal = facing(Vector3::cross(bb - a, c - a), ray.direction);
    }
  }
  // Set after the loop, because each nearer triangle resets the whole of `hit`.
  if (found) hit.collider = handleOf(const_cast<BoxCollider*>(this));
  return found;
}

// The copy's listIndex_ stays at -1, so it is not in the shared list until its own onEnable()
// runs.
std::shared_ptr<Component> BoxCollider::clone() const {
  auto c = std::make_shared<BoxCollider>();
  c->copyBaseFrom(*this);
  c->center = center;
  c->size = size;
  return c;
}

// ------------------------------------------------------------------ SphereCollider

Vector3 SphereCollider::worldCenter() const { return transform().transformPoint(center); }

// The shape stays a ball under uneven scale by taking the largest factor, signs ignored: radius
// 0.5 with scale (1, -3, 2) gives 1.5.
float SphereCollider::worldRadius() const {
  Vector3 s = transform().lossyScale();
  return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return Bounds(worldCenter(), Vector3{r, r, r} * 2.0f);
}

bool SphereCollider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return sphereCast(ray, 0, maxDistance, hit);
}

// A ball of radius r touches this one when its centre comes within wr + r, so the sweep is a ray
// against a larger ball. With wr = 1 at the origin and r = 0.5, a cast from (-5, 0, 0) along +x
// stops at distance 3.5, its centre at (-1.5, 0, 0).
bool SphereCollider::sphereCast(const Ray& ray, float r, float maxDistance, RaycastHit& hit) const {
  const Vector3 c = worldCenter();
  const float wr = worldRadius();
  float t;
  if (!physics::raySphere(ray.origin, ray.direction, c, wr + std::max(0.0f, r), maxDistance, t)) return false;
  hit = {};
  hit.collider = handleOf(const_cast<SphereCollider*>(this));
  hit.distance = t;
  const Vector3 centre = ray.getPoint(t);
  hit.normal = (centre - c).normalized();
  // The point lies on this collider's own surface, not at the moving ball's centre: (-1, 0, 0) in
  // the example above.
  hit.point = c + hit.normal * wr;
  return true;
}

std::shared_ptr<Component> SphereCollider::clone() const {
  auto c = std::make_shared<SphereCollider>();
  c->copyBaseFrom(*this);
  c->center = center;
  c->radius = radius;
  return c;
}

// ------------------------------------------------------------------ MeshCollider

void MeshCollider::awake() {
  // A mesh set beforehand takes precedence. The filter's mesh is picked up only here, so a later
  // change on the filter does not reach this collider by itself.
  if (!mesh_)
    if (const MeshFilter* f = sceneObject().getComponent<MeshFilter>()) mesh_ = f->sharedMesh();
}

// Must run before world_, usable_ or bounds_ is read. The result is reused while the mesh, its
// version and the transform's world version all match the last build.
void MeshCollider::rebuildTriangles() const {
  const Mesh* m = mesh_.get();
  const uint64_t placement = transform().worldVersion();
  if (m == builtMesh_ && m && m->version() == builtMeshVersion_ && placement == builtPlacement_) return;
  builtMesh_ = m;
  builtMeshVersion_ = m ? m->version() : 0;
  builtPlacement_ = placement;
  world_.clear();
  usable_.clear();
  // Without a usable triangle the bounds stay a point at the object's position.
  bounds_ = Bounds(transform().position(), Vector3::zero());
  if (!m) return;
  const Matrix4x4& mat = transform().localToWorldMatrix();
  world_.reserve(m->vertices().size());
  for (const Vector3& v : m->vertices()) world_.push_back(mat.multiplyPoint3x4(v));
  const auto& tri = m->triangles();
  const int n = static_cast<int>(world_.size());
  bool any = false;
  // One or two indices left over at the end are ignored, and a triangle with an index outside the
  // vertex list is dropped below, so castTriangles() can index world_ without checking.
  for (size_t k = 0; k + 2 < tri.size(); k += 3) {
    const int i0 = tri[k], i1 = tri[k + 1], i2 = tri[k + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    if (!isUsableTriangle(world_[i0], world_[i1], world_[i2])) continue;
    // Stores the triangle's number, not its offset: offset 6 is triangle 2. castTriangles()
    // multiplies by 3 again and reports the number as triangleIndex.
    usable_.push_back(static_cast<int>(k / 3));
    for (int i : {i0, i1, i2}) {
      // The box starts from the first usable corner. Growing the initial box instead would wrongly
      // include the object's position.
      if (!any) {
        bounds_ = Bounds(world_[i], Vector3::zero());
        any = true;
      } else {
        bounds_.encapsulate(world_[i]);
      }
    }
  }
}

Bounds MeshCollider::bounds() const {
  rebuildTriangles();
  return bounds_;
}

// Shared loop of both mesh casts. `test` gets three corners and the current range; on a hit it
// must set the distance, no greater than that range, and the point on the triangle. `pad` widens
// the bounds by the ball's radius, so that a ball passing just beside them is not rejected.
template <class Test>
bool MeshCollider::castTriangles(const Ray& ray, float maxDistance, float pad, Test test,
                                 RaycastHit& hit) const {
  rebuildTriangles();
  // Also covers a missing mesh, so mesh_ can be used below.
  if (usable_.empty()) return false;
  Bounds b = bounds_;
  b.extents += Vector3{pad, pad, pad};
  float enter;
  if (!b.intersectRay(ray, enter) || enter > maxDistance) return false;
  const auto& tri = mesh_->triangles();
  bool found = false;
  float best = maxDistance;
  for (int k : usable_) {
    const Vector3 &a = world_[tri[k * 3]], &bb = world_[tri[k * 3 + 1]], &c = world_[tri[k * 3 + 2]];
    float t;
    Vector3 p;
    if (!test(a, bb, c, best, t, p)) continue;
    found = true;
    best = t;
    hit = {};
    hit.distance = t;
    hit.point = p;
    hit.triangleIndex = k;
    hit.normal = facing(Vector3::cross(bb - a, c - a), ray.direction);
    // Computed from the point, so rays and balls share this step. Weights (0.5, 0.25, 0.25) with
    // UVs (0, 0), (1, 0), (0, 1) give the texture coordinate (0.25, 0.25).
    Vector3 w = physics::barycentric(p, a, bb, c);
    hit.barycentric = w;
    const Vector2 u0 = mesh_->uvAt(tri[k * 3]), u1 = mesh_->uvAt(tri[k * 3 + 1]), u2 = mesh_->uvAt(tri[k * 3 + 2]);
    hit.textureCoord = u0 * w.x + u1 * w.y + u2 * w.z;
  }
  if (found) hit.collider = handleOf(const_cast<MeshCollider*>(this));
  return found;
}

bool MeshCollider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return castTriangles(ray, maxDistance, 0,
                       [&ray](Vector3 a, Vector3 b, Vector3 c, float maxT, float& t, Vector3& p) {
                         Vector3 w;
                         if (!physics::rayTriangle(ray.origin, ray.direction, a, b, c, maxT, t, w)) return false;
                         p = ray.getPoint(t);
                         return true;
                       },
                       hit);
}

bool MeshCollider::sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
  if (radius <= 0) return raycast(ray, maxDistance, hit);
  return castTriangles(ray, maxDistance, radius,
                       [&ray, radius](Vector3 a, Vector3 b, Vector3 c, float maxT, float& t, Vector3& p) {
                         return physics::sweepSphereTriangle(ray.origin, ray.direction, radius, a, b, c, maxT, t, p);
                       },
                       hit);
}

// The copy shares the mesh but not the built triangles; it builds its own at first use, for its
// own placement.
std::shared_ptr<Component> MeshCollider::clone() const {
  auto c = std::make_shared<MeshCollider>();
  c->copyBaseFrom(*this);
  c->mesh_ = mesh_;
  return c;
}

}  // namespace plat
