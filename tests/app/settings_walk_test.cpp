// ctest-label: engine
// The guide's settings groups and the one path a value takes from the settings file
// to the fields that use it: --settings FILE, the settings mechanism with the
// guide's groups registered, then the hand-over at set-up to the fields the start
// scene and the main scene's creation step read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/guide_settings.h"
#include "app/options.h"
#include "app/setup.h"
#include "platform/device/settings.h"
#include "platform/native/settings.h"
#include "startup/download/data_server.h"
#include "startup/download/downloader.h"
#include "startup/startscreen/gui1.h"
#include "state/data_files.h"
#include "state/ma_map_fields.h"
#include "state/ma_point_ui_fields.h"
#include "state/ma_scene_settings.h"
#include "state/ma_service_fields.h"
#include "support/scratch_dir.h"

namespace {

// The guide's groups alone, over `g`, and the platform's over `p`.
plat::SettingsGroups groupsOf(GuideSettings& g, plat::Settings& p) {
  plat::SettingsGroups groups;
  registerGuideSettings(groups, g);
  plat::Settings::registerGroups(groups, p);
  return groups;
}

}  // namespace

TEST(GuideSettings, DefaultsPointAtTheLocalServerAndAreListedBeforeTheDevice) {
  GuideSettings g;
  plat::Settings p;
  const std::string d = groupsOf(g, p).describe();
  EXPECT_NE(d.find("dataServer.port (integer) = 8080\n"), std::string::npos) << d;
  EXPECT_NE(d.find("region.port (latitude, longitude) = "), std::string::npos);
  EXPECT_NE(d.find("services.tileServer (text) = \"http://127.0.0.1:8080/topo/\"\n"), std::string::npos);
  EXPECT_EQ(d.find("dataServer.host"), 0u) << d;
  EXPECT_LT(d.find("region.companyInfo"), d.find("device.platform"));
  EXPECT_EQ(g.dataServer.host, "127.0.0.1");
  EXPECT_EQ(g.dataServer.port, 8080);
  EXPECT_EQ(g.dataServer.basePath, "/tarvolen/data/");
  EXPECT_EQ(g.keys.commentSigning.size(), 11u);
  EXPECT_EQ(g.keys.weather.size(), 32u);
}

TEST(GuideSettings, FileValuesReplaceDefaults) {
  GuideSettings g;
  plat::Settings p;
  std::string err;
  ASSERT_TRUE(groupsOf(g, p).parse(R"(<settings>
    <dataServer host="data.example" port="81"/>
    <device language="el"/>
    <region phonePrefix="+30">
      <offshoreIsland west="1" south="2" east="3" north="4"/>
      <companyInfo><line>A</line><line>B &amp; C</line></companyInfo>
      <worldBounds west="18.3" south="35.5" east="18.5" north="35.7"/>
      <town name="Limenas" west="18.38" south="35.62" east="18.41" north="35.64"/>
      <town name="Kastri" west="18.43" south="35.56" east="18.46" north="35.59"/>
    </region>
  </settings>)",
                                   "s.xml", err))
      << err;
  EXPECT_EQ(g.dataServer.host, "data.example");
  EXPECT_EQ(g.dataServer.port, 81);
  EXPECT_EQ(g.dataServer.basePath, "/tarvolen/data/");  // left out: default kept
  EXPECT_EQ(p.device.language, "el");
  EXPECT_EQ(g.region.phonePrefix, "+30");
  EXPECT_EQ(g.region.offshoreIsland.north, 4);
  EXPECT_TRUE(g.region.offshoreIsland.contains(3, 2));
  EXPECT_EQ(g.region.companyInfo, (std::vector<std::string>{"A", "B & C"}));
  EXPECT_EQ(g.region.worldBounds.east, 18.5);
  // The file's towns replace the default list, in file order.
  ASSERT_EQ(g.region.town.size(), 2u);
  EXPECT_EQ(g.region.town[0].name, "Limenas");
  EXPECT_EQ(g.region.town[1].name, "Kastri");
  EXPECT_EQ(g.region.town[1].box.north, 35.59);
}

TEST(GuideSettings, BadFilesNameTheFileAndLineAndChangeNothing) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"<settings>\n<dataServer port=\"80x\"/>\n</settings>", "s.xml:2: dataServer.port: \"80x\" is not an integer"},
      {"<settings>\n\n<dataServer hots=\"a\"/></settings>", "s.xml:3: unknown setting dataServer.hots"},
      {"<settings><region>\n<port latitude=\"95\" longitude=\"0\"/></region></settings>",
       "s.xml:2: region.port: position out of range"},
      {"<settings><region>\n<port lat=\"1\"/></region></settings>", "s.xml:2: region.port: unknown attribute \"lat\""},
      {"<settings><region>\n<destinationBox2 west=\"2\" south=\"0\" east=\"1\" north=\"1\"/></region></settings>",
       "s.xml:2: region.destinationBox2: west must not exceed east"},
      {"<settings><dataServer port=\"81\"/>\n<services tileServer=\"x\" tiles=\"y\"/></settings>",
       "s.xml:2: unknown setting services.tiles"},
      {"<settings><region>\n<town west=\"1\" south=\"1\" east=\"2\" north=\"2\"/></region></settings>",
       "s.xml:2: region.town: an entry needs a name"},
      {"<settings><region>\n<town name=\"A\" west=\"1\" south=\"1\" east=\"2\"/></region></settings>",
       "s.xml:2: region.town: north is missing"},
      {"<settings><region>\n<town name=\"A\" west=\"3\" south=\"1\" east=\"2\" north=\"2\"/></region></settings>",
       "s.xml:2: region.town: west must not exceed east"},
      {"<settings><region>\n<town name=\"A\" west=\"x\" south=\"1\" east=\"2\" north=\"2\"/></region></settings>",
       "s.xml:2: region.town.west: \"x\" is not a number"},
  };
  for (const Case& c : cases) {
    GuideSettings g;
    plat::Settings p;
    std::string err;
    EXPECT_FALSE(groupsOf(g, p).parse(c.text, "s.xml", err));
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    EXPECT_EQ(g.dataServer.port, 8080);
    EXPECT_EQ(g.services.tileServer, "http://127.0.0.1:8080/topo/");
    EXPECT_EQ(g.region.town.size(), 1u);
  }
}

