// The frame hook of the native services. The frame loop calls nativeFrame() once at
// the start of every frame, on the main thread, with the frame count and the real
// time since start: dialog answers posted from the UI thread are delivered, due
// scripted answers are given, toasts age, and the advert network raises its due load
// and failure events.
#pragma once

namespace plat::native {

void nativeFrame(long frame, double realTime);

// Adds nativeFrame to the frame loop (after the input snapshot, before the components'
// start and update), fed with the frame count and the real-time clock. Called once by
// the program and by tests that run the frame loop; a second call does nothing.
void installNativeFrameHook();

}  // namespace plat::native
