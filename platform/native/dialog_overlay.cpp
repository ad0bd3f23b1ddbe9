/*
 * Draws the native dialogs, the progress card, the toast and the advert banners above the app, and
 * feeds the user's input back to the dialogs. The overlay runs for every GUI event: controls must
 * be called each time to react, while pure decoration is painted on Repaint only. Dialogs owns the
 * open dialog and its edited texts, so drawing reads them afresh and writes changes and answers
 * back by dialog id. Sizes are multiples of one font size derived from the screen's density, and
 * the styles are rebuilt when it changes.
 */
#include "platform/native/dialog_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_frame.h"
#include "platform/native/adverts.h"
#include "platform/native/dialogs.h"

namespace plat::native {

namespace {

// The overlay's look: the engine's default skin at a size that suits the density.
struct Look {
  Handle<GUISkin> skin;
  GUIStyle title, message, toast, bannerText;
  Handle<Texture2D> dim;
  int fontSize = 0;
};

int densityFontSize() {
  // About 2.3 mm high text, as a phone's dialogs use.
  const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
  // The result is cut to a whole number: 440 dpi gives 39.8, so 39, while 96 dpi gives 8.7 and is
  // raised to 12.
  return std::max(12, static_cast<int>(dpi * 0.39370078f * 0.23f));
}

Look& look() {
  static Look l;
  const int size = densityFontSize();
  // The skin is null on the first call, which forces the first build; afterwards only a new font
  // size does.
  if (l.skin && l.fontSize == size) return l;
  l.fontSize = size;
  l.skin = GUISkin::makeDefault();
  GUISkin& s = *l.skin;
  s.box.padding = {0, 0, 0, 0};
  s.button.fontSize = size;
  s.button.fontStyle = FontStyle::Bold;
  s.textField.fontSize = size;
  s.textField.padding = {8, 8, 6, 6};
  l.title = s.label;
  // Whole-number division: a size of 14 gives a title of 17.
  l.title.fontSize = size + size / 4;
  l.title.fontStyle = FontStyle::Bold;
  // Titles, messages and toasts come from the app, so markup in them is shown as written.
  l.title.richText = false;
  l.message = s.label;
  l.message.fontSize = size;
  l.message.richText = false;
  l.message.normal.textColor = Color::rgba8(60, 60, 60);
  l.toast = s.label;
  l.toast.fontSize = size;
  l.toast.alignment = TextAnchor::MiddleCenter;
  l.toast.normal.textColor = Color::white();
  l.toast.richText = false;
  // Copies the finished message style, so this has to follow the lines that set it up.
  l.bannerText = l.message;
  l.bannerText.alignment = TextAnchor::MiddleLeft;
  l.bannerText.wordWrap = false;
  l.bannerText.clipping = TextClipping::Clip;
  // One opaque black pixel, stretched over whatever area is to be darkened; the strength comes
  // from the alpha in GUI::color.
  l.dim = makeAsset<Texture2D>(1, 1, Color(0, 0, 0, 1));
  return l;
}

float screenW() { return static_cast<float>(Screen::width()); }
float screenH() { return static_cast<float>(Screen::height()); }

// The screen behind a modal dialog: dimmed, and no pointer event reaches it.
void dimScreen(float alpha) {
  // GUI::color is shared by all GUI drawing, so it is put back afterwards; otherwise later
  // controls would be tinted too.
  const Color keep = GUI::color;
  GUI::color = Color(1, 1, 1, alpha);
  GUI::drawTexture(Rect(0, 0, screenW(), screenH()), look().dim);
  GUI::color = keep;
}

// Has to run after the dialog's own controls, since a used event no longer reaches them. Key
// events are not touched.
void swallowPointer() {
  Event& e = Event::current();
  if (e.isMouse() || e.type == EventType::DragExited) e.use();
}

// A card in the middle of the screen of the given content height; returns its rect.
Rect card(float width, float height) {
  const float x = (screenW() - width) / 2;
  // Content taller than the screen is cut to leave 8 pixels at top and bottom: on a screen 480
  // high, content of 600 gives y = 8 and a height of 464.
  const float y = std::max(8.0f, (screenH() - height) / 2);
  const Rect r(x, y, width, std::min(height, screenH() - 16));
  // The rect is computed for every event, so that controls placed in it are hit where they were
  // painted; only the painting waits for Repaint.
  if (Event::current().type == EventType::Repaint) {
    // A soft shadow under the card.
    const Color keep = GUI::color;
    GUI::color = Color(1, 1, 1, 0.25f);
    GUI::drawTexture(Rect(r.x + 3, r.y + 6, r.width, r.height), look().dim);
    GUI::color = keep;
    GUI::box(r, "", look().skin->box);
  }
  return r;
}

// Measures the parts to get the card's height, then places them downwards with a running y. It
// runs for each event, so a click or key press is handled by the same calls that paint the
// controls.
void drawDialog(const OpenDialog& d) {
  Dialogs& dialogs = Dialogs::instance();
  Look& l = look();
  const float f = static_cast<float>(l.fontSize);
  const float pad = f;
  // With f = 14, the card is 336 wide on a 480 pixel screen, and 292 on one of 320, where a margin
  // of one font size is kept on each side.
  const float width = std::min(screenW() - 2 * f, 24 * f);
  const float inner = width - 2 * pad;
  const DialogSpec& s = d.spec;
  const bool prompt = s.kind == DialogKind::TextPrompt || s.kind == DialogKind::TwoTextPrompt;
  const int fields = s.kind == DialogKind::TwoTextPrompt ? 2 : (prompt ? 1 : 0);
  const float fieldH = 2.2f * f;
  const float buttonH = 2.4f * f;

  const float titleH = s.title.empty() ? 0 : l.title.calcHeight(GUIContent(s.title), inner);
  const float messageH = s.message.empty() ? 0 : l.message.calcHeight(GUIContent(s.message), inner);
  // The gaps here must match the steps of y below, or the parts run into the buttons. One field
  // without title or message at f = 14 gives 14 + 37.8 + 33.6 + 8.4 = 93.8.
  float height = pad + titleH + (titleH > 0 ? 0.5f * f : 0) + messageH + (messageH > 0 ? 0.8f * f : 0) +
                 fields * (fieldH + 0.5f * f) + buttonH + pad * 0.6f;
  const Rect c = card(width, height);
  float y = c.y + pad;
  if (titleH > 0) {
    GUI::label(Rect(c.x + pad, y, inner, titleH), s.title, l.title);
    y += titleH + 0.5f * f;
  }
  if (messageH > 0) {
    GUI::label(Rect(c.x + pad, y, inner, messageH), s.message, l.message);
    y += messageH + 0.8f * f;
  }
  // The fields edit copies. These go back to Dialogs only when changed, and also go along with the
  // answer, so a confirmed prompt carries the text of this very event.
  std::string t1 = d.edit1, t2 = d.edit2;
  for (int i = 0; i < fields; ++i) {
    // The name holds the dialog's id and the field's index, so fields of different dialogs are
    // told apart.
    GUI::setNextControlName("native-dialog-" + std::to_string(d.id) + "-" + std::to_string(i));
    std::string& t = i == 0 ? t1 : t2;
    // The second field of a two-text prompt is a text area; any other field is a text field.
    t = fields == 2 && i == 1 ? GUI::textArea(Rect(c.x + pad, y, inner, fieldH), t, -1, l.skin->textArea)
                              : GUI::textField(Rect(c.x + pad, y, inner, fieldH), t, -1, l.skin->textField);
    y += fieldH + 0.5f * f;
  }
  if (t1 != d.edit1 || t2 != d.edit2) dialogs.setEditText(d.id, t1, t2);

  // Buttons along the bottom edge, the positive one at the right, as on a phone.
  struct B {
    const std::string* label;
    DialogButton button;
  };
  // Placed from right to left; a button with an empty label is left out and takes no space.
  const B order[] = {{&s.positive, DialogButton::Positive},
                     {&s.negative, DialogButton::Negative},
                     {&s.neutral, DialogButton::Neutral}};
  float right = c.x + c.width - pad * 0.6f;
  // Measured from the card's bottom rather than from y, so the buttons stay on the card when its
  // height was cut to the screen.
  const float by = c.y + c.height - pad * 0.6f - buttonH;
  // Copied because d refers to state that Dialogs owns.
  const int id = d.id;
  for (const B& b : order) {
    if (b.label->empty()) continue;
    // At least four font sizes wide. With f = 14, a label of 60 gives 74; if right was 400, the
    // button spans 326 to 400 and the next one ends at 319.
    const float bw = std::max(4 * f, l.skin->button.calcSize(GUIContent(*b.label)).x + f);
    right -= bw;
    if (GUI::button(Rect(right, by, bw, buttonH), *b.label, l.skin->button)) {
      // The front dialog may have changed meanwhile only through this same press.
      const OpenDialog* front = dialogs.front();
      if (front && front->id == id) dialogs.answerFront(b.button, t1, t2);
      // Leaves at once: after an answer, d and the label pointers may refer to a dialog that is
      // gone.
      return;
    }
    right -= 0.5f * f;
  }
}

// With a title or message, the spinner sits in a column at the left of a wide card; without them,
// it is centred in a square one.
void drawProgress(const ProgressState& p) {
  Look& l = look();
  const float f = static_cast<float>(l.fontSize);
  const bool text = !p.title.empty() || !p.message.empty();
  const float width = text ? std::min(screenW() - 2 * f, 20 * f) : 5 * f;
  const float height = text ? 5 * f : 5 * f;
  const Rect c = card(width, height);
  if (Event::current().type != EventType::Repaint) return;
  // Twelve dots around a circle, the brightest one turning once a second.
  const float cx = text ? c.x + 2.5f * f : c.x + c.width / 2, cy = c.y + c.height / 2, r = 1.4f * f;
  const Handle<Texture2D>& dot = l.skin->horizontalSliderThumb.normal.background;
  const float turn = static_cast<float>(std::fmod(Time::realtime(), 1.0));
  const Color keep = GUI::color;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) / 12.0f;
    // Angle 0 is the top and the dots run clockwise, since x uses the sine and y grows downwards.
    const float angle = a * 6.2831853f;
    // The share of a turn since the bright point passed this dot, wrapped into 0 to 1. At turn
    // 0.25, dot 3 has age 0 and alpha 1, while dot 4, next in line, has age 0.917 and alpha 0.22.
    float age = turn - a;
    if (age < 0) age += 1;
    GUI::color = Color(0.2f, 0.45f, 0.85f, 1.0f - 0.85f * age);
    const float ds = 0.45f * f;
    GUI::drawTexture(Rect(cx + r * std::sin(angle) - ds / 2, cy - r * std::cos(angle) - ds / 2, ds, ds), dot);
  }
  GUI::color = keep;
  if (!text) return;
  const float tx = c.x + 4.8f * f, tw = c.x + c.width - f - tx;
  float y = c.y + f;
  if (!p.title.empty()) {
    GUI::label(Rect(tx, y, tw, 1.5f * f), p.title, l.title);
    y += 1.6f * f;
  }
  // The message gets the height left under the title, or the whole column when there is no title.
  if (!p.message.empty()) GUI::label(Rect(tx, y, tw, c.y + c.height - y), p.message, l.message);
}

