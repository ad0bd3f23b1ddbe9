// Ends a main scene built in this process (tests and benchmarks that build it more
// than once): the frame loop and the world, the map singleton, the tile layer's and
// the tile downloads' registries, the controller's handle and shown markers, the
// offline package's stream. Header-only: it reaches the main scene's room.
#pragma once

#include "mainscreen/ma.h"
#include "platform/engine/frame_loop.h"
#include "tilemap/io.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/tdl.h"

namespace tvtest {

inline void resetMainScene() {
  plat::FrameLoop::resetForTest();
  Tilvar::Map::instance.reset();
  Tilvar::TL::tiles.clear();
  Tilvar::TL::tileCache.clear();
  Tilvar::TL::tileTemplate.reset();
  Tilvar::TDL::instance.reset();
  Tilvar::TDL::tilesToLoad.clear();
  Tilvar::TDL::tilesLoading.clear();
  ma::mApp = {};
  ma::lm.clear();
  io::close();
}

}  // namespace tvtest
