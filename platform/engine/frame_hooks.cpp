/*
 * Holds the single hook set, created empty on first use.
 */
#include "platform/engine/frame_hooks.h"

namespace plat {

FrameHooks& frameHooks() {
  static FrameHooks hooks;
  return hooks;
}

}  // namespace plat
