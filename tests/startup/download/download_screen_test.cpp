// ctest-label: download
// The download screen drawn by the GUI while a file arrives: the two bars with their
// per cent, the file label with the rate, the picture show of a first installation,
// and the cancel button.
#include <gtest/gtest.h>

#include <cmath>

#include "download_fixture.h"
#include "platform/codec/image.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_hooks.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_frame.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/input/input.h"

using namespace dltest;
using tvtest::TestHttpResponse;

namespace {

// The start screen's GUI callback: one download step per GUI event.
class GuiScreen : public gui1Download {
 public:
  void awake() override {
    gui1Download::awake();
    useGUI(0);
  }
  void update() override { downloadFrame(); }
  void onGUI() override {
    repaint = plat::Event::current().type == plat::EventType::Repaint;
    downloadEvent();
  }
};

class DownloadScreen : public LocalRun {
 protected:
  void SetUp() override {
    LocalRun::SetUp();
    std::string error;
    ASSERT_TRUE(plat::installRenderAndGui(&error)) << error;
    plat::GUIRecorder::setEnabled(true);
    // Two pictures of the show, in the assets folder of language 1.
    const std::string assets = base_.file("assets");
    fs::create_directories(assets + "/1");
    plat::codec::Image img;
    img.width = img.height = 4;
    img.rgba.assign(4 * 4 * 4, 200);
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::codec::encodePng(img, png));
    for (const char* name : {"/1/1.png", "/1/2.png"})
      std::ofstream(assets + name, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    plat::net::HttpSettings::setAssetDir(assets);
  }
  void TearDown() override {
    plat::GUIRecorder::setEnabled(false);
    plat::gui::resetState();
    plat::frameHooks() = {};
    LocalRun::TearDown();
  }
};

}  // namespace

TEST_F(DownloadScreen, BarsLabelPictureAndCancelButton) {
  screen->sceneObject().setActive(false);  // the fixture's own screen stays out
  auto* gui = plat::SceneObject::create("gui")->addComponent<GuiScreen>();
  const float sw = static_cast<float>(plat::Screen::width());
  const float sh = static_cast<float>(plat::Screen::height());
  gui1Download::bw = std::min(96.0f, 0.1f * std::min(sw, sh) + 6);
  gui1Download::firsti = true;
  gui1Shared::currentLaguage = 1;
  const float bw = gui1Download::bw;

  // File 50 stalls after 10 of its bytes; files 0 ... 49 are done by then.
  TestHttpResponse stall = TestHttpResponse::bytes(bodyOfFile(50, pkg.versions[50]));
  stall.mode = TestHttpResponse::Mode::StallMidBody;
  stall.faultAfter = 10;
  server.fault("/guide/data1/pb33.bin", stall);
  downloader::stallTimeout = 30;
  startScene();
  gui->checkInternet(true);
  ASSERT_TRUE(stepUntil([&] { return gui->internet == "yes"; }));
  gui->showPopupWindow = true;
  gui->showMissingMapWarning();
  answer(lang::YES);
  ASSERT_TRUE(stepUntil([&] { return gui->currentD == 50 && downloader::n == 10; }));
  plat::FrameLoop::step();

  const float fileShare = 10.0f / static_cast<float>(bodyOfFile(50, pkg.versions[50]).size() + 1);
  const plat::GUIRecord* fileBar = plat::GUIRecorder::find(
      std::to_string(static_cast<int>(fileShare * 100)) + "%", "Button");
  ASSERT_NE(fileBar, nullptr);
  EXPECT_FLOAT_EQ(fileBar->rect.y, sh - 1.6f * bw);
  EXPECT_NEAR(fileBar->rect.width, bw + fileShare * (sw - 3 * bw), 0.01);
  const plat::GUIRecord* runBar = plat::GUIRecorder::find("40%", "Button");  // 50 of 123
  ASSERT_NE(runBar, nullptr);
  EXPECT_FLOAT_EQ(runBar->rect.y, sh - 2.4f * bw);
  EXPECT_NEAR(runBar->rect.width, bw + 50.0f / 123.0f * (sw - 3 * bw), 0.01);
  const plat::GUIRecord* label =
      plat::GUIRecorder::find("pb33.bin  " + std::to_string(gui->kbsec) + " kb/sec", "Label");
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->rect.y, sh - bw);

  // The picture show has its first picture, fitted into the space above the bars.
  EXPECT_EQ(gui->ttn, 1);
  EXPECT_TRUE(gui->bim2);
  bool picture = false;
  for (const plat::GUIRecord& r : plat::GUIRecorder::records())
    if (r.kind == "DrawTexture" && r.rect.x == 0 && r.rect.width == sw &&
        std::abs(r.rect.y + r.rect.height / 2 - (sh - 2.8f * bw) / 2) < 0.5f)
      picture = true;
  EXPECT_TRUE(picture);

  // The cancel button, bottom right, asks for the cancel question.
  const plat::Rect cancel(sw - 1.2f * bw - 5, sh - 0.7f * bw - 5, 1.2f * bw, 0.7f * bw);
  const plat::Vector2 at{cancel.x + cancel.width / 2, sh - (cancel.y + cancel.height / 2)};
  plat::Input::injectFingerDown(0, at);
  plat::FrameLoop::step();
  plat::Input::injectFingerUp(0, at);
  plat::FrameLoop::step();
  EXPECT_TRUE(gui->cancelByButton);
}
