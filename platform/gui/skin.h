// GUI skins: the standard styles of the controls and any number of named custom
// styles. A skin is shared by the code that draws with it; changing one of its styles
// changes every control drawn with the skin from then on.
#pragma once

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

}  // namespace plat
