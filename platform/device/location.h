// The location service, the compass and the gyroscope, fed by providers.
//
// Location: enabled by the user (a setting), start(accuracy, distance) makes the
// status Initializing; after the start delay (0.5 s of frame clock by default) it is
// Running when the provider has a fix, or Failed when the user has not enabled
// location or the device is set to fail. While running, every frame the provider is
// asked for its fix; the last fix changes when the provider's position has moved at
// least the update distance from the last one delivered (or on the first fix).
//
// Providers (one at a time):
//   FixedPositionProvider  one position (and heading) all the time
//   GpxReplayProvider      a recorded track replayed on the frame clock from the
//                          moment the service started: at t seconds the fix is the
//                          last track point whose time offset from the first point
//                          is at most t, with that point's own timestamp; the heading
//                          is the course from the previous point
// On top of any provider, nudges (the desktop's keyboard, tests) shift the position
// by metres north and east and turn the heading.
//
// Timestamps are seconds since 1970-01-01 UTC. A track without times counts one
// second per point, from the moment the service started.
#pragma once

#include <memory>
#include <string>

#include "platform/device/gpx.h"
#include "platform/engine/math.h"

namespace plat {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

struct LocationFix {
  float latitude = 0, longitude = 0, altitude = 0;
  float horizontalAccuracy = 0, verticalAccuracy = 0;
  double timestamp = 0;
};

class LocationProvider {
 public:
  virtual ~LocationProvider() = default;
  // The position at `t` seconds of frame clock since the service started; false
  // when there is none (yet).
  virtual bool fixAt(double t, double startUnixTime, LocationFix& out) = 0;
  // The true heading in degrees at `t`; false when the provider has none.
  virtual bool headingAt(double t, float& out) {
    (void)t;
    (void)out;
    return false;
  }
};

class FixedPositionProvider final : public LocationProvider {
 public:
  FixedPositionProvider(double latitude, double longitude, float heading = 0, float accuracy = 5);
  bool fixAt(double t, double startUnixTime, LocationFix& out) override;
  bool headingAt(double t, float& out) override;

 private:
  double lat_, lon_;
  float heading_, accuracy_;
};

class GpxReplayProvider final : public LocationProvider {
 public:
  explicit GpxReplayProvider(GpxTrack track);
  bool fixAt(double t, double startUnixTime, LocationFix& out) override;
  bool headingAt(double t, float& out) override;
  const GpxTrack& track() const { return track_; }

 private:
  size_t indexAt(double t) const;
  GpxTrack track_;
};

class Location {
 public:
  static bool isEnabledByUser();
  static void setEnabledByUser(bool on);
  static void start(float desiredAccuracyMeters = 10, float updateDistanceMeters = 10);
  static void stop();
  static LocationStatus status();
  static LocationFix lastData();
  static float desiredAccuracy();
  static float updateDistance();

  static void setProvider(std::shared_ptr<LocationProvider> p);
  static LocationProvider* provider();
  // Replaces the provider by a fixed position (script and test "gps" fixes).
  static void injectFix(double latitude, double longitude, float accuracy = 5);
  // Shifts the provider's position by metres to the north and east.
  static void nudge(double northMeters, double eastMeters);
  // Seconds of frame clock from start() until the service runs.
  static void setStartDelay(double seconds);
  // The next start() fails (a device whose location service breaks).
  static void setFailOnStart(bool fail);

  // Frame loop: brings status, last fix, compass and gyroscope up to date.
  static void step();
  // Stopped, no provider, no nudges, defaults (tests).
  static void reset();
  // "stopped", "initializing", "running", "failed".
  static const char* statusName(LocationStatus s);
};

class Compass {
 public:
  static bool enabled();
  static void setEnabled(bool on);
  // Degrees clockwise from true north, 0 to 360; 0 while disabled or without a
  // reading.
  static float trueHeading();
  static float magneticHeading();
  static float headingAccuracy();
  // When the reading was taken (seconds since 1970), 0 without a reading.
  static double timestamp();
  static void nudge(float degrees);
};

class Gyroscope {
 public:
  static bool supported();
  static void setSupported(bool on);
  static bool enabled();
  static void setEnabled(bool on);
  // The device's attitude: lying flat, screen up, top edge pointing at the heading:
  // a rotation of -heading degrees about the screen's normal (z). Identity while the
  // gyroscope is off or unsupported.
  static Quaternion attitude();
};

}  // namespace plat
