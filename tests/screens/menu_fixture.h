// A bench for the main menu, the settings window, the help legend and the message
// overlay: the GUI bench's 200 x 300 screen, a main controller (not in the scene)
// with the page rig's metrics (a 30-pixel button unit) and icon sheet (icons named
// "i0" .. "i83"), and a panel drawn by the callback on every event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "page_rig.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_fixture.h"
#include "platform/gui/recorder.h"
#include "platform/native/dialogs.h"
#include "platform/native/url_opener.h"
#include "screens/mailbox.h"
#include "screens/sm.h"
#include "startup/intro.h"

namespace menutest {

inline plat::Handle<plat::Texture2D> namedPicture(const std::string& name) {
  auto t = plat::makeAsset<plat::Texture2D>(4, 4, plat::Color::rgba8(90, 120, 150));
  t->setName(name);
  return t;
}

// Every flag the menu and its windows read or write, back to rest.
inline void resetFlags() {
  ma::se = {};
  ma::showMainMenu = ma::showList = ma::showMenuList = ma::showGeneralInfo = false;
  ma::mapON = ma::genuineMap = ma::ispoi = ma::help = ma::multidropOn = false;
  ma::menuLevel = 0;
  ma::comesFromMainMenu = ma::comesFromSubMenu = ma::returnToSubMenu = ma::backtoMain = false;
  ma::comesFromMainNearMe = ma::comesFromNearMeWindow = ma::comesFromNearByWindow = ma::comesFromMap = false;
  ma::fNearby = ma::isNearBy = ma::returnToNearme = ma::nearmeIsOrigin = ma::isguide = ma::cityMode = false;
  ma::cffw = ma::startSearch2 = ma::nearByOn = ma::cfdl = ma::gpsON = false;
  ma::itex = 0;
  ma::toastCounter = 0;
  ma::scroll1 = ma::scroll2 = ma::scroll3 = ma::oldscroll = 0;
  ma::up = {};
  sm::scrollPosition = {};
  sm::scrollVelocity = 0;
  sm::framesTouched = 0;
  sm::locked2 = false;
  NativeDialogListener::promptReturn.clear();
  intro::ls.clear();
  intro::menuTex.clear();
  intro::category.clear();
  plat::native::Dialogs::instance().reset();
  plat::native::Dialogs::instance().clearHistory();
  plat::native::clearOpenedUrls();
}

class MenuBench : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    pagerig::setMetrics(kW, kH);
    resetFlags();
    app_ = std::make_shared<ma>();
    ma::mApp = plat::Handle<ma>(app_);
    app_->icongroup = {pagerig::namedIcons()};
    ma::tw = 180;
    ma::bwe = 48;
    ma::ex = 36;
    ma::bannerOffset = 0;
    ma::windowRect = {0, 48, float(kW), kH - 36 - 48};
    ma::th = 60;
    app_->al = true;
    callback([this] {
      ma::repaint = plat::Event::current().type == plat::EventType::Repaint;
      if (panel) ended = panel() || ended;
    });
  }
  void TearDown() override {
    resetFlags();
    ma::mApp = {};
    app_.reset();
    GuiTest::TearDown();
  }

  // The drawn records of a kind whose plain text is `text`.
  static std::vector<plat::GUIRecord> drawn(const std::string& text, const std::string& kind = "Label") {
    std::vector<plat::GUIRecord> out;
    for (const plat::GUIRecord& r : plat::GUIRecorder::records())
      if (r.plainText == text && r.kind == kind) out.push_back(r);
    return out;
  }
  // The drawn records showing the picture `image`.
  static std::vector<plat::GUIRecord> showing(const std::string& image) {
    std::vector<plat::GUIRecord> out;
    for (const plat::GUIRecord& r : plat::GUIRecorder::records())
      if (r.image == image) out.push_back(r);
    return out;
  }
  static plat::Vector2 centre(const plat::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  const std::vector<std::string>& toasts() { return plat::native::Dialogs::instance().toastHistory(); }

  std::shared_ptr<ma> app_;
  std::function<bool()> panel;
  bool ended = false;
};

}  // namespace menutest
