/*
 * Guards the look-ups the menu screens make while drawing, so a null style or an index out of
 * range gives a fallback. The tree functions build on each other: leaf() asks subGroup(), which
 * asks group(), and a nullptr passes straight down.
 */
#include "screens/menu_kit.h"

#include <algorithm>

#include "platform/gui/gui.h"
#include "startup/language_state.h"
#include "state/menu_tree.h"

namespace menukit {

const plat::GUIStyle& orLabel(const plat::GUIStyle* s) { return screengui::styleOr(s, plat::GUI::skin().label); }

std::string entryName(const std::array<std::string, 4>& names) {
  const int l = gui1Shared::currentLaguage;
  if (l < 0 || l > 3) return {};
  // Works on a copy, so the tree keeps its underscores.
  std::string s = names[static_cast<size_t>(l)];
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

float textWidth(const plat::GUIStyle& style, const std::string& text) {
  return style.calcSize(plat::GUIContent(text)).x;
}

const introRecords::SubMenu1* group(int l1) {
  const auto& ls = introMenuTree::ls;
  // The pointer refers to the entry inside the tree and holds only while that entry stays in
  // place.
  return l1 >= 0 && static_cast<size_t>(l1) < ls.size() ? &ls[static_cast<size_t>(l1)] : nullptr;
}

const introRecords::SubMenu2* subGroup(int l1, int l2) {
  const introRecords::SubMenu1* g = group(l1);
  return g && l2 >= 0 && static_cast<size_t>(l2) < g->lsB.size() ? &g->lsB[static_cast<size_t>(l2)] : nullptr;
}

const introRecords::SubMenu3* leaf(int l1, int l2, int i) {
  const introRecords::SubMenu2* s = subGroup(l1, l2);
  return s && i >= 0 && static_cast<size_t>(i) < s->lsC.size() ? &s->lsC[static_cast<size_t>(i)] : nullptr;
}

}  // namespace menukit
