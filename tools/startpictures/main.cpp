// tarvolen-startpictures OUTDIR: draws the start screen's skin, logo, flags and icons
// for the button unit of every device profile and writes them into OUTDIR as PNG
// files (NAME-WxH.png), which the start screen then loads instead of drawing them
// at every start. Exits 1 when a file cannot be written.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/device/screen.h"
#include "startup/startscreen/gui1.h"
#include "startup/startscreen/start_screen_skin.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tarvolen-startpictures OUTDIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "error: cannot create the folder %s\n", dir.c_str());
    return 1;
  }
  startpictures::setWriteFolder(dir);
  // The unit depends on the shorter side only, so one set serves both orientations.
  std::set<float> units;
  for (const plat::ScreenProfile& p : plat::Screen::profiles())
    units.insert(gui1::buttonUnit(static_cast<float>(p.width), static_cast<float>(p.height)));
  for (float bw : units) {
    gui1Skin skin;
    skin.supply(bw);
  }
  const startpictures::PictureCounts counts = startpictures::pictureCounts();
  if (counts.writeFailures > 0) return 1;
  std::printf("%d pictures for %zu button units in %s\n", counts.painted, units.size(), dir.c_str());
  return 0;
}