void drawToast(const ToastState& t) {
  if (Event::current().type != EventType::Repaint) return;
  Look& l = look();
  const float f = static_cast<float>(l.fontSize);
  const float maxW = screenW() - 4 * f;
  // As wide as the text needs, up to the screen less four font sizes; the height is then measured
  // at the resulting inner width. With f = 14 on a 400 pixel screen, a text of 500 gives w = 344
  // and is measured at 316.
  const float w = std::min(maxW, l.toast.calcSize(GUIContent(t.text)).x + 2 * f);
  const float h = l.toast.calcHeight(GUIContent(t.text), w - 2 * f) + f;
  const Rect r((screenW() - w) / 2, screenH() - h - 4 * f, w, h);
  const Color keep = GUI::backgroundColor;
  GUI::backgroundColor = Color(0.15f, 0.15f, 0.15f, 0.92f);
  GUI::box(r, "", l.skin->box);
  GUI::backgroundColor = keep;
  GUI::label(Rect(r.x + f, r.y, r.width - 2 * f, r.height), t.text, l.toast);
}

// The simulated network's banners: a plain strip across the screen with an "Ad" tag.
void drawBanners() {
  if (Event::current().type != EventType::Repaint) return;
  Look& l = look();
  const float f = static_cast<float>(l.fontSize);
  for (const std::shared_ptr<BannerView>& b : AdNetwork::visibleBanners()) {
    const float h = b->heightInPixels();
    const Rect r(0, b->position() == AdPosition::Top ? 0 : screenH() - h, screenW(), h);
    const Color keep = GUI::backgroundColor;
    GUI::backgroundColor = Color::rgba8(250, 250, 245);
    GUI::box(r, "", l.skin->box);
    GUI::backgroundColor = Color::rgba8(255, 193, 7);
    const Rect tag(r.x + 0.5f * f, r.y + (r.height - 1.3f * f) / 2, 1.8f * f, 1.3f * f);
    GUI::box(tag, "", l.skin->box);
    // Restored before the labels and before the next banner, so the tints stay with the two boxes.
    GUI::backgroundColor = keep;
    GUI::label(tag, "Ad", l.toast);
    GUI::label(Rect(tag.xMax() + 0.6f * f, r.y, r.width - tag.xMax() - f, r.height),
               "Advertisement  (" + b->unitId() + ")", l.bannerText);
  }
}

}  // namespace

// The order of the calls is the stacking order: banners, dimming, dialog or progress card, toast.
// An open dialog takes precedence over the progress card, which shows once no dialog is left.
void drawDialogOverlay() {
  Dialogs& d = Dialogs::instance();
  drawBanners();
  const OpenDialog* front = d.front();
  const ProgressState& p = d.progress();
  if (front || p.shown) {
    if (Event::current().type == EventType::Repaint) dimScreen(0.45f);
    if (front)
      drawDialog(*front);
    else
      drawProgress(p);
    // Reached only while a dialog or the progress card is up; otherwise pointer events pass on to
    // the app.
    swallowPointer();
  }
  // The toast lies above everything and takes no input.
  if (std::optional<ToastState> t = d.toast()) drawToast(*t);
}

void installDialogOverlay() {
  // Keeps the overlay from being registered twice, which would run every dialog control two times
  // per event.
  static bool installed = false;
  if (installed) return;
  installed = true;
  gui::addOverlay(drawDialogOverlay);
}

}  // namespace plat::native
