// What the start screen is "supplied with": the skin of every start-scene screen
// and its named styles, the logo, one flag per language and the icons. None of it is
// copied artwork: the pictures are drawn in code (start_screen_skin.cpp) at a size
// that suits the screen's density, so they stay sharp on every profile.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/object.h"
#include "platform/gui/skin.h"
#include "platform/render/texture.h"

struct gui1Skin {
  // An icon of the start screen.
  struct SceneData {
    plat::Handle<plat::Texture2D> icon;
  };
  // Entries of `scenes`.
  static constexpr int kOptionsCurrentIcon = 1, kOptionsStaleIcon = 2, kQuitIcon = 3;

  // The skin of every screen, with the named styles "label2" (labels aligned middle
  // left), "xButton" (a close cross without text), "lblue" (light-blue text) and
  // "RadioButton" (an on/off switch).
  plat::Handle<plat::GUISkin> mySkin1;
  plat::Handle<plat::Texture2D> logo;
  // One flag per language index 0 ... 3 (Greek, English, Russian, French).
  std::array<plat::Handle<plat::Texture2D>, 4> langIcons;
  // Icons by index: 1 options while the data is current, 2 options otherwise, 3 quit.
  std::vector<SceneData> scenes;
  // The close cross of the "xButton" style.
  plat::Handle<plat::Texture2D> closeIcon;

  // Draws the skin and every picture for a screen whose button unit is `bw` pixels.
  void supply(float bw);
};

namespace startpictures {

// Pictures of `size` x `size` pixels (transparent around their shape).
plat::Handle<plat::Texture2D> flag(int language, int size);
plat::Handle<plat::Texture2D> logo(int size);
plat::Handle<plat::Texture2D> optionsIcon(bool current, int size);
plat::Handle<plat::Texture2D> quitIcon(int size);
plat::Handle<plat::Texture2D> closeIcon(int size);
// The skin for a button unit of `bw` pixels (font sizes are set by the screen).
plat::Handle<plat::GUISkin> skin(float bw);

}  // namespace startpictures
