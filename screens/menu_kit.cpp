#include "screens/menu_kit.h"

#include "mainscreen/ma.h"
#include "platform/gui/gui.h"
#include "startup/language_state.h"

namespace menukit {

ma* app() { return ma::mApp.get(); }

plat::GUIContent icon(int i) {
  ma* m = app();
  if (!m || m->icongroup.empty() || i < 0 || static_cast<size_t>(i) >= m->icongroup[0].tex.size()) return {};
  return plat::GUIContent(m->icongroup[0].tex[static_cast<size_t>(i)]);
}

const plat::GUIStyle& orLabel(const plat::GUIStyle* s) { return s ? *s : plat::GUI::skin().label; }

const plat::GUIStyle& skin1Label() {
  ma* m = app();
  return (m && m->mySkin1) ? m->mySkin1->label : plat::GUI::skin().label;
}
const plat::GUIStyle& skin1Button() {
  ma* m = app();
  return (m && m->mySkin1) ? m->mySkin1->button : plat::GUI::skin().button;
}
const plat::GUIStyle& skin1Box() {
  ma* m = app();
  return (m && m->mySkin1) ? m->mySkin1->box : plat::GUI::skin().box;
}
const plat::GUIStyle& skin2Label() {
  ma* m = app();
  return (m && m->mySkin2) ? m->mySkin2->label : plat::GUI::skin().label;
}

std::string entryName(const std::array<std::string, 4>& names) {
  const int l = gui1Shared::currentLaguage;
  if (l < 0 || l > 3) return {};
  std::string s = names[static_cast<size_t>(l)];
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

float textWidth(const plat::GUIStyle& style, const std::string& text) {
  return style.calcSize(plat::GUIContent(text)).x;
}

}  // namespace menukit
