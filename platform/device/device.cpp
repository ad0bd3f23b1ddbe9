/*
 * Hooks Location::step() into the frame loop; a static flag keeps it from running twice per frame.
 */
#include "platform/device/device.h"

#include "platform/device/location.h"
#include "platform/engine/frame_loop.h"

namespace plat {

void installDeviceFrameHook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  FrameLoop::addHook(FrameLoop::Hook::AfterInput, [] { Location::step(); });
}

}  // namespace plat