// The walk: a settings file named on the command line, read by the program's own
// steps, ends in the fields that the start scene's data-server client and the main
// scene's tile layer read.
TEST(SettingsWalk, DataServerAndTileServersArriveInTheGuidesFields) {
  tvtest::ScratchDir dir("walk");
  const std::string file = dir.write("settings.xml", R"(<settings>
    <dataServer host="data.example" port="8123" basePath="/guide/"/>
    <services tileServer="http://tiles.example/base/" tilesTopo="http://topo.example/"
              tilesHumanitarian="http://hot.example/hot/" tilesOsmFr="http://fr.example/osmfr/"
              privacyPolicy="http://data.example/privacy.html" storePageBase="http://store.example/?id="
              photoServer="http://photos.example/p/" photoServerLive="http://live.example/"
              directions="http://dir.example" hotelSearch="http://hotels.example/s"
              hotelAffiliateId="aid7" hotelLabel="walk" report="mailto:walk@example.invalid"/>
    <adverts startBanner="unit-b" startInterstitial="unit-i"/>
    <region hotelRegionWord="Velonisi" phonePrefix="+30"><companyInfo><line>Walk Ltd</line></companyInfo>
      <defaultCenter latitude="35.6" longitude="18.4"/>
      <worldBounds west="18.3" south="35.5" east="18.5" north="35.7"/>
      <town name="Limenas" west="18.38" south="35.62" east="18.41" north="35.64"/>
    </region>
  </settings>)");
  std::string arg0 = "tarvolen", arg1 = "--settings";
  std::vector<char*> argv{arg0.data(), arg1.data(), const_cast<char*>(file.c_str())};
  Options o;
  std::string err;
  ASSERT_TRUE(parseOptions(static_cast<int>(argv.size()), argv.data(), o, err)) << err;

  ASSERT_TRUE(loadSettings(o, err)) << err;
  applySettings(plat::Settings::get(), GuideSettings::get(), o, nullptr);

  // The start scene: the data-server location its client builds addresses from.
  EXPECT_EQ(introDataFiles::host, "data.example");
  EXPECT_EQ(introDataFiles::uri, "/guide/");
  EXPECT_EQ(downloader::port, 8123);
  EXPECT_EQ(mh::serverUrl("current.txt"), "http://data.example:8123/guide/current.txt");
  // The start screen's links and advert units.
  EXPECT_EQ(gui1::privacyPolicyUrl, "http://data.example/privacy.html");
  EXPECT_EQ(gui1::companyInfo, (std::vector<std::string>{"Walk Ltd"}));
  EXPECT_EQ(gui1::bannerUnit, "unit-b");
  EXPECT_EQ(gui1::interstitialUnit, "unit-i");
  EXPECT_EQ(plat::native::nativeSettings().storePageBase, "http://store.example/?id=");
  // The main scene's creation step: the tile servers.
  EXPECT_EQ(maTileServers::tileServer, "http://tiles.example/base/");
  EXPECT_EQ(maTileServers::tilesTopo, "http://topo.example/");
  EXPECT_EQ(maTileServers::tilesHumanitarian, "http://hot.example/hot/");
  EXPECT_EQ(maTileServers::tilesOsmFr, "http://fr.example/osmfr/");
  // The point pages' photo service.
  EXPECT_EQ(maServiceAddresses::photoServer, "http://photos.example/p/");
  EXPECT_EQ(maServiceAddresses::photoServerLive, "http://live.example/");
  // The outside pages a point's page opens.
  EXPECT_EQ(maPageLinks::directions, "http://dir.example");
  EXPECT_EQ(maPageLinks::hotelSearch, "http://hotels.example/s");
  EXPECT_EQ(maPageLinks::hotelAffiliateId, "aid7");
  EXPECT_EQ(maPageLinks::hotelLabel, "walk");
  EXPECT_EQ(maPageLinks::report, "mailto:walk@example.invalid");
  EXPECT_EQ(maPageLinks::hotelRegionWord, "Velonisi");
  EXPECT_EQ(maPageLinks::phonePrefix, "+30");
  // The main scene's builder and settings store: the region.
  EXPECT_EQ(maRegion::defaultCenter.latitude, 35.6);
  EXPECT_EQ(maRegion::worldBounds.west, 18.3);
  ASSERT_EQ(maRegion::towns.size(), 1u);
  EXPECT_EQ(maRegion::towns[0].name, "Limenas");

  // A bad file changes none of them.
  const std::string bad = dir.write("bad.xml", "<settings><dataServer host=\"other\" port=\"x\"/></settings>");
  o.settings = bad;
  EXPECT_FALSE(loadSettings(o, err));
  EXPECT_EQ(GuideSettings::get().dataServer.host, "data.example");
}
