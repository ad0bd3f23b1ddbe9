// GUI skins: the standard styles of the controls and any number of named custom
// styles. A skin is shared by the code that draws with it; changing one of its styles
// changes every control drawn with the skin from then on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/gui/style.h"

namespace plat {

class GUISkin : public Object {
 public:
  GUISkin() : Object("GUISkin") {}
  explicit GUISkin(std::string name) : Object(std::move(name)) {}

  GUIStyle box{"box"};
  GUIStyle button{"button"};
  GUIStyle toggle{"toggle"};
  GUIStyle label{"label"};
  GUIStyle textField{"textfield"};
  GUIStyle textArea{"textarea"};
  GUIStyle horizontalSlider{"horizontalslider"};
  GUIStyle horizontalSliderThumb{"horizontalsliderthumb"};
  GUIStyle verticalSlider{"verticalslider"};
  GUIStyle verticalSliderThumb{"verticalsliderthumb"};
  GUIStyle scrollView{"scrollview"};
  GUIStyle verticalScrollbarThumb{"verticalscrollbarthumb"};
  std::vector<GUIStyle> customStyles;

  // A standard or custom style by name: the exact name, else one that differs only in
  // case; nullptr when the skin has none of that name.
  GUIStyle* findStyle(std::string_view name);
  // The same, or a style that draws nothing.
  GUIStyle& getStyle(std::string_view name);

  // The engine's own skin: light panels, grey buttons, dark text, built in code.
  static Handle<GUISkin> makeDefault();
};

// A reference to one style of a skin that reads as absent (nullptr) once the skin is
// destroyed or freed, as handles do: code keeps class-wide style references across
// scene switches while the skins go with their scene. It converts to the style's
// pointer, so it is used where a `GUIStyle*` is read.
class StyleRef {
 public:
  StyleRef() = default;
  StyleRef(std::nullptr_t) {}
  // `style` is one of `skin`'s standard styles or an element of its customStyles;
  // a null style or skin gives none.
  StyleRef(const Handle<GUISkin>& skin, GUIStyle* style);
  // The named style of `skin` (as GUISkin::findStyle finds it), or none.
  static StyleRef find(const Handle<GUISkin>& skin, std::string_view name);
  // A style no skin owns; whoever sets it keeps it alive while it is referred to.
  static StyleRef unowned(GUIStyle* style);

  GUIStyle* get() const;
  operator GUIStyle*() const { return get(); }
  GUIStyle* operator->() const { return get(); }
  GUIStyle& operator*() const { return *get(); }

 private:
  std::weak_ptr<Object> skin_;
  GUIStyle* style_ = nullptr;
  bool unowned_ = false;
};

}  // namespace plat
