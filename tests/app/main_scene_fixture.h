// The main scene built in this process over the installed sample guide, served by
// the local server, with the settings handed over as the program does; open() builds
// the scene and runs frames until the tiles stop loading.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/guide_settings.h"
#include "app/scenes.h"
#include "app/setup.h"
#include "mainscreen/ma.h"
#include "mainscreen/main_scene.h"
#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/device/settings.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/world.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "support/main_scene_reset.h"
#include "support/main_scene_run.h"
#include "tilemap/io.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"
#include "tilemap/tdl.h"
#include "tilemap/wms_cache.h"
#include "state/data_files.h"
#include "state/startup_state.h"

namespace mainscenetest {

class MainScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!run_.packageBuilt()) GTEST_SKIP() << "no sample package";
    std::string error;
    ASSERT_TRUE(run_.install(&error)) << error;
    ASSERT_TRUE(run_.serve(&error)) << error;
    // The settings as the program reads and hands them over.
    registerGuideSettings(plat::Settings::groups(), GuideSettings::get());
    ASSERT_TRUE(plat::Settings::load(run_.settings(), error)) << error;
    applyGuideSettings(GuideSettings::get());
    plat::Application::setPersistentDataPath(run_.data());
    intro::dataPath = run_.data() + "/";
    intro::extractmData(true, false);
    intro::checkMapExists();
    intro::prepareData(true);
    ASSERT_FALSE(intro::markers.empty());
  }
  void TearDown() override {
    ma::opensOnMap = false;
    tvtest::resetMainScene();
    plat::Settings::mutableGet() = plat::Settings{};
    GuideSettings::get() = GuideSettings{};
    applyGuideSettings(GuideSettings::get());
    intro::hasCompass = false;
  }

  // Builds the scene and runs frames until the tiles stop loading. With `onMap` the
  // first frame goes on from the main menu to the map.
  ma& open(bool onMap = false) {
    ma::opensOnMap = onMap;
    plat::FrameLoop::resetForTest();
    Tilvar::Map::instance.reset();
    Tilvar::TL::tiles.clear();
    mainscene::build();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int f = 0; f < 400; ++f) {
      plat::FrameLoop::step();
      if (f > 30 && Tilvar::TDL::tilesToLoad.empty() && Tilvar::TDL::tilesLoading.empty()) break;
      if (std::chrono::steady_clock::now() > end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ma::mApp);
    return *ma::mApp;
  }

  tvtest::MainSceneRun run_{"mainscene-inproc"};
};

// The same with the render and GUI passes, the GUI recorder and the hooks the program
// installs (the toolbar among them): for runs through the toolbar and its pages.
class MainSceneGui : public MainScene {
 protected:
  void SetUp() override {
    MainScene::SetUp();
    if (IsSkipped()) return;
    std::string error;
    ASSERT_TRUE(plat::installRenderAndGui(&error)) << error;
    plat::GUIRecorder::setEnabled(true);
    registerScenes();
  }
  void TearDown() override {
    plat::GUIRecorder::setEnabled(false);
    MainScene::TearDown();
  }
};

}  // namespace mainscenetest
