// ctest-label: structure
// The floors of ARCHITECTURE.md, read from the sources: every quoted include of an
// application file names a file of its own floor or of a floor it may include. An
// include that runs back up may still compile and link (a header of inline fields
// needs no library), so the link alone does not catch it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The floor of a file, by its path from the source root; empty for a file of no floor.
std::string floorOf(const std::string& path) {
  auto under = [&](const char* dir) { return path.rfind(dir, 0) == 0; };
  if (path == "routing/distance.h") return "geodistance";
  if (under("routing/graph/")) return "roadgraph";
  if (under("screens/")) {
    const std::string stem = fs::path(path).stem().string();
    return stem == "dialogs" || stem == "mailbox" || stem == "screen_mode" ? "dialogs" : "screens";
  }
  for (const char* floor : {"platform", "state", "tilemap", "startup", "mainscreen", "poi", "routing", "app"})
    if (under((std::string(floor) + "/").c_str())) return floor;
  return "";
}

// What each floor may include besides itself (ARCHITECTURE.md's table).
const std::map<std::string, std::set<std::string>>& allowed() {
  static const std::map<std::string, std::set<std::string>> table = [] {
    std::map<std::string, std::set<std::string>> t;
    t["platform"] = {};
    t["geodistance"] = {};
    t["state"] = {"platform"};
    t["tilemap"] = {"state", "platform", "geodistance"};
    t["dialogs"] = {"state", "platform"};
    t["roadgraph"] = {"state", "platform", "geodistance"};
    t["startup"] = {"tilemap", "dialogs", "roadgraph", "state", "platform", "geodistance"};
    t["mainscreen"] = t["startup"];
    t["mainscreen"].insert("startup");
    t["poi"] = t["mainscreen"];
    t["poi"].insert("mainscreen");
    t["routing"] = t["poi"];  // not each other
    t["screens"] = t["poi"];
    t["screens"].insert({"poi", "routing"});
    t["app"] = t["screens"];
    t["app"].insert("screens");
    return t;
  }();
  return table;
}

TEST(IncludeFloors, NoIncludeRunsUpAFloor) {
  const fs::path root = TARVOLEN_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
  std::vector<std::string> upward;
  size_t files = 0;
  for (const char* dir : {"platform", "state", "tilemap", "startup", "mainscreen", "poi", "routing", "screens", "app"}) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string rel = fs::relative(e.path(), root).generic_string();
      const std::string floor = floorOf(rel);
      ASSERT_FALSE(floor.empty()) << rel;
      ++files;
      std::ifstream in(e.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = floorOf(m[1].str());
        if (target.empty() || target == floor) continue;
        if (!allowed().at(floor).count(target))
          upward.push_back(rel + ":" + std::to_string(number) + " (" + floor + ") includes " + m[1].str() + " (" +
                           target + ")");
      }
    }
  }
  EXPECT_GT(files, 100u);  // the tree was found
  EXPECT_EQ(upward, std::vector<std::string>{});
}

}  // namespace
