// Colliders: the shapes the ray-casts and sphere-casts test.
//
// A collider is tested while it is enabled and its object is active in the
// hierarchy, on its object's layer; enabling one and casting at once sees it. Its
// world box follows the object's transform and can be read while it is disabled.
//
// BoxCollider: a box (centre and size in the object's space; a size of zero along an
// axis makes a flat rectangle, like a map tile). SphereCollider: a ball. MeshCollider:
// the triangles of a mesh (the MeshFilter's on the same object unless one is given);
// its hits report the triangle and the texture coordinate at the hit. Triangles
// without area or with non-finite corners are never hit.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/render/geometry.h"
#include "platform/render/mesh.h"

namespace plat {

class Collider;

struct RaycastHit {
  Handle<Collider> collider;
  Vector3 point;       // on the collider's surface
  Vector3 normal;      // of the surface at the point, facing the cast
  float distance = 0;  // along the cast (the sphere's centre, for sphere-casts)
  int triangleIndex = -1;  // mesh colliders only
  Vector2 textureCoord;    // mesh colliders only: UV0 interpolated at the point
  Vector3 barycentric;     // mesh colliders only: weights of the triangle's corners
  // The hit collider's object, or nullptr when it has gone.
  SceneObject* sceneObject() const;
  Transform* transform() const;
};

class Collider : public Component {
 public:
  // The box around the collider in world space.
  virtual Bounds bounds() const = 0;
  // The first point where the ray (or a ball of `radius` moved along it) meets the
  // collider within maxDistance. Casts that start touching or inside a shape do not
  // hit it.
  virtual bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  virtual bool sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const = 0;

  // Enabled colliders of active objects, in no particular order.
  static const std::vector<Collider*>& activeColliders();

  void onEnable() override;
  void onDisable() override;
  ~Collider() override;

 private:
  int listIndex_ = -1;
};

class BoxCollider final : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  Bounds bounds() const override;
  bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
  std::shared_ptr<Component> clone() const override;
};

class SphereCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  Bounds bounds() const override;
  bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
  std::shared_ptr<Component> clone() const override;

 private:
  Vector3 worldCenter() const;
  float worldRadius() const;
};

class MeshCollider final : public Collider {
 public:
  Handle<Mesh> sharedMesh() const { return mesh_; }
  void setSharedMesh(Handle<Mesh> m) { mesh_ = std::move(m); }
  Bounds bounds() const override;
  bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
  void awake() override;
  std::shared_ptr<Component> clone() const override;

 private:
  // The mesh's triangles in world space, rebuilt when the mesh or the placement
  // changes.
  void rebuildTriangles() const;
  template <class Test>
  bool castTriangles(const Ray& ray, float maxDistance, float pad, Test test, RaycastHit& hit) const;

  Handle<Mesh> mesh_;
  mutable std::vector<Vector3> world_;
  mutable std::vector<int> usable_;  // indices of the triangles that can be hit
  mutable Bounds bounds_;
  mutable const Mesh* builtMesh_ = nullptr;
  mutable uint64_t builtMeshVersion_ = 0;
  mutable uint64_t builtPlacement_ = 0;
};

}  // namespace plat
