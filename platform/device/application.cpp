/*
 * Keeps the program's reported platform, data folder and headless flag in one process-wide record,
 * which static accessors read and write. Quitting is not stored here: both the request and the
 * query go to FrameLoop.
 */
#include "platform/device/application.h"

#include <cstdlib>

#include "platform/engine/frame_loop.h"

namespace plat {

namespace {
struct State {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string dataPath;
  bool headless = true;
};
State& st() {
  static State s;
  return s;
}
}  // namespace

RuntimePlatform Application::platform() { return st().platform; }
void Application::setPlatform(RuntimePlatform p) { st().platform = p; }
bool Application::isMobilePlatform() {
  return st().platform == RuntimePlatform::Android || st().platform == RuntimePlatform::IPhonePlayer;
}

const char* Application::platformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::IPhonePlayer: return "iphone";
    case RuntimePlatform::LinuxPlayer: return "linux";
  }
  return "android";
}

bool Application::parsePlatform(const std::string& name, RuntimePlatform& out) {
  // Matches the exact, case-sensitive spellings of platformName, so the two stay in step; `out` is
  // written only on a match. A new platform has to join this list as well as the switch above.
  for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::LinuxPlayer})
    if (name == platformName(p)) {
      out = p;
      return true;
    }
  return false;
}

const std::string& Application::persistentDataPath() { return st().dataPath; }

void Application::setPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  st().dataPath = std::move(path);
}

std::string Application::defaultDataPath() {
  // A variable that is set but empty counts as unset; with both unusable the folder is relative to
  // the working directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/tarvolen";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/tarvolen";
  return "tarvolen-data";
}

void Application::quit() { FrameLoop::requestQuit(); }
bool Application::isQuitting() { return FrameLoop::quitRequested(); }

bool Application::isHeadless() { return st().headless; }
void Application::setHeadless(bool h) { st().headless = h; }

}  // namespace plat
