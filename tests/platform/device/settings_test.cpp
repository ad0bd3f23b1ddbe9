// ctest-label: engine
#include "platform/device/settings.h"

#include <gtest/gtest.h>

using plat::SettingField;
using plat::SettingKind;
using plat::Settings;
using plat::SettingsGroups;

namespace {

// A group of a room above the platform, as such a room registers it.
struct Room {
  std::string host = "127.0.0.1";
  int port = 8080;
  plat::GeoBox box{1, 2, 3, 4};
};

std::vector<SettingField> roomFields(Room& r) {
  return {{"host", SettingKind::String, &r.host}, {"port", SettingKind::Int, &r.port}, {"box", SettingKind::Box, &r.box}};
}

}  // namespace

TEST(SettingsTest, DescribeListsEveryGroupByRankWithItsDefaults) {
  std::string d = Settings::describe();
  EXPECT_NE(d.find("device.platform (text) = \"android\"\n"), std::string::npos) << d;
  EXPECT_NE(d.find("adNetwork.bannerHeight (integer) = 100\n"), std::string::npos) << d;

  Room live;
  live.port = 1;  // describe() shows the defaults, not the live values
  SettingsGroups groups;
  Settings platform;
  Settings::registerGroups(groups, platform);
  groups.add("room", live, &roomFields);
  d = groups.describe();
  EXPECT_EQ(d.find("room.host (text) = \"127.0.0.1\"\nroom.port (integer) = 8080\n"
                   "room.box (west, south, east, north) = 1, 2, 3, 4\n"),
            0u)
      << d;
  EXPECT_LT(d.find("device.platform"), d.find("adNetwork.fill"));
}

TEST(SettingsTest, FileValuesReplaceDefaults) {
  Settings s;
  std::string err;
  ASSERT_TRUE(Settings::parse(R"(<settings>
    <device language="el" gyroscope="true" reachability="mobile" heading="12.5">
      <position latitude="43.75" longitude="7.43"/>
    </device>
    <adNetwork fill="0.25" failFirst="2"/>
  </settings>)",
                              "s.xml", s, err))
      << err;
  EXPECT_EQ(s.device.language, "el");
  EXPECT_TRUE(s.device.gyroscope);
  EXPECT_EQ(s.device.reachability, "mobile");
  EXPECT_EQ(s.device.heading, 12.5f);
  EXPECT_EQ(s.device.position.latitude, 43.75);
  EXPECT_EQ(s.device.platform, "android");  // left out: default kept
  EXPECT_EQ(s.adNetwork.fill, 0.25);
  EXPECT_EQ(s.adNetwork.failFirst, 2);
}

TEST(SettingsTest, RegisteredGroupsAreReadTogetherOrNotAtAll) {
  Room room;
  Settings platform;
  SettingsGroups groups;
  Settings::registerGroups(groups, platform);
  groups.add("room", room, &roomFields);
  std::string err;
  ASSERT_TRUE(groups.parse("<settings><room host=\"data.example\"><box west=\"5\" south=\"6\" east=\"7\" north=\"8\"/>"
                           "</room><adNetwork seed=\"9\"/></settings>",
                           "s.xml", err))
      << err;
  EXPECT_EQ(room.host, "data.example");
  EXPECT_EQ(room.port, 8080);
  EXPECT_EQ(room.box.north, 8);
  EXPECT_EQ(platform.adNetwork.seed, 9);

  // A fault in a later group leaves the earlier ones as they were.
  EXPECT_FALSE(groups.parse("<settings><room port=\"81\"/>\n<device gyroscope=\"maybe\"/></settings>", "s.xml", err));
  EXPECT_EQ(err.rfind("s.xml:2: device.gyroscope", 0), 0u) << err;
  EXPECT_EQ(room.port, 8080);

  // A room's group is unknown to a set that does not register it.
  Settings alone;
  EXPECT_FALSE(Settings::parse("<settings><room port=\"81\"/></settings>", "s.xml", alone, err));
  EXPECT_EQ(err, "s.xml:1: unknown group <room>");

  // Adding a name again replaces the group.
  Room other;
  groups.add("room", other, &roomFields);
  ASSERT_TRUE(groups.parse("<settings><room port=\"82\"/></settings>", "s.xml", err)) << err;
  EXPECT_EQ(other.port, 82);
  EXPECT_EQ(room.port, 8080);
}

TEST(SettingsTest, BadFilesNameTheFileAndLineAndChangeNothing) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"<settings>\n<adNetwork failFirst=\"80x\"/>\n</settings>",
       "s.xml:2: adNetwork.failFirst: \"80x\" is not an integer"},
      {"<settings>\n\n<device hots=\"a\"/></settings>", "s.xml:3: unknown setting device.hots"},
      {"<settings>\n<nothing/></settings>", "s.xml:2: unknown group <nothing>"},
      {"<settings>\n<device gyroscope=\"yes\"/></settings>", "s.xml:2: device.gyroscope: \"yes\" is not true or false"},
      {"<settings><device>\n<position latitude=\"95\" longitude=\"0\"/></device></settings>",
       "s.xml:2: device.position: position out of range"},
      {"<settings><device>\n<position lat=\"1\"/></device></settings>",
       "s.xml:2: device.position: unknown attribute \"lat\""},
      {"<settings>\n<adNetwork fill=\"0,5\"/></settings>", "s.xml:2: adNetwork.fill: \"0,5\" is not a number"},
      {"<config/>", "s.xml:1: the root element must be <settings>"},
      {"<settings>\n<device reachability=\"wifi\"/></settings>",
       "s.xml:2: device.reachability: \"wifi\" is not one of none, mobile, lan"},
      {"<settings>\n<device language=\"a\">", "s.xml:2: not well-formed XML"},
      {"<settings>\n<adNetwork seed=\"3\"/><device heading=\"north\"/></settings>",
       "s.xml:2: device.heading: \"north\" is not a number"},
  };
  for (const Case& c : cases) {
    Settings s;
    std::string err;
    EXPECT_FALSE(Settings::parse(c.text, "s.xml", s, err));
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    EXPECT_EQ(s.adNetwork.seed, 1);
    EXPECT_EQ(s.device.language, "en");
  }
  std::string err;
  EXPECT_FALSE(Settings::load("/nonexistent/settings.xml", err));
  EXPECT_EQ(err, "/nonexistent/settings.xml: cannot open the file");
}
