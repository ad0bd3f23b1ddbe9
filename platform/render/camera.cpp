/*
 * Turns a camera's settings and its object's transform into scales, a matrix and planes, and
 * converts points between world, screen and viewport. view() gathers these from the clip plane,
 * aspect and pixelRect methods; the point conversions and frustumPlanes() start from it, so
 * nothing is cached and a changed field counts at the next call. Enabled cameras register in one
 * shared list, which allCameras() filters and sorts and main() searches.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/active_list.h"
#include "platform/render/screen_size.h"

namespace plat {

namespace {
ActiveList<Camera>& listed() {
  static ActiveList<Camera> v;
  return v;
}
}  // namespace

// The near plane is kept above zero and the far plane beyond it, which perspective division and
// clipping rely on: (5, 2) becomes 5 and 5.0005.
void Camera::setClipPlanes(float nearPlane, float farPlane) {
  clipFollowsHeight = false;
  nearClip_ = std::max(1e-6f, nearPlane);
  farClip_ = std::max(nearClip_ * 1.0001f, farPlane);
}

float Camera::nearClipPlane() const {
  if (!clipFollowsHeight) return nearClip_;
  // Heights under 0.001 count as 0.001, so a camera on the map plane still gets a near plane above
  // zero; at height 20 the default factor gives 0.2.
  float h = std::max(std::fabs(transform().position().y), 1e-3f);
  return h * nearPerHeight;
}

float Camera::farClipPlane() const {
  if (!clipFollowsHeight) return farClip_;
  float h = std::max(std::fabs(transform().position().y), 1e-3f);
  // Twice the near distance is the least allowed, so the planes stay in order whatever the two
  // factors are.
  return std::max(h * farPerHeight, nearClipPlane() * 2);
}

Rect Camera::pixelRect() const {
  render::PixelSize s = render::screenSize();
  // The edges are clamped one by one, so a viewport hanging off the screen is cut, not shifted: x
  // = -0.25 with width 0.5 leaves 0 to 0.25.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * s.width, y0 * s.height, std::max(0.0f, x1 - x0) * s.width,
          std::max(0.0f, y1 - y0) * s.height};
}

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

CameraView Camera::view() const {
  CameraView v;
  const Transform& t = transform();
  Quaternion q = t.rotation();
  v.position = t.position();
  v.forward = q * Vector3::forward();
  // Built with a scale of one, so the object's own scale does not stretch the picture.
  v.worldToCamera = Matrix4x4::trs(v.position, q, Vector3::one()).inverse();
  v.orthographic = orthographic;
  float a = aspect();
  if (orthographic) {
    float hh = std::max(1e-9f, orthographicSize);
    v.scaleY = 1.0f / hh;
    v.scaleX = 1.0f / (hh * a);
  } else {
    // At 60 degrees th is 0.577, so a point 10 ahead and 5.77 up lands on the top edge. The clamp
    // keeps the tangent finite and above zero.
    float th = std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * kDeg2Rad);
    v.scaleY = 1.0f / th;
    v.scaleX = 1.0f / (th * a);
  }
  v.nearClip = nearClipPlane();
  v.farClip = farClipPlane();
  v.pixelRect = pixelRect();
  return v;
}

Vector3 Camera::worldToScreenPoint(Vector3 p) const {
  CameraView v = view();
  Vector3 c = v.worldToCamera.multiplyPoint3x4(p);
  float nx = c.x * v.scaleX, ny = c.y * v.scaleY;
  if (!v.orthographic) {
    // Only the divisor is nudged away from zero; the returned z stays the true depth, negative for
    // a point behind the camera.
    float z = std::fabs(c.z) < 1e-12f ? 1e-12f : c.z;
    nx /= z;
    ny /= z;
  }
  const Rect& r = v.pixelRect;
  return {r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height, c.z};
}

Vector3 Camera::worldToViewportPoint(Vector3 p) const {
  Vector3 s = worldToScreenPoint(p);
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 p) const {
  CameraView v = view();
  const Rect& r = v.pixelRect;
  float nx = r.width > 0 ? (p.x - r.x) / r.width * 2 - 1 : 0;
  float ny = r.height > 0 ? (p.y - r.y) / r.height * 2 - 1 : 0;
  Vector3 c;
  if (v.orthographic)
    c = {nx / v.scaleX, ny / v.scaleY, p.z};
  else
    c = {nx * p.z / v.scaleX, ny * p.z / v.scaleY, p.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * c;
}

Ray Camera::screenPointToRay(Vector3 p) const {
  float n = nearClipPlane();
  // The z of p is ignored: the near distance takes its place, so the ray starts on the near plane.
  Vector3 o = screenToWorldPoint({p.x, p.y, n});
  if (orthographic) return Ray(o, transform().forward());
  Vector3 d = o - transform().position();
  if (d.sqrMagnitude() < 1e-30f) d = transform().forward();
  return Ray(o, d);
}

Ray Camera::viewportPointToRay(Vector3 p) const {
  Rect r = pixelRect();
  return screenPointToRay(Vector3{r.x + p.x * r.width, r.y + p.y * r.height, 0});
}

FrustumPlanes Camera::frustumPlanes() const {
  CameraView v = view();
  // Planes in camera space as (normal, d), normals pointing inside.
  Vector3 n[6];
  float d[6];
  if (v.orthographic) {
    float hw = 1.0f / v.scaleX, hh = 1.0f / v.scaleY;
    n[0] = {1, 0, 0}; d[0] = hw;
    n[1] = {-1, 0, 0}; d[1] = hw;
    n[2] = {0, 1, 0}; d[2] = hh;
    n[3] = {0, -1, 0}; d[3] = hh;
  } else {
    // Half the width and height of the view at depth 1. The side planes pass through the camera,
    // hence their d of 0.
    float tx = 1.0f / v.scaleX, ty = 1.0f / v.scaleY;
    n[0] = Vector3{1, 0, tx}.normalized(); d[0] = 0;
    n[1] = Vector3{-1, 0, tx}.normalized(); d[1] = 0;
    n[2] = Vector3{0, 1, ty}.normalized(); d[2] = 0;
    n[3] = Vector3{0, -1, ty}.normalized(); d[3] = 0;
  }
  n[4] = {0, 0, 1}; d[4] = -v.nearClip;
  n[5] = {0, 0, -1}; d[5] = v.farClip;
  Quaternion q = transform().rotation();
  FrustumPlanes out;
  for (int i = 0; i < 6; ++i) {
    Vector3 nw = q * n[i];
    // With a unit normal, n * -d is a point on the plane: near 0.3 gives (0, 0, 0.3). Moving that
    // point to the world yields the new plane constant.
    Vector3 onPlane = v.position + q * (n[i] * -d[i]);
    out[i] = Plane(nw, -Vector3::dot(nw, onPlane));
  }
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : allCameras()) {
    // The list is sorted, so of several marked cameras the one with the lowest depth wins.
    if (c->isMain) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> v;
  for (Camera* c : listed().items())
    if (!c->isDestroyed()) v.push_back(c);
  std::stable_sort(v.begin(), v.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->order() < b->order();
  });
  return v;
}

void Camera::onEnable() { listed().add(this, &listIndex_); }
void Camera::onDisable() { listed().remove(&listIndex_); }
// Harmless after onDisable, since remove() ignores a place of -1; without it the list could keep a
// pointer to a dead camera.
Camera::~Camera() { listed().remove(&listIndex_); }

std::shared_ptr<Component> Camera::clone() const {
  // listIndex_ is not copied: the clone starts unlisted at -1. A new setting has to be added to
  // the copies below.
  auto c = std::make_shared<Camera>();
  c->copyBaseFrom(*this);
  c->fieldOfView = fieldOfView;
  c->orthographic = orthographic;
  c->orthographicSize = orthographicSize;
  c->backgroundColor = backgroundColor;
  c->clearFlags = clearFlags;
  c->cullingMask = cullingMask;
  c->rect = rect;
  c->depth = depth;
  c->isMain = isMain;
  c->aspectOverride = aspectOverride;
  c->clipFollowsHeight = clipFollowsHeight;
  c->nearPerHeight = nearPerHeight;
  c->farPerHeight = farPerHeight;
  c->nearClip_ = nearClip_;
  c->farClip_ = farClip_;
  return c;
}

}  // namespace plat
