// What the start screen is "supplied with": the skin of every start-scene screen
// and its named styles, the logo, one flag per language and the icons. None of it is
// copied artwork: the pictures are drawn in code (start_screen_skin.cpp) at a size
// that suits the screen's density, so they stay sharp on every profile.
//
// Drawing them takes far longer than the rest of the start, so the build draws them
// once for the button unit of every device profile (tools/startpictures writes them
// as PNG files into the build's assets folder) and the screen loads those files. A
// picture whose file is missing, unreadable or of another size is drawn as before.
#pragma once

#include <array>
#include <functional>
#include <string>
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

  // Loads (or draws) the skin and every picture for a screen whose button unit is
  // `bw` pixels.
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

// ---- drawn once, loaded after ----------------------------------------------------

// The folder the drawn pictures are loaded from: the build's assets/startscreen by
// default; empty to draw every picture.
const std::string& paintedFolder();
void setPaintedFolder(std::string dir);
// When not empty, every picture is drawn (never loaded) and written into this folder
// as well (the build tool sets it). Empty by default.
const std::string& writeFolder();
void setWriteFolder(std::string dir);

// The file name of the picture `name` drawn at `width` x `height` pixels:
// "NAME-WxH.png".
std::string fileName(const std::string& name, int width, int height);

// The picture `name` of `width` x `height` pixels: loaded from the painted folder when
// its file holds a picture of exactly that size, else drawn by `paint`. A loaded
// texture clamps at its edges, as the drawn ones do. With a write folder set it is
// always drawn and written there; a failed write is reported on stderr and counted.
plat::Handle<plat::Texture2D> picture(const std::string& name, int width, int height,
                                      const std::function<plat::Handle<plat::Texture2D>()>& paint);

// Counts since the process started: pictures loaded from files, pictures drawn, and
// failed writes into the write folder.
struct PictureCounts {
  int loaded = 0, painted = 0, writeFailures = 0;
};
PictureCounts pictureCounts();

}  // namespace startpictures
