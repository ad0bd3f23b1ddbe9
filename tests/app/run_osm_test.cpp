// ctest-label: run
// scripts/run.sh --osm on the extract the island tool writes, with the build as it
// stands (TARVOLEN_NO_BUILD=1): the first run builds the guide package and starts
// the app in the region's own data folder; the second finds the package and builds
// nothing, serves it and runs the app headless, on a data folder holding that guide,
// through the start button to the main scene, which opens over the region's centre.
// A file that is no extract, or an extract without roads or points of interest, ends
// the command with one message and starts nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/prefs.h"
#include "support/package_install.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = TARVOLEN_SOURCE_DIR;
const std::string kBuild = TARVOLEN_BINARY_DIR;

struct Outcome {
  int status = -1;
  std::string out, err;
};

class RunOsm : public ::testing::Test {
 protected:
  // scripts/run.sh with `args`, its packages in the scratch folder and the per-user
  // data folders under it.
  Outcome run(const std::string& args) {
    const std::string out = dir_.file("run.out"), err = dir_.file("run.err");
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY TARVOLEN_NO_BUILD=1 TARVOLEN_BUILD_DIR='" + kBuild +
                            "' TARVOLEN_PACKAGES='" + packages() + "' XDG_DATA_HOME='" + dir_.file("xdg") +
                            "' bash '" + kSource + "/scripts/run.sh' " + args + " >'" + out + "' 2>'" + err + "'";
    const int s = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    r.out = tvtest::ScratchDir::read(out);
    r.err = tvtest::ScratchDir::read(err);
    return r;
  }
  std::string packages() const { return dir_.file("packages"); }
  // The package folders the runs left.
  std::vector<fs::path> built() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(packages(), ec))
      if (e.is_directory()) out.push_back(e.path());
    return out;
  }
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
      if (c != '\n') {
        line += c;
        continue;
      }
      out.push_back(line);
      line.clear();
    }
    if (!line.empty()) out.push_back(line);
    return out;
  }
  tvtest::ScratchDir dir_{"runosm"};
};

