// Small helpers of the main menu, the settings window, the help legend and the
// message overlay: the running controller, icons of the user-interface sheet, the
// skins' styles with a fallback while the scene supplies none, and menu-entry names.
#pragma once

#include <array>
#include <string>

#include "platform/gui/style.h"

class ma;

namespace menukit {

// The controller of the running main scene, or nullptr.
ma* app();
// Icon i of the user-interface sheet (ma.icongroup[0]); no picture when the sheet
// or the icon is missing.
plat::GUIContent icon(int i);
// `s`, or the current skin's label style when the scene supplied no such style.
const plat::GUIStyle& orLabel(const plat::GUIStyle* s);
// The label, button and box styles of the first and the second skin (the current
// skin's when the scene has none).
const plat::GUIStyle& skin1Label();
const plat::GUIStyle& skin1Button();
const plat::GUIStyle& skin1Box();
const plat::GUIStyle& skin2Label();
// A menu entry's name in the current language, every "_" a blank ("" for a
// language index outside 0..3).
std::string entryName(const std::array<std::string, 4>& names);
// The width of `text` on one line in `style`, pixels.
float textWidth(const plat::GUIStyle& style, const std::string& text);

}  // namespace menukit
