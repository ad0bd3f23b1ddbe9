#include "tilemap/tile_pool.h"

#include "startup/intro.h"

namespace Tilvar {

plat::Handle<plat::Texture2D>* tilePoolSlot(int id) {
  if (id < 0 || static_cast<size_t>(id) >= intro::pool.size()) return nullptr;
  return &intro::pool[static_cast<size_t>(id)].tex;
}

}  // namespace Tilvar
