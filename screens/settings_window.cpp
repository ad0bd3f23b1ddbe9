/*
 * Draws the settings as immediate-mode controls and applies what changed. In each pass a control
 * returns its setting's value, which is compared with the last applied one kept in mg; a
 * difference triggers the platform, map or font call and is then recorded. takeSettings has to run
 * before the first pass, or stored values would look like fresh changes. Moving a slider also sets
 * sm::locked2, which keeps sm::scroll from moving the window under the finger.
 */
#include "screens/settings_window.h"

#include <string>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "screens/menu_kit.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "tilemap/map.h"

namespace {

using menukit::icon;

// The orientation buttons' icons by mode: auto-rotation, landscape left, portrait,
// landscape right.
constexpr int kOrientationIcons[4] = {51, 34, 16, 35};

void rulerAt(float y) {
  if (ma::repaint)
    plat::GUI::label({ma::bt_spc, y, ma::sw - ma::btspc2, 10}, plat::GUIContent(), menukit::orLabel(ma::ruler));
}
void labelAt(float y, const std::string& text) {
  if (ma::repaint)
    plat::GUI::label({ma::bt_spc, y, ma::sw - ma::btspc2, ma::bw}, plat::GUIContent(text), menukit::orLabel(ma::label));
}
bool toggleAt(float y, bool value, const std::string& text) {
  const plat::GUIStyle& style = ma::radio ? *ma::radio : plat::GUI::skin().toggle;
  return plat::GUI::toggle({ma::bt_spc, y, ma::sw - ma::bw5, ma::bw5}, value, plat::GUIContent(text), style);
}
float sliderAt(float y, float value, float lo, float hi) {
  return plat::GUI::horizontalSlider({ma::bt_spc, y, ma::sw - ma::btspc2, ma::bw5}, value, lo, hi);
}

void applyToggles() {
  if (ma::screenFullscreen != mg::oldFullscreen) {
    mg::oldFullscreen = ma::screenFullscreen;
    // The toggle stands for a visible navigation bar, which is the opposite of full screen, hence
    // the negation.
    plat::Screen::setFullScreen(!ma::screenFullscreen);
  }
  if (ma::screenSleep != mg::oldSleep) {
    plat::Screen::setSleepTimeout(ma::screenSleep ? plat::SleepTimeout::NeverSleep : plat::SleepTimeout::SystemSetting);
    mg::oldSleep = ma::screenSleep;
  }
}

// A moved map-resolution slider, applied only while the touch is young.
void applyMapResolution(ma& m) {
  // Leaving before oldmapResolution is written keeps the change pending, so it is picked up once
  // sm has reset framesTouched.
  if (ma::mapResolution == mg::oldmapResolution || sm::framesTouched >= 14) return;
  sm::locked2 = true;
  // The rounded value is stored as both the current and the last applied one; otherwise the
  // rounding itself would count as another change.
  ma::mapResolution = plat::codec::roundDecimals(ma::mapResolution, 2);
  mg::oldmapResolution = ma::mapResolution;
  Tilvar::Map* map = m.map.get();
  // A zero SScale would be a divisor below.
  if (!map || ma::SScale == 0) return;
  // With SScale 1.5 and a slider at 0.46 the screen scale becomes 1.96 and scaleProp 1.96 / 1.5 =
  // 1.31.
  map->screenScale = plat::codec::roundDecimals(ma::SScale + ma::mapResolution, 2);
  map->Zoom(0);
  ma::scaleProp = plat::codec::roundDecimals(map->screenScale / ma::SScale, 2);
}

void orientationButtons() {
  const float J = plat::Screen::width() <= 320 ? 1.6f * ma::bw : ma::bw2;
  // The highlighted button is bw12 wide instead of bw; shifting it by e keeps both sizes centred
  // on the same spot. With bw 40 and bw12 60, e is 10.
  const float e = (ma::bw12 - ma::bw) / 2, y = 12 * ma::bw;
  // The highlight follows the platform's setting, not ma::screenMode. Without styl1 all four
  // buttons are drawn plain.
  const int current = mg::getOrientation();
  for (int i = 0; i < 4; ++i) {
    const float x = ma::bt_spc + static_cast<float>(i) * J;
    const bool pressed =
        i == current && mg::styl1
            ? plat::GUI::button({x - e, y - e, ma::bw12, ma::bw12}, icon(kOrientationIcons[i]), *mg::styl1)
            : plat::GUI::button({x, y, ma::bw, ma::bw}, icon(kOrientationIcons[i]), screengui::skin2().label);
    if (pressed) {
      ma::screenMode = i;
      mg::setSceenMode(i);
    }
  }
}

// The "A+" caption in the big font size, the label style back to the normal one.
void fontCaption(float y) {
  if (!ma::repaint) return;
  // labelAt draws with this same style object, so a size left at fsize2 would enlarge the other
  // captions too.
  plat::GUIStyle& style = ma::label ? *ma::label : plat::GUI::skin().label;
  style.fontSize = introStartState::fsize2;
  plat::GUI::label({ma::bt_spc, y, ma::sw - ma::btspc2, ma::bw}, plat::GUIContent(ma::b1 + "A+ " + ma::b2), style);
  style.fontSize = introStartState::fsize;
}

}  // namespace

