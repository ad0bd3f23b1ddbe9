// Stand-ins for the parts of the platform that the map needs and that have not
// landed yet: the location service and the type of the GUI event being handled.
// Each is replaced by the platform's own when it lands.
#pragma once

namespace Tilvar::stub {

// The location service.
enum class LocationStatus { Stopped, Initializing, Running, Failed };
struct LocationService {
  LocationStatus status = LocationStatus::Stopped;
  float latitude = 0, longitude = 0;  // the last fix
  float desiredAccuracy = 0, updateDistance = 0;
  void start(float accuracy, float distance) {
    desiredAccuracy = accuracy;
    updateDistance = distance;
    status = LocationStatus::Running;
  }
  void stop() { status = LocationStatus::Stopped; }
};
inline LocationService location;

// The event the GUI pass is handling.
enum class EventType { MouseDown, MouseUp, MouseMove, MouseDrag, Repaint, Layout, Other };
inline EventType currentEvent = EventType::Repaint;

}  // namespace Tilvar::stub
