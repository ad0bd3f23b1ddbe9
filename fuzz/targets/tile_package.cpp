// The offline tile package "map.bin": its index read as the start scene opens it,
// then the lookup of the first tiles the index names and of one it lacks.
#include "fuzz/fuzz_target.h"
#include "platform/codec/image.h"
#include "platform/render/texture.h"
#include "startup/intro.h"
#include "tilemap/io.h"
#include "tilemap/tile_package.h"

namespace {

std::vector<uint8_t> placeholderPicture() {
  plat::codec::Image img;
  img.width = img.height = 2;
  img.rgba.assign(16, 90);
  std::vector<uint8_t> png;
  plat::codec::encodePng(img, png);
  return png;
}

}  // namespace

TARVOLEN_FUZZ_TARGET(tile_package) {
  static const std::vector<uint8_t> placeholder = placeholderPicture();
  const std::string dir = tvfuzz::freshGuideFolder("tile_package");
  tilepackage::setPlaceholder(placeholder);
  tvfuzz::writeFile(dir + intro::binN[intro::kMap], data, size);
  tilepackage::load(intro::binN[intro::kMap]);
  plat::Texture2D tex(1, 1);
  const std::vector<io::map> index = io::mp;
  for (size_t k = 0; k < index.size() && k < 6; ++k) io::retrieveTile(index[k].zoom, index[k].x, index[k].y, tex);
  io::retrieveTile(31, -1, -1, tex);
  tilepackage::close();
  return 0;
}
