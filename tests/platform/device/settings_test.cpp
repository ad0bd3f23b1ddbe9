// ctest-label: engine
#include "platform/device/settings.h"

#include <gtest/gtest.h>

using plat::Settings;

TEST(SettingsTest, DefaultsPointAtTheLocalServer) {
  Settings s;
  EXPECT_EQ(s.dataServer.host, "127.0.0.1");
  EXPECT_EQ(s.dataServer.port, 8080);
  EXPECT_EQ(s.dataServer.basePath, "/tarvolen/data/");
  // Only the lengths of the keys are compared, so another key of the same length passes.
  EXPECT_EQ(s.keys.commentSigning.size(), 11u);
  EXPECT_EQ(s.keys.weather.size(), 32u);
  // describe() is called without an object, so its text does not come from s. The trailing newline
  // in the searched text makes sure that the port is exactly 8080 and not a longer number that
  // starts with it.
  std::string d = Settings::describe();
  EXPECT_NE(d.find("dataServer.port (integer) = 8080\n"), std::string::npos) << d;
  EXPECT_NE(d.find("region.port (latitude, longitude) = "), std::string::npos);
}

TEST(SettingsTest, FileValuesReplaceDefaults) {
  Settings s;
  std::string err;
  // s already holds the defaults and parse() writes over what the text names, which is why the
  // port becomes 81 while the base path stays. The nested elements, such as position in device,
  // fill nested members.
  ASSERT_TRUE(Settings::parse(R"(<settings>
    <dataServer host="data.example" port="81"/>
    <device language="el" gyroscope="true" reachability="mobile" heading="12.5">
      <position latitude="43.75" longitude="7.43"/>
    </device>
    <region phonePrefix="+30">
      <offshoreIsland west="1" south="2" east="3" north="4"/>
      <companyInfo><line>A</line><line>B &amp; C</line></companyInfo>
      <worldBounds west="18.3" south="35.5" east="18.5" north="35.7"/>
      <town name="Limenas" west="18.38" south="35.62" east="18.41" north="35.64"/>
      <town name="Kastri" west="18.43" south="35.56" east="18.46" north="35.59"/>
    </region>
    <adNetwork fill="0.25" failFirst="2"/>
  </settings>)",
                              "s.xml", s, err))
      << err;
  EXPECT_EQ(s.dataServer.host, "data.example");
  EXPECT_EQ(s.dataServer.port, 81);
  EXPECT_EQ(s.dataServer.basePath, "/tarvolen/data/");  // left out: default kept
  EXPECT_EQ(s.device.language, "el");
  EXPECT_TRUE(s.device.gyroscope);
  // 12.5, 43.75 and 0.25 have exact binary forms, so comparing with == is fine even where the
  // member is a float.
  EXPECT_EQ(s.device.heading, 12.5f);
  EXPECT_EQ(s.device.position.latitude, 43.75);
  EXPECT_EQ(s.region.offshoreIsland.north, 4);
  EXPECT_TRUE(s.region.offshoreIsland.contains(3, 2));
  // Each line element adds one string in file order, and the entity &amp; arrives decoded as a
  // plain &.
  EXPECT_EQ(s.region.companyInfo, (std::vector<std::string>{"A", "B & C"}));
  EXPECT_EQ(s.region.worldBounds.east, 18.5);
  // The file's towns replace the default list, in file order.
  ASSERT_EQ(s.region.town.size(), 2u);
  EXPECT_EQ(s.region.town[0].name, "Limenas");
  EXPECT_EQ(s.region.town[1].name, "Kastri");
  EXPECT_EQ(s.region.town[1].box.north, 35.59);
  EXPECT_EQ(s.adNetwork.fill, 0.25);
  EXPECT_EQ(s.adNetwork.failFirst, 2);
}

// The number after the file name is the line of the offending element, counted from 1: two
// newlines before dataServer give s.xml:3, and a root on the first line gives s.xml:1. A number
// must use up its whole text, so "80x" is refused rather than read as 80, and "0,5" is refused
// because of its comma.
TEST(SettingsTest, BadFilesNameTheFileAndLineAndChangeNothing) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"<settings>\n<dataServer port=\"80x\"/>\n</settings>", "s.xml:2: dataServer.port: \"80x\" is not an integer"},
      {"<settings>\n\n<dataServer hots=\"a\"/></settings>", "s.xml:3: unknown setting dataServer.hots"},
      {"<settings>\n<nothing/></settings>", "s.xml:2: unknown group <nothing>"},
      {"<settings>\n<device gyroscope=\"yes\"/></settings>", "s.xml:2: device.gyroscope: \"yes\" is not true or false"},
      {"<settings><region>\n<port latitude=\"95\" longitude=\"0\"/></region></settings>",
       "s.xml:2: region.port: position out of range"},
      {"<settings><region>\n<port lat=\"1\"/></region></settings>", "s.xml:2: region.port: unknown attribute \"lat\""},
      {"<settings>\n<adNetwork fill=\"0,5\"/></settings>", "s.xml:2: adNetwork.fill: \"0,5\" is not a number"},
      {"<config/>", "s.xml:1: the root element must be <settings>"},
      {"<settings>\n<device reachability=\"wifi\"/></settings>",
       "s.xml:2: device.reachability: \"wifi\" is not one of none, mobile, lan"},
      {"<settings>\n<dataServer host=\"a\">", "s.xml:2: not well-formed XML"},
      {"<settings><region>\n<town west=\"1\" south=\"1\" east=\"2\" north=\"2\"/></region></settings>",
       "s.xml:2: region.town: a town needs a name"},
      {"<settings><region>\n<town name=\"A\" west=\"1\" south=\"1\" east=\"2\"/></region></settings>",
       "s.xml:2: region.town: north is missing"},
      {"<settings><region>\n<town name=\"A\" west=\"3\" south=\"1\" east=\"2\" north=\"2\"/></region></settings>",
       "s.xml:2: region.town: west must not exceed east"},
      {"<settings><region>\n<town name=\"A\" west=\"x\" south=\"1\" east=\"2\" north=\"2\"/></region></settings>",
       "s.xml:2: region.town.west: \"x\" is not a number"},
  };
  for (const Case& c : cases) {
    // A fresh object for each case keeps one failed parse from hiding or causing another's result.
    Settings s;
    std::string err;
    EXPECT_FALSE(Settings::parse(c.text, "s.xml", s, err));
    // rfind with position 0 can match only at the start, so this is a "begins with" test: the
    // message may go on after the expected text.
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    // The port must still be the default after a failure, also in the first case, where the port
    // itself was the bad value.
    EXPECT_EQ(s.dataServer.port, 8080);
  }
  std::string err;
  // No line number appears in this message, since nothing was read.
  EXPECT_FALSE(Settings::load("/nonexistent/settings.xml", err));
  EXPECT_EQ(err, "/nonexistent/settings.xml: cannot open the file");
}
