// ctest-label: startup
// The start scene's controller on the engine: its creation step, the step before the
// first frame, the fatal start boxes, pause and quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "guide_fixture.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/device/location.h"
#include "platform/device/screen.h"
#include "platform/device/prefs.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/native/dialogs.h"
#include "platform/native/native.h"
#include "screens/screen_mode.h"
#include "startup/intro.h"
#include "startup/intro_scene.h"
#include "state/lang.h"
#include "state/mh_fields.h"
#include "state/mr_fields.h"
#include "screens/mailbox.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;
using plat::Prefs;

class IntroScene : public fixture::GuideTest {
 protected:
  void SetUp() override {
    fixture::GuideTest::SetUp();
    plat::FrameLoop::resetForTest();
    plat::native::installNativeFrameHook();
    plat::installDeviceFrameHook();
    plat::Location::reset();
    plat::Gyroscope::setSupported(false);
    plat::Gyroscope::setEnabled(false);
    plat::Compass::setEnabled(false);
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    plat::native::Dialogs::instance().reset();
    NativeDialogListener::reset();
    NativeDialogListener::ensure();
    plat::Scenes::clearRegistry();
    introscene::registerScene();
    plat::Application::setPersistentDataPath(root_);
    intro::firstRun = false;
    intro::incQ1 = false;
    intro::gotCrc = true;
    intro::hasCompass = false;
    intro::hasGyro = false;
    intro::enabledByUser = false;
  }
  void TearDown() override {
    plat::FrameLoop::resetForTest();
    plat::Location::reset();
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    plat::native::Dialogs::instance().reset();
    plat::Scenes::clearRegistry();
    fixture::GuideTest::TearDown();
  }
  // Every data file present and valid, with a menu package whose menu file has not
  // been unpacked yet.
  void installData() {
    intro::fillFileTable();
    for (int k = 0; k < 123; ++k) {
      putText(intro::binN[k], "x");
      Prefs::setInt(intro::binN[k], 2);
    }
    // The files the creation step reads hold what they should.
    Bytes langs = Bytes().i32(1).i32(1).i32(1).i32(1);
    put("lang.bin", langs);
    Prefs::setInt("lang.bin", static_cast<int>(langs.size()) + 1);
    put("attributes_common.bin", Bytes().i32(0));
    Prefs::setInt("attributes_common.bin", 5);
    Bytes pkg = fixture::package(
        "<menus><application><OK><en>Fine</en></OK></application></menus>", {}, {});
    put("mdata.bin", pkg);
    Prefs::setInt("mdata.bin", static_cast<int>(pkg.size()) + 1);
  }
  intro* controller() { return plat::World::current().findComponent<intro>(); }
};

TEST_F(IntroScene, FirstCreationWithoutData) {
  putText("_thumbsCache/1.png", "t");
  ASSERT_TRUE(plat::Scenes::load("intro"));
  ASSERT_NE(controller(), nullptr);
  EXPECT_EQ(intro::binN[122], "map.bin");
  EXPECT_EQ(intro::dataPath, root_ + "/");
  EXPECT_TRUE(fs::is_directory(root_ + "/_photos/custom"));
  EXPECT_FALSE(fs::exists(root_ + "/_thumbsCache/1.png"));
  EXPECT_FALSE(intro::dataExists);
  EXPECT_FALSE(intro::incQ1);
  EXPECT_FALSE(Prefs::hasKey("askCounter"));  // no start counted without data
  EXPECT_EQ(intro::pool.size(), 150u);
  EXPECT_EQ(intro::img.size(), 10u);
  EXPECT_EQ(intro::nr.size(), 5u);
  EXPECT_EQ(intro::glang.size(), 7u);
  EXPECT_TRUE(intro::sif[0]);
  EXPECT_FALSE(intro::sif[1]);
  EXPECT_EQ(intro::fsize, 29);  // 720 x 1280 at 320 dpi
  EXPECT_EQ(intro::fsize2, 34);
  EXPECT_EQ(intro::_fsize, 29);
  EXPECT_EQ(lang::WELCOME, "Welcome to Tarvolen");

  intro::gotCrc = true;
  controller()->id = 5;
  plat::FrameLoop::step();  // before the first frame
  EXPECT_FALSE(intro::gotCrc);
  EXPECT_EQ(intro::id, -1);
  EXPECT_FALSE(intro::bim);
  intro::id = 3;
  intro::pushId = 4;
  plat::FrameLoop::pause(true);
  EXPECT_EQ(intro::id, -1);
  EXPECT_EQ(intro::pushId, -1);
}