namespace mg {

void takeSettings(ma& m) {
  styl1 = plat::StyleRef::find(m.mySkin2, "style1");
  oldFsize = currentFsize;
  oldmapResolution = ma::mapResolution;
  oldmarkerScale = ma::markerScale;
}

void SettingsStart::start() {
  if (ma* m = ma::mApp.get()) takeSettings(*m);
}

void actionWindow() {
  ma* m = ma::mApp.get();
  if (!m) return;
  const float bw = ma::bw;
  ma::screenSleep = toggleAt(ma::bw2 + 30, ma::screenSleep, lang::SCREEN_SLEEP);
  ma::enableToolTip = toggleAt(3.25f * bw + 30, ma::enableToolTip, lang::ENABLE_TOOLTIP);
  ma::screenFullscreen = toggleAt(4.5f * bw + 30, ma::screenFullscreen, "Navigation Bar");
  applyToggles();

  rulerAt(6 * bw + 20);
  labelAt(6.3f * bw + 20, lang::MAPRESOLUTION);
  ma::mapResolution = ma::istablet ? sliderAt(7.3f * bw - 2, ma::mapResolution, 0, 1.6f)
                                   : sliderAt(7.3f * bw - 2, ma::mapResolution, -0.4f, 0.8f);
  applyMapResolution(*m);

  rulerAt(8 * bw + 20);
  labelAt(8.3f * bw + 20, lang::MSIZE);
  ma::markerScale = sliderAt(9.3f * bw - 2, ma::markerScale, 0.08f, 0.16f);
  // The marker scale needs no apply call here; the comparison serves to lock scrolling while the
  // slider moves.
  if (ma::markerScale != oldmarkerScale) {
    sm::locked2 = true;
    oldmarkerScale = ma::markerScale;
  }

  rulerAt(10 * bw + 20);
  labelAt(10.3f * bw + 20, lang::AUTOR);
  orientationButtons();

  rulerAt(13 * bw + 20);
  fontCaption(13.9f * bw);
  const float base = static_cast<float>(introStartState::_fsize);
  currentFsize = sliderAt(14.2f * bw - 2, currentFsize, base - 6, base + 6);
  // Compares the slider's untruncated value, so going from 17.2 to 17.9 runs calcFont again
  // although fsize stays 17.
  if (currentFsize != oldFsize) {
    oldFsize = currentFsize;
    sm::locked2 = true;
    introStartState::fsize = static_cast<int>(currentFsize);
    introStartState::fsize2 = introStartState::fsize + 5;
    m->calcFont();
  }
}

}  // namespace mg
