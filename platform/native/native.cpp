/*
 * Advances the dialogs and then the advert network once per frame, from a single frame-loop hook;
 * a static flag keeps a second install from running both steps twice in a frame.
 */
#include "platform/native/native.h"

#include "platform/native/adverts.h"
#include "platform/native/dialogs.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"

namespace plat::native {

void nativeFrame(long frame, double realTime) {
  Dialogs::instance().onFrame(frame, realTime);
  AdNetwork::onFrame(realTime);
}

void installNativeFrameHook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  FrameLoop::addHook(FrameLoop::Hook::AfterInput,
                     [] { nativeFrame(static_cast<long>(Time::frameCount()), Time::realtime()); });
}

}  // namespace plat::native
