/*
 * Draws the scene's renderers for a camera by turning their meshes into clipped screen triangles.
 * drawScene() runs drawCamera() per camera, which clears the viewport, culls and sorts the
 * renderers, and moves their vertices to camera space. The Pass then cuts triangles for texturing,
 * clips them, projects them and hands them to the sink if there is one, else to the rasteriser. No
 * depth is tested per pixel, so the sort alone decides what covers what. Flat upright quads take a
 * shorter path as rectangles.
 */
#include "platform/render/draw_pass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/renderer.h"

namespace plat::render {

namespace {

// A vertex in camera space with what it carries.
struct CVert {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;  // texels
  Color c;
};

// Blending happens in camera space, before the division by depth, where positions, texels and
// colours vary linearly along an edge.
CVert lerp(const CVert& a, const CVert& b, float t) {
  CVert r;
  r.x = a.x + (b.x - a.x) * t;
  r.y = a.y + (b.y - a.y) * t;
  r.z = a.z + (b.z - a.z) * t;
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  r.c = {a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
         a.c.a + (b.c.a - a.c.a) * t};
  return r;
}

// Clipping against planes of camera space written as dot(k, (x, y, z)) + k0 >= 0.
struct ClipPlane {
  float kx, ky, kz, k0;
  float eval(const CVert& p) const { return kx * p.x + ky * p.y + kz * p.z + k0; }
};

// The state of one camera's pass. The target must be set before setup(), which reads its height;
// tex and blend change with each item drawn.
struct Pass {
  Surface* target = nullptr;
  TriangleSink* sink = nullptr;
  IntRect clip;
  CameraView view;
  float fbHeight = 0;
  DrawStats* stats = nullptr;
  ClipPlane planes[6];
  int planeCount = 0;

  Blend blend = Blend::Opaque;
  TexView tex;
  Color tint;

  void setup(const Camera& cam) {
    view = cam.view();
    fbHeight = static_cast<float>(target->height());
    // Near and far, then a guard band of four viewports around the picture so
    // that projected coordinates stay small.
    planeCount = 0;
    planes[planeCount++] = {0, 0, 1, -view.nearClip};
    planes[planeCount++] = {0, 0, -1, view.farClip};
    // Projected x and y stay within -4 to 4, so in a viewport 800 pixels wide starting at 0, x
    // lies between -1200 and 2000. The clip rectangle trims the rest.
    const float g = 4.0f;
    if (view.orthographic) {
      planes[planeCount++] = {view.scaleX, 0, 0, g};
      planes[planeCount++] = {-view.scaleX, 0, 0, g};
      planes[planeCount++] = {0, view.scaleY, 0, g};
      planes[planeCount++] = {0, -view.scaleY, 0, g};
    } else {
      planes[planeCount++] = {view.scaleX, 0, g, 0};
      planes[planeCount++] = {-view.scaleX, 0, g, 0};
      planes[planeCount++] = {0, view.scaleY, g, 0};
      planes[planeCount++] = {0, -view.scaleY, g, 0};
    }
  }

  // In perspective z must be above zero, which clipping against the near plane ensures beforehand.
  RasterVertex project(const CVert& p) const {
    float nx = p.x * view.scaleX, ny = p.y * view.scaleY;
    if (!view.orthographic) {
      nx /= p.z;
      ny /= p.z;
    }
    const Rect& r = view.pixelRect;
    RasterVertex o;
    o.x = r.x + (nx + 1) * 0.5f * r.width;
    // Flips y from the viewport's bottom-left origin to the surface's top row: on a surface 600
    // high, 150 from the bottom becomes 450.
    o.y = fbHeight - (r.y + (ny + 1) * 0.5f * r.height);
    o.u = p.u;
    o.v = p.v;
    o.color = p.c;
    return o;
  }

