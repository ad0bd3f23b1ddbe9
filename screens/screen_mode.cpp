/*
 * Translates between the settings window's mode numbers 0 to 3 and the platform's orientation
 * settings, one function for each direction, and keeps no state of its own.
 */
#include "screens/screen_mode.h"

#include "platform/device/screen.h"

namespace mg {

void setSceenMode(int mode) {
  using plat::ScreenOrientation;
  switch (mode) {
    case 0: plat::Screen::setOrientationSetting(ScreenOrientation::AutoRotation); break;
    case 1: plat::Screen::setOrientationSetting(ScreenOrientation::LandscapeLeft); break;
    case 2: plat::Screen::setOrientationSetting(ScreenOrientation::Portrait); break;
    case 3: plat::Screen::setOrientationSetting(ScreenOrientation::LandscapeRight); break;
    default: break;
  }
}

int getOrientation() {
  using plat::ScreenOrientation;
  switch (plat::Screen::orientationSetting()) {
    case ScreenOrientation::LandscapeLeft: return 1;
    case ScreenOrientation::Portrait: return 2;
    case ScreenOrientation::LandscapeRight: return 3;
    // Auto-rotation has no case of its own and lands here, so mode 0 still reads back as 0.
    default: return 0;
  }
}

}  // namespace mg
