// Screen metrics and font sizes of the main scene.
#include <algorithm>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "state/startup_state.h"

// The order of steps matters: LsizeH must be known before the size tests, and bw must be final
// before its multiples are taken. The values of bt_spc, dpc and istablet are only read here, so a
// change to them reaches the metrics at the next call.
void ma::checkScreen() {
  btspc2 = 2 * bt_spc;
  sw = static_cast<float>(::plat::Screen::width());
  sh = static_cast<float>(::plat::Screen::height());
  const bool landscape = sw > sh;
  if (landscape) {
    LsizeH = sh;
    LsizeW = sw;
    // Two thirds of the width in landscape: 1200 px gives about 800. The cap of 960 near the end
    // applies to both orientations.
    tw = sw + sw * -0.333f;
  } else {
    LsizeH = sw;
    LsizeW = sh;
    tw = sw - btspc2;
  }
  if (::plat::GUISkin* s = mySkin1.get()) s->box.padding.left = sw > 320 ? 64.0f : 53.0f;
  sw5 = 0.2f * sw;
  sh5 = 0.2f * sh;
  // A short side of 320 or less halves both fifths: for 320 x 480, sw5 drops from 64 to 32.
  if (LsizeH <= 320) {
    sw5 *= 0.5f;
    sh5 *= 0.5f;
  }
  sw2 = 0.5f * sw;
  sh2 = 0.5f * sh;
  if (dpc > 30) {
    bw = 0.72f * dpc;
    if (istablet) bw *= 1.36f;
  } else {
    // This grows with the short side until 1060 px, where 106 + 6 meets the cap of 112.
    bw = std::min(0.1f * LsizeH + 6, 112.0f);
  }
  bw2 = 2 * bw;
  bw3 = 3 * bw;
  bw5 = 0.5f * bw;
  bw45 = 0.45f * bw;
  bw7 = 0.7f * bw;
  bw8 = 0.8f * bw;
  bw12 = 1.2f * bw;
  bw02 = 0.2f * bw;
  bw01 = 0.03f * bw;
  bw28 = 0.28f * bw;
  bbw25 = 2.5f * bw;
  bw35 = (landscape ? 0.25f * sw : sw2) - 10;
  tw = std::min(tw, 960.0f);
  attB = bw;
  // With dpc 0 a short side of 1080 gives bw 112 but attB 68.
  if (dpc == 0) attB = std::min(attB, 68.0f);
}

namespace {

void setSize(plat::GUIStyle* s, int size) {
  if (s) s->fontSize = size;
}

}  // namespace

// Null styles are skipped by setSize, and each skin block runs only when its skin is present. The
// label reference is pointed at mySkin1's own label again on each call.
void ma::calcFont() {
  const int f = introStartState::fsize, f2 = introStartState::fsize2;
  for (plat::GUIStyle* s : {lbl2, lbl3, lbl4, icon, karta, karta2, kart, ButtonTiny, ButtonTiny2, lblue, lButton,
                            bButton, link, linkl, linkl2, wButton, radio})
    setSize(s, f);
  if (::plat::GUISkin* s = mySkin1.get()) {
    label = ::plat::StyleRef(mySkin1, &s->label);
    for (plat::GUIStyle* st : {&s->textArea, &s->textField, &s->label, &s->button}) setSize(st, f);
  }
  if (::plat::GUISkin* s = mySkin2.get())
    for (plat::GUIStyle* st : {&s->label, &s->box, &s->button}) setSize(st, f);
  setSize(karta3, f2 - 3);
  setSize(lbu, f + 3);
}

namespace {

// The styles the two font sizes switch: mySkin1's box, button and label, and the
// named button and card styles; lbl3 gets `lbl3Size`.
void setMainStyles(plat::GUISkin* skin, int size, int lbl3Size) {
  if (skin)
    for (plat::GUIStyle* st : {&skin->box, &skin->button, &skin->label}) setSize(st, size);
  for (plat::GUIStyle* s : {ma::bButton, ma::lButton, ma::karta, ma::karta2}) setSize(s, size);
  setSize(ma::lbl3, lbl3Size);
}

}  // namespace

void ma::setFontBig() { setMainStyles(mySkin1.get(), introStartState::fsize2, introStartState::fsize2 - 1); }

void ma::setFontSmall() { setMainStyles(mySkin1.get(), introStartState::fsize, introStartState::fsize); }
