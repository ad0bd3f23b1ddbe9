// Class-wide fields of the point lists, the swipe pagers, the drop-down menus and the
// comment service client. Groups of `ma` (the lists' page state), of `mh` (the
// near-me and favourites lists, their sort bar, the tap counter, the tab modes), of
// `sm` (the pagers and the touch scrolling) and of `DBComments` (the comments read
// or packaged, the service's script addresses).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "state/ma_page_fields.h"

// Class-wide fields of `ma` read and written by the list building and the pagers.
struct maListFields {
  static inline int typ = 0;  // marker type of the open category page
  // Kind of the open category page.
  static inline bool top100 = false, topLatest = false, topOffer = false, topTickets = false;
  // A place-name list is chosen: the category page is filtered by that place.
  static inline bool showDistrictList = false, showPrefecturetList = false, showProvinceList = false;
  static inline bool listIsPartial = false;  // the page shows a place-filtered subset
  static inline std::string dtit;            // the page's subtitle: the chosen place or ""
  // Thumbnail loading of the page entries (ma.colist), one entry every second frame.
  static inline bool doColist = false;
  static inline int colCount = 0, colcc = 0;
  // Requests of the panels to the pagers: page 0, page 1.
  static inline bool cfdl = false, cfdl2 = false;
  // Requests to refresh the near-me and the favourites lists.
  static inline bool cfdl3 = false, cfdl4 = false;
  static inline bool npcount = false;   // a page button is being pressed
  static inline bool nearByOn = false;  // the near-me list was asked around an open point
  static inline bool moving = false;    // the GPS position moved; the list panels clear it
};

// Class-wide fields of `mh` for the lists, the sort bar, the tabs and the tap counter.
// `mh` is a namespace reopened by every folder that adds to it.
namespace mh {
  inline MarkerList cm;  // points near the origin
  inline MarkerList fv;  // favourite guide points
  inline MarkerList mp;  // own pins
  // The list the list view draws (cm, fv or mp; none before the first).
  inline MarkerList* dm = nullptr;
  // Direction flags of the four sort-bar keys, and the key in force:
  // -2 name, 2 importance, 1 stars, 0 distance, -1 none.
  inline bool sortAlpha = false, sortImportance = false, sortStars = false, sortDistance = false;
  inline int listState = 0;
  inline bool isFromMarkerWindow = false;  // cm was built around an open point
  // Tap counter of the map and of the list page buttons.
  inline int tapCount = 0;
  inline plat::Vector2 tap1{}, tap2{};
  // Tab modes of the filter, near-me and favourites windows.
  inline bool filMode = false, comMode = false, favMode = false;
  // Guide-state icons by guide state.
  inline std::array<int, 3> gic{39, 41, 29};
}  // namespace mh

// The route type chosen in the route-type menus: 0 walking, 1 shortest, 2 fastest
// (the route controller reads it).
struct mrRouteChoice {
  static inline int waytype = 0;
};

// Class-wide fields of `sm`: the pagers' channels, the gallery and the scrolling.
struct smFields {
  // Main channel: target page, shown position, last page, damping velocity.
  static inline int currentValue = 0;
  static inline float smoothValue = 0;
  static inline int maxValue = 0;
  static inline float xVelocity = 0;
  // Bottom-bar channel.
  static inline int currentValue2 = 0;
  static inline float smoothValue2 = 0;
  // Gallery.
  static inline int imgCount = 0;
  static inline bool fullScreen = false;
  static inline plat::Rect imgRect{}, imgRect2{};
  static inline float swHeight = 0;
  static inline int cnt = 0;  // frames still to skip after the full-screen button
  // Shared touch state.
  static inline int framesTouched = 0;
  static inline int dirx = 0, tirx = 0;
  static inline float cr = 0;  // |target - position| of the channel stepped last
  static inline int oldorientation = 0, oldsw = 0, oldsh = 0;
  // Scrolling: only y is used, the open window's vertical offset in pixels.
  static inline plat::Vector2 scrollPosition{};
  static inline float scrollVelocity = 0;  // pixels per second, set at release
  static inline float timeTouchPhaseEnded = 0;
  static inline float ty = 0, dy = 0;
  static inline bool up = false, pressed = false, locked = false, locked2 = false, locked3 = false;
  static inline bool allow = false;
  static constexpr float inertiaDuration = 1.0f;  // seconds
};

// Class-wide fields of `DBComments`.
struct DBCommentsFields {
  // One comment as the comments window shows it.
  struct data {
    int id = 0;
    int stars = 0;  // 0 none, else 1..5
    std::string comment_text;
    std::string author;  // "-" when none was given
    float h = 0;         // display height in pixels
    bool approved = false;
  };
  static inline std::vector<data> comments;   // shown, in display order
  static inline std::vector<data> comments2;  // packaged comments of the open point
};
