// Small pieces the toolbar and the window frame share: the running controller, an
// icon of the user-interface sheet, and the styles of the two skins with a fallback
// when the scene supplies none (tests build the frame without skins).
#pragma once

#include <cstddef>

#include "mainscreen/ma.h"
#include "platform/gui/gui.h"

namespace screengui {

// The controller of the running main scene, or nullptr.
inline ma* controller() { return ma::mApp.get(); }

// Icon `i` of the first icon sheet (ma.icongroup[0]); no picture when there is no
// such icon.
inline plat::GUIContent icon(int i) {
  ma* m = controller();
  if (!m || m->icongroup.empty() || i < 0 || static_cast<size_t>(i) >= m->icongroup[0].tex.size()) return {};
  return plat::GUIContent(m->icongroup[0].tex[static_cast<size_t>(i)]);
}

// A named style of the controller, or `fallback` when the scene has none.
inline const plat::GUIStyle& styleOr(const plat::GUIStyle* s, const plat::GUIStyle& fallback) {
  return s ? *s : fallback;
}

// The first and second skin of the scene, or the current skin without them.
inline plat::GUISkin& skin1() {
  ma* m = controller();
  return (m && m->mySkin1) ? *m->mySkin1 : plat::GUI::skin();
}
inline plat::GUISkin& skin2() {
  ma* m = controller();
  return (m && m->mySkin2) ? *m->mySkin2 : plat::GUI::skin();
}

}  // namespace screengui
