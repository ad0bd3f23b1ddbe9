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

}  // namespace mg
