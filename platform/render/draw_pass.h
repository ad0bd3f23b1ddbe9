// The draw pass: every enabled camera, in depth order, draws the visible renderers
// into the frame.
//
// A renderer is drawn by a camera when it is enabled, its object is active, its
// layer is in the camera's culling mask, it has a material and its box lies in the
// camera's view volume. The renderers are drawn in order of their material's render
// queue, then from back to front (the distance of their box's centre from the
// camera), then in creation order. Vertices are projected on the CPU; triangles that
// cross the near plane are clipped; triangles seen at a slant are cut into smaller
// ones so that affine texturing stays within about a texel of the true picture.
// Triangles without area or with non-finite corners are skipped.
#pragma once

#include "platform/render/camera.h"
#include "platform/render/raster.h"

namespace plat::render {

struct DrawStats {
  int renderersDrawn = 0;
  int renderersCulled = 0;
  int trianglesIn = 0;     // mesh triangles considered
  int trianglesDrawn = 0;  // triangles handed to the rasteriser (after cutting)
  int trianglesSkipped = 0;  // degenerate or non-finite
};

// Where the pass sends what it draws, in place of the rasteriser (the SDL reference
// renderer of sdl_reference.h uses it to draw the same triangles).
class TriangleSink {
 public:
  virtual ~TriangleSink() = default;
  virtual void clear(const IntRect& r, Color c) = 0;
  virtual void triangle(const IntRect& clip, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                        const TexView& tex, Blend blend) = 0;
};

// Draws every enabled, active camera into `target` (sized to the screen).
void drawScene(Surface& target, DrawStats* stats = nullptr, TriangleSink* sink = nullptr);
// Draws one camera (whether or not it is enabled) into `target`.
void drawCamera(Surface& target, const Camera& camera, DrawStats* stats = nullptr, TriangleSink* sink = nullptr);

// The framebuffer clip rectangle (top-left origin) of a camera's viewport.
IntRect viewportClip(const Surface& target, const Camera& camera);

}  // namespace plat::render
