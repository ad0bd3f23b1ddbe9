// ctest-label: engine
#include "platform/device/location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"

using namespace plat;

namespace {

// Drives the location, compass and gyroscope services frame by frame and checks what they report.
// Readings come from a replayed GPX track, a fixed position or a fix set by the test, and are read
// back through static calls. That state is shared by the whole process, so the fixture resets it
// before and after each test. Malformed tracks go straight to the parser, without the services.
const char* kTrack = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test">
  <trk><trkseg>
    <trkpt lat="43.7300" lon="7.4200"><ele>10</ele><time>2024-05-01T10:00:00Z</time></trkpt>
    <trkpt lat="43.7310" lon="7.4200"><time>2024-05-01T10:00:02Z</time></trkpt>
    <trkpt lat="43.7310" lon="7.4215"><time>2024-05-01T10:00:03.5Z</time></trkpt>
  </trkseg></trk>
</gpx>
)";

constexpr double kT0 = 1714557600.0;  // 2024-05-01T10:00:00Z

class LocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::resetForTest();
    Location::reset();
  }
  void TearDown() override {
    Location::reset();
    FrameLoop::resetForTest();
  }
  // The frame loop steps first, so the location service works with the clock of the new frame.
  // With the order swapped, the frame numbers expected below would be off by one.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) {
      FrameLoop::step();
      Location::step();
    }
  }
};

}  // namespace

TEST_F(LocationTest, GpxReplayGivesTheFixAndTimestampOfTheFrame) {
  GpxTrack track;
  std::string err;
  ASSERT_TRUE(parseGpx(kTrack, "walk.gpx", track, err)) << err;
  ASSERT_EQ(track.points.size(), 3u);
  EXPECT_DOUBLE_EQ(track.points[0].time, kT0);
  EXPECT_DOUBLE_EQ(track.points[2].time, kT0 + 3.5);

  Location::setProvider(std::make_shared<GpxReplayProvider>(track));
  // Without a delay the service still spends the rest of the starting frame in Initializing and
  // runs from the next one.
  Location::setStartDelay(0);
  Compass::setEnabled(true);
  frames(10);  // frames 0..9: the service is not started yet
  EXPECT_EQ(Location::status(), LocationStatus::Stopped);
  Location::start(2, 1);  // during frame 9: replay time 0 is frame 9's clock
  EXPECT_EQ(Location::status(), LocationStatus::Initializing);
  frames(1);  // frame 10
  EXPECT_EQ(Location::status(), LocationStatus::Running);
  EXPECT_FLOAT_EQ(Location::lastData().latitude, 43.7300f);
  // The timestamp is the one recorded in the track, not the time of the replay.
  EXPECT_DOUBLE_EQ(Location::lastData().timestamp, kT0);
  EXPECT_FLOAT_EQ(Location::lastData().altitude, 10);

  // The second point is due 2 s after the first: at frame 9 + 60.
  while (Time::frameCount() < 68) frames(1);
  EXPECT_DOUBLE_EQ(Location::lastData().timestamp, kT0);
  frames(1);
  EXPECT_EQ(Time::frameCount(), 69);
  EXPECT_FLOAT_EQ(Location::lastData().latitude, 43.7310f);
  EXPECT_DOUBLE_EQ(Location::lastData().timestamp, kT0 + 2);
  // The heading follows from the last two points: the same longitude and a higher latitude give
  // north. Later the latitude stays and the longitude grows, which gives 90.
  EXPECT_NEAR(Compass::trueHeading(), 0.0f, 0.01f);  // walked due north

  // The third at 3.5 s (frame 9 + 105), heading east; then the track stays at its end.
  while (Time::frameCount() < 114) frames(1);
  EXPECT_FLOAT_EQ(Location::lastData().longitude, 7.4215f);
  EXPECT_DOUBLE_EQ(Location::lastData().timestamp, kT0 + 3.5);
  EXPECT_NEAR(Compass::trueHeading(), 90.0f, 0.1f);
  EXPECT_GT(Compass::timestamp(), 1.0);
  frames(100);
  EXPECT_FLOAT_EQ(Location::lastData().longitude, 7.4215f);
}

