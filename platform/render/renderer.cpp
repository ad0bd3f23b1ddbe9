/*
 * Feeds the draw pass with triangles and world-space boxes for two kinds of renderer. Enabling a
 * renderer enters it in one shared list, and disabling or destroying it takes it out. A mesh
 * renderer passes on pointers into the mesh of the filter beside it, while a line renderer builds
 * a fresh band of quads for the given camera. Both fill a RenderGeometry that owns nothing: it
 * points into the mesh or into buffers of the renderer, so it has to be used before that
 * renderer's next geometry() call or a change to the mesh.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"

namespace plat {

namespace {
ActiveList<Renderer>& listed() {
  static ActiveList<Renderer> v;
  return v;
}
}  // namespace

// ------------------------------------------------------------------ Renderer

const std::vector<Renderer*>& Renderer::activeRenderers() { return listed().items(); }
void Renderer::onEnable() { listed().add(this, &listIndex_); }
void Renderer::onDisable() { listed().remove(&listIndex_); }
// Runs for a renderer that was never enabled too, so remove() has to accept a listIndex_ that is
// still -1.
Renderer::~Renderer() { listed().remove(&listIndex_); }

// The list position is left out on purpose: a clone enters the list through its own onEnable. The
// material is taken over as a shared one, so the clone's first material() call makes a copy of its
// own.
void Renderer::copyRendererFrom(const Renderer& o) {
  copyBaseFrom(o);
  material_.share(o.material_.get());
}

// ------------------------------------------------------------------ MeshFilter

std::shared_ptr<Component> MeshFilter::clone() const {
  auto c = std::make_shared<MeshFilter>();
  c->copyBaseFrom(*this);
  c->mesh_.share(mesh_.get());
  return c;
}

// ------------------------------------------------------------------ MeshRenderer

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = sceneObject().getComponent<MeshFilter>();
  Mesh* m = f ? f->sharedMesh().get() : nullptr;
  // Without a filter or mesh the box has no size and sits at the object's position.
  if (!m) return Bounds(transform().position(), Vector3::zero());
  return m->bounds().transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::geometry(const Camera&, RenderGeometry& out) const {
  const MeshFilter* f = sceneObject().getComponent<MeshFilter>();
  Mesh* m = f ? f->sharedMesh().get() : nullptr;
  if (!m || m->triangles().empty()) return false;
  // The matrix is kept in a member because `out` carries only a pointer to it; a local would be
  // gone when the call returns.
  world_ = transform().localToWorldMatrix();
  out.toWorld = &world_;
  out.positions = m->vertices().data();
  out.vertexCount = m->vertexCount();
  out.uv = m->uv().data();
  // The uv and colour counts are passed apart from vertexCount, as a mesh may have none of either.
  out.uvCount = static_cast<int>(m->uv().size());
  out.colors = m->colors().data();
  out.colorCount = static_cast<int>(m->colors().size());
  out.indices = m->triangles().data();
  out.indexCount = static_cast<int>(m->triangles().size());
  return true;
}

std::shared_ptr<Component> MeshRenderer::clone() const {
  auto c = std::make_shared<MeshRenderer>();
  c->copyRendererFrom(*this);
  return c;
}

// ------------------------------------------------------------------ LineRenderer

void LineRenderer::setPositionCount(int n) { points_.resize(static_cast<size_t>(std::max(0, n))); }

// An index outside the current count is ignored and does not grow the line, so setPositionCount
// comes first.
void LineRenderer::setPosition(int i, Vector3 p) {
  if (i >= 0 && i < positionCount()) points_[i] = p;
}

Vector3 LineRenderer::getPosition(int i) const {
  return (i >= 0 && i < positionCount()) ? points_[i] : Vector3{};
}

std::vector<Vector3> LineRenderer::worldPoints() const {
  if (useWorldSpace) return points_;
  std::vector<Vector3> w;
  w.reserve(points_.size());
  const Matrix4x4& m = transform().localToWorldMatrix();
  for (const Vector3& p : points_) w.push_back(m.multiplyPoint3x4(p));
  return w;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vector3> w = worldPoints();
  if (w.empty()) return Bounds(transform().position(), Vector3::zero());
  Bounds b(w[0], Vector3::zero());
  for (const Vector3& p : w) b.encapsulate(p);
  // The band can turn any way with the camera, so the box grows by half the larger width on every
  // axis: widths 0.2 and 0.6 add 0.3 to each extent.
  float pad = std::max(startWidth, endWidth) * 0.5f;
  b.extents += Vector3{pad, pad, pad};
  return b;
}

// Each segment becomes its own quad facing the camera. The member buffers are emptied first but
// keep their memory, which saves allocations from one draw to the next.
bool LineRenderer::geometry(const Camera& camera, RenderGeometry& out) const {
  std::vector<Vector3> w = worldPoints();
  const int n = static_cast<int>(w.size());
  if (n < 2) return false;
  verts_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  // Total length, for the width and colour along the line.
  std::vector<float> along(n, 0.0f);
  for (int i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::distance(w[i - 1], w[i]);
  // When all points coincide the length is 0; dividing by 1 instead avoids 0 / 0. With points 3
  // and then 1 apart, `along` is 0, 3, 4 and the middle point lies at 0.75.
  const float total = along[n - 1] > 0 ? along[n - 1] : 1.0f;
  const Vector3 eye = camera.transform().position();
  const Vector3 camForward = camera.transform().forward();
  for (int i = 0; i + 1 < n; ++i) {
    Vector3 a = w[i], b = w[i + 1];
    Vector3 dir = b - a;
    if (dir.sqrMagnitude() < 1e-20f) continue;
    // An orthographic camera looks the same way everywhere; otherwise the direction runs from the
    // segment's middle to the eye.
    Vector3 toEye = camera.orthographic ? -camForward : (eye - (a + b) * 0.5f);
    Vector3 side = Vector3::cross(dir, toEye).normalized();
    // A segment pointing straight at the eye has no sideways direction, so it is left out.
    if (side.sqrMagnitude() < 1e-12f) continue;
    float ta = along[i] / total, tb = along[i + 1] / total;
    float wa = startWidth + (endWidth - startWidth) * ta;
    float wb = startWidth + (endWidth - startWidth) * tb;
    auto mix = [this](float t) {
      return Color{startColor.r + (endColor.r - startColor.r) * t,
                   startColor.g + (endColor.g - startColor.g) * t,
                   startColor.b + (endColor.b - startColor.b) * t,
                   startColor.a + (endColor.a - startColor.a) * t};
    };
    // Index of the quad's first vertex. The first two quads use 0, 1, 2, 0, 2, 3 and 4, 5, 6, 4,
    // 6, 7; neighbours share no vertices because each segment has its own `side`.
    int base = static_cast<int>(verts_.size());
    verts_.push_back(a - side * (wa * 0.5f));
    verts_.push_back(a + side * (wa * 0.5f));
    verts_.push_back(b + side * (wb * 0.5f));
    verts_.push_back(b - side * (wb * 0.5f));
    uvs_.insert(uvs_.end(), {{ta, 0}, {ta, 1}, {tb, 1}, {tb, 0}});
    Color ca = mix(ta), cb = mix(tb);
    colors_.insert(colors_.end(), {ca, ca, cb, cb});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Points there may be, yet every segment was too short or seen end-on.
  if (indices_.empty()) return false;
  out.toWorld = nullptr;
  out.positions = verts_.data();
  out.vertexCount = static_cast<int>(verts_.size());
  out.uv = uvs_.data();
  out.uvCount = static_cast<int>(uvs_.size());
  out.colors = colors_.data();
  out.colorCount = static_cast<int>(colors_.size());
  out.indices = indices_.data();
  out.indexCount = static_cast<int>(indices_.size());
  return true;
}

// The vertex buffers are not copied, since geometry() refills them on each call.
std::shared_ptr<Component> LineRenderer::clone() const {
  auto c = std::make_shared<LineRenderer>();
  c->copyRendererFrom(*this);
  c->points_ = points_;
  c->useWorldSpace = useWorldSpace;
  c->startWidth = startWidth;
  c->endWidth = endWidth;
  c->startColor = startColor;
  c->endColor = endColor;
  return c;
}

}  // namespace plat
