// The preferences file "prefs.xml" opened as the program opens it at set-up, then
// read by everything that reads it at start: the language, the per-file lengths of
// the installed data files, the marker types' filter flags and the main
// controller's settings store (a controller outside a scene, without a map).
#include "fuzz/fuzz_target.h"
#include "mainscreen/ma.h"
#include "platform/device/prefs.h"
#include "startup/data/mh_startup.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(prefs) {
  static std::shared_ptr<ma> app = std::make_shared<ma>();
  const std::string dir = tvfuzz::freshGuideFolder("prefs");
  tvfuzz::writeFile(dir + "prefs.xml", data, size);
  // Two installed files whose recorded lengths the preferences decide on.
  tvfuzz::writeFile(dir + "lang.bin", std::string_view("\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0", 16));
  tvfuzz::writeFile(dir + "map.bin", std::string_view("\0\0\0\0", 4));
  plat::Prefs::open(dir + "prefs.xml");
  intro::readLang();
  intro::checkMapExists();
  intro::mo.assign(3, intro::mObject{});
  intro::ls.assign(2, intro::SubMenu1{});
  intro::ls[0].levelName[0] = "Beaches\nand coves";
  intro::ls[0].hasct = true;
  intro::ls[1].levelName[0] = "Food";
  mh::readFilters();
  app->views.clear();
  app->readPrefs();
  return 0;
}
