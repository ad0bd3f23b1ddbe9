#include "platform/gui/native_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_context.h"
#include "platform/gui/gui_frame.h"
#include "platform/input/input.h"
#include "platform/native/dialogs.h"

namespace plat::gui {

namespace {

using native::DialogButton;
using native::DialogKind;
using native::Dialogs;

struct Looks {
  float width = 0;
  GUIStyle panel, title, message, spinnerText, button, field, toast;
  Handle<Texture2D> dim;
};

// Styles sized to the screen (a phone of 720 pixels across gets 26 pixel text).
Looks& looks(float screenWidth) {
  static Looks l;
  if (l.width == screenWidth) return l;
  l.width = screenWidth;
  const float k = std::max(0.45f, screenWidth / 720.0f);
  const int text = static_cast<int>(std::lround(26 * k));
  GUISkin& d = GUI::defaultSkin();
  l.panel = d.box;
  l.panel.padding = {20 * k, 20 * k, 20 * k, 20 * k};
  l.title = d.label;
  l.title.fontSize = static_cast<int>(std::lround(30 * k));
  l.title.fontStyle = FontStyle::Bold;
  l.message = d.label;
  l.message.fontSize = text;
  l.message.wordWrap = true;
  l.spinnerText = l.message;
  l.spinnerText.alignment = TextAnchor::MiddleLeft;
  l.button = d.button;
  l.button.fontSize = text;
  l.field = d.textField;
  l.field.fontSize = text;
  l.toast = d.box;
  l.toast.normal.background = makeAsset<Texture2D>(4, 4, Color(0.15f, 0.15f, 0.15f, 0.9f));
  l.toast.normal.textColor = Color::white();
  l.toast.border = {};
  l.toast.fontSize = text;
  l.toast.wordWrap = true;
  l.toast.alignment = TextAnchor::MiddleCenter;
  l.toast.padding = {16 * k, 16 * k, 10 * k, 10 * k};
  l.dim = makeAsset<Texture2D>(1, 1, Color(0, 0, 0, 0.45f));
  return l;
}

// A press on the spinner's panel stays with it; the screen beside it still takes input.
void holdPointer(const Rect& panel) {
  Event& e = Event::current();
  if (e.isMouse() && panel.contains(e.mousePosition())) e.use();
}

// An open dialog is modal, as a phone's dialog window is: every pointer and key event
// its own controls left stays with it, the back key too. The back key cancels a text
// prompt that has a cancel button, as the prompt's cancel button does (its texts go
// with the answer); a message box cannot be dismissed without a button, so there it
// does nothing. Input withholds the touches and keys from the app meanwhile.
void holdInput(const native::OpenDialog& dlg) {
  Event& e = Event::current();
  const native::DialogSpec& s = dlg.desc;
  const bool prompt = s.kind == DialogKind::TextPrompt || s.kind == DialogKind::TwoTextPrompt;
  if (prompt && !s.negative.empty() && e.type == EventType::KeyDown && e.keyCode == KeyCode::Escape) {
    GUI::unfocus();
    Dialogs::instance().answerFront(DialogButton::Negative, dlg.edit1, dlg.edit2);
  }
  if (e.isMouse() || e.isKey()) e.use();
}

// Draws the front dialog and returns its panel.
Rect drawDialog(const native::OpenDialog& dlg, const Looks& l, float W, float H) {
  Dialogs& dialogs = Dialogs::instance();
  const float k = l.width / 720.0f;
  const float pw = std::min(W - 40 * k, 640 * k);
  const float inner = pw - l.panel.padding.horizontal();
  const native::DialogSpec& s = dlg.desc;
  const bool prompt = s.kind == DialogKind::TextPrompt || s.kind == DialogKind::TwoTextPrompt;
  const int fields = s.kind == DialogKind::TwoTextPrompt ? 2 : (prompt ? 1 : 0);
  const float titleH = s.title.empty() ? 0 : l.title.calcHeight(GUIContent(s.title), inner) + 10 * k;
  const float msgH = s.message.empty() ? 0 : l.message.calcHeight(GUIContent(s.message), inner) + 10 * k;
  const float fieldH = 60 * k, buttonH = 70 * k;
  const float ph = l.panel.padding.vertical() + titleH + msgH + fields * (fieldH + 10 * k) + buttonH;
  const float px = (W - pw) * 0.5f, py = std::max(10.0f, (H - ph) * 0.5f);

  GUI::drawTexture({0, 0, W, H}, l.dim);
  GUI::box({px, py, pw, ph}, "", l.panel);
  float y = py + l.panel.padding.top;
  const float x = px + l.panel.padding.left;
  if (!s.title.empty()) {
    GUI::label({x, y, inner, titleH}, s.title, l.title);
    y += titleH;
  }
  if (!s.message.empty()) {
    GUI::label({x, y, inner, msgH}, s.message, l.message);
    y += msgH;
  }
  std::string e1 = dlg.edit1, e2 = dlg.edit2;
  if (fields >= 1) {
    // A prompt opens with the keyboard on its first field, as a phone's does; once
    // per dialog, so a tap elsewhere can still take the focus away.
    static int focusedPrompt = 0;
    GUI::setNextControlName("nativePromptField");
    e1 = GUI::textField({x, y, inner, fieldH}, e1, -1, l.field);
    if (focusedPrompt != dlg.id) {
      focusedPrompt = dlg.id;
      GUI::focusControl("nativePromptField");
    }
    y += fieldH + 10 * k;
  }
  if (fields >= 2) {
    e2 = GUI::textField({x, y, inner, fieldH}, e2, -1, l.field);
    y += fieldH + 10 * k;
  }
  if (e1 != dlg.edit1 || e2 != dlg.edit2) dialogs.setEditText(dlg.id, e1, e2);
  const Rect panel{px, py, pw, ph};
  // Buttons right to left: positive, then neutral, then negative, as phones place them.
  struct B {
    const std::string* label;
    DialogButton role;
  } order[] = {{&s.negative, DialogButton::Negative}, {&s.neutral, DialogButton::Neutral},
               {&s.positive, DialogButton::Positive}};
  int count = 0;
  for (const B& b : order) count += !b.label->empty();
  if (count == 0) return panel;
  const float gap = 12 * k;
  const float bw = (inner - gap * (count - 1)) / count;
  float bx = x;
  for (const B& b : order) {
    if (b.label->empty()) continue;
    if (GUI::button({bx, y, bw, buttonH - 10 * k}, *b.label, l.button)) {
      GUI::unfocus();
      if (prompt)
        dialogs.answerFront(b.role, e1, e2);
      else
        dialogs.answerFront(b.role);
      return panel;
    }
    bx += bw + gap;
  }
  return panel;
}

void overlay() {
  const Context& cx = context();
  const float W = cx.screenWidth, H = cx.screenHeight;
  Looks& l = looks(W);
  Dialogs& dialogs = Dialogs::instance();
  if (const native::OpenDialog* front = dialogs.front()) {
    drawDialog(*front, l, W, H);
    // A button pressed just now may have answered it (and so removed it).
    if (const native::OpenDialog* still = dialogs.front()) {
      holdInput(*still);
    } else {
      Event& e = Event::current();
      if (e.isMouse() || e.isKey()) e.use();
    }
    return;
  }
  const native::ProgressState& p = dialogs.progress();
  if (p.shown) {
    const float k = W / 720.0f;
    GUI::drawTexture({0, 0, W, H}, l.dim);
    const float pw = std::min(W - 40 * k, 560 * k), ph = 200 * k;
    const float px = (W - pw) * 0.5f, py = (H - ph) * 0.5f;
    GUI::box({px, py, pw, ph}, "", l.panel);
    // A spinner: twelve dots, the bright one going round with the frames.
    const int lead = static_cast<int>(Time::frameCount() / 2 % 12);
    for (int i = 0; i < 12; ++i) {
      const float a = i * kPi / 6;
      const float cx0 = px + 70 * k + std::sin(a) * 30 * k, cy0 = py + ph * 0.5f - std::cos(a) * 30 * k;
      GUI::color = Color(0.25f, 0.45f, 0.8f, ((i - lead + 12) % 12) < 3 ? 1.0f : 0.25f);
      GUI::drawTexture({cx0 - 6 * k, cy0 - 6 * k, 12 * k, 12 * k}, l.dim);
    }
    GUI::color = Color::white();
    const std::string text = p.title.empty() ? p.message : (p.message.empty() ? p.title : p.title + "\n" + p.message);
    GUI::label({px + 130 * k, py, pw - 150 * k, ph}, text, l.spinnerText);
    holdPointer({px, py, pw, ph});
  }
  if (auto t = dialogs.toast()) {
    const float k = W / 720.0f;
    const float tw = std::min(W - 60 * k, l.toast.calcSize(GUIContent(t->text)).x + 2);
    const float th = l.toast.calcHeight(GUIContent(t->text), tw);
    GUI::label({(W - tw) * 0.5f, H - th - 140 * k, tw, th}, t->text, l.toast);
  }
}

}  // namespace

void installNativeOverlay() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  addOverlay(overlay);
  Input::setModalWindow([] { return Dialogs::instance().front() != nullptr; });
}

}  // namespace plat::gui
