// The menu package "mdata.bin": the menu file "menus.xml" (category menu, own-pins
// names, interface texts, search letter pairs), the menu pictures and
// backgrounds, the general-information and social-link files, the marker icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pack/guide.h"
#include "tools/pack/guide_files.h"

namespace tvpack {

struct MenuPackage {
  std::string menuXml;
  FileMap menuFiles;    // "_mdata/menu/" + name
  FileMap markerFiles;  // "_mdata/markers/" + name
};

MenuPackage buildMenuPackage(const Guide& guide);
std::vector<uint8_t> encodeMenuPackage(const MenuPackage& m);

}  // namespace tvpack
