// The app-wide pool of 150 tile textures (intro::pool, allocated by the start scene
// and kept for the life of the process), one slot per tile object: its `id`.
#pragma once

#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace Tilvar {

constexpr int kTilePoolSize = 150;

// The texture of slot `id` (absent until the slot's first image); nullptr for an id
// outside the pool, or before the start scene allocated it.
plat::Handle<plat::Texture2D>* tilePoolSlot(int id);

}  // namespace Tilvar
