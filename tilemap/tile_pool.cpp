/*
 * Maps a tile id to its texture slot, checked against the pool's current size.
 */
#include "tilemap/tile_pool.h"
#include "state/startup_state.h"


namespace Tilvar {

plat::Handle<plat::Texture2D>* tilePoolSlot(int id) {
  if (id < 0 || static_cast<size_t>(id) >= introStartState::pool.size()) return nullptr;
  return &introStartState::pool[static_cast<size_t>(id)].tex;
}

}  // namespace Tilvar
