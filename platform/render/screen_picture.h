// A picture drawn in screen space over the cameras' frame, placed by a pixel
// rectangle (an attribution in a corner, a logo). Drawn after every camera, in the
// order the pictures were enabled, alpha-blended and tinted by `color`; the texture
// is stretched to fill the rectangle. A picture without a texture, on an inactive
// object, disabled, or with a rectangle without area draws nothing.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/raster.h"
#include "platform/render/texture.h"

namespace plat {

class ScreenPicture : public Component {
 public:
  Handle<Texture2D> texture;
  // Pixels from the bottom-left corner of the screen: x, y of the rectangle's
  // bottom-left corner, its width and height.
  Rect pixelInset{};
  Color color = Color::white();

  // The enabled pictures on active objects, in drawing order.
  static std::vector<ScreenPicture*> all();

  void onEnable() override;
  void onDisable() override;
  ~ScreenPicture() override;
  std::shared_ptr<Component> clone() const override;

 private:
  int listIndex_ = -1;
  uint64_t order_ = 0;
};

namespace render {
// Draws every screen picture into `target` (sized to the screen).
void drawScreenPictures(Surface& target);
}  // namespace render

}  // namespace plat
