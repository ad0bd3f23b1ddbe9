// A GPX track (--gps FILE): read as the program reads it, then replayed as the
// location at a few moments of the frame clock.
#include "fuzz/fuzz_target.h"
#include "platform/device/gpx.h"
#include "platform/device/location.h"

TARVOLEN_FUZZ_TARGET(gpx) {
  const std::string& dir = tvfuzz::scratch("gpx");
  tvfuzz::writeFile(dir + "/track.gpx", data, size);
  plat::GpxTrack track;
  std::string error;
  if (!plat::readGpxFile(dir + "/track.gpx", track, error)) return 0;
  (void)track.timed();
  plat::GpxReplayProvider replay(std::move(track));
  for (double t : {0.0, 0.5, 1.0, 7.25, 3600.0, 1e9}) {
    plat::LocationFix fix;
    float heading = 0;
    replay.fixAt(t, 1.7e9, fix);
    replay.headingAt(t, heading);
  }
  return 0;
}
