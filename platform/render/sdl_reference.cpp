/*
 * Draws the scene through SDL by standing in as the sink of the common draw pass. The pass calls
 * clear() and triangle() on Impl; triangles with the same texture, blend and clip gather in one
 * batch, and flush() hands them to SDL when any of these changes, before a clear and at the end of
 * the scene. The result lies in a software surface that pixels() exposes.
 */
#include "platform/render/sdl_reference.h"

#include <SDL2/SDL.h>

#include <unordered_map>
#include <vector>

namespace plat::render {

struct SdlReference::Impl : TriangleSink {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Surface unused;
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  std::unordered_map<const uint8_t*, Cached> textures;
  std::vector<SDL_Vertex> batch;
  SDL_Texture* batchTexture = nullptr;
  Blend batchBlend = Blend::Opaque;
  IntRect batchClip;

  // The order matters: destroying the renderer would also free its textures, and the renderer
  // draws into the surface, so the surface goes last.
  ~Impl() override {
    for (auto& [k, c] : textures)
      if (c.texture) SDL_DestroyTexture(c.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  SDL_Texture* texture(const TexView& t) {
    if (!t.valid()) return nullptr;
    Cached& c = textures[t.px];
    if (c.texture && c.width == t.width && c.height == t.height) return c.texture;
    if (c.texture) SDL_DestroyTexture(c.texture);
    // SDL names this format by its packed value; on a little-endian machine the bytes lie as R, G,
    // B, A, just as the texture stores them.
    c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
    c.width = t.width;
    c.height = t.height;
    if (c.texture) {
      SDL_UpdateTexture(c.texture, nullptr, t.px, t.width * 4);
      SDL_SetTextureScaleMode(c.texture, t.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    // Null after a failed creation; the triangles are then drawn in their vertex colours alone,
    // and the next call tries again.
    return c.texture;
  }

  void flush() {
    if (batch.empty()) return;
    SDL_Rect clip{batchClip.x0, batchClip.y0, batchClip.x1 - batchClip.x0, batchClip.y1 - batchClip.y0};
    SDL_RenderSetClipRect(renderer, &clip);
    if (batchTexture)
      SDL_SetTextureBlendMode(batchTexture, batchBlend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // SDL takes the blend mode from the texture for textured triangles and from the renderer for
    // plain ones, so both are set.
    SDL_SetRenderDrawBlendMode(renderer, batchBlend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Without an index list SDL reads the vertices three by three, which is how triangle() stores
    // them.
    SDL_RenderGeometry(renderer, batchTexture, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    batch.clear();
  }

  void clear(const IntRect& r, Color c) override {
    // The fill writes to the surface at once, so triangles waiting from before it must be drawn
    // first or they would land on top.
    flush();
    SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_FillRect(surface, &rect,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                             static_cast<Uint8>(c.b * 255), 255));
  }

  void triangle(const IntRect& clip, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                const TexView& tex, Blend blend) override {
    SDL_Texture* t = texture(tex);
    if (t != batchTexture || blend != batchBlend || clip.x0 != batchClip.x0 || clip.y0 != batchClip.y0 ||
        clip.x1 != batchClip.x1 || clip.y1 != batchClip.y1) {
      // Must come before the new state is stored, since flush() draws the waiting triangles with
      // the old one.
      flush();
      batchTexture = t;
      batchBlend = blend;
      batchClip = clip;
    }
    const float w = tex.valid() ? static_cast<float>(tex.width) : 1, h = tex.valid() ? static_cast<float>(tex.height) : 1;
    for (const RasterVertex* v : {&a, &b, &c}) {
      SDL_Vertex s;
      s.position = {v->x, v->y};
      s.color = {static_cast<Uint8>(v->color.r * 255), static_cast<Uint8>(v->color.g * 255),
                 static_cast<Uint8>(v->color.b * 255), static_cast<Uint8>(v->color.a * 255)};
      // Texel positions become fractions of the texture: u = 16 in a picture 64 wide gives 0.25.
      s.tex_coord = {v->u / w, v->v / h};
      batch.push_back(s);
    }
  }
};

// If the surface or the renderer cannot be made, valid() stays false and drawScene() does nothing.
SdlReference::SdlReference(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  impl_->unused.resize(width, height);
}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
SdlReference::~SdlReference() = default;

bool SdlReference::valid() const { return impl_->renderer != nullptr; }

void SdlReference::drawScene(DrawStats* stats) {
  if (!valid()) return;
  render::drawScene(impl_->unused, stats, impl_.get());
  // No later change of state pushes out the last batch.
  impl_->flush();
}

// The memory belongs to the surface, so the pointer lasts only as long as this object.
const uint8_t* SdlReference::pixels() const {
  return impl_->surface ? static_cast<const uint8_t*>(impl_->surface->pixels) : nullptr;
}

}  // namespace plat::render
