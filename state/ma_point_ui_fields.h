// Main controller fields of the point's page, its comment form and the name search:
// layout values the page computes each event, the form's view state and where the
// search's hits go. `ma` derives from these groups.
//
// The Parts keep some of these per controller object; the page and the form are
// drawn by free functions of one controller, so they are class-wide here.
#pragma once

#include <string>

#include "platform/gui/event.h"

// Class-wide: the point's page and its comment form.
struct maPointPageUi {
  static inline float dhm = 0;         // bottom of the gallery area (pixels)
  static inline float dhe = 0;         // height given to the description (pixels)
  static inline bool unroll = false;   // the description is shown in full (after MORE)
  static inline bool cunroll = false;  // the comment form is open on the page (after ADDCOM)
  static inline bool predef = false;   // the invitation text covers the empty comment area
  static inline float coff = 0;        // room above the comments window's list, 4 bw
  static inline float cm1 = 0, cm2 = 0;  // widths of SCORE and COMMENTS in the button style + 2 spacings
  // The page was opened from the main menu's first or second page; leaving it for the
  // map returns the menu to its top level.
  static inline bool cfoc1 = false, cfoc2 = false;
};

// Class-wide: the name search.
struct maSearchFields {
  static inline bool startSearch2 = false;  // the prompt came from the main menu
};

// Class-wide: the outside pages a point's page and the tapped-marker label open,
// handed over from the settings at set-up (app/setup.cpp): the directions service's
// base address (services.directions, + "/maps/dir/?api=1..."), the hotel search
// (services.hotelSearch, hotelAffiliateId, hotelLabel, region.hotelRegionWord), the
// report address (services.report, a "mailto:" address) and the telephone country
// prefix (region.phonePrefix).
struct maPageLinks {
  static inline std::string directions;
  static inline std::string hotelSearch, hotelAffiliateId, hotelLabel, hotelRegionWord;
  static inline std::string report;
  static inline std::string phonePrefix;
};
