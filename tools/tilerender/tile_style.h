// The look of the offline map: feature classes, their colours, line widths and the
// zooms from which they are drawn.
#pragma once

#include <cstdint>

namespace tvtools::tiles {

struct Rgb { uint8_t r = 0, g = 0, b = 0; };

inline constexpr Rgb kSeaColor{0xaa, 0xd3, 0xdf};
inline constexpr Rgb kLandColor{0xf2, 0xef, 0xe9};
inline constexpr Rgb kLabelColor{0x33, 0x33, 0x33};
inline constexpr Rgb kHaloColor{0xff, 0xff, 0xff};

enum class AreaKind : uint8_t { Urban, Park, Wood, Beach, Water, Count };
enum class LineKind : uint8_t {
  Stream, River, Ferry, Path, Footway, Steps, Track, Pedestrian, Service, Minor,
  Tertiary, Secondary, Primary, Trunk, Motorway, Count
};
enum class PlaceKind : uint8_t { City, Town, Island, Village, Suburb, Hamlet, Islet, Neighbourhood, Count };

struct AreaStyle { Rgb fill; int minZoom; };
struct LineStyle {
  Rgb fill;
  Rgb casing;
  bool cased;        // drawn with a darker edge
  int minZoom;       // first zoom that shows it
  int casingZoom;    // first zoom that shows the edge
  double width16;    // width in pixels at zoom 16
  double minWidth;   // never thinner than this
  double dashOn, dashOff;  // dash lengths in units of the width; 0 = solid
  bool water;        // drawn with the water, below the roads
};
struct PlaceStyle { int minZoom; double size7, size18; bool bold; bool italic; };

const AreaStyle& areaStyle(AreaKind k);
const LineStyle& lineStyle(LineKind k);
const PlaceStyle& placeStyle(PlaceKind k);

// Line width in pixels at a zoom (links are drawn narrower).
double lineWidth(LineKind k, int zoom, bool link);
// Label font size in pixels at a zoom.
double labelSize(PlaceKind k, int zoom);

}  // namespace tvtools::tiles
