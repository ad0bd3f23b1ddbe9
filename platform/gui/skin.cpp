/*
 * Looks up a skin's styles by name, gives out references that turn null once their skin is gone,
 * and builds the default skin from generated pictures. A StyleRef pairs a weak pointer to the skin
 * with a raw pointer to a style inside it, and get checks the skin at each read. That check does
 * not cover growth of customStyles, which can move its elements, so custom styles have to be added
 * before references to them are taken.
 */
#include "platform/gui/skin.h"

#include "platform/gui/skin_pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace plat {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

GUIStyle* GUISkin::findStyle(std::string_view name) {
  GUIStyle* standard[] = {&box, &button, &toggle, &label, &textField, &textArea, &horizontalSlider,
                          &horizontalSliderThumb, &verticalSlider, &verticalSliderThumb, &scrollView,
                          &verticalScrollbarThumb};
  // The exact name first: "label" and "LABEL" are two styles of one skin.
  for (GUIStyle* s : standard)
    if (s->name == name) return s;
  for (GUIStyle& s : customStyles)
    if (s.name == name) return &s;
  // Reached only when no exact name matched in either group. Standard styles go first again, so
  // "Label" finds the standard "label" even beside a custom "LABEL".
  for (GUIStyle* s : standard)
    if (sameName(s->name, name)) return s;
  for (GUIStyle& s : customStyles)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

StyleRef::StyleRef(const Handle<GUISkin>& skin, GUIStyle* style) {
  // Both members stay empty unless both arguments are present, so a half-filled reference cannot
  // arise.
  if (!skin || !style) return;
  skin_ = skin.shared();
  style_ = style;
}

StyleRef StyleRef::find(const Handle<GUISkin>& skin, std::string_view name) {
  return skin ? StyleRef(skin, skin->findStyle(name)) : StyleRef();
}

StyleRef StyleRef::unowned(GUIStyle* style) {
  StyleRef r;
  r.style_ = style;
  // Without this flag get would find the empty weak pointer and report the style as absent.
  r.unowned_ = style != nullptr;
  return r;
}

GUIStyle* StyleRef::get() const {
  if (unowned_) return style_;
  const std::shared_ptr<Object> skin = skin_.lock();
  // A skin can be destroyed while something still shares its memory, so a successful lock alone is
  // not enough. The lock ends on return and does not keep the style alive for the caller.
  return skin && !skin->isDestroyed() ? style_ : nullptr;
}

GUIStyle& GUISkin::getStyle(std::string_view name) {
  if (GUIStyle* s = findStyle(name)) return *s;
  static GUIStyle missing("none");
  // One object serves all failed lookups, so it is reset each time to drop whatever an earlier
  // caller changed in it.
  missing = GUIStyle("none");
  return missing;
}

Handle<GUISkin> GUISkin::makeDefault() {
  auto skin = makeAsset<GUISkin>("default");
  const Color ink = Color::rgba8(25, 25, 25);
  const Color grey = Color::rgba8(150, 150, 150);

  GUIStyle& box = skin->box;
  box.normal.background = gui::roundedPicture(24, 24, 6, Color(0.97f, 0.97f, 0.97f, 0.94f), grey, 1);
  box.normal.textColor = ink;
  // The border takes in the 6-pixel corners and leaves 24 - 8 - 8 = 8 pixels between them; the
  // button below uses the same measures.
  box.border = {8, 8, 8, 8};
  box.padding = {8, 8, 6, 6};
  box.alignment = TextAnchor::UpperCenter;

  GUIStyle& button = skin->button;
  button.normal.background = gui::roundedPicture(24, 24, 6, Color::rgba8(226, 226, 226), grey, 1);
  button.hover.background = gui::roundedPicture(24, 24, 6, Color::rgba8(238, 238, 238), grey, 1);
  button.active.background = gui::roundedPicture(24, 24, 6, Color::rgba8(190, 200, 214), Color::rgba8(90, 120, 170), 1.5f);
  button.normal.textColor = button.hover.textColor = button.active.textColor = ink;
  button.border = {8, 8, 8, 8};
  button.padding = {8, 8, 4, 4};
  button.alignment = TextAnchor::MiddleCenter;

  GUIStyle& label = skin->label;
  label.normal.textColor = ink;
  label.padding = {2, 2, 2, 2};
  label.wordWrap = true;

  GUIStyle& toggle = skin->toggle;
  toggle.normal.background = gui::checkBoxPicture(28, false, Color::rgba8(40, 110, 200));
  toggle.onNormal.background = gui::checkBoxPicture(28, true, Color::rgba8(40, 110, 200));
  toggle.normal.textColor = toggle.onNormal.textColor = ink;
  // The left border of 29 takes in the whole 28-pixel check box, and the left padding of 34 starts
  // the text 6 pixels beyond the box.
  toggle.border = {29, 1, 0, 0};
  toggle.padding = {34, 2, 2, 2};
  toggle.alignment = TextAnchor::MiddleLeft;

  GUIStyle& field = skin->textField;
  field.normal.background = gui::roundedPicture(16, 16, 3, Color::white(), grey, 1);
  field.focused.background = gui::roundedPicture(16, 16, 3, Color::white(), Color::rgba8(60, 120, 210), 2);
  field.normal.textColor = field.focused.textColor = ink;
  field.border = {5, 5, 5, 5};
  field.padding = {6, 6, 4, 4};
  field.clipping = TextClipping::Clip;
  field.alignment = TextAnchor::MiddleLeft;
  GUIStyle& area = skin->textArea;
  area = field;
  // The copy brought the name "textfield" along; unless it is put back, findStyle would not find
  // "textarea".
  area.name = "textarea";
  area.wordWrap = true;
  area.alignment = TextAnchor::UpperLeft;

  GUIStyle& hs = skin->horizontalSlider;
  hs.normal.background = gui::roundedPicture(16, 8, 4, Color::rgba8(200, 200, 200), grey, 1);
  // Of the 16 by 8 picture this leaves a middle of 6 by 2 pixels.
  hs.border = {5, 5, 3, 3};
  hs.fixedHeight = 8;
  GUIStyle& ht = skin->horizontalSliderThumb;
  ht.normal.background = gui::discPicture(32, Color::rgba8(250, 250, 250), Color::rgba8(110, 110, 110));
  ht.active.background = gui::discPicture(32, Color::rgba8(200, 220, 250), Color::rgba8(60, 120, 210));
  GUIStyle& vs = skin->verticalSlider;
  vs.normal.background = gui::roundedPicture(8, 16, 4, Color::rgba8(200, 200, 200), grey, 1);
  vs.border = {3, 3, 5, 5};
  vs.fixedWidth = 8;
  skin->verticalSliderThumb = ht;
  // Copied from the horizontal thumb, name included, so the name is set again.
  skin->verticalSliderThumb.name = "verticalsliderthumb";

  GUIStyle& bar = skin->verticalScrollbarThumb;
  bar.normal.background = gui::roundedPicture(6, 12, 3, Color(0, 0, 0, 0.35f), Color(0, 0, 0, 0.35f), 0);
  // The side borders add up to the fixed width of 6, leaving no middle column, while 6 of the 12
  // rows remain between top and bottom.
  bar.border = {3, 3, 3, 3};
  bar.fixedWidth = 6;
  return skin;
}

}  // namespace plat
