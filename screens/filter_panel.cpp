// The filter panel: the marker-type tab (which types the map shows) and the
// importance tab (a level per top menu group); OK turns the choice into marker
// cut-offs and goes back where the panel was opened from.
#include <cmath>
#include <string>

#include "mainscreen/ma.h"
#include "platform/codec/text.h"
#include "platform/gui/gui.h"
#include "poi/mh_gui.h"
#include "screens/panels.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"

namespace {

using poigui::iconTex;
using poigui::repainting;

int language() {
  const int l = gui1Shared::currentLaguage;
  return (l >= 0 && l < 4) ? l : 1;
}

// Names may contain line breaks meant for other places; a row here has room for one line.
std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

// Tests only the top of a row, both bounds exclusive: with the scroll position at 300 and a screen
// height of 800, tops between 300 and 1100 are drawn. It takes `y` without the banner offset,
// which callers add when drawing.
bool rowShown(float y) { return smFields::scrollPosition.y < y && y < smFields::scrollPosition.y + ma::sh; }

void typeTab(float a, float v) {
  const float off = ma::bannerOffset;
  int j = 0;
  for (intro::mObject& t : intro::mo) {
    if (!t.present) continue;
    // The slot is counted before the visibility test, so a row scrolled out of view still takes
    // its place and the others do not shift. The third present type has j = 2 and starts two row
    // heights below the first.
    const float y = ma::bw12 * static_cast<float>(j++) + ma::btspc2 + ma::bwe;
    if (!rowShown(y)) continue;
    const plat::GUIContent label("  " + oneLine(t.markername[static_cast<size_t>(language())]), t.stex);
    if (plat::GUI::button({ma::bt_spc, y + off, a, ma::bw12}, label, poigui::styleOr(ma::ButtonTiny)) &&
        poigui::tapAccepted())
      t.filter = !t.filter;
    // The mark is drawn on repaint only, so it takes no touch and the tap goes to the row button
    // under it.
    if (repainting())
      plat::GUI::button({a - 1.2f * ma::bw7, y + off + ma::bw5 / 2, ma::bw7, ma::bw7},
                        plat::GUIContent(iconTex(t.filter ? 18 : 19)), poigui::labelOr(ma::label));
  }
  const plat::GUIStyle& button = plat::GUI::skin().button;
  const float by = ma::txHeight - 1.3f * ma::bw;
  // Show and hide all run over the whole table, including types that are not present and have no
  // row.
  if (plat::GUI::button({ma::bt_spc, by, v - 10, ma::bw}, lang::FILTER_SHOW, button) && poigui::tapAccepted())
    for (intro::mObject& t : intro::mo) t.filter = true;
  if (plat::GUI::button({v + ma::bt_spc + 10, by, v - 10, ma::bw}, lang::FILTER_HIDE, button) && poigui::tapAccepted())
    for (intro::mObject& t : intro::mo) t.filter = false;
}

void importanceTab(ma& m) {
  const float off = ma::bannerOffset, bw02 = m.bw02;
  if (repainting())
    plat::GUI::label({ma::bt_spc, ma::bwe + ma::btspc2 + off, ma::sw - ma::btspc2, ma::bw2}, lang::FHELP);
  const float w = ma::sw - ma::btspc2 - ma::bw12 - ma::bw2 - ma::btspc2;
  // lsx holds the level last seen for each group; groups added since then start at 100.
  if (m.lsx.size() < intro::ls.size()) m.lsx.resize(intro::ls.size(), 100);
  int j = 0;
  for (size_t g = 0; g < intro::ls.size(); ++g) {
    intro::SubMenu1& group = intro::ls[g];
    // Rows are numbered by j without gaps, while lsx is indexed by the group number g; the two
    // differ as soon as a group is skipped.
    if (!group.hasct) continue;
    const float y = ma::bw2 + ma::bw2 * static_cast<float>(j++) + ma::btspc2 + ma::bwe + off;
    if (repainting()) {
      plat::GUI::drawTexture({ma::btspc2, y, ma::bw, ma::bw}, group.tex);
      plat::GUI::label({0, y + 1.5f * ma::bw, ma::sw, 3}, "", poigui::labelOr(ma::ruler));
      plat::GUI::label({ma::bw12 + ma::bw, y - bw02, ma::sw, ma::bw},
                       oneLine(group.levelName[static_cast<size_t>(language())]));
      plat::GUI::label({ma::bt_spc + w + ma::bw12 + ma::bw, y + bw02 + 23, ma::bw2, ma::bw},
                       std::to_string(group.filc) + "%");
    }
    // Unlike the labels above, the slider has to run on every event, or it would miss the touches
    // that drag it.
    const float value = plat::GUI::horizontalSlider({ma::bw12 + ma::bw, y + bw02 + 5, w, ma::bw},
                                                    static_cast<float>(group.filc), 0, 100);
    group.filc = poigui::wholeSliderValue(value);
    // Comparing with the last seen level sets locked2 only when the whole number changes, not on
    // every event of a finger held still.
    if (group.filc != m.lsx[g]) {
      m.lsx[g] = group.filc;
      smFields::locked2 = true;
    }
  }
}

// OK: the filters applied, back to where the panel came from.
void ok(ma& m) {
  ma::initFilt();
  m.applyFilt();
  if (ma::comesFromMainMenu) {
    // filretmap is used once: it is cleared here and sends this return to the map instead of the
    // main menu.
    if (ma::filretmap) {
      ma::filretmap = false;
      m.showMap();
    } else {
      ma::comesFromMainMenu = false;
      ma::showMainMenu = true;
      m.m1();
    }
    ma::se.showFilterWindow = false;
    return;
  }
  m.showMap();
}

}  // namespace

// True only in the call in which OK was accepted. The tab helpers change the filter state
// directly, so OK applies a choice that is already stored.
bool panels::filter() {
  ma* m = ma::mApp.get();
  if (!m || !ma::se.showFilterWindow) return false;
  const float a = ma::sw - ma::btspc2, v = a / 2;
  float okY = 0;
  if (mh::filMode) {
    typeTab(a, v);
    // Leaves half a button unit below the show and hide buttons: with bw 60 and txHeight 900 those
    // span 822 to 882 and OK starts at 912.
    okY = ma::txHeight + 0.2f * ma::bw;
  } else {
    importanceTab(*m);
    okY = ma::txHeight + ma::bw5 + ma::bannerOffset;
  }
  if (plat::GUI::button({ma::sw / 2 - a / 4 - ma::bt_spc, okY, v, ma::bw}, lang::OK, plat::GUI::skin().button) &&
      poigui::tapAccepted()) {
    ok(*m);
    return true;
  }
  return false;
}
