#include "tools/tilerender/tile_style.h"

#include <algorithm>
#include <cmath>

namespace tvtools::tiles {

namespace {

constexpr AreaStyle kAreas[] = {
    /* Urban */ {{0xe4, 0xe0, 0xdb}, 12},
    /* Park  */ {{0xc8, 0xf0, 0xc0}, 10},
    /* Wood  */ {{0xad, 0xd1, 0x9e}, 9},
    /* Beach */ {{0xff, 0xf1, 0xba}, 12},
    /* Water */ {kSeaColor, 8},
};

//                  fill                casing             cased minZ casZ  w16  minW  on   off  water
constexpr LineStyle kLines[] = {
    /* Stream     */ {{0xaa, 0xd3, 0xdf}, {0, 0, 0}, false, 13, 99, 2.0, 0.5, 0, 0, true},
    /* River      */ {{0xaa, 0xd3, 0xdf}, {0, 0, 0}, false, 9, 99, 7.0, 0.8, 0, 0, true},
    /* Ferry      */ {{0x66, 0x80, 0xb3}, {0, 0, 0}, false, 9, 99, 1.6, 0.8, 4, 3, true},
    /* Path       */ {{0x8c, 0x7a, 0x64}, {0, 0, 0}, false, 15, 99, 1.3, 0.6, 3, 2, false},
    /* Footway    */ {{0xf0, 0x80, 0x72}, {0, 0, 0}, false, 15, 99, 1.5, 0.6, 2.5, 1.5, false},
    /* Steps      */ {{0xf0, 0x80, 0x72}, {0, 0, 0}, false, 15, 99, 3.0, 1.0, 0.5, 0.5, false},
    /* Track      */ {{0x99, 0x6e, 0x2e}, {0, 0, 0}, false, 14, 99, 1.6, 0.6, 4, 1.5, false},
    /* Pedestrian */ {{0xee, 0xee, 0xf2}, {0xaa, 0xaa, 0xb4}, true, 14, 15, 5.0, 0.8, 0, 0, false},
    /* Service    */ {{0xff, 0xff, 0xff}, {0xbb, 0xbb, 0xbb}, true, 14, 15, 3.5, 0.6, 0, 0, false},
    /* Minor      */ {{0xff, 0xff, 0xff}, {0xb0, 0xb0, 0xb0}, true, 13, 14, 6.0, 0.6, 0, 0, false},
    /* Tertiary   */ {{0xff, 0xff, 0xff}, {0x8f, 0x8f, 0x8f}, true, 11, 12, 8.0, 0.7, 0, 0, false},
    /* Secondary  */ {{0xf7, 0xfa, 0xbf}, {0x70, 0x7d, 0x05}, true, 9, 12, 9.0, 0.8, 0, 0, false},
    /* Primary    */ {{0xfc, 0xd6, 0xa4}, {0xa0, 0x6b, 0x00}, true, 8, 11, 10.0, 0.9, 0, 0, false},
    /* Trunk      */ {{0xf9, 0xb2, 0x9c}, {0xc8, 0x4e, 0x2f}, true, 7, 11, 11.0, 1.0, 0, 0, false},
    /* Motorway   */ {{0xe8, 0x92, 0xa2}, {0xdc, 0x2a, 0x67}, true, 7, 10, 12.0, 1.1, 0, 0, false},
};

//                    minZ size7 size18 bold italic
constexpr PlaceStyle kPlaces[] = {
    /* City          */ {7, 11, 20, true, false},
    /* Town          */ {9, 10, 17, true, false},
    /* Island        */ {10, 10, 17, false, true},
    /* Village       */ {11, 10, 14, false, false},
    /* Suburb        */ {13, 10, 14, false, false},
    /* Hamlet        */ {13, 9, 12, false, false},
    /* Islet         */ {14, 9, 12, false, true},
    /* Neighbourhood */ {15, 9, 11, false, false},
};

static_assert(sizeof(kAreas) / sizeof(kAreas[0]) == static_cast<size_t>(AreaKind::Count));
static_assert(sizeof(kLines) / sizeof(kLines[0]) == static_cast<size_t>(LineKind::Count));
static_assert(sizeof(kPlaces) / sizeof(kPlaces[0]) == static_cast<size_t>(PlaceKind::Count));

}  // namespace

const AreaStyle& areaStyle(AreaKind k) { return kAreas[static_cast<size_t>(k)]; }
const LineStyle& lineStyle(LineKind k) { return kLines[static_cast<size_t>(k)]; }
const PlaceStyle& placeStyle(PlaceKind k) { return kPlaces[static_cast<size_t>(k)]; }

double lineWidth(LineKind k, int zoom, bool link) {
  const LineStyle& s = lineStyle(k);
  // Roads widen by a factor of about 1.5 per zoom step, slower than the map scale,
  // so they stay readable far out and do not swamp the map close in.
  double w = s.width16 * std::pow(2.0, 0.6 * (zoom - 16));
  if (link) w *= 0.7;
  return std::max(w, s.minWidth);
}

double labelSize(PlaceKind k, int zoom) {
  const PlaceStyle& s = placeStyle(k);
  const double t = std::clamp((zoom - 7) / 11.0, 0.0, 1.0);
  return std::round((s.size7 + (s.size18 - s.size7) * t) * 2.0) / 2.0;
}

}  // namespace tvtools::tiles
