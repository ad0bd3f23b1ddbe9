// ctest-label: panels
// ctest-fixtures: sample-package
// The map tools in the program as it runs, headless, on the installed sample guide
// against the local server (map_tools_run.txt): the options bar opened and closed,
// the weather forecast and its pages, an online base map and back to the offline
// one, an own pin added with a long press, named, described, driven to and deleted;
// then the options bar in landscape (map_tools_landscape_run.txt).
// The screenshots are compared with expected/ (TARVOLEN_UPDATE_EXPECTED=1 writes them
// anew) and every text and icon on them is measured against what it is drawn on
// (support/contrast.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/device/prefs.h"
#include "support/contrast.h"
#include "support/main_scene_run.h"
#include "support/picture_compare.h"

namespace {

const std::string kHere = std::string(TARVOLEN_SOURCE_DIR) + "/tests/screens/";

using tvtest::BoxPart;

// Texts at 4.5 : 1 at least against what they are drawn on, icons at 3 : 1.
const std::vector<tvtest::ContrastCase> kContrast = {
    {"tools-map", "top icon: favourites", {.image = "26"}, BoxPart::Picture, 3},
    {"tools-map", "top icon: centre on the location", {.image = "6"}, BoxPart::Picture, 3},
    {"tools-map", "options button", {.image = "38"}, BoxPart::Picture, 3},
    {"options-open", "options bar icons", {.style = "bButton"}, BoxPart::Picture, 3},
    {"weather-bar", "forecast period", {.style = "lblue"}},
    {"weather-bar", "temperature", {.text = "Temperature*"}},
    {"weather-bar", "wind", {.text = "Wind*"}},
    {"weather-bar", "humidity", {.text = "Humidity*"}},
    {"weather-page2", "wind direction", {.image = "24"}, BoxPart::Picture, 3},
    {"layer-list", "chosen layer", {.text = "Offline", .style = "wButton"}},
    {"layer-list", "other layers", {.style = "box", .kind = "Button"}},
    {"pin-popup", "pop-up entries", {.style = "box", .kind = "Button"}},
    {"drive-here", "navigation bar: destination", {.text = "Chosen position"}},
    {"drive-here", "navigation bar: distance", {.text = "*km"}},
    {"land-options", "options bar icons", {.style = "bButton"}, BoxPart::Picture, 3},
};

TEST(MapToolsRun, OptionsWeatherLayersAndAnOwnPin) {
  tvtest::MainSceneRun run("maptools");
  if (!run.packageBuilt()) GTEST_SKIP() << "no sample package";
  std::string error;
  ASSERT_TRUE(run.install(&error)) << error;
  // The forecast's clock is fixed, so its pages show the same periods every run.
  const std::string serverSettings = run.dir().file("server.ini");
  { std::ofstream(serverSettings) << "[weather]\nnow = 2017-03-03T07:30:00\n"; }
  ASSERT_TRUE(run.serve(&error, {"--settings", serverSettings})) << error;
  ASSERT_TRUE(run.run(kHere + "map_tools_run.txt", 1460, &error)) << error;
  for (const char* name :
       {"tools-map", "options-open", "weather-bar", "weather-page2", "weather-closed", "layer-list", "offline-again",
        "pin-popup", "pin-added", "drive-popup", "drive-here", "delete-popup", "pin-deleted"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");

  // The online map's tiles came from the server's topographic service (the picture
  // itself depends on when they arrived, so it is not compared).
  EXPECT_NE(tvtest::ScratchDir::read(run.dir().file("server.log")).find("/topo/"), std::string::npos);
  // The forecast was saved; the pin was written and deleted again, with its folder.
  EXPECT_NE(tvtest::ScratchDir::read(run.data() + "/weather.xml").find("2017-03-03T06:00:00"), std::string::npos);
  EXPECT_EQ(tvtest::ScratchDir::read(run.data() + "/_photos/custom/custom"), "");
  EXPECT_FALSE(std::filesystem::exists(run.data() + "/_photos/custom/2000000001"));

  // The other way round: the stored orientation turns the main scene to landscape.
  plat::Prefs::open(run.data() + "/prefs.xml");
  plat::Prefs::setInt("screenMode", 1);
  ASSERT_TRUE(plat::Prefs::save());
  ASSERT_TRUE(run.run(kHere + "map_tools_landscape_run.txt", 400, &error)) << error;
  for (const char* name : {"land-map", "land-options", "land-closed"})
    tvtest::expectPictureMatches(run.shot(name), kHere + "expected/" + name + ".png");
  tvtest::expectContrast(run.shots(), kContrast);
}

}  // namespace
