// Facts about the running program: the platform it reports, its persistent data
// folder, and the way the app asks to quit.
#pragma once

#include <string>

namespace plat {

// The platform the program reports. The desktop reports itself as an Android phone
// unless told otherwise, so the phone-only branches of the app run.
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class Application {
 public:
  static RuntimePlatform platform();
  static void setPlatform(RuntimePlatform p);
  // Android or iPhone.
  static bool isMobilePlatform();
  // "android", "iphone", "linux"; parse gives false for an unknown name.
  static const char* platformName(RuntimePlatform p);
  static bool parsePlatform(const std::string& name, RuntimePlatform& out);

  // The app's persistent data folder, without a trailing "/".
  static const std::string& persistentDataPath();
  static void setPersistentDataPath(std::string path);
  // The per-user default: $XDG_DATA_HOME/tarvolen or ~/.local/share/tarvolen.
  static std::string defaultDataPath();

  // Asks the program to quit after the current frame.
  static void quit();
  static bool isQuitting();

  // True when no window is shown (headless runs and tests).
  static bool isHeadless();
  static void setHeadless(bool h);
};

}  // namespace plat