  // A quad of four vertices whose picture is an upright rectangle on the screen (a
  // tile or a marker under a camera looking straight at it) is drawn as a rectangle.
  bool drawUpright(const CVert* q[4]) {
    // A quad crossing a plane needs real clipping. False is returned before anything is drawn or
    // counted, so the caller can still take the general path.
    for (int k = 0; k < 4; ++k)
      for (int p = 0; p < planeCount; ++p)
        if (planes[p].eval(*q[k]) < 0) return false;
    RasterVertex r[4];
    for (int k = 0; k < 4; ++k) {
      r[k] = project(*q[k]);
      if (!sameColour(q[k]->c, q[0]->c)) return false;
    }
    const float eps = 1e-3f;
    float xa = r[0].x, ya = r[0].y, xb = xa, yb = ya;
    for (int k = 1; k < 4; ++k) {
      // xb and yb end up as the sides opposite the first corner. If no corner differs they equal
      // xa or ya, and the test below rejects the quad.
      if (std::fabs(r[k].x - xa) > eps) xb = r[k].x;
      if (std::fabs(r[k].y - ya) > eps) yb = r[k].y;
    }
    float ua = 0, ub = 0, va = 0, vb = 0;
    bool seen[4] = {false, false, false, false};  // ua, ub, va, vb
    for (int k = 0; k < 4; ++k) {
      const bool onA = std::fabs(r[k].x - xa) <= eps, onB = std::fabs(r[k].x - xb) <= eps;
      const bool onTop = std::fabs(r[k].y - ya) <= eps, onBot = std::fabs(r[k].y - yb) <= eps;
      // A corner must lie on exactly one side in x and one in y; a slanted or collapsed quad fails
      // here.
      if (onA == onB || onTop == onBot) return false;
      float& u = onA ? ua : ub;
      bool& su = seen[onA ? 0 : 1];
      // Corners on the same side must share their texel u. A picture turned by 90 degrees has u
      // running along that side and is refused, since drawRect takes one u per side.
      if (su && std::fabs(u - r[k].u) > 1e-4f) return false;
      u = r[k].u;
      su = true;
      float& v = onTop ? va : vb;
      bool& sv = seen[onTop ? 2 : 3];
      if (sv && std::fabs(v - r[k].v) > 1e-4f) return false;
      v = r[k].v;
      sv = true;
    }
    // A sink is given triangles, so the rectangle is split along the diagonal from a to d.
    if (sink) {
      const Color c = q[0]->c;
      const RasterVertex a{xa, ya, ua, va, c}, b{xb, ya, ub, va, c}, d{xb, yb, ub, vb, c}, e{xa, yb, ua, vb, c};
      sink->triangle(clip, a, b, d, tex, blend);
      sink->triangle(clip, a, d, e, tex, blend);
    } else {
      drawRect(*target, clip, xa, ya, xb, yb, ua, va, ub, vb, tex, q[0]->c, blend);
    }
    if (stats) stats->trianglesDrawn += 2;
    return true;
  }

  static bool sameColour(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  }

  void rasterise(const CVert& a, const CVert& b, const CVert& c) {
    if (sink)
      sink->triangle(clip, project(a), project(b), project(c), tex, blend);
    else
      drawTriangle(*target, clip, project(a), project(b), project(c), tex, blend);
    if (stats) ++stats->trianglesDrawn;
  }

