// The settings file (--settings FILE) read into every registered group as the
// program reads it, and on success handed to the guide's fields.
#include "app/options.h"
#include "app/setup.h"
#include "fuzz/fuzz_target.h"

TARVOLEN_FUZZ_TARGET(settings) {
  const std::string& dir = tvfuzz::scratch("settings");
  tvfuzz::writeFile(dir + "/settings.xml", data, size);
  plat::Settings::mutableGet() = plat::Settings{};
  GuideSettings::get() = GuideSettings{};
  Options o;
  o.settings = dir + "/settings.xml";
  std::string error;
  if (loadSettings(o, error)) applyGuideSettings(GuideSettings::get());
  return 0;
}
