// The class-wide touch state of the map input that the map and its objects read.
// The map input itself (its touch handler and the rest of its state) replaces
// this header when it lands.
#pragma once

#include <string>

namespace Tilvar::Input {

class MapInput {
 public:
  MapInput() = delete;
  static inline bool isMoving = false;   // a one-finger drag is moving the map
  static inline bool isZooming = false;  // a two-finger event is being evaluated
  static inline float zoomDir = 0;       // the last zoom speed (positive = in)
  static inline std::string tapped;      // name of the tapped marker's object
  static inline bool singleTap = false;
};

}  // namespace Tilvar::Input