  // Clips a camera-space triangle and draws what is left.
  void drawClipped(const CVert& a, const CVert& b, const CVert& c) {
    // Bit p is set when the corner lies outside plane p.
    unsigned outside[3] = {0, 0, 0};
    const CVert* in[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k)
      for (int p = 0; p < planeCount; ++p)
        if (planes[p].eval(*in[k]) < 0) outside[k] |= 1u << p;
    // All three corners are beyond the same plane, so nothing of the triangle can be visible.
    if (outside[0] & outside[1] & outside[2]) return;
    if ((outside[0] | outside[1] | outside[2]) == 0) {
      rasterise(a, b, c);
      return;
    }
    // A convex polygon gains at most one corner per plane, so 3 + 6 = 9 corners fit in 16.
    CVert poly[16], next[16];
    int n = 3;
    poly[0] = a;
    poly[1] = b;
    poly[2] = c;
    const unsigned any = outside[0] | outside[1] | outside[2];
    for (int p = 0; p < planeCount && n >= 3; ++p) {
      if (!(any & (1u << p))) continue;
      int m = 0;
      for (int i = 0; i < n; ++i) {
        const CVert& s = poly[i];
        const CVert& e = poly[(i + 1) % n];
        const float ds = planes[p].eval(s), de = planes[p].eval(e);
        if (ds >= 0) next[m++] = s;
        // The edge crosses the plane: with ds = 2 and de = -1 the cut lies at 2/3 of the way. The
        // signs differ, so the divisor is not zero.
        if ((ds >= 0) != (de >= 0) && m < 16) next[m++] = lerp(s, e, ds / (ds - de));
      }
      n = std::min(m, 16);
      std::copy(next, next + n, poly);
    }
    // Clipping keeps the polygon convex, so a fan from its first corner covers it; fewer than
    // three corners draw nothing.
    for (int i = 1; i + 1 < n; ++i) rasterise(poly[0], poly[i], poly[i + 1]);
  }

  // How many pieces each edge of a triangle is cut into so that affine texturing
  // stays within about half a pixel: the error of an edge spanning L pixels whose
  // ends lie at depths with ratio r is about L (r - 1) / 8, and cutting it into n
  // pieces divides it by n squared.
  int pieces(const CVert& a, const CVert& b, const CVert& c) const {
    // Without division by depth, affine texturing is already exact.
    if (view.orthographic) return 1;
    const float nearZ = view.nearClip;
    // Depths are raised to the near plane, as the part in front of it is clipped away and a zero
    // or negative depth would spoil the ratio.
    float z0 = std::max(nearZ, std::min({a.z, b.z, c.z}));
    float z1 = std::max(nearZ, std::max({a.z, b.z, c.z}));
    float ratio = z1 / z0;
    if (ratio < 1.002f) return 1;
    // Screen size of the triangle, from its corners in front of the near plane.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const CVert* p : {&a, &b, &c}) {
      float z = std::max(nearZ, p->z);
      float sx = p->x * view.scaleX / z * 0.5f * view.pixelRect.width;
      float sy = p->y * view.scaleY / z * 0.5f * view.pixelRect.height;
      minX = std::min(minX, sx);
      maxX = std::max(maxX, sx);
      minY = std::min(minY, sy);
      maxY = std::max(maxY, sy);
    }
    // The cap stops a triangle reaching far off the screen from asking for cuts that nobody sees.
    float size = std::min(std::max(maxX - minX, maxY - minY),
                          4.0f * std::max(view.pixelRect.width, view.pixelRect.height));
    float err = size * (ratio - 1.0f) / 8.0f;
    if (err <= 0.5f) return 1;
    // A size of 800 with a ratio of 1.5 gives an error of 50, so n is 10 and the error falls to 50
    // / 100 = 0.5.
    int n = static_cast<int>(std::ceil(std::sqrt(err / 0.5f)));
    // The limit of 16 is also what the grid in drawCut() has room for; raise both together.
    return std::clamp(n, 1, 16);
  }

  void drawCut(const CVert& a, const CVert& b, const CVert& c, int n) {
    if (n <= 1) {
      drawClipped(a, b, c);
      return;
    }
    // Barycentric grid: point (i, j) = a + (b - a) i/n + (c - a) j/n, computed once.
    CVert grid[17 * 18 / 2];
    // Row j holds n + 1 - j points. For n = 4, row 2 starts at 10 - 1 = 9, after rows of 5 and 4.
    auto at = [n](int i, int j) { return j * (n + 1) - j * (j - 1) / 2 + i; };
    const float inv = 1.0f / static_cast<float>(n);
    for (int j = 0; j <= n; ++j) {
      CVert row0 = lerp(a, c, j * inv);
      CVert row1 = lerp(b, c, j * inv);
      // The last row is the single point c, where i / cnt would be 0 / 0.
      const int cnt = n - j;
      for (int i = 0; i <= cnt; ++i)
        grid[at(i, j)] = cnt == 0 ? row0 : lerp(row0, row1, static_cast<float>(i) / cnt);
    }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i + j < n; ++i) {
        drawClipped(grid[at(i, j)], grid[at(i + 1, j)], grid[at(i, j + 1)]);
        // The second triangle fills the gap between two neighbours; the last cell of a row has
        // none. For n = 3 that makes 6 + 3 = 9 pieces.
        if (i + j + 1 < n) drawClipped(grid[at(i + 1, j)], grid[at(i + 1, j + 1)], grid[at(i, j + 1)]);
      }
  }
};

