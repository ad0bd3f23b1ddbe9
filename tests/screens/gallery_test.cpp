// ctest-label: lists
// The photo gallery as drawn in the GUI pass: which pictures cross-fade at a pager
// position, the page dots, the full-screen title and close button, for the guide
// points' gallery and the own pins' one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/gui/gui_fixture.h"
#include "platform/render/texture.h"
#include "screens/sm.h"
#include "startup/intro.h"

namespace {

using plat::GUIRecorder;

class Gallery : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    plat::Screen::setSize(kW, kH);
    ma::sw2 = kW / 2;
    ma::bw = ma::bwe = 30;
    ma::bw5 = 10;
    ma::bt_spc = 0;
    ma::bannerOffset = 0;
    ma::istablet = false;
    ma::repaint = true;
    ma::windowRect = {0, 40, float(kW), 200};
    ma::photoTitle.clear();
    ma::lbl2 = ma::lbl3 = ma::lbl4 = nullptr;
    ma::xbu = nullptr;
    sm::fullScreen = false;
    sm::scrollPosition = {};
    intro::img.clear();
    for (int i = 0; i < 3; ++i) {
      auto t = plat::makeAsset<plat::Texture2D>(30, 20);
      t->setName("p" + std::to_string(i));
      intro::img.push_back(t);
    }
    pager = plat::SceneObject::create("swM")->addComponent<sm>();
    sm::instance = plat::handleOf(pager);
    const char* dotNames[] = {"dotOff", "dotOn"};
    for (int i = 0; i < 2; ++i) {
      pager->dot[i] = plat::makeAsset<plat::Texture2D>(6, 6);
      pager->dot[i]->setName(dotNames[i]);
    }
    frame();  // the pager's start values
    sm::imgCount = 3;
    pager->set1(false);
    callback([this] {
      if (ownPins) pager->doSwipe2();
      else pager->doSwipe();
    });
  }
  void TearDown() override {
    sm::instance.reset();
    intro::img.clear();
    ma::photoTitle.clear();
    ma::lbl2 = ma::lbl3 = ma::lbl4 = nullptr;
    sm::fullScreen = false;
    ma::repaint = false;
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    GuiTest::TearDown();
  }
  // The pictures drawn in the last repaint, in drawing order, and the index of the
  // highlighted dot among the dots (-1: no dots).
  static std::vector<std::string> pictures() {
    std::vector<std::string> out;
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "DrawTexture" && !r.image.empty() && r.image[0] == 'p') out.push_back(r.image);
    return out;
  }
  static int currentDot() {
    int k = 0;
    for (const auto& r : GUIRecorder::records()) {
      if (r.image == "dotOn") return k;
      if (r.image == "dotOff") ++k;
    }
    return -1;
  }
  sm* pager = nullptr;
  bool ownPins = false;
};

TEST_F(Gallery, NeighboursFadeInAsThePositionMoves) {
  using V = std::vector<std::string>;
  struct Case {
    float position;
    bool repaint;
    V drawn;
    int dot;
  } cases[] = {
      {0, true, {"p0"}, 0},
      {0.5f, true, {"p0", "p1"}, 0},   // half rounds to even: page 0 is the current one
      {1.5f, true, {"p1", "p2"}, 2},   // and here page 2
      {1.25f, true, {"p1", "p2"}, 1},
      {0.75f, true, {"p0", "p1"}, 1},
      {2.1f, true, {"p2"}, 2},         // nothing beyond the last picture
      {-0.12f, true, {"p0"}, 0},       // pulled before the first
      {1, false, {}, -1},              // not a page being drawn
  };
  for (bool own : {false, true}) {
    ownPins = own;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.position) + (own ? " own pins" : " guide point"));
      sm::smoothValue = c.position;
      ma::repaint = c.repaint;
      frame();
      EXPECT_EQ(pictures(), c.drawn);
      EXPECT_EQ(currentDot(), c.dot);
    }
  }
}

TEST_F(Gallery, FullScreenShowsTheTitleOnGuidePointsAndClosesByItsButton) {
  plat::GUIStyle label = plat::GUI::skin().label;
  ma::lbl2 = ma::lbl3 = ma::lbl4 = plat::StyleRef::unowned(&label);
  ma::photoTitle = {"First photo", "Second photo", "Third photo"};
  struct Case {
    bool own;
    size_t titles;
  } cases[] = {{false, 2}, {true, 0}};  // the title and its shadow
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own ? "own pins" : "guide point");
    ownPins = c.own;
    sm::fullScreen = true;
    pager->set1(true);
    sm::smoothValue = 1;
    frame();
    EXPECT_EQ(GUIRecorder::findAll("Second photo", "Label").size(), c.titles);
    const plat::GUIRecord* close = GUIRecorder::find("", "Button");
    ASSERT_NE(close, nullptr);
    plat::Input::injectFingerDown(0, GUIRecorder::touchPoint(*close));
    frame();
    plat::Input::injectFingerUp(0, GUIRecorder::touchPoint(*close));
    frame();
    EXPECT_FALSE(sm::fullScreen);
    EXPECT_EQ(pager->mouseRect.y, ma::bwe);  // back to the page's gallery layout
    frame();
    EXPECT_TRUE(GUIRecorder::findAll("Second photo", "Label").empty());
    EXPECT_EQ(GUIRecorder::find("", "Button"), nullptr);
  }
}

}  // namespace
