/*
 * Stores the mesh arrays and keeps the box and the version number in step with them. Every
 * accepted change raises the version, so users can compare one number instead of arrays. Indices
 * are checked against the vertices present when setTriangles is called, so vertices go in first.
 */
#include "platform/render/mesh.h"

#include <cmath>

namespace plat {

// The version is not copied: the copy starts again at 1, so versions compare only within one mesh.
Mesh::Mesh(const Mesh& o)
    : Object(o.name()),
      vertices_(o.vertices_),
      uv_(o.uv_),
      colors_(o.colors_),
      normals_(o.normals_),
      triangles_(o.triangles_),
      bounds_(o.bounds_) {}

void Mesh::setVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  recalculateBounds();
  ++version_;
}

void Mesh::setUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::setColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}

void Mesh::setNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  ++version_;
}

bool Mesh::setTriangles(std::vector<int> t) {
  if (t.size() % 3 != 0) return false;
  const int n = vertexCount();
  // The whole list is checked before it is stored, so a refusal leaves the old triangles and the
  // version untouched.
  for (int i : t)
    if (i < 0 || i >= n) return false;
  triangles_ = std::move(t);
  ++version_;
  return true;
}

void Mesh::clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  triangles_.clear();
  bounds_ = {};
  ++version_;
}

void Mesh::recalculateBounds() {
  bool any = false;
  Vector3 mn, mx;
  for (const Vector3& p : vertices_) {
    // One non-finite vertex would otherwise spoil the box. With no finite vertex the box is empty
    // at the origin.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    if (!any) {
      mn = mx = p;
      any = true;
      continue;
    }
    mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y), std::fmin(mn.z, p.z)};
    mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y), std::fmax(mx.z, p.z)};
  }
  bounds_ = any ? Bounds::fromMinMax(mn, mx) : Bounds{};
}

void Mesh::releaseContents() { clear(); }

bool isUsableTriangle(Vector3 a, Vector3 b, Vector3 c) {
  for (const Vector3* p : {&a, &b, &c})
    if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) return false;
  Vector3 n = Vector3::cross(b - a, c - a);
  // This is the square of twice the area, compared with edge length to the fourth power, so the
  // mesh's scale cancels out. Edge 1 with height 1e-8 gives 1e-16, below 1e-14, and is refused.
  float area2 = n.sqrMagnitude();
  float scale = std::fmax((b - a).sqrMagnitude(), (c - a).sqrMagnitude());
  // Relative test: a sliver whose area is tiny against its edge lengths is a line.
  return area2 > 1e-14f * scale * scale && area2 > 0;
}

}  // namespace plat
