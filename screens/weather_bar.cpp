/*
 * Draws the forecast bar at the bottom of the map and supplies the three-call carousel it uses.
 * weatherBar works out the geometry, stores the bar's total height in ma::nvf, draws the
 * background and the close button, then passes the page drawing to carousel as a callback. The
 * skin's font sizes are changed for the bar on a repaint, so both ways out set them back.
 */
#include "screens/weather_bar.h"

#include <cmath>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/gui/event.h"
#include "platform/gui/gui.h"
#include "poi/weather.h"
#include "screens/gui_parts.h"
#include "state/list_fields.h"
#include "state/startup_state.h"

namespace {

bool isRepaint() { return plat::Event::current().type == plat::EventType::Repaint; }

// The skin's box and label styles and lblue at font size `size`.
void barFonts(int size) {
  if (ma* app = ma::mApp.get(); app && app->mySkin1) {
    app->mySkin1->box.fontSize = size;
    app->mySkin1->label.fontSize = size;
  }
  if (ma::lblue) ma::lblue->fontSize = size;
}

}  // namespace

namespace toolbar {

BarGeometry weatherBarGeometry(float screenW, float screenH, float bw, bool optionsOpen, float optH) {
  BarGeometry g;
  g.B = 2 * bw;
  g.R = 1.2f * bw;
  if (screenW > 320) {
    // With bw = 100, a 1080 x 1920 screen gives B = 144 and R = 120, and turning it to landscape
    // lowers R to 100.
    g.B = 1.2f * 1.2f * bw;
    if (screenW > screenH) g.R = bw;
  }
  const float lift = optionsOpen ? optH + 2 : 0;
  g.nb = screenH - g.B - lift;
  g.ng = g.nb - g.R;
  return g;
}

void carousel(const std::function<void(float hp, int c, int of)>& page) {
  const float p = smFields::smoothValue2;
  // At position 1.3 with sw = 1000, c is 1 and hp is -300, so the strip has slid 300 pixels to the
  // left.
  const int c = static_cast<int>(std::trunc(p));
  const float hp = -(p - static_cast<float>(c)) * ma::sw;
  const int d = (smFields::tirx > 0) - (smFields::tirx < 0);
  const int o = d == 0 ? 1 : -d;
  for (int of : {0, o, -o}) page(hp, c, of);
}

Step weatherBar() {
  // Clearing the flag makes the reset happen once per forecast; otherwise each call would undo the
  // user's swipe.
  if (ma::wfired) {
    ma::wfired = false;
    smFields::currentValue2 = 0;
    smFields::smoothValue2 = 0;
    smFields::tirx = 0;
  }
  const float screenW = static_cast<float>(plat::Screen::width());
  const float screenH = static_cast<float>(plat::Screen::height());
  const BarGeometry g = weatherBarGeometry(screenW, screenH, ma::bw, ma::se.showOptionsWindow, ma::optH);
  ma::nvf = g.R + g.B;
  const bool repaint = isRepaint();
  if (repaint) barFonts(introStartState::fsize2);
  if (repaint) {
    plat::GUI::label({0, g.ng, screenW, g.R + g.B}, plat::GUIContent(), screengui::skin1().box);
  }
  if (plat::GUI::button({5, g.ng - ma::bw5 - 5, ma::bw, ma::bw5}, plat::GUIContent(),
                        screengui::styleOr(ma::xbu, plat::GUI::skin().button))) {
    if (repaint) barFonts(introStartState::fsize);
    ma::showWeather = false;
    ma::mak = {};
    ma::se.showOptionsWindow = false;
    return Step::EndTrue;
  }
  carousel([&](float hp, int c, int of) { mr::drawWeather(hp, g.ng, g.nb, g.B, c, of); });
  if (repaint) barFonts(introStartState::fsize);
  return Step::Continue;
}

}  // namespace toolbar
