// Renderers: the components the draw pass draws.
//
// A renderer draws with a material. Renderers made from the same template share its
// material; material() gives the renderer its own copy on first use (so a change
// reaches only this renderer), sharedMaterial() the one it shares. A renderer is
// drawn while it is enabled and its object is active in the hierarchy (the draw pass
// also checks the camera's culling mask and view volume).
//
// MeshRenderer draws the mesh of the MeshFilter on the same object; LineRenderer draws
// a band of a given width through two or more points, turned towards the camera.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/render/active_list.h"
#include "platform/render/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace plat {

class Camera;

// What a renderer hands to the draw pass: triangles in object space and the matrix
// to world space (nullptr: already in world space).
struct RenderGeometry {
  const Matrix4x4* toWorld = nullptr;
  const Vector3* positions = nullptr;
  int vertexCount = 0;
  const Vector2* uv = nullptr;
  int uvCount = 0;
  const Color* colors = nullptr;
  int colorCount = 0;
  const int* indices = nullptr;
  int indexCount = 0;
};

class Renderer : public Component {
 public:
  Handle<Material> sharedMaterial() const { return material_.get(); }
  void setSharedMaterial(Handle<Material> m) { material_.share(std::move(m)); }
  // The renderer's own material, copied from the shared one on the first call.
  Handle<Material> material() { return material_.own(); }
  // Makes `m` this renderer's own material (later material() calls return it).
  void setMaterial(Handle<Material> m) { material_.keep(std::move(m)); }
  bool hasOwnMaterial() const { return material_.owned(); }

  // The world-space box around what the renderer draws.
  virtual Bounds bounds() const = 0;
  // The triangles to draw for `camera`; false when there is nothing to draw.
  virtual bool geometry(const Camera& camera, RenderGeometry& out) const = 0;

  // The renderers that are enabled and active, in no particular order.
  static const std::vector<Renderer*>& activeRenderers();

  void onEnable() override;
  void onDisable() override;
  ~Renderer() override;

 protected:
  void copyRendererFrom(const Renderer& o);

 private:
  SharedOrOwn<Material> material_;
  int listIndex_ = -1;
};

class MeshFilter : public Component {
 public:
  Handle<Mesh> sharedMesh() const { return mesh_.get(); }
  void setSharedMesh(Handle<Mesh> m) { mesh_.share(std::move(m)); }
  // The filter's own mesh: a copy of the shared one made on the first call (or a new
  // empty mesh when there is none), so that changing it leaves the template alone.
  Handle<Mesh> mesh() { return mesh_.own(); }
  // Makes `m` the filter's own mesh.
  void setMesh(Handle<Mesh> m) { mesh_.keep(std::move(m)); }
  std::shared_ptr<Component> clone() const override;

 private:
  SharedOrOwn<Mesh> mesh_;
};

class MeshRenderer final : public Renderer {
 public:
  Bounds bounds() const override;
  bool geometry(const Camera& camera, RenderGeometry& out) const override;
  std::shared_ptr<Component> clone() const override;

 private:
  mutable Matrix4x4 world_;
};

class LineRenderer final : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  void setPositionCount(int n);
  void setPosition(int i, Vector3 p);
  Vector3 getPosition(int i) const;
  void setPositions(std::vector<Vector3> pts) { points_ = std::move(pts); }
  // Points in world space (true) or in the object's space.
  bool useWorldSpace = true;
  float startWidth = 0.01f;
  float endWidth = 0.01f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  Bounds bounds() const override;
  bool geometry(const Camera& camera, RenderGeometry& out) const override;
  std::shared_ptr<Component> clone() const override;

 private:
  std::vector<Vector3> worldPoints() const;
  std::vector<Vector3> points_;
  mutable std::vector<Vector3> verts_;
  mutable std::vector<Vector2> uvs_;
  mutable std::vector<Color> colors_;
  mutable std::vector<int> indices_;
};

}  // namespace plat
