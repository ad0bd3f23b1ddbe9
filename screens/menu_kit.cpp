#include "screens/menu_kit.h"

#include <algorithm>

#include "platform/gui/gui.h"
#include "startup/language_state.h"

namespace menukit {

const plat::GUIStyle& orLabel(const plat::GUIStyle* s) { return screengui::styleOr(s, plat::GUI::skin().label); }

std::string entryName(const std::array<std::string, 4>& names) {
  const int l = gui1Shared::currentLaguage;
  if (l < 0 || l > 3) return {};
  std::string s = names[static_cast<size_t>(l)];
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

float textWidth(const plat::GUIStyle& style, const std::string& text) {
  return style.calcSize(plat::GUIContent(text)).x;
}

}  // namespace menukit