TEST_F(IntroScene, ThePhotoBufferAndTheKeptRoutePointsStartEmptyOncePerProcess) {
  mh::bar = {1, 2, 3};
  mrKeptPoints::pointIndexsToKeep = {4, 5};
  ASSERT_TRUE(plat::Scenes::load("intro"));
  EXPECT_TRUE(mh::bar.empty());
  EXPECT_TRUE(mrKeptPoints::pointIndexsToKeep.empty());
  // Entering the start scene again in the same process keeps what the main scene
  // put there.
  mh::bar = {7};
  mrKeptPoints::pointIndexsToKeep = {8};
  intro::firstRun = true;
  ASSERT_TRUE(plat::Scenes::load("intro"));
  EXPECT_EQ(mh::bar, std::vector<uint8_t>{7});
  EXPECT_EQ(mrKeptPoints::pointIndexsToKeep, std::vector<int>{8});
}

TEST_F(IntroScene, FirstCreationWithDataCountsAStartAndRepairsTheMenu) {
  installData();
  put("offV", Bytes().i32(42));
  Prefs::setInt("fsize", 20);
  Prefs::setInt("wmsLimit", 250);
  Prefs::setInt("wmsUseCache", 0);
  ASSERT_TRUE(plat::Scenes::load("intro"));
  EXPECT_TRUE(intro::dataExists);
  EXPECT_EQ(Prefs::getInt("askCounter"), 1);
  EXPECT_TRUE(fs::exists(root_ + "/_mdata/menus.xml"));
  EXPECT_EQ(lang::OK, "Fine");
  EXPECT_EQ(intro::offViews, std::vector<int>({42}));
  EXPECT_EQ(intro::fsize, 20);
  EXPECT_EQ(intro::fsize2, 34);
  EXPECT_EQ(mg::currentFsize, 20.0f);
  EXPECT_EQ(intro::wmsLimit, 250);
  EXPECT_FALSE(intro::wmsUseCache);

  // Entering the start scene again in the same process: no start counted, the texts
  // and the queue are not read again.
  intro::firstRun = true;
  lang::OK = "kept";
  ASSERT_TRUE(plat::Scenes::load("intro"));
  EXPECT_EQ(Prefs::getInt("askCounter"), 1);
  EXPECT_EQ(lang::OK, "kept");
  EXPECT_EQ(intro::offViews, std::vector<int>({42}));
}

TEST_F(IntroScene, MissingTilePackageShowsTheStorageBoxAndItsAnswerQuits) {
  installData();
  fs::remove(path("map.bin"));
  Prefs::setString("_map.bin", "version");
  ASSERT_TRUE(plat::Scenes::load("intro"));
  EXPECT_TRUE(intro::incQ1);
  const auto* front = plat::native::Dialogs::instance().front();
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->desc.title, lang::SD1);
  EXPECT_EQ(front->desc.message, lang::SD2);
  // The texts change after the box opened (the menu file's Greek "OK"): the answer
  // is still recognised by the label the box was opened with.
  lang::OK = "Εντάξει";
  plat::FrameLoop::runFrames(3);
  EXPECT_FALSE(plat::Application::isQuitting());
  ASSERT_TRUE(plat::native::Dialogs::instance().answerFront(plat::native::DialogButton::Positive));
  plat::FrameLoop::runFrames(2);
  EXPECT_TRUE(plat::Application::isQuitting());
}

