// The native dialogs on the desktop (and in headless pictures): the open message box
// or prompt, the store-review prompt, the toast, the progress spinner and banners, drawn by
// the GUI above everything else in the platform's own look.
//
// A dialog or the spinner is modal: while one shows, the screen behind it is dimmed
// and gets no pointer input. The front dialog is answered through its buttons (a
// prompt's texts are edited in place); nothing else closes it. The toast lies at the
// bottom of the screen and takes no input. The simulated advert network's banners
// are drawn here too, under the dialogs.
#pragma once

namespace plat::native {

// Adds the overlay to the GUI pass (once; later calls do nothing). Needs the render
// and GUI passes installed.
void installDialogOverlay();

// What one GUI event of the overlay does (the overlay callback itself).
void drawDialogOverlay();

}  // namespace plat::native
