// Small helpers of the main menu, the settings window, the help legend and the
// message overlay beside the frame's shared pieces (screens/gui_parts.h): a named
// style or the current skin's label style, menu-entry names and text widths.
#pragma once

#include <array>
#include <string>

#include "platform/gui/style.h"
#include "screens/gui_parts.h"
#include "state/intro_records.h"

namespace menukit {

using screengui::controller;
using screengui::icon;
// `s`, or the current skin's label style when the scene supplied no such style.
const plat::GUIStyle& orLabel(const plat::GUIStyle* s);
// A menu entry's name in the current language, every "_" a blank ("" for a
// language index outside 0..3).
std::string entryName(const std::array<std::string, 4>& names);
// The width of `text` on one line in `style`, pixels.
float textWidth(const plat::GUIStyle& style, const std::string& text);
// Top group l1 of the menu tree, its entry l2, and that entry's entry i; nullptr
// for an index outside the tree.
const introRecords::SubMenu1* group(int l1);
const introRecords::SubMenu2* subGroup(int l1, int l2);
const introRecords::SubMenu3* leaf(int l1, int l2, int i);

}  // namespace menukit
