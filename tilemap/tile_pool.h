// The app-wide pool of 150 tile textures, one slot per tile object (its `id`).
// The start scene owns the pool; until its record lands the slots live here.
#pragma once

#include <array>

#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace Tilvar {

constexpr int kTilePoolSize = 150;

// The texture of slot `id` (absent until the slot's first image); nullptr for an
// id outside the pool.
plat::Handle<plat::Texture2D>* tilePoolSlot(int id);

}  // namespace Tilvar
