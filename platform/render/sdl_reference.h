// The draw pass through SDL2's own software renderer (SDL_RenderGeometry on a
// software surface) instead of the engine's rasteriser: the same triangles, textured
// affinely by SDL. It exists to measure the two against each other (bench/render_*);
// the program always draws with the rasteriser, so headless and desktop pictures are
// the same. SDL has no inverted-colour blend; those triangles are drawn plain.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/draw_pass.h"

namespace plat::render {

class SdlReference {
 public:
  SdlReference(int width, int height);
  ~SdlReference();
  SdlReference(const SdlReference&) = delete;
  SdlReference& operator=(const SdlReference&) = delete;
  bool valid() const;
  // Draws every camera, as drawScene does.
  void drawScene(DrawStats* stats = nullptr);
  // The picture (ARGB8888 rows of width * 4 bytes).
  const uint8_t* pixels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat::render
