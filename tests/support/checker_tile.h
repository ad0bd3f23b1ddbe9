// Test pictures for map tiles: a 256 x 256 checker (eight squares a side, two tones
// that differ from tile to tile) with a one-pixel dark frame and the tile's address
// written large in a small built-in pixel font, so a screenshot shows which tile is
// where and whether neighbours meet.
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace maprig {

plat::Handle<plat::Texture2D> checkerTile(const std::string& address, int x, int y);

}  // namespace maprig
