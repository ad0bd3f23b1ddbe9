// The phone's native dialogs, toast and progress spinner drawn by the GUI above
// everything else (platform/native/dialogs.h keeps their state): the front dialog as
// a panel with its title, message, text fields and buttons over a dimmed screen; the
// toast as a dark band near the bottom; the progress spinner as a small panel. An open
// dialog takes every touch and key, the back key included, until it is answered (the
// app sees none of them, plat::Input::setModalWindow); a press on the spinner's panel
// stays with it while the rest of the screen keeps taking input.
#pragma once

namespace plat::gui {

// Adds the overlay to the GUI (once; installRenderAndGui calls it).
void installNativeOverlay();

}  // namespace plat::gui
