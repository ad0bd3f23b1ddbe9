/*
 * Answers most device questions with fixed values: a 720 x 1280 screen at 320 dpi, no gyroscope
 * and location stopped. Only the phone flag, the back key and quitting go to the platform layer.
 */
#include "startup/start_device.h"

#include "platform/device/application.h"
#include "platform/input/input.h"

namespace startdevice {

Screen screen() { return {720, 1280, 320, plat::Application::isMobilePlatform()}; }
void keepScreenOn() {}
bool gyroSupported() { return false; }
void enableGyro() {}
void enableCompass() {}
double compassTimestamp() { return 0; }
bool locationEnabledByUser() { return false; }
void startLocation(float, float) {}
void stopLocation() {}
LocationStatus locationStatus() { return LocationStatus::Stopped; }
bool backKeyPressed() { return plat::Input::getKeyDown(plat::KeyCode::Escape); }
void quitApp() { plat::Application::quit(); }

}  // namespace startdevice
