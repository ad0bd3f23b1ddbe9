#include "startup/start_device.h"

namespace startdevice {

Screen screen() { return {720, 1280, 320, true}; }
void keepScreenOn() {}
bool gyroSupported() { return false; }
void enableGyro() {}
void enableCompass() {}
double compassTimestamp() { return 0; }
bool locationEnabledByUser() { return false; }
void startLocation(float, float) {}
void stopLocation() {}
LocationStatus locationStatus() { return LocationStatus::Stopped; }
bool backKeyPressed() { return false; }
void quitApp() {}

}  // namespace startdevice
