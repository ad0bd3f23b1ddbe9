// Installs the draw pass and the GUI pass in the frame loop (frame_hooks.h): each frame
// the cameras draw into the frame, then the GUI handles the frame's events and draws
// over it; the finished frame is what the window shows and screenshots save. The
// frame's draws are kept and made at the end of the GUI pass, only when they differ
// from the last frame's (render/frame.h); the image's serial tells a new picture.
#pragma once

#include <string>

#include "platform/gui/font.h"

namespace plat {

// Opens the fonts first: when one is missing it installs nothing and returns false
// with a message naming the font and the Debian package that provides it (start-up
// stops with it).
bool installRenderAndGui(std::string* error, const std::string& fontDir = gui::kFontDir);

}  // namespace plat
