/*
 * Simulates the phone's location service, compass and gyroscope from a replaceable provider that
 * gives a position and a heading for the seconds since start(). All three share one State record.
 * step() moves the status on, publishes a new fix and updates the heading; the location and
 * compass getters return what is stored, so a new provider or a nudge reaches them at the next
 * step at the earliest. Fixes flow only after start(), while the compass works on its own switch.
 */
#include "platform/device/location.h"

#include <cmath>
#include <ctime>

#include "platform/engine/time.h"

namespace plat {

namespace {

constexpr double kEarthRadius = 6371009.0;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

double distanceMeters(double lat1, double lon1, double lat2, double lon2) {
  double dLat = (lat2 - lat1) * kDegToRad, dLon = (lon2 - lon1) * kDegToRad;
  double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(lat1 * kDegToRad) * std::cos(lat2 * kDegToRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push the root just above 1 for opposite points, where asin would return NaN.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

// Initial course from one point to another, degrees clockwise from north.
float courseDegrees(double lat1, double lon1, double lat2, double lon2) {
  double p1 = lat1 * kDegToRad, p2 = lat2 * kDegToRad, dl = (lon2 - lon1) * kDegToRad;
  double y = std::sin(dl) * std::cos(p2);
  double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  double c = std::atan2(y, x) / kDegToRad;
  // atan2 gives -180 to 180; due west along the equator comes out as -90 and becomes 270.
  if (c < 0) c += 360;
  return static_cast<float>(c);
}

float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  return d;
}

// Seconds since 1970 now, following the engine's real-time clock so headless runs
// stay in step with their virtual clock.
double unixNow() {
  static const double startWall = static_cast<double>(std::time(nullptr));
  return startWall + Time::realtime();
}

struct State {
  bool enabledByUser = true;
  LocationStatus status = LocationStatus::Stopped;
  LocationFix last;
  bool hasLast = false;
  float accuracy = 10, distance = 10;
  double startedAt = 0;       // frame clock at start()
  double startedUnix = 0;     // unix time at start()
  double startDelay = 0.5;
  bool failOnStart = false;
  std::shared_ptr<LocationProvider> provider;
  double nudgeNorth = 0, nudgeEast = 0;
  // compass and gyroscope
  bool compassOn = false;
  float heading = 0, headingNudge = 0;
  double headingTime = 0;
  bool hasHeading = false;
  bool gyroSupported = false, gyroOn = false;
};

State& st() {
  static State s;
  return s;
}

void applyNudge(LocationFix& f) {
  State& s = st();
  if (s.nudgeNorth == 0 && s.nudgeEast == 0) return;
  // Metres become radians by dividing by the radius, then degrees. A degree of longitude shrinks
  // with the cosine of the latitude: 111.2 m is about 0.001 degrees north anywhere, but about
  // 0.002 degrees east at latitude 60.
  double lat = f.latitude + s.nudgeNorth / kEarthRadius / kDegToRad;
  double lon = f.longitude + s.nudgeEast / (kEarthRadius * std::cos(lat * kDegToRad)) / kDegToRad;
  f.latitude = static_cast<float>(lat);
  f.longitude = static_cast<float>(lon);
}

double sinceStart() {
  State& s = st();
  if (s.status == LocationStatus::Stopped || s.status == LocationStatus::Failed) return 0;
  return Time::timeAsDouble() - s.startedAt;
}

}  // namespace

// ---------------------------------------------------------------- providers

FixedPositionProvider::FixedPositionProvider(double latitude, double longitude, float heading, float accuracy)
    : lat_(latitude), lon_(longitude), heading_(heading), accuracy_(accuracy) {}

bool FixedPositionProvider::fixAt(double, double startUnixTime, LocationFix& out) {
  out.latitude = static_cast<float>(lat_);
  out.longitude = static_cast<float>(lon_);
  out.altitude = 0;
  out.horizontalAccuracy = accuracy_;
  out.verticalAccuracy = accuracy_;
  // The timestamp is the same at every call for one start time; step() replaces it when a nudged
  // position is published later.
  out.timestamp = startUnixTime;
  return true;
}

bool FixedPositionProvider::headingAt(double, float& out) {
  out = heading_;
  return true;
}

GpxReplayProvider::GpxReplayProvider(GpxTrack track) : track_(std::move(track)) {}

// A timed track moves on when a point's time since the first point is reached; an untimed one
// gives a point per second. With times 0, 5 and 12, t = 7 gives index 1; untimed, t = 2.4 gives
// index 2. Of points with equal times the last wins, and after the end the last point stays.
size_t GpxReplayProvider::indexAt(double t) const {
  const auto& p = track_.points;
  if (p.empty()) return 0;
  // Allow for the accumulated frame clock's rounding (a point due at 1 s is reached
  // at frame 30 of a 30 fps clock).
  constexpr double kSlack = 1e-7;
  size_t i = 0;
  if (track_.timed()) {
    double t0 = p.front().time;
    while (i + 1 < p.size() && p[i + 1].time - t0 <= t + kSlack) ++i;
  } else {
    i = static_cast<size_t>(std::max(0.0, std::floor(t + kSlack)));
    if (i >= p.size()) i = p.size() - 1;
  }
  return i;
}

bool GpxReplayProvider::fixAt(double t, double startUnixTime, LocationFix& out) {
  const auto& p = track_.points;
  if (p.empty()) return false;
  size_t i = indexAt(t);
  out.latitude = static_cast<float>(p[i].latitude);
  out.longitude = static_cast<float>(p[i].longitude);
  out.altitude = p[i].elevation;
  out.horizontalAccuracy = 5;
  out.verticalAccuracy = 5;
  out.timestamp = track_.timed() ? p[i].time : startUnixTime + static_cast<double>(i);
  return true;
}

bool GpxReplayProvider::headingAt(double t, float& out) {
  const auto& p = track_.points;
  if (p.size() < 2) return false;
  size_t i = indexAt(t);
  // The heading is that of the leg just travelled; at the first point there is none, so the leg
  // ahead serves. Two equal points have no direction, hence the false below.
  size_t a = i > 0 ? i - 1 : 0, b = i > 0 ? i : 1;
  if (p[a].latitude == p[b].latitude && p[a].longitude == p[b].longitude) return false;
  out = courseDegrees(p[a].latitude, p[a].longitude, p[b].latitude, p[b].longitude);
  return true;
}

// ---------------------------------------------------------------- Location

bool Location::isEnabledByUser() { return st().enabledByUser; }
void Location::setEnabledByUser(bool on) { st().enabledByUser = on; }

void Location::start(float desiredAccuracyMeters, float updateDistanceMeters) {
  State& s = st();
  s.accuracy = desiredAccuracyMeters;
  s.distance = updateDistanceMeters;
  // A running service only takes the new settings; restarting the clock would send a replay back
  // to its first point. After Stopped or Failed the start runs in full.
  if (s.status == LocationStatus::Running || s.status == LocationStatus::Initializing) return;
  s.startedAt = Time::timeAsDouble();
  s.startedUnix = unixNow();
  s.status = LocationStatus::Initializing;
}

void Location::stop() { st().status = LocationStatus::Stopped; }
LocationStatus Location::status() { return st().status; }
LocationFix Location::lastData() { return st().last; }
float Location::desiredAccuracy() { return st().accuracy; }
float Location::updateDistance() { return st().distance; }

void Location::setProvider(std::shared_ptr<LocationProvider> p) { st().provider = std::move(p); }
// The pointer is borrowed: setProvider(), injectFix() and reset() can destroy the object behind
// it.
LocationProvider* Location::provider() { return st().provider.get(); }

void Location::injectFix(double latitude, double longitude, float accuracy) {
  State& s = st();
  float heading = s.heading;
  // The old provider is asked before it is replaced, so that the injected position keeps its
  // heading.
  if (s.provider) s.provider->headingAt(sinceStart(), heading);
  s.provider = std::make_shared<FixedPositionProvider>(latitude, longitude, heading, accuracy);
  s.nudgeNorth = s.nudgeEast = 0;
  // A new position is a new reading, even when the service started long ago.
  s.startedUnix = unixNow() - sinceStart();
  // Makes step() publish the position even if it lies within the update distance of the last one.
  s.hasLast = false;
}

void Location::nudge(double northMeters, double eastMeters) {
  st().nudgeNorth += northMeters;
  st().nudgeEast += eastMeters;
}

void Location::setStartDelay(double seconds) { st().startDelay = seconds < 0 ? 0 : seconds; }
void Location::setFailOnStart(bool fail) { st().failOnStart = fail; }

void Location::step() {
  State& s = st();
  double t = sinceStart();
  // The slack absorbs rounding in the summed frame clock. Without a provider, or while it has no
  // fix, the status stays Initializing and each step tries again; the user's permission is looked
  // at only here.
  if (s.status == LocationStatus::Initializing && t + 1e-7 >= s.startDelay) {
    LocationFix probe;
    if (!s.enabledByUser || s.failOnStart)
      s.status = LocationStatus::Failed;
    else if (s.provider && s.provider->fixAt(t, s.startedUnix, probe))
      s.status = LocationStatus::Running;
  }
  // Not an else branch: the step that reaches Running also delivers the first fix.
  if (s.status == LocationStatus::Running && s.provider) {
    LocationFix f;
    if (s.provider->fixAt(t, s.startedUnix, f)) {
      applyNudge(f);
      // Distance counts from the last published fix, not the last one seen: with 10 m set, a first
      // move of 6 m is held back and a second 6 m in the same direction, 12 m in all, is
      // published.
      bool moved = !s.hasLast ||
                   distanceMeters(s.last.latitude, s.last.longitude, f.latitude, f.longitude) >= s.distance ||
                   (s.distance <= 0 && f.timestamp != s.last.timestamp);
      if (moved) {
        // A fixed position delivered again later keeps its first timestamp; a nudge
        // is a new reading now.
        if (s.hasLast && f.timestamp <= s.last.timestamp) f.timestamp = unixNow();
        s.last = f;
        s.hasLast = true;
      }
    }
  }
  if (s.compassOn) {
    float h = 0;
    bool has = s.provider && s.provider->headingAt(t, h);
    // Without a heading from the provider, h is 0 and a nudge turns from north. With neither, the
    // earlier heading stays.
    if (has || s.headingNudge != 0) {
      float v = wrapDegrees(h + s.headingNudge);
      if (!s.hasHeading || v != s.heading) {
        s.heading = v;
        s.headingTime = unixNow();
        s.hasHeading = true;
      }
    }
  }
}

void Location::reset() { st() = State{}; }

const char* Location::statusName(LocationStatus s) {
  switch (s) {
    case LocationStatus::Stopped: return "stopped";
    case LocationStatus::Initializing: return "initializing";
    case LocationStatus::Running: return "running";
    case LocationStatus::Failed: return "failed";
  }
  return "stopped";
}

// ---------------------------------------------------------------- Compass

bool Compass::enabled() { return st().compassOn; }
void Compass::setEnabled(bool on) {
  st().compassOn = on;
  // An old heading must not show after switching on again before the next step.
  if (!on) st().hasHeading = false;
}
float Compass::trueHeading() { return st().compassOn && st().hasHeading ? st().heading : 0.0f; }
float Compass::magneticHeading() { return trueHeading(); }
float Compass::headingAccuracy() { return st().compassOn && st().hasHeading ? 5.0f : 0.0f; }
double Compass::timestamp() { return st().compassOn && st().hasHeading ? st().headingTime : 0.0; }
void Compass::nudge(float degrees) { st().headingNudge = wrapDegrees(st().headingNudge + degrees); }

// ---------------------------------------------------------------- Gyroscope

bool Gyroscope::supported() { return st().gyroSupported; }
void Gyroscope::setSupported(bool on) {
  st().gyroSupported = on;
  if (!on) st().gyroOn = false;
}
bool Gyroscope::enabled() { return st().gyroOn; }
void Gyroscope::setEnabled(bool on) { st().gyroOn = on && st().gyroSupported; }

Quaternion Gyroscope::attitude() {
  State& s = st();
  if (!s.gyroOn) return Quaternion::identity();
  float h = s.heading;
  // The compass heading already contains the nudge. With the compass off or without a reading, the
  // provider is asked directly and the nudge added here.
  if (!s.compassOn || !s.hasHeading) {
    h = 0;
    if (s.provider) s.provider->headingAt(sinceStart(), h);
    h = wrapDegrees(h + s.headingNudge);
  }
  return Quaternion::euler(0, 0, -h);
}

}  // namespace plat
