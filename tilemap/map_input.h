// The map's touch input: a short tap selects the marker under the finger, a
// one-finger drag moves the map centre with the finger, a two-finger spread or pinch
// zooms. `BasicTouchAndKeyboard` is the map's input callback; the map calls it on
// every pointer GUI event with what the GUI callback returned. The class-wide state
// is read and written by the main screen too (the tapped marker, whether the map is
// being moved).
//
// Touch positions are pixels from the bottom-left of the screen; time is the real
// time since start-up. A touch that ends less than 0.5 s after it began is a tap at
// its end position, whether or not it moved. The bottom bars of the main screen
// (walking route, navigation, weather) and the options bar take the bottom of the
// screen: touches there do not move the map.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/physics/collider.h"

namespace Tilvar {
class Map;
}

namespace Tilvar::Input {

class MapInput {
 public:
  MapInput() = delete;

  static inline bool isMoving = false;   // a one-finger drag is moving the map
  static inline bool isZooming = false;  // raised while a two-finger event is evaluated
  static inline float zoomDir = 0;       // the zoom speed last passed to the map (positive = in)
  static inline std::string tapped;      // name of the tapped marker's object; "" when none
  static inline bool singleTap = false;  // a marker is selected by a tap
  static inline plat::RaycastHit hitInfo1;  // the hit of the last successful tap test

  // The input callback (an InputDelegate).
  static void BasicTouchAndKeyboard(Map& map, bool wasInputInterceptedByGUI);

  // Back to the initial state (a new run in the same process, tests).
  static void reset();

 private:
  static inline plat::Vector3 lastHitPosition{};  // scene point under the dragging finger; zero = none
  static inline float lastZoomFactor = 0;         // spread measure of the previous two-finger event
  static inline float t1 = 0;                     // when the most recent touch began
  static inline float t2 = 0;                     // when the last remaining touch ended

  // The tap test at screen point p.
  static void tapTest(Map& map, plat::Vector2 p);
  static void unHighlight();
};

}  // namespace Tilvar::Input