// A renderer that passed culling, with its sort keys. The pointers are meant for the current
// drawCamera() call only.
struct Item {
  Renderer* renderer;
  Material* material;
  int queue;
  float distance;
  uint64_t order;
};

Blend blendOf(DrawMode m) {
  switch (m) {
    case DrawMode::AlphaBlend: return Blend::Alpha;
    case DrawMode::Invert: return Blend::Invert;
    case DrawMode::Plain: break;
  }
  return Blend::Opaque;
}

bool finite(const CVert& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

IntRect viewportClip(const Surface& target, const Camera& camera) {
  Rect r = camera.pixelRect();
  const int h = target.height();
  // Edges are rounded, not position and size, so viewports sharing an edge at 300.5 both use 301
  // and leave no gap. The top and bottom swap because y is flipped.
  IntRect c{static_cast<int>(std::lround(r.x)), h - static_cast<int>(std::lround(r.y + r.height)),
            static_cast<int>(std::lround(r.x + r.width)), h - static_cast<int>(std::lround(r.y))};
  return c.intersect(target.bounds());
}

void drawCamera(Surface& target, const Camera& camera, DrawStats* stats, TriangleSink* sink) {
  Pass pass;
  pass.target = &target;
  pass.sink = sink;
  pass.stats = stats;
  pass.clip = viewportClip(target, camera);
  if (pass.clip.empty()) return;
  if (camera.clearFlags == CameraClear::SolidColor) {
    Color bg = camera.backgroundColor;
    // The background is made opaque whatever alpha the camera's colour carries.
    bg.a = 1;
    if (sink)
      sink->clear(pass.clip, bg);
    else
      target.fill(toPixel(bg), pass.clip);
  }
  pass.setup(camera);
  const FrustumPlanes planes = camera.frustumPlanes();

  // Static so that the memory is reused between calls. For the same reason drawCamera() must not
  // be entered again while it runs, nor from two threads at once.
  static std::vector<Item> items;
  items.clear();
  for (Renderer* r : Renderer::activeRenderers()) {
    if (r->isDestroyed() || !layers::inMask(camera.cullingMask, r->sceneObject().layer())) continue;
    Material* m = r->sharedMaterial().get();
    if (!m) continue;
    Bounds b = r->bounds();
    if (!testPlanesAABB(planes, b)) {
      if (stats) ++stats->renderersCulled;
      continue;
    }
    // The squared distance suffices, as it is only compared.
    items.push_back({r, m, m->renderQueue(), (b.center - pass.view.position).sqrMagnitude(), r->order()});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // Farther items come first within a queue so that nearer ones paint over them; creation order
    // settles ties, keeping the picture the same from frame to frame.
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });

  static std::vector<CVert> verts;
  for (const Item& it : items) {
    RenderGeometry g;
    if (!it.renderer->geometry(camera, g) || g.vertexCount <= 0) continue;
    if (stats) ++stats->renderersDrawn;
    const Texture2D* texture = it.material->mainTexture().get();
    pass.tex = TexView::of(texture);
    pass.blend = blendOf(it.material->drawMode());
    const Color tint = it.material->color();
    // Without a toWorld matrix the positions are taken as world coordinates.
    const Matrix4x4 toCamera = g.toWorld ? pass.view.worldToCamera * *g.toWorld : pass.view.worldToCamera;
    const float tw = static_cast<float>(pass.tex.width), th = static_cast<float>(pass.tex.height);
    verts.resize(static_cast<size_t>(g.vertexCount));
    for (int i = 0; i < g.vertexCount; ++i) {
      const Vector3 c = toCamera.multiplyPoint3x4(g.positions[i]);
      CVert& v = verts[i];
      v.x = c.x;
      v.y = c.y;
      v.z = c.z;
      const Vector2 uv = i < g.uvCount ? g.uv[i] : Vector2{};
      v.u = uv.x * tw;
      // Texture coordinates count from the bottom and texel rows from the top: in a picture 256
      // high, 0.25 becomes 192.
      v.v = (1.0f - uv.y) * th;
      v.c = i < g.colorCount ? tint * g.colors[i] : tint;
    }
    const int triCount = g.indexCount / 3;
    // One cut count for a small mesh (a tile quad), so that its triangles meet
    // without gaps; per triangle for long meshes such as route ribbons.
    int meshPieces = 0;
    // For longer meshes meshPieces stays 0, which makes the loop below ask for a count per
    // triangle.
    if (triCount <= 64) {
      for (int t = 0; t < triCount; ++t) {
        const int* ix = g.indices + t * 3;
        // Bad indices are passed over before they could read outside verts; the drawing loop below
        // counts them as skipped.
        if (ix[0] < 0 || ix[1] < 0 || ix[2] < 0 || ix[0] >= g.vertexCount ||
            ix[1] >= g.vertexCount || ix[2] >= g.vertexCount)
          continue;
        meshPieces = std::max(meshPieces, pass.pieces(verts[ix[0]], verts[ix[1]], verts[ix[2]]));
      }
    }
    if (meshPieces == 1 && triCount == 2 && g.vertexCount == 4) {
      const int* ix = g.indices;
      bool ok = true;
      for (int k = 0; k < 6; ++k) ok = ok && ix[k] >= 0 && ix[k] < 4;
      // Both triangles use all four corners between them, and share a diagonal.
      int use[4] = {0, 0, 0, 0};
      for (int k = 0; ok && k < 6; ++k) ++use[ix[k]];
      // Six indices over four corners with one or two uses each mean two shared corners: 0 1 2, 0
      // 2 3 gives 2, 1, 2, 1.
      for (int k = 0; ok && k < 4; ++k) ok = use[k] == 1 || use[k] == 2;
      const CVert* q[4] = {&verts[0], &verts[1], &verts[2], &verts[3]};
      bool usable = ok;
      // These are the general loop's own tests, so a quad with an unusable triangle goes there and
      // has it counted as skipped.
      for (int t = 0; usable && t < 2; ++t) {
        const CVert &a = verts[ix[t * 3]], &b = verts[ix[t * 3 + 1]], &c = verts[ix[t * 3 + 2]];
        usable = finite(a) && finite(b) && finite(c) &&
                 isUsableTriangle({a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z});
      }
      if (usable && pass.drawUpright(q)) {
        // Counted here because the continue passes over the loop that normally counts them.
        if (stats) stats->trianglesIn += 2;
        continue;
      }
    }
    for (int t = 0; t < triCount; ++t) {
      if (stats) ++stats->trianglesIn;
      const int* ix = g.indices + t * 3;
      if (ix[0] < 0 || ix[1] < 0 || ix[2] < 0 || ix[0] >= g.vertexCount || ix[1] >= g.vertexCount ||
          ix[2] >= g.vertexCount) {
        if (stats) ++stats->trianglesSkipped;
        continue;
      }
      const CVert &a = verts[ix[0]], &b = verts[ix[1]], &c = verts[ix[2]];
      if (!finite(a) || !finite(b) || !finite(c) ||
          !isUsableTriangle({a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z})) {
        if (stats) ++stats->trianglesSkipped;
        continue;
      }
      const int n = meshPieces > 0 ? meshPieces : pass.pieces(a, b, c);
      pass.drawCut(a, b, c, n);
    }
  }
}

// Cameras come sorted by depth, so a later one draws over the earlier ones where viewports
// overlap.
void drawScene(Surface& target, DrawStats* stats, TriangleSink* sink) {
  for (Camera* c : Camera::allCameras()) drawCamera(target, *c, stats, sink);
}

}  // namespace plat::render
