// The phone's native dialogs, toast and progress spinner drawn by the GUI above
// everything else (platform/native/dialogs.h keeps their state): the front dialog as
// a panel with its title, message, text fields and buttons over a dimmed screen; the
// toast as a dark band near the bottom; the progress spinner as a small panel. A
// press on a panel stays with it; the rest of the screen keeps taking input.
#pragma once

namespace plat::gui {

// Adds the overlay to the GUI (once; installRenderAndGui calls it).
void installNativeOverlay();

}  // namespace plat::gui
