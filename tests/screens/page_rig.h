// What the toolbar's and the page frame's tests set up alike: the screen with round
// metrics (a 30-pixel button unit, 10 pixels of spacing) and an icon sheet whose
// icons are named "i0" .. "i83", so that a drawn icon is found by its name.
#pragma once

#include <string>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace pagerig {

inline void setMetrics(float w, float h) {
  plat::Screen::setSize(static_cast<int>(w), static_cast<int>(h));
  ma::sw = w;
  ma::sh = h;
  ma::sw2 = w / 2;
  ma::bw = 30;
  ma::bw2 = 60;
  ma::bw3 = 90;
  ma::bw5 = 15;
  ma::bw7 = 21;
  ma::bw12 = 36;
  ma::bt_spc = 10;
  ma::btspc2 = 20;
}

inline maRecords::iconData namedIcons() {
  maRecords::iconData sheet;
  for (int i = 0; i < 84; ++i) {
    auto t = plat::makeAsset<plat::Texture2D>(4, 4);
    t->setName("i" + std::to_string(i));
    sheet.tex.push_back(t);
  }
  return sheet;
}

}  // namespace pagerig
