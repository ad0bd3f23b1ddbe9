// Small drawing pieces of the point's page, its comment form and the tapped-marker
// label: the running controller, an icon of the user-interface sheet, the two skins
// and the named styles with a fallback when the scene supplies none (tests draw the
// panels without skins), and text widths.
#pragma once

#include <cstddef>
#include <string>

#include "mainscreen/ma.h"
#include "platform/gui/gui.h"

namespace pagegui {

// The controller of the running main scene, or nullptr.
inline ma* controller() { return ma::mApp.get(); }

// Icon `i` of the first icon sheet (ma.icongroup[0]); no picture when there is none.
inline plat::GUIContent icon(int i) {
  ma* m = controller();
  if (!m || m->icongroup.empty() || i < 0 || static_cast<size_t>(i) >= m->icongroup[0].tex.size()) return {};
  return plat::GUIContent(m->icongroup[0].tex[static_cast<size_t>(i)]);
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

// A named style of the controller, or `fallback` when the scene has none.
inline const plat::GUIStyle& styleOr(const plat::GUIStyle* s, const plat::GUIStyle& fallback) {
  return s ? *s : fallback;
}

// The width of `text` in `style`, pixels.
inline float widthIn(const std::string& text, const plat::GUIStyle& style) {
  return style.calcSize(plat::GUIContent(text)).x;
}

// The per-instance screen metrics (bw8, bw45, bw02, bw01) of the running controller;
// from bw when there is none.
struct Metrics {
  float bw8, bw45, bw02, bw01;
};
inline Metrics metrics() {
  if (ma* m = controller()) return {m->bw8, m->bw45, m->bw02, m->bw01};
  return {0.8f * ma::bw, 0.45f * ma::bw, 0.2f * ma::bw, 0.03f * ma::bw};
}

// The current event is a repaint (the layout-only drawing happens then).
inline bool repainting() { return plat::Event::current().type == plat::EventType::Repaint; }

}  // namespace pagegui
