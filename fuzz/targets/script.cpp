// The input script (--script FILE): read as the program reads it, then played on
// the frames its commands name and the two after each, as the program's frames
// run them.
#include <set>

#include "fuzz/fuzz_target.h"
#include "platform/input/input.h"
#include "platform/input/script.h"

TARVOLEN_FUZZ_TARGET(script) {
  const std::string& dir = tvfuzz::scratch("script");
  tvfuzz::writeFile(dir + "/run.txt", data, size);
  plat::Script s;
  std::string error;
  if (!plat::readScriptFile(dir + "/run.txt", s, error)) return 0;
  std::set<int64_t> frames;
  for (const plat::ScriptCommand& c : s.commands) frames.insert(c.frame);
  plat::ScriptPlayer player(std::move(s));
  player.setScreenHeight([] { return 1280; });
  player.setHandler("quit", [](const plat::ScriptCommand&) {});
  // Frame by frame as the program runs it, around each command's frame.
  for (int64_t f : frames)
    for (int64_t k = f; k < f + 3; ++k) player.run(k);
  plat::Input::reset();
  return 0;
}
