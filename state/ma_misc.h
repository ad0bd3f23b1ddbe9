// Main controller fields that belong to no larger group: the class-wide maMisc
// (toasts, the near-me radius, the full-screen flag) and the instance maMiscInst
// (GUI contents and the widest distance label).
#pragma once

#include <array>
#include <string>

// Class-wide fields that belong to no larger group.
struct maMisc {
  static inline bool rememberLastLocation = true;
  static inline bool enableToolTip = false;
  static inline bool screenFullscreen = false;
  static inline int toastCounter = 0;  // frames during which a new toast is dropped
  static inline int con = 0;
  static inline int fc = 0;
  static inline float distMargin = 0;  // near-me radius in km
};

// Instance fields that belong to no larger group.
struct maMiscInst {
  std::array<float, 3> nvrg{};
  std::string nx, adc, cmb, dlgc, nmgc;  // GUI contents
  std::string gc = "12345.97 km";        // the widest distance label
  std::string km = " km";
  std::string cityName, webView, tit;
  float comTime = 30, comDist = 30;      // nearby-offers popup (inert)
  float perspectiveAngle = 30;
  float animationDuration = 0.5f;
  bool disMap = true;  // the first frame still has to open the main menu
  float ctimer2 = 0;     // scene time the nearby-offers popup was last closed
  float ndistance = 0;   // nearby-offers distance, km
};

// Class-wide settings of the screen kept by the settings store.
struct maScreenSettings {
  static inline bool screenSleep = true;  // the screen never sleeps
  // 0 automatic rotation, 1 landscape left, 2 portrait, 3 landscape right; -1 none stored.
  static inline int screenMode = -1;
};
