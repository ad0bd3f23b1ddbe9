// The desktop backend: one SDL2 window at the screen profile's size (scaled down to
// fit the display), paced at the target frame rate (it sleeps between frames; a frame
// equal to the one the window shows is not drawn into it again, apart from a refresh
// twice a second). Frames are shown through SDL's hardware renderer; where that
// would be a software one (an X display without direct rendering, or an OpenGL
// driver that rasterises in software, as under Xvfb) they are copied into the
// window's own surface instead. The mouse is the touch screen
// (the left button finger 0, Ctrl or the right button a mirrored second finger, the
// wheel a pinch), Escape / F1 / F2 are the back, menu and home keys, and Alt with the
// arrows (and "[" / "]") nudges the location (and the heading). Minimising the
// window pauses the app, as going to the background does on a phone.
//
// This room sits above the engine, input, device, render and GUI rooms: it feeds the
// window's events into Input, Location and Compass, shows the frames the render
// layer draws, and has the GUI warn on stderr about unbalanced passes while the
// window is open. Nothing below it knows SDL's window.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/runner.h"

namespace plat {

// Opens the desktop window. Without a display returns nullptr and explains in
// `error` how to run headless or under a virtual X server.
std::unique_ptr<Backend> createDesktopBackend(const std::string& title, std::string& error);

}  // namespace plat
