// Start-up of the device services on the frame loop.
#pragma once

namespace plat {

// Adds the location service, compass and gyroscope update to the frame loop (after
// the input snapshot). A second call does nothing.
void installDeviceFrameHook();

}  // namespace plat
