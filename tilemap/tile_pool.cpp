#include "tilemap/tile_pool.h"

namespace Tilvar {

namespace {
std::array<plat::Handle<plat::Texture2D>, kTilePoolSize> slots;
}

plat::Handle<plat::Texture2D>* tilePoolSlot(int id) {
  if (id < 0 || id >= kTilePoolSize) return nullptr;
  return &slots[static_cast<size_t>(id)];
}

}  // namespace Tilvar
