// What the start-screen tests share: a private data folder and preferences, the
// engine on its virtual clock with the native services' and the mailbox's frame
// hooks, a local check-file server (or none), the simulated advert network, and the
// start scene built as the program builds it, with an empty main scene.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <functional>
#include <string>

#include "state/ma_misc.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_hooks.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/gui/gui_frame.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/input/input.h"
#include "platform/native/adverts.h"
#include "platform/native/dialogs.h"
#include "platform/native/native.h"
#include "platform/native/settings.h"
#include "screens/mailbox.h"
#include "startup/download/downloader.h"
#include "startup/startscreen/gui1.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "startup/startscreen/start_screen_scene.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"

namespace sstest {

namespace fs = std::filesystem;

class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::FrameLoop::resetForTest();
    plat::native::installNativeFrameHook();
    plat::installDeviceFrameHook();
    NativeDialogListener::installFrameHook();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    NativeDialogListener::reset();
    plat::native::AdNetwork::reset();
    plat::native::NativeSettings& n = plat::native::nativeSettings();
    n.advertFill = 1.0;
    n.advertLatency = 1000;  // no advert answers unless a test wants them
    n.advertFailFirst = 0;
    plat::Location::reset();
    plat::Gyroscope::setSupported(false);
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    plat::Application::setPlatform(plat::RuntimePlatform::Android);
    plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork);
    plat::Scenes::clearRegistry();
    startscreen::registerScene();
    plat::Scenes::registerScene("Tarvolen", [] { plat::SceneObject::create("Tarvolen"); });

    fs::create_directories(dataDir());
    plat::Application::setPersistentDataPath(dataDir());
    plat::Prefs::open(dataDir() + "/prefs.xml");
    server.route("/tarvolen/current.txt", tvtest::TestHttpResponse::text("guide\n"));
    ASSERT_TRUE(server.start());
    serverOnline(true);

    intro::firstRun = false;
    intro::loadedOnce = false;
    intro::incQ1 = false;
    intro::hasGyro = intro::hasCompass = false;
    gui1::showDownloadButton = false;
    gui1::showPopupQuit = false;
    // What the program hands the start screen from its settings.
    gui1::privacyPolicyUrl = "http://127.0.0.1:8080/tarvolen/privacy.html";
    gui1::companyInfo = {"Tarvolen guide", "info@example.invalid"};
    gui1::autoCheck = true;
    gui1::currentLaguage = 1;
    gui1::prFired = false;
    maMisc::toastCounter = 0;
  }
  void TearDown() override {
    plat::FrameLoop::resetForTest();
    plat::gui::resetState();
    plat::frameHooks() = {};
    plat::GUIRecorder::setEnabled(false);
    plat::native::Dialogs::instance().reset();
    NativeDialogListener::reset();
    plat::native::AdNetwork::reset();
    plat::Scenes::clearRegistry();
    plat::Location::reset();
    plat::Application::setPlatform(plat::RuntimePlatform::Android);
    maMisc::toastCounter = 0;
  }

  std::string dataDir() const { return dir.str() + "/data"; }

  // The data server answers the check file (true) or nobody listens (false).
  void serverOnline(bool on) {
    const int port = on ? server.port() : unusedPort();
    introDataFiles::host = "127.0.0.1";
    introDataFiles::uri = "/tarvolen/";
    downloader::port = port;
  }

  // The render and GUI passes, with the record of what each repaint showed.
  void withGui() {
    plat::gui::resetState();
    std::string error;
    ASSERT_TRUE(plat::installRenderAndGui(&error)) << error;
    plat::GUIRecorder::setEnabled(true);
  }
  // A tap at a point of the screen (GUI coordinates): down, and up two frames later.
  static void tapAt(plat::Vector2 p) {
    const plat::Vector2 touch{p.x, static_cast<float>(plat::Screen::height()) - p.y};
    plat::Input::injectFingerDown(0, touch);
    plat::FrameLoop::runFrames(2);
    plat::Input::injectFingerUp(0, touch);
    plat::FrameLoop::step();
  }
  // Taps the control whose text is `text`; false when the last repaint showed none.
  static bool tap(const std::string& text, const std::string& kind = "Button") {
    const plat::GUIRecord* r = plat::GUIRecorder::find(text, kind);
    if (!r) return false;
    tapAt(r->visible.center());
    return true;
  }
  // The controls and pictures of the last repaint that show the picture `image`.
  static std::vector<plat::GUIRecord> showing(const std::string& image) {
    std::vector<plat::GUIRecord> out;
    for (const plat::GUIRecord& r : plat::GUIRecorder::records())
      if (r.image == image) out.push_back(r);
    return out;
  }
  static bool tapImage(const std::string& image) {
    const std::vector<plat::GUIRecord> r = showing(image);
    if (r.empty()) return false;
    tapAt(r.back().visible.center());
    return true;
  }

  // A local port nobody listens on: bound and closed again.
  static int unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 9;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
  }

  // The language chosen before (no first language choice).
  void chosenLanguage(int index) {
    plat::Prefs::setInt("language", index);
    plat::Prefs::save();
  }

  // Every data file present and valid (one byte each), with "lang.bin" naming all
  // four languages.
  void installData() {
    intro::fillFileTable();
    for (int k = 0; k < 123; ++k) {
      dir.write("data/" + intro::binN[k], "x");
      plat::Prefs::setInt(intro::binN[k], 2);
    }
    std::string langs(16, '\0');
    for (int i = 0; i < 4; ++i) langs[static_cast<size_t>(4 * i)] = 1;
    dir.write("data/lang.bin", langs);
    plat::Prefs::setInt("lang.bin", 17);
    plat::Prefs::setString("_map.bin", "v1");
    plat::Prefs::setInt("language", 1);
    plat::Prefs::save();
  }

  // Loads the start scene and runs its first frame.
  gui1* startScene() {
    EXPECT_TRUE(plat::Scenes::load("intro"));
    plat::FrameLoop::step();
    return screen();
  }
  // Waits (wall-clock, at most 5 s) for the connectivity probe's request, then runs
  // the frame that reads its answer.
  static void waitForProbe(gui1* s) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s->www.isDone() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    plat::FrameLoop::step();
  }
  gui1* screen() const { return plat::World::current().findComponent<gui1>(); }

  // Runs frames until `cond` holds, at most `frames` of them; true when it held.
  static bool stepUntil(const std::function<bool()>& cond, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (cond()) return true;
      plat::FrameLoop::step();
    }
    return cond();
  }

  // A phone key pressed in the next frame (and let go in the one after).
  static void pressKey(plat::KeyCode key) {
    plat::Input::injectKeyDown(key);
    plat::FrameLoop::step();
    plat::Input::injectKeyUp(key);
  }

  // Titles of the dialogs opened since the test began.
  static std::vector<std::string> boxTitles() {
    std::vector<std::string> out;
    for (const auto& d : plat::native::Dialogs::instance().history()) out.push_back(d.title);
    return out;
  }

  tvtest::ScratchDir dir{"startscreen"};
  tvtest::TestHttpServer server;
};

}  // namespace sstest
