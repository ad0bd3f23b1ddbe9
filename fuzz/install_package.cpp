// tarvolen-fuzz-install PACKAGE_DIR DATA_DIR: installs a built guide package the way
// a completed download leaves it (archives unpacked, the per-file preferences saved
// in DATA_DIR/prefs.xml), so that fuzz/make_seeds.py can cut seed inputs from the
// real files.
#include <cstdio>
#include <string>

#include "platform/device/prefs.h"
#include "support/package_install.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PACKAGE_DIR DATA_DIR\n", argv[0]);
    return 2;
  }
  const std::string data = argv[2];
  plat::Prefs::open(data + "/prefs.xml");
  plat::Prefs::deleteAll();
  std::string error;
  if (!tvtest::installPackage(argv[1], data, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // A few of the values the program itself keeps there.
  plat::Prefs::setInt("language", 1);
  plat::Prefs::setFloat("globalPosX", 7.4246f);
  plat::Prefs::setFloat("globalPosY", 43.7384f);
  plat::Prefs::setFloat("zoom", 14.5f);
  plat::Prefs::setString("views", "43.7^7.42^14|43.71^7.43^15.5");
  plat::Prefs::setInt("flt1", 0);
  plat::Prefs::setInt("Beaches^and coves", 2);
  plat::Prefs::setInt("messageID", 3);
  return plat::Prefs::save() ? 0 : 1;
}
