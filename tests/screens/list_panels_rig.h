// A bench for the list views and the list panels: the GUI test bench with a main
// controller and a small guide on the map (marker rig), a GPS position, named icon
// pictures ("icon<N>", so the records tell them apart) and a GUI callback that runs
// the panel under test. Panels see the flags the test sets; the window frame is not
// involved.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/device/prefs.h"
#include "platform/device/screen.h"
#include "platform/gui/gui_fixture.h"
#include "platform/gui/recorder.h"
#include "platform/gui/utf8.h"
#include "platform/input/input.h"
#include "platform/native/dialogs.h"
#include "platform/native/web_view.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "state/mh_fields.h"
#include "support/marker_rig.h"
#include "support/scratch_dir.h"
#include "tilemap/map_input.h"

namespace listrig {

using plat::GUIRecord;
using plat::GUIRecorder;

inline constexpr double kLon = 3.0, kLat = 45.0;
// Degrees of latitude per metre on the haversine sphere.
inline constexpr double kDegPerMetre = 180.0 / (3.14159265358979323846 * 6371009.0);

// Every flag the list panels read, back to its start value.
inline void resetListState() {
  ma::se = {};
  ma::showList = ma::showSearch2 = ma::showMainMenu = ma::mapON = ma::ispoi = ma::ss2 = false;
  ma::top100 = ma::topLatest = ma::topOffer = ma::topTickets = ma::topDouble = false;
  ma::showDistrictList = ma::showPrefecturetList = ma::showProvinceList = ma::showSubList = false;
  ma::listIsPartial = ma::sublistBool = ma::gact = false;
  ma::isguide = false;
  ma::guideState = 0;
  ma::listState = 0;
  ma::sortStars = ma::sortDistance = ma::sortImportance = false;
  ma::help = ma::multidropOn = ma::internet = ma::moving = ma::nearByOn = false;
  ma::showWebView = false;
  ma::bannerOffset = 0;
  ma::dtit.clear();
  ma::comesFromNearMeWindow = ma::comesFromFavWindow = ma::comesFromMainMenu = ma::comesFromSubMenu = false;
  ma::comesFromNearByWindow = ma::comesFromMainNearMe = ma::comesFromSearchNearBy = false;
  ma::returnToSubMenu = ma::returnToNearme = false;
  ma::cfdl = ma::cfdl2 = ma::cfdl3 = ma::cfdl4 = false;
  ma::filretmap = false;
  ma::oldndistance = 0;
  ma::distMargin = 15;
  ma::mak = ma::mak2 = ma::mak3 = {};
  ma::mark.clear();
  ma::mrk.clear();
  ma::colist.clear();
  ma::toastCounter = 0;
  ma::l1 = ma::l2 = 0;
  ma::th = 60;
  ma::txHeight = 0;
  mh::cm.clear();
  mh::fv.clear();
  mh::mp.clear();
  mh::dm = nullptr;
  mh::listState = 0;
  mh::sortAlpha = mh::sortImportance = mh::sortStars = mh::sortDistance = false;
  mh::comMode = mh::favMode = mh::filMode = mh::ghFired = false;
  mh::tapCount = 0;
  mh::escapeSignal = false;
  smFields::currentValue = 0;
  smFields::smoothValue = 0;
  smFields::scrollPosition = {};
  smFields::tirx = 0;
  smFields::locked2 = smFields::locked3 = false;
  intro::offViews.clear();
  intro::onViews.clear();
  intro::Mhash2.clear();
  intro::latest.clear();
  intro::district.clear();
  intro::_district.clear();
  intro::prefecture.clear();
  intro::_prefecture.clear();
  intro::province.clear();
  intro::_province.clear();
  Tilvar::Input::MapInput::singleTap = false;
}

class ListPanels : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    plat::Prefs::deleteAll();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    plat::native::WebView::instance().close();
    intro::customPath = dir_.path().string() + "/";
    rig = std::make_unique<markerrig::Rig>();
    resetListState();
    ma::iconData sheet;
    for (int i = 0; i < 90; ++i) {
      auto t = plat::makeAsset<plat::Texture2D>(4, 4);
      t->setName("icon" + std::to_string(i));
      sheet.tex.push_back(t);
    }
    rig->app->icongroup = {sheet};
    rig->app->al = true;
    resize(kW, kH);
    callback([this] {
      if (panel && panel()) acted = true;
    });
  }
  void TearDown() override {
    resetListState();
    ma::gpsON = false;
    rig.reset();
    plat::Prefs::deleteAll();
    plat::native::Dialogs::instance().reset();
    plat::native::WebView::instance().close();
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    GuiTest::TearDown();
  }

  // A screen of w x h pixels with the controller's metrics and a window below a
  // title bar of two button units.
  void resize(int w, int h) {
    plat::Screen::setSize(w, h);
    rig->app->checkScreen();
    ma::bwe = ma::bw2;
    ma::windowRect = {0, ma::bwe, ma::sw, ma::sh - ma::bwe};
  }

  // A guide point of `type` `metres` north of the GPS position.
  int point(int uid, double metres, int type = 1, int stars = 0, const std::string& name = "") {
    if (!intro::mhash1.count(type)) rig->addType(type);
    const int i = rig->addPoint(uid, type, static_cast<float>(kLon), static_cast<float>(kLat + metres * kDegPerMetre));
    intro::markers[static_cast<size_t>(i)].stars = static_cast<uint8_t>(stars);
    if (!name.empty()) intro::markers[static_cast<size_t>(i)].name = name;
    intro::Mhash2[uid] = i;
    return i;
  }
  // The map markers of the points, and the GPS position they are measured from.
  void build() {
    rig->app->createMarkers();
    for (const auto& p : intro::markers)
      if (Tilvar::Marker* m = rig->markerOf(p.uid)) m->stars = p.stars;
    rig->map->SetLM<Tilvar::LM>(plat::SceneObject::create("loc"))->WGS84({kLon, kLat});
    ma::gpsON = true;
  }
  plat::Handle<Tilvar::Marker> ref(int uid) const { return plat::handleOf(rig->markerOf(uid)); }
  MarkerList refs(std::initializer_list<int> uids) const {
    MarkerList out;
    for (int u : uids) out.push_back(ref(u));
    return out;
  }

  // Taps a recorded control at the centre of its visible part.
  void tapRecord(const GUIRecord* r) {
    ASSERT_NE(r, nullptr);
    const plat::Vector2 p = GUIRecorder::touchPoint(*r);
    plat::Input::injectFingerDown(0, p);
    frame();
    plat::Input::injectFingerUp(0, p);
    frame();
  }
  // The recorded button whose text is the row label of `name`.
  static const GUIRecord* row(const std::string& name) { return GUIRecorder::find("  " + name, "Button"); }
  // The same drawn anywhere, also off the test's small drawing surface.
  static const GUIRecord* rowAnywhere(const std::string& name) {
    for (const auto& r : GUIRecorder::records())
      if (r.kind == "Button" && r.text == "  " + name) return &r;
    return nullptr;
  }
  // The recorded pictures of icon N.
  static std::vector<const GUIRecord*> icons(int n) {
    std::vector<const GUIRecord*> out;
    for (const auto& r : GUIRecorder::records())
      if (r.image == "icon" + std::to_string(n)) out.push_back(&r);
    return out;
  }

  std::unique_ptr<markerrig::Rig> rig;
  std::function<bool()> panel;
  bool acted = false;

 private:
  tvtest::ScratchDir dir_{"list-panels"};
};

}  // namespace listrig
