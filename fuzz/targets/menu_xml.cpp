// The menu file "_mdata/menus.xml": its texts, then the menu tree and marker types
// over the types of a point table: pieces (markers_common.bin, menus.xml).
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(menu_xml) {
  const std::string dir = tvfuzz::freshGuideFolder("menu_xml");
  const auto p = tvfuzz::pieces(data, size, 2);
  tvfuzz::writeFile(dir + intro::binN[intro::kMarkCommon], p[0]);
  tvfuzz::writeFile(dir + "_mdata/menus.xml", p[1]);
  intro::readMarkCommon();
  intro::readAppLanguage();
  intro::readMenu();
  return 0;
}
