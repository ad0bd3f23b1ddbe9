// Main controller fields: screen metrics, panel geometry and GUI styles. Computed
// by the screen-metrics step and read by all GUI code.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/gui/skin.h"
#include "platform/gui/style.h"


// Class-wide: screen metrics in pixels.
struct maScreenMetrics {
  static inline float sw = 0, sh = 0, sw2 = 0, sh2 = 0, sw5 = 0, sh5 = 0;
  static inline float LsizeH = 0, LsizeW = 0;
  static inline float bw = 0, bw2 = 0, bw3 = 0, bw5 = 0, bw7 = 0, bw12 = 0, bw28 = 0, bw35 = 0;
  static inline float bbw25 = 0;
  static inline float tw = 0;
  static inline float bt_spc = 10;
  static inline float btspc2 = 0;
  static inline float attB = 0;
  static inline bool istablet = false;
};

// Per instance: further screen metrics.
struct maScreenMetricsInst {
  float dpc = 0;   // dots per centimetre
  float smdy = 0;
  float bw8 = 0, bw45 = 0, bw02 = 0, bw01 = 0;
};

// Class-wide: panel geometry written by the toolbar and window screens.
struct maPanelGeometry {
  static inline float optH = 0;        // options-bar height
  static inline float ex = 0;          // main-menu bottom-bar height
  static inline float dex = 0;         // bottom margin of list panels
  static inline float bwe = 0;         // title-bar height
  static inline float slideAllow = 0;  // screen height minus the bottom bars' height
  static inline plat::Rect windowRect{};
};

// Class-wide: GUI styles taken by name from the skins at creation. The skins go with
// the scene while these stay: each reads as absent (nullptr) once its skin is gone.
struct maGuiStyles {
  static inline plat::StyleRef lbl2, lbl3, lbl4;
  static inline plat::StyleRef ruler, rul2;
  static inline plat::StyleRef karta, karta2, kart, karta3;
  static inline plat::StyleRef ButtonTiny, icon, lblue;
  static inline plat::StyleRef lButton, bButton;
  static inline plat::StyleRef link, linkl, linkl2;
  static inline plat::StyleRef xbu, radio, label;
  static inline plat::StyleRef wButton, lbu;
  static inline std::string b1 = "<b>";
  static inline std::string b2 = "</b>";
};

// Per instance: the second tiny button style and the two skins of the scene.
struct maGuiStylesInst {
  plat::StyleRef ButtonTiny2;
  plat::Handle<plat::GUISkin> mySkin1;
  plat::Handle<plat::GUISkin> mySkin2;
};
