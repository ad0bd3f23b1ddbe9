// A triangle mesh: vertex positions, texture coordinates (UV0), vertex colours,
// normals and triangles (three vertex indices each), with the box around the
// vertices.
//
// Setting the vertices recomputes the bounds. Triangles whose indices do not name a
// vertex are refused by setTriangles. The draw pass and the casts skip triangles
// without area or with non-finite corners, so a degenerate mesh draws and hits
// nothing rather than failing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/geometry.h"

namespace plat {

class Mesh : public Object {
 public:
  Mesh() : Object("Mesh") {}
  explicit Mesh(std::string name) : Object(std::move(name)) {}
  // A copy with the same arrays (the engine's copy-on-write of a renderer's mesh).
  Mesh(const Mesh& o);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  void setVertices(std::vector<Vector3> v);
  // One entry per vertex; other lengths are stored but the extra or missing entries
  // read as (0, 0) (white for colours).
  void setUV(std::vector<Vector2> uv);
  void setColors(std::vector<Color> c);
  void setNormals(std::vector<Vector3> n);
  // Refuses (returns false, keeps the old triangles) a list whose length is not a
  // multiple of three or that names a missing vertex.
  bool setTriangles(std::vector<int> t);
  // Empties every array.
  void clear();

  const Bounds& bounds() const { return bounds_; }
  void recalculateBounds();

  // Texture coordinate and colour of a vertex, with the defaults above.
  Vector2 uvAt(int i) const { return i < static_cast<int>(uv_.size()) ? uv_[i] : Vector2{}; }
  Color colorAt(int i) const {
    return i < static_cast<int>(colors_.size()) ? colors_[i] : Color::white();
  }

  // Bumped on every change; renderers and colliders compare it.
  uint64_t version() const { return version_; }

 protected:
  void releaseContents() override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<Vector3> normals_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

// True when the three corners are finite and span a triangle with some area.
bool isUsableTriangle(Vector3 a, Vector3 b, Vector3 c);

}  // namespace plat