TEST_F(LocationTest, MalformedGpxNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"<gpx>\n<trk><trkseg>\n<trkpt lat=\"43.7\" lon=\"7.4\"></trkpt>\n<trkpt lat=\"x\" lon=\"7.4\"/>\n</trkseg></trk></gpx>",
       "bad.gpx:4: bad latitude \"x\""},
      {"<gpx>\n<trk><trkseg>\n<trkpt lat=\"43.7\" lon=\"7.4\">\n<time>yesterday</time></trkpt>\n</trkseg></trk></gpx>",
       "bad.gpx:4: bad time \"yesterday\""},
      {"<gpx>\n<trk><trkseg>\n<trkpt lat=\"43.7\" lon=\"7.4\">\n</trkseg></trk></gpx>", "bad.gpx:4: not well-formed XML"},
      {"<gpx>\n</gpx>", "bad.gpx:1: the file has no track points"},
      {"<kml/>", "bad.gpx:1: no <gpx> element"},
      {"<gpx><rte>\n<rtept lat=\"43.7\" lon=\"7.4\"><time>2024-05-01T10:00:05Z</time></rtept>\n"
       "<rtept lat=\"43.7\" lon=\"7.4\"><time>2024-05-01T10:00:01Z</time></rtept></rte></gpx>",
       "bad.gpx:3: time goes back"},
  };
  for (const Case& c : cases) {
    GpxTrack t;
    std::string err;
    EXPECT_FALSE(parseGpx(c.text, "bad.gpx", t, err));
    EXPECT_EQ(err.rfind(c.expect, 0), 0u) << err;
    // The first case has a good point before the bad one; a failed parse must not hand over that
    // part.
    EXPECT_TRUE(t.points.empty());
  }
  GpxTrack t;
  std::string err;
  EXPECT_FALSE(readGpxFile("/nonexistent/track.gpx", t, err));
  EXPECT_EQ(err, "/nonexistent/track.gpx: cannot open the file");
}

TEST_F(LocationTest, StatusFollowsTheUserSettingAndTheStartDelay) {
  Location::setProvider(std::make_shared<FixedPositionProvider>(43.74, 7.42, 45));
  Location::setEnabledByUser(false);
  Location::start(2, 1);
  // Twice as long as the start delay of 15 frames, so the status is the final one and not a stage
  // on the way.
  frames(30);
  EXPECT_EQ(Location::status(), LocationStatus::Failed);

  Location::setEnabledByUser(true);
  // A failed service can be started again without a stop in between.
  Location::start(2, 1);
  // After 14 frames 14 / 30 = 0.47 s have passed, just short of the delay; two more frames take it
  // past 0.5 s.
  frames(14);  // 0.5 s delay: running from the 16th frame after start
  EXPECT_EQ(Location::status(), LocationStatus::Initializing);
  frames(2);
  EXPECT_EQ(Location::status(), LocationStatus::Running);
  EXPECT_FLOAT_EQ(Location::lastData().latitude, 43.74f);
  double firstStamp = Location::lastData().timestamp;
  EXPECT_GT(firstStamp, 1.0);

  // A nudge of 100 m north is a new reading; a fix of the script replaces the provider.
  Location::nudge(100, 0);
  frames(1);
  // Metres become degrees on a sphere of radius 6371009 m: 100 m are about 0.0009 degrees. The
  // tolerance leaves room for a float, whose steps at this latitude are about 0.000004.
  EXPECT_NEAR(Location::lastData().latitude, 43.74 + 100 / 6371009.0 * 180 / M_PI, 1e-5);
  EXPECT_GT(Location::lastData().timestamp, firstStamp);
  Location::injectFix(43.75, 7.43);
  frames(1);
  EXPECT_FLOAT_EQ(Location::lastData().longitude, 7.43f);
  Location::stop();
  EXPECT_EQ(Location::status(), LocationStatus::Stopped);
}

TEST_F(LocationTest, CompassAndGyroscope) {
  Location::setProvider(std::make_shared<FixedPositionProvider>(43.74, 7.42, 45));
  frames(1);
  // The provider already has a heading of 45, but a disabled compass reports 0 for both values.
  EXPECT_EQ(Compass::trueHeading(), 0);  // disabled
  EXPECT_EQ(Compass::timestamp(), 0);
  Compass::setEnabled(true);
  frames(1);
  EXPECT_FLOAT_EQ(Compass::trueHeading(), 45);
  Compass::nudge(-60);
  frames(1);
  // 45 - 60 = -15, which wraps round to 345.
  EXPECT_FLOAT_EQ(Compass::trueHeading(), 345);

  EXPECT_FALSE(Gyroscope::supported());
  Gyroscope::setEnabled(true);
  EXPECT_FALSE(Gyroscope::enabled());  // not supported: stays off
  Gyroscope::setSupported(true);
  // Asked for again, because the request made while unsupported was dropped and not remembered.
  Gyroscope::setEnabled(true);
  Quaternion a = Gyroscope::attitude();
  Vector3 up = a * Vector3::up();  // the device's top edge
  // With x as east and y as north, atan2(x, y) is the clockwise angle from north. It comes out as
  // -15 here, so 360 is added to compare it with the compass heading.
  EXPECT_NEAR(std::atan2(up.x, up.y) * 180 / M_PI + 360, 345, 0.01);
}
