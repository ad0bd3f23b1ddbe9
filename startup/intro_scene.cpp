#include "startup/intro_scene.h"

#include "platform/codec/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "startup/intro.h"

namespace introscene {

const std::vector<uint8_t>& placeholderTile() {
  // A plain sea-coloured 256 x 256 tile.
  static const std::vector<uint8_t> png = [] {
    plat::codec::Image img;
    img.width = 256;
    img.height = 256;
    img.rgba.resize(256u * 256u * 4u);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      img.rgba[i] = 170;
      img.rgba[i + 1] = 211;
      img.rgba[i + 2] = 223;
      img.rgba[i + 3] = 255;
    }
    std::vector<uint8_t> out;
    plat::codec::encodePng(img, out);
    return out;
  }();
  return png;
}

void build() {
  plat::SceneObject* object = plat::SceneObject::create("intro");
  // The picture is set before the component is added, whose creation step hands it on.
  auto controller = std::make_shared<intro>();
  controller->seatex = placeholderTile();
  object->attachComponent(controller);
}

void registerScene() { plat::Scenes::registerScene("intro", build); }

}  // namespace introscene