TEST_F(IntroScene, BackKeyQuitsWhileAFatalBoxShows) {
  Prefs::setString("_map.bin", "version");
  ASSERT_TRUE(plat::Scenes::load("intro"));
  ASSERT_TRUE(intro::incQ1);
  plat::FrameLoop::runFrames(2);
  EXPECT_FALSE(plat::Application::isQuitting());
  plat::Input::injectKeyDown(plat::KeyCode::Escape);
  plat::FrameLoop::runFrames(1);
  EXPECT_TRUE(plat::Application::isQuitting());
}

TEST_F(IntroScene, ScreensTooSmallForTheApp) {
  struct Case {
    int w, h;
    bool box;
  };
  for (const Case c : {Case{240, 320, true}, Case{240, 321, false}, Case{320, 200, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    plat::native::Dialogs::instance().reset();
    plat::Screen::setSize(c.w, c.h);
    intro::incQ1 = false;
    ASSERT_TRUE(plat::Scenes::load("intro"));
    EXPECT_EQ(intro::incQ1, c.box);
    const auto* front = plat::native::Dialogs::instance().front();
    EXPECT_EQ(front != nullptr, c.box);
    if (front) {
      EXPECT_EQ(front->desc.title, "(!)");
      EXPECT_EQ(front->desc.message, lang::INCOMPATIBLE);
      EXPECT_EQ(front->desc.positive, "OK");
      EXPECT_EQ(front->desc.negative, "");
    }
    EXPECT_FALSE(intro::binN[0].empty());  // the creation step still runs to its end
  }
}

TEST_F(IntroScene, LocationAndSensorsStart) {
  plat::Location::setEnabledByUser(false);
  ASSERT_TRUE(plat::Scenes::load("intro"));
  EXPECT_FALSE(intro::enabledByUser);
  EXPECT_EQ(plat::Location::status(), plat::LocationStatus::Stopped);
  plat::FrameLoop::step();
  EXPECT_FALSE(intro::hasGyro);
  EXPECT_TRUE(plat::Compass::enabled());  // no gyroscope: the compass
  EXPECT_FALSE(intro::hasCompass);
  plat::Location::injectFix(38.0, 24.0);  // a provider that also gives headings
  plat::FrameLoop::runFrames(3);
  EXPECT_GT(plat::Compass::timestamp(), 1.0);
  EXPECT_TRUE(intro::hasCompass);

  plat::FrameLoop::resetForTest();
  plat::Location::reset();
  plat::Location::setEnabledByUser(true);
  plat::Location::injectFix(38.0, 24.0);
  plat::Gyroscope::setSupported(true);
  intro::hasCompass = false;
  ASSERT_TRUE(plat::Scenes::load("intro"));
  EXPECT_TRUE(intro::enabledByUser);
  EXPECT_EQ(plat::Location::desiredAccuracy(), 2.0f);
  EXPECT_EQ(plat::Location::updateDistance(), 1.0f);
  plat::FrameLoop::runFrames(30);
  EXPECT_EQ(plat::Location::status(), plat::LocationStatus::Running);
  EXPECT_TRUE(intro::hasGyro);
  EXPECT_TRUE(plat::Gyroscope::enabled());
  EXPECT_FALSE(intro::hasCompass);  // a gyroscope device does not wait for the compass
  plat::FrameLoop::quit();
  EXPECT_EQ(plat::Location::status(), plat::LocationStatus::Stopped);
}

TEST_F(IntroScene, ReEntryDoesNotRestartTheGpsTask) {
  plat::Location::setEnabledByUser(true);
  plat::Location::injectFix(38.0, 24.0);
  ASSERT_TRUE(plat::Scenes::load("intro"));  // the first entry of the process
  plat::FrameLoop::runFrames(30);
  ASSERT_EQ(plat::Location::status(), plat::LocationStatus::Running);

  // The service stopped meanwhile (the main scene was entered and left); coming back
  // to the start scene in the same process leaves it as it is.
  plat::Location::stop();
  intro::firstRun = true;
  ASSERT_TRUE(plat::Scenes::load("intro"));
  plat::FrameLoop::runFrames(30);
  EXPECT_EQ(plat::Location::status(), plat::LocationStatus::Stopped);
  EXPECT_FALSE(intro::binN[0].empty());  // the steps before it still ran
}

}  // namespace
