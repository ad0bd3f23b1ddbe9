// The simulated advert network's banners on the desktop (and in headless pictures):
// each visible banner is drawn by the GUI above the app's screens as a plain strip of
// its height across the top or bottom of the screen, tagged "Ad". (The native dialogs
// are drawn by the GUI's own overlay, above the banners.)
#pragma once

namespace plat::native {

// Adds the banner overlay to the GUI pass (once; later calls do nothing). Needs the
// render and GUI passes installed.
void installBannerOverlay();

}  // namespace plat::native