TEST_F(RunOsm, BuildsThePackageOnceAndRunsTheAppOnItToTheMainScene) {
  const std::string extract = dir_.file("velonisi.osm");
  ASSERT_EQ(std::system((kBuild + "/tools/island/tarvolen-island '" + extract + "'").c_str()), 0);

  // First run: the package is built, and the app starts (and quits) in the region's
  // own data folder.
  const Outcome first = run("--osm '" + extract + "' --headless --frames 2");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("Building the guide package"), std::string::npos) << first.out;
  ASSERT_EQ(built().size(), 1u);
  const fs::path package = built()[0];
  EXPECT_EQ(package.filename().string().rfind("velonisi-", 0), 0u) << package;
  ASSERT_TRUE(fs::is_regular_file(package / "region.txt"));
  EXPECT_TRUE(fs::is_directory(dir_.file("xdg/tarvolen-osm/velonisi"))) << first.out;
  struct stat before {};
  ASSERT_EQ(::stat((package / "region.txt").c_str(), &before), 0);

  // The guide installed in a data folder, as a finished download leaves it.
  const std::string data = dir_.file("data");
  plat::Prefs::open(data + "/prefs.xml");
  plat::Prefs::deleteAll();
  std::string error;
  ASSERT_TRUE(tvtest::installPackage(package.string(), data, &error)) << error;
  plat::Prefs::setInt("language", 1);
  plat::Prefs::setInt("updated", 1);
  ASSERT_TRUE(plat::Prefs::save());

  // Second run: nothing is built; the app goes from the start screen to the main
  // scene's map and quits there.
  const std::string script = dir_.write("to-map.txt",
                                        "80 tap 360 975\n"    // the start button
                                        "118 tap 72 1222\n"   // the main menu's map slot
                                        "200 screenshot map\n");
  const Outcome second = run("--osm '" + extract + "' --headless --frames 210 --data '" + data + "' --script '" +
                         script + "' --screenshot-dir '" + dir_.file("shots") + "'");
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("built before"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("Building the guide package"), std::string::npos) << second.out;
  ASSERT_EQ(built(), std::vector<fs::path>{package});
  struct stat after {};
  ASSERT_EQ(::stat((package / "region.txt").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_TRUE(fs::is_regular_file(dir_.file("shots/map.png")));

  // The main scene ran with the region's settings: it opened over the region's
  // centre and left that view in the preferences at quit.
  double lat = 0, lon = 0;
  std::ifstream region(package / "region.txt");
  for (std::string line; std::getline(region, line);)
    if (line.rfind("centre=", 0) == 0) ASSERT_EQ(std::sscanf(line.c_str() + 7, "%lf,%lf", &lat, &lon), 2);
  plat::Prefs::open(data + "/prefs.xml");
  ASSERT_TRUE(plat::Prefs::hasKey("globalPosY"));
  EXPECT_NEAR(plat::Prefs::getFloat("globalPosY"), lat, 1e-3);
  EXPECT_NEAR(plat::Prefs::getFloat("globalPosX"), lon, 1e-3);
}

TEST_F(RunOsm, AFileThatMakesNoGuideIsRefusedWithOneMessageBeforeAnythingStarts) {
  const std::string points =
      "  <node id=\"1\" lat=\"36.001\" lon=\"15.001\"><tag k=\"amenity\" v=\"restaurant\"/>"
      "<tag k=\"name\" v=\"Taverna Thalassa\"/></node>\n"
      "  <node id=\"2\" lat=\"36.002\" lon=\"15.002\"><tag k=\"tourism\" v=\"museum\"/>"
      "<tag k=\"name\" v=\"Museum of the Harbour\"/></node>\n"
      "  <node id=\"3\" lat=\"36.003\" lon=\"15.003\"><tag k=\"natural\" v=\"beach\"/>"
      "<tag k=\"name\" v=\"Long Sandy Beach\"/></node>\n";
  const std::string road =
      "  <node id=\"11\" lat=\"36.01\" lon=\"15.01\"/>\n  <node id=\"12\" lat=\"36.02\" lon=\"15.02\"/>\n"
      "  <node id=\"13\" lat=\"36.03\" lon=\"15.01\"/>\n"
      "  <way id=\"1\"><nd ref=\"11\"/><nd ref=\"12\"/><nd ref=\"13\"/>"
      "<tag k=\"highway\" v=\"residential\"/></way>\n";
  auto osm = [](const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\">\n"
           "  <bounds minlat=\"35.9\" minlon=\"14.9\" maxlat=\"36.1\" maxlon=\"15.1\"/>\n" +
           body + "</osm>\n";
  };
  struct Case {
    const char* file;
    std::optional<std::string> bytes;  // none: the file is not there
    const char* says;
  };
  const Case cases[] = {
      {"missing.osm.pbf", std::nullopt, "no such file"},
      {"notes.txt", "this is no map\n", "Could not detect file format"},
      {"broken.osm", "<osm version=\"0.6\"><node id=\"1\"", "cannot read the OSM file"},
      {"empty.osm", "", "is empty"},
      {"no-roads.osm", osm(points), "no roads found"},
      {"no-points.osm", osm(road), "no points of interest found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = c.bytes ? dir_.write(c.file, *c.bytes) : dir_.file(c.file);
    const std::string data = dir_.file(std::string("data-") + c.file);
    const Outcome r = run("--osm '" + file + "' --headless --frames 2 --data '" + data + "'");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> message = lines(r.err);
    ASSERT_EQ(message.size(), 1u) << r.err;
    EXPECT_EQ(message[0].rfind("run: ", 0), 0u) << message[0];
    EXPECT_NE(message[0].find(file), std::string::npos) << message[0];
    EXPECT_NE(message[0].find(c.says), std::string::npos) << message[0];
    // Neither the server nor the app started, and no package is kept.
    EXPECT_EQ(r.out.find("Local server"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(data));
    EXPECT_TRUE(built().empty());
  }
  // --osm without a file is a usage error.
  const Outcome bare = run("--osm");
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(lines(bare.err).size(), 1u) << bare.err;
}

}  // namespace
