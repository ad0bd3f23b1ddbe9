// ctest-label: engine
#include "platform/device/screen.h"

#include <gtest/gtest.h>

#include "platform/device/application.h"
#include "platform/device/reachability.h"

using namespace plat;

// Screen keeps its state in statics that outlive the test, so the phone profile is applied first
// to get a known start and again at the end for whatever runs next.
TEST(ScreenTest, ProfilesAndTheOrientationSetting) {
  Screen::applyProfile(*Screen::findProfile("phone"));
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Screen::dpi(), 320);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  // Read after the profile is in place, so the later comparison sees only the orientation change.
  // The test asks for a larger number, not for exactly one more.
  uint64_t v = Screen::version();

  Screen::setOrientationSetting(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_GT(Screen::version(), v);
  Screen::setOrientationSetting(ScreenOrientation::AutoRotation);  // keeps what it shows
  EXPECT_EQ(Screen::width(), 1280);
  Screen::setOrientationSetting(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::width(), 720);

  Screen::applyProfile(*Screen::findProfile("small"));
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 480);
  EXPECT_EQ(Screen::dpi(), 160);
  // An unknown name gives a null pointer. The other lookups are dereferenced unchecked, so "phone"
  // and "small" must stay known names.
  EXPECT_EQ(Screen::findProfile("watch"), nullptr);
  Screen::applyProfile(*Screen::findProfile("phone"));

  Screen::setSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

// The first checks need Android and the local network as the starting state, which is why both are
// put back after being changed.
TEST(ScreenTest, PlatformKindAndReachabilityAreSettable) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  RuntimePlatform p;
  ASSERT_TRUE(Application::parsePlatform("linux", p));
  Application::setPlatform(p);
  EXPECT_FALSE(Application::isMobilePlatform());
  Application::setPlatform(RuntimePlatform::Android);
  EXPECT_FALSE(Application::parsePlatform("windows", p));

  EXPECT_EQ(internetReachability(), Reachability::ViaLocalAreaNetwork);
  Reachability r;
  ASSERT_TRUE(parseReachability("mobile", r));
  setInternetReachability(r);
  EXPECT_EQ(internetReachability(), Reachability::ViaCarrierDataNetwork);
  setInternetReachability(Reachability::ViaLocalAreaNetwork);
}
