/*
 * Draws the message on a repaint and asks its link and close buttons on every event. Both texts
 * are picked by ofLanguage(), and StyleLook lends the shared styles the message's colour and size
 * for the length of one function.
 */
#include "screens/message_overlay.h"

#include <string>

#include "mainscreen/ma.h"
#include "platform/gui/gui.h"
#include "screens/dialogs.h"
#include "screens/menu_kit.h"
#include "startup/language_state.h"

namespace {

// The text of language l, or "" outside 0..3.
const std::string& ofLanguage(const std::array<std::string, 4>& texts) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const int l = gui1Shared::currentLaguage;
  return l >= 0 && l < 4 ? texts[static_cast<size_t>(l)] : none;
}

// Sets a style's normal text colour and font size for one drawing, then puts them
// back.
class StyleLook {
 public:
  StyleLook(plat::GUIStyle& s, plat::Color colour, int fontSize)
      : s_(s), colour_(s.normal.textColor), size_(s.fontSize) {
    s.normal.textColor = colour;
    s.fontSize = fontSize;
  }
  // Runs on every way out of the scope, so later drawing finds the style as it was.
  ~StyleLook() {
    s_.normal.textColor = colour_;
    s_.fontSize = size_;
  }
  // A copy would write the saved values back a second time.
  StyleLook(const StyleLook&) = delete;
  StyleLook& operator=(const StyleLook&) = delete;

 private:
  plat::GUIStyle& s_;
  plat::Color colour_;
  int size_;
};

void pictureAndText(ma& m) {
  const float sw = ma::sw, sh = ma::sh, bo = ma::bannerOffset, top = ma::bw5 + 15 + bo;
  const bool landscape = sw > sh;
  const bool picture = m.mtexLoaded && m.mtex;
  const std::string& text = ofLanguage(m.mLang);
  const bool withText = m.hasText && !text.empty();
  if (picture) {
    const plat::Rect r = !withText   ? plat::Rect{2, 2, sw - 4, sh - 4}
                         : landscape ? plat::Rect{5, 5, sw * m.icov - 10, sh - 10}
                                     : plat::Rect{2, 2, sw - 4, sh * m.icov - 10};
    plat::GUI::drawTexture(r, m.mtex, plat::ScaleMode::ScaleToFit);
  }
  if (!withText) return;
  // In landscape with sw = 1000, icov = 0.4 and tcov = 0.6, the picture spans 5 to 395 and the
  // text 410 to 990.
  const plat::Rect r = !picture    ? plat::Rect{10, top, sw - 20, sh - top}
                       : landscape ? plat::Rect{sw * m.icov + 10, top, sw * m.tcov - 20, sh - top}
                                   : plat::Rect{10, bo + sh * m.icov + 5, sw - 20, sh * m.tcov - 15 - bo};
  plat::GUIStyle& label = plat::GUI::skin().label;
  StyleLook look(label, m.mFColor, m.mFoff);
  plat::GUI::label(r, plat::GUIContent(text), label);
}

void linkButton(ma& m) {
  if (m.mLink.empty()) return;
  // A copy stands in when there is no link style, so the skin's label is left alone. It is
  // declared before the StyleLook, which therefore restores it while it still exists.
  plat::GUIStyle fallback = plat::GUI::skin().label;
  plat::GUIStyle& style = ma::link ? *ma::link : fallback;
  StyleLook look(style, m.mLColor, m.mLFoff);
  const std::string& named = ofLanguage(m.mLinkLang);
  const plat::GUIContent text(named.empty() ? m.mLink : named);
  // Measured after the message's font size is set, so the button fits the text as drawn.
  const plat::Vector2 size = style.calcSize(text);
  const float w = 1.1f * size.x, h = size.y + ma::bw5 - 5;
  const float x = ma::sw - w, y = ma::sh - h - 10;
  if (ma::repaint) plat::GUI::label({x - 6, y, w, h}, plat::GUIContent(), screengui::skin1().button);
  if (plat::GUI::button({x, y, w, h}, text, style)) mh::openOutsidePage(m.mLink);
}

}  // namespace

void toolbar::messageOverlay() {
  ma* m = menukit::controller();
  if (!m || !m->showMessage || !ma::showMainMenu) return;
  if (ma::repaint) pictureAndText(*m);
  linkButton(*m);
  if (plat::GUI::button({ma::sw - ma::bw - 5, ma::bannerOffset + 5, ma::bw, ma::bw5}, plat::GUIContent(),
                        menukit::orLabel(ma::xbu)))
    m->checkEscape();
}
