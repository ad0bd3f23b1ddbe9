// What the start-scene controller asks of the device: screen metrics, the screen
// timeout, location service, compass and gyroscope, the back key and quitting.
#pragma once

namespace startdevice {

struct Screen {
  int width = 0;
  int height = 0;
  float dpi = 0;
  bool phone = false;  // Android or iOS: the diagonal is known
};
Screen screen();
// The screen never dims or sleeps while the app runs.
void keepScreenOn();

bool gyroSupported();
void enableGyro();
void enableCompass();
// The timestamp of the latest compass reading (0 when none has arrived).
double compassTimestamp();

enum class LocationStatus { Stopped, Initializing, Running, Failed };
bool locationEnabledByUser();
void startLocation(float desiredAccuracy, float updateDistance);
void stopLocation();
LocationStatus locationStatus();

// The back key went down in this frame.
bool backKeyPressed();
// Ends the app the way the platform ends it.
void quitApp();

}  // namespace startdevice
