// Map objects placed by geographic position: markers (points of interest, own
// pins, the auxiliary markers), the location marker, route nodes and routes.
// Each keeps its position in WGS 84 degrees and Mercator metres and places its
// object at its offset from the map centre.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"

namespace Tilvar {

class Map;

// The common part of markers and route nodes: the owning map and a position kept
// in WGS 84 degrees and Mercator metres, with its offset from the map centre as of
// the last placement. Setting either form computes the other and places the object.
class MapPlaced : public plat::Component {
 public:
  plat::Handle<Tilvar::Map> Map;  // the map that owns the object

  const std::array<double, 2>& WGS84() const { return coordinatesWGS84; }
  // Stores {lon, lat}, computes the Mercator position and places the object. A pair
  // that is not finite, or whose Mercator form is not (a pole), is refused: the
  // object keeps its position and false comes back.
  bool WGS84(const std::array<double, 2>& lonLat);
  const std::array<double, 2>& CoordinatesEPSG() const { return coordinatesEPSG; }
  // The same from {x, y} metres; non-finite metres are refused alike.
  bool CoordinatesEPSG(const std::array<double, 2>& xy);
  const std::array<double, 2>& OffsetEPSG() const { return offsetEPSG; }
  // The object's scene position at its offset from the centre, with the map's
  // unrounded multiplier; its height is kept.
  void Reposition();

 protected:
  // The transform that the position places.
  virtual plat::Transform* placed() { return &transform(); }

 private:
  std::array<double, 2> coordinatesWGS84{0, 0};
  std::array<double, 2> coordinatesEPSG{0, 0};
  std::array<double, 2> offsetEPSG{0, 0};
};

class Marker : public MapPlaced {
 public:
  int id = 0;                     // index into intro.markers; pin id for an own pin
  int uid = 0;                    // the point's id in the guide data
  uint8_t type = 0;               // marker type; 255 for the auxiliary markers
  std::vector<uint8_t> extraType;
  uint8_t range = 0;              // the record's importance byte
  uint8_t realimportance = 0;
  bool on = true;                 // shown
  float distance = 0;
  uint8_t stars = 0;
  uint8_t district = 0, prefecture = 0, province = 0;
  bool isroute = false, enable = false, featured = false, top100 = false, hasAnyGuide = false;
  uint16_t comments = 0, likes = 0;
  int views = 0;
  uint8_t combineWith = 0;
  bool ratingsOn = true;
  bool cheap = false, cutoff = false, custom = false, cd = false, routed = false;
  uint16_t timer = 0, radius = 0;
  float scale = 1;                // size factor on top of ma.hft
  float srch = 0;                 // search dissimilarity (lower is better)
  plat::Handle<plat::Texture2D> thumb;
  // The object whose transform the marker places (its own unless the map set another).
  plat::Handle<plat::SceneObject> tranObject;

  plat::Transform* tran() const { return tranObject ? &tranObject->transform() : nullptr; }

  // The dirty-pass shift by the map object's recorded position.
  virtual void UpdateMarker();

  void onEnable() override;
  void lateUpdate() override;

 protected:
  plat::Transform* placed() override { return tran(); }
};

// The location marker, with an optional child that shows the heading.
class LM : public Marker {
 public:
  plat::Transform* OrientationMarker() const {
    return orientationObject ? &orientationObject->transform() : nullptr;
  }
  void OrientationMarker(plat::Transform* t);

 private:
  plat::Handle<plat::SceneObject> orientationObject;
};

class Node : public MapPlaced {
 public:
  int id = 0;  // road-graph node id of the vertex

  virtual void UpdateNode();

  void update() override;
};

// The container of a route's nodes (its scene children).
class Route : public plat::Component {
 public:
  plat::Handle<Tilvar::Map> Map;
  int id = 0;     // 1 for the app's one route
  int range = 0;  // stored, unused
  bool on = true; // stored, unused
};

}  // namespace Tilvar
