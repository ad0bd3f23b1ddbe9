/*
 * Holds the simulated screen in one function-local state that the static methods read and change.
 * Size and orientation are kept in agreement from both sides: choosing a fixed orientation may
 * swap the size, while a new size or profile picks the orientation. Those paths raise a version
 * counter, so a caller can compare numbers to notice a change; a density set on its own does not
 * raise it.
 */
#include "platform/device/screen.h"

#include <algorithm>
#include <utility>

namespace plat {

namespace {

const std::vector<ScreenProfile>& builtinProfiles() {
  static const std::vector<ScreenProfile> p = {
      {"phone", 720, 1280, 320},
      {"tablet", 1200, 1920, 240},
      {"small", 320, 480, 160},
  };
  return p;
}

struct State {
  // Must stay declared before width, height and dpi, whose initialisers read it.
  ScreenProfile profile = builtinProfiles()[0];
  int width = profile.width, height = profile.height;
  float dpi = profile.dpi;
  ScreenOrientation current = ScreenOrientation::Portrait;
  ScreenOrientation setting = ScreenOrientation::AutoRotation;
  bool fullScreen = true;
  int sleep = SleepTimeout::SystemSetting;
  uint64_t version = 1;
};

State& st() {
  static State s;
  return s;
}

bool isLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

void orient(ScreenOrientation o) {
  State& s = st();
  bool wantWide = isLandscape(o);
  // Swaps only when the shape disagrees: 720 x 1280 asked for LandscapeLeft becomes 1280 x 720,
  // and LandscapeRight after that keeps the size. A square fits either way.
  if ((s.width > s.height) != wantWide && s.width != s.height) std::swap(s.width, s.height);
  s.current = o;
  ++s.version;
}

}  // namespace

int Screen::width() { return st().width; }
int Screen::height() { return st().height; }
float Screen::dpi() { return st().dpi; }
ScreenOrientation Screen::orientation() { return st().current; }
ScreenOrientation Screen::orientationSetting() { return st().setting; }

void Screen::setOrientationSetting(ScreenOrientation o) {
  st().setting = o;
  if (o != ScreenOrientation::AutoRotation) orient(o);
}

bool Screen::fullScreen() { return st().fullScreen; }
void Screen::setFullScreen(bool on) { st().fullScreen = on; }
int Screen::sleepTimeout() { return st().sleep; }
void Screen::setSleepTimeout(int t) { st().sleep = t; }

const std::vector<ScreenProfile>& Screen::profiles() { return builtinProfiles(); }

// The result points into the static table, so it stays valid; an unknown name gives null.
const ScreenProfile* Screen::findProfile(const std::string& name) {
  for (const auto& p : builtinProfiles())
    if (p.name == name) return &p;
  return nullptr;
}

void Screen::applyProfile(const ScreenProfile& p) {
  State& s = st();
  s.profile = p;
  s.width = p.width;
  s.height = p.height;
  s.dpi = p.dpi;
  s.current = s.width > s.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  s.setting = ScreenOrientation::AutoRotation;
  ++s.version;
}

const ScreenProfile& Screen::profile() { return st().profile; }

void Screen::setSize(int width, int height) {
  State& s = st();
  if (width <= 0 || height <= 0 || (width == s.width && height == s.height)) return;
  s.width = width;
  s.height = height;
  // An orientation that already fits the new shape is kept, so LandscapeRight survives a resize
  // from 1280 x 720 to 1920 x 1080. A square counts as portrait here.
  if ((width > height) != isLandscape(s.current))
    s.current = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  ++s.version;
}

void Screen::setDpi(float dpi) { st().dpi = dpi; }
uint64_t Screen::version() { return st().version; }

}  // namespace plat
