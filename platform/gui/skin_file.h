// Skins and icon sheets described in XML files, for the pictures and styles a scene
// supplies (assets/gui/).
//
// A skin file:
//
//   <skin name="mySkin1">
//     <style name="button" base="box" fontSize="24" fontStyle="Bold"
//            alignment="MiddleCenter" padding="8 8 4 4" margin="0 0 0 0" border="8 8 8 8"
//            wordWrap="false" richText="true" clipping="Clip" imagePosition="ImageLeft"
//            contentOffset="0 0" fixedWidth="0" fixedHeight="0">
//       <normal textColor="#191919">
//         <rounded size="24 24" radius="6" fill="#e2e2e2" edge="#969696" line="1"/>
//       </normal>
//       <active textColor="#000000"><file path="button_down.png"/></active>
//     </style>
//   </skin>
//
// Styles named like the standard ones (box, button, toggle, label, textfield,
// textarea, horizontalslider, horizontalsliderthumb, verticalslider,
// verticalsliderthumb, scrollview, verticalscrollbarthumb) set those; any other name
// adds a custom style. `base` starts a style as a copy of one defined before it. States
// are normal, hover, active, focused, onNormal, onHover, onActive, onFocused; a
// state's picture is one of <file path=".."/> (PNG or JPEG, beside the skin file),
// <rounded/>, <solid color=".." size="w h"/>, <gradient top=".." bottom=".."
// size="w h"/>, <disc size=".." fill=".." edge=".."/>, <check size=".." checked=".."
// tick=".."/> or <cross size=".." color=".." disc=".."/>. Colours are #rrggbb,
// #rrggbbaa or a colour name. Anything left out keeps the style's default.
//
// An icon sheet file lists pictures by index; an icon is drawn from glyphs of the
// GUI's font on an optional disc, or read from a file:
//
//   <icons size="96" color="#333333">
//     <icon index="33" glyph="☰"/>
//     <icon index="32" glyph="★" color="#f2b400" scale="0.9"/>
//     <icon index="38" glyph="⚙" disc="#ffffff" rotate="0" mirror="false"/>
//     <icon index="28" glyph="●" scale="0.8" dy="-0.1">
//       <glyph text="▼" scale="0.5" dy="0.22"/>
//     </icon>
//     <icon index="70" file="photo.png"/>
//   </icons>
//
// A glyph's ink (not its advance box) is centred on the picture's middle, moved by
// dx and dy times the picture's height (right and down); scale 1 draws it at 0.72 of
// the height; rotate turns it clockwise by that many degrees. <glyph> children are
// laid over the icon's own glyph in order, with the icon's colour unless they name
// one, so that one icon can be made of several symbols.
//
// Indices not listed are clear pictures, so that any index up to the highest one
// listed can be drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/skin.h"

namespace plat {

// Null, with a message, when the file cannot be read or is not a skin file; a
// picture file that is missing leaves its state without a picture.
Handle<GUISkin> loadSkin(const std::string& path, std::string* error = nullptr);

// Empty, with a message, when the file cannot be read or is not an icon sheet.
std::vector<Handle<Texture2D>> loadIconSheet(const std::string& path, std::string* error = nullptr);

}  // namespace plat
