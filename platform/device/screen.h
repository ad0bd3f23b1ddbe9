// The screen: size in pixels, density, orientation and its setting, full screen,
// sleep timeout, and the device profiles the desktop and headless runs imitate.
//
// The orientation setting decides the current orientation: a portrait setting makes
// the screen taller than wide, a landscape one wider than tall (width and height are
// swapped when needed); auto-rotation keeps what the screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class ScreenOrientation { AutoRotation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The screen's sleep timeout: never dim, or whatever the system is set to.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct ScreenProfile {
  std::string name;
  int width = 0, height = 0;  // portrait
  float dpi = 0;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight.
  static ScreenOrientation orientation();
  static ScreenOrientation orientationSetting();
  static void setOrientationSetting(ScreenOrientation o);
  static bool fullScreen();
  static void setFullScreen(bool on);
  static int sleepTimeout();
  static void setSleepTimeout(int t);

  // "phone" 720 x 1280 at 320 dpi (the default), "tablet" 1200 x 1920 at 240 dpi,
  // "small" 320 x 480 at 160 dpi.
  static const std::vector<ScreenProfile>& profiles();
  static const ScreenProfile* findProfile(const std::string& name);
  // Applies a profile in portrait with auto-rotation.
  static void applyProfile(const ScreenProfile& p);
  static const ScreenProfile& profile();
  // A new size (a window resized; a test rotating the device), orientation from it.
  static void setSize(int width, int height);
  static void setDpi(float dpi);
  // Bumped whenever the size or the orientation changes (the desktop window follows).
  static uint64_t version();
};

}  // namespace plat
