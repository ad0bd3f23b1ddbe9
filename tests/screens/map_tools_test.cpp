// ctest-label: panels
// The map tools: the options bar's slots by orientation and screen width, the lock
// slot, the perspective and compass icons during the tilt, the jumps through the
// view history, help mode, the weather icon offline; the top icons by GPS, compass
// and perspective; the base-map layer list (reachability, the layer in use, the
// offline map inside and outside a town box, the Russian label, the online sign and
// the online tile servers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/gui/gui_fixture.h"
#include "mainscreen/ma.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"
#include "platform/gui/event.h"
#include "platform/native/dialogs.h"
#include "platform/gui/skin_file.h"
#include "platform/render/frame.h"
#include "platform/render/screen_size.h"
#include "screens/layer_list.h"
#include "screens/options_bar.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"
#include "state/list_fields.h"
#include "support/map_rig.h"

namespace {

using plat::GUIRecord;
using plat::GUIRecorder;
using toolbar::Step;

// Each test draws one panel through `piece`: options(), top() or layers() set it and draw a frame,
// the callback then runs it on every GUI event, and tapIcon() looks up its target in the records
// of the last frame. So a panel has to be drawn before it is tapped, and state changed by hand
// shows only after another frame.
class MapTools : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    rig = std::make_unique<maprig::Rig>();
    app = std::make_shared<ma>();
    ma::mApp = plat::Handle<ma>(app);
    app->map = plat::handleOf(rig->map);
    app->osmLayer = plat::handleOf<Tilvar::OSM>(rig->layer);
    ma::layers = {plat::handleOf<Tilvar::Layer>(rig->layer)};
    size(kW, kH);
    // The layout lengths keep fixed ratios to the first: 60 is twice, 15 half and 24 0.8 times the
    // 30. The expected coordinates in the tests rest on these numbers.
    ma::bw = 30;
    ma::bw2 = 60;
    ma::bw5 = 15;
    ma::bt_spc = 10;
    ma::btspc2 = 20;
    app->bw8 = 24;
    maRecords::iconData sheet;
    // The recorder keeps a picture's name, so naming each texture after its index lets icon(n)
    // find a drawn icon by number.
    for (int i = 0; i < 70; ++i) {
      auto t = plat::makeAsset<plat::Texture2D>(4, 4);
      t->setName("i" + std::to_string(i));
      sheet.tex.push_back(t);
    }
    app->icongroup = {sheet};
    app->items2 = {"Offline", "OpenTopoMap", "Humanitarian", "OpenStreetMap FR", "Other"};
    app->prevSel2 = app->selectedItem2 = "Offline";
    ma::se = {};
    ma::help = ma::gpsON = ma::loc = ma::isLocked = ma::wifi = ma::internet = false;
    ma::editing = ma::editing2 = false;
    ma::toastCounter = 0;
    ma::minz = 7;
    ma::maxz = 18.79f;
    intro::hasGyro = intro::hasCompass = false;
    gui1Shared::currentLaguage = 1;
    plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork);
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    // The result of each release is kept (the Repaint after it draws on).
    callback([this] {
      // An empty std::function throws when called, so events that arrive before a helper has
      // chosen a panel are skipped.
      if (!piece) return;
      const plat::EventType t = plat::Event::current().type;
      const Step r = piece();
      if (t == plat::EventType::MouseUp) result = r;
    });
  }
  void TearDown() override {
    ma::se = {};
    ma::help = ma::gpsON = ma::loc = ma::wifi = ma::internet = ma::editing2 = false;
    intro::hasGyro = intro::hasCompass = false;
    // The static handles go before the objects they refer to: layers and mApp first, then the app,
    // then the rig with the map.
    ma::layers.clear();
    ma::mApp = {};
    app.reset();
    rig.reset();
    plat::native::Dialogs::instance().reset();
    plat::Screen::setSize(720, 1280);
    GuiTest::TearDown();
  }
  // The size is held in three places, the device screen, the renderer's source and ma::sw with
  // ma::sh, and they must agree. The lambda captures by value because it is called after this
  // method has returned.
  void size(int w, int h) {
    plat::Screen::setSize(w, h);
    plat::render::setScreenSizeSource([w, h] { return plat::render::PixelSize{w, h}; });
    ma::sw = static_cast<float>(w);
    ma::sh = static_cast<float>(h);
  }
  // The drawn record showing icon `n`, or nullptr.
  static const GUIRecord* icon(int n) {
    // Returns the first match, as a pointer into the recorder's list. A new frame records anew, so
    // use the pointer before drawing again.
    for (const auto& r : GUIRecorder::records())
      if (r.image == "i" + std::to_string(n)) return &r;
    return nullptr;
  }
  void tapIcon(int n) {
    const GUIRecord* r = icon(n);
    // A failed ASSERT leaves only this helper; the calling test goes on without the tap.
    ASSERT_NE(r, nullptr) << "icon " << n;
    tap({r->rect.x + r->rect.width / 2, r->rect.y + r->rect.height / 2});
  }
  void options() {
    piece = [] { return toolbar::optionsBar(); };
    frame();
  }
  void top() {
    piece = [this] { return toolbar::topIcons(pending); };
    frame();
  }
  void layers() {
    piece = [] { return toolbar::layerList(); };
    frame();
  }
  std::vector<std::string> toasts() const { return plat::native::Dialogs::instance().toastHistory(); }
  void activeLocation(bool on) {
    // Coordinates are longitude first. The marker is created even when `on` is false, which lets a
    // test tell a missing marker from an inactive one.
    Tilvar::LM* lm = rig->map->SetLM<Tilvar::LM>(plat::SceneObject::create("loc"));
    (void)lm->WGS84({7.42, 43.74});
    lm->sceneObject().setActive(on);
  }

  std::unique_ptr<maprig::Rig> rig;
  std::shared_ptr<ma> app;
  std::function<Step()> piece;
  Step result = Step::Continue;
  bool pending = false;
};

TEST_F(MapTools, OptionsBarSlotsByOrientationAndWidth) {
  const struct {
    const char* name;
    int w, h;
    // Portrait has two rows of six slots, landscape one row of twelve. The pitch is (width - 20) /
    // slots + 1: 180 / 6 + 1 = 31 at width 200, so slot 5 lies 155 to the right. In landscape the
    // second group follows the first, which makes its slot 5 number 6 + 5 = 11.
    float optH;
    plat::Rect close, help;  // icon 33 (group 1 slot 0) and icon 17 (group 2 slot 5)
  } cases[] = {
      {"portrait", 200, 300, 60, {28 / 6.0f, 242, 27, 27}, {28 / 6.0f + 155, 272, 27, 27}},
      {"landscape", 300, 200, 30, {-34 / 12.0f, 172, 27, 27}, {-34 / 12.0f + 11 * (280 / 12.0f + 1), 172, 27, 27}},
      {"landscape at 480",
       480,
       320,
       30,
       {182 / 12.0f, 293, 24, 24},
       {182 / 12.0f + 11 * (460 / 12.0f + 1), 293, 24, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    size(c.w, c.h);
    options();
    EXPECT_FLOAT_EQ(ma::optH, c.optH);
    for (auto [n, want] : {std::pair{33, c.close}, std::pair{17, c.help}}) {
      const GUIRecord* r = icon(n);
      ASSERT_NE(r, nullptr) << n;
      EXPECT_NEAR(r->rect.x, want.x, 1e-3) << n;
      EXPECT_NEAR(r->rect.y, want.y, 1e-3) << n;
      EXPECT_FLOAT_EQ(r->rect.width, want.width) << n;
      EXPECT_FLOAT_EQ(r->rect.height, want.height) << n;
    }
  }
}

// Icon 1 offers the lock and icon 0 the release. Neither is drawn without a marker or with an
// inactive one, and even with an active one the lock takes effect only while GPS is on.
TEST_F(MapTools, TheLockSlotNeedsAnActiveLocationMarker) {
  options();
  EXPECT_EQ(icon(1), nullptr);
  EXPECT_EQ(icon(0), nullptr);
  activeLocation(false);
  options();
  EXPECT_EQ(icon(1), nullptr);
  activeLocation(true);
  options();
  ASSERT_NE(icon(1), nullptr);
  tapIcon(1);  // lock without GPS: nothing, drawing goes on
  EXPECT_FALSE(ma::loc);
  EXPECT_EQ(result, Step::Continue);
  ma::gpsON = true;
  tapIcon(1);
  EXPECT_TRUE(ma::loc);
  EXPECT_TRUE(ma::isLocked);
  EXPECT_TRUE(rig->map->UpdateCenterWithLocation());
  EXPECT_EQ(result, Step::EndFalse);
  // No new frame is asked for: the tap that locked ended with a repaint, which already recorded
  // icon 0.
  tapIcon(0);
  EXPECT_FALSE(ma::loc);
  EXPECT_FALSE(rig->map->UpdateCenterWithLocation());
}

// Icons 3 and 2 enter and leave the perspective, 5 and 4 switch the compass view on and off. A
// non-zero destinationAngle stands for a tilt in progress, during which taps on 3 and 5 have no
// effect.
TEST_F(MapTools, PerspectiveAndCompassWaitForTheTilt) {
  intro::hasCompass = true;
  for (bool topRow : {false, true}) {
    SCOPED_TRACE(topRow ? "top icons" : "options bar");
    app->persp = app->gyr = app->isPerspectiveView = false;
    app->destinationAngle = 30;  // a tilt runs
    topRow ? top() : options();
    tapIcon(3);
    EXPECT_FALSE(app->persp);
    tapIcon(5);
    EXPECT_FALSE(app->gyr);
    app->destinationAngle = 0;
    tapIcon(5);
    EXPECT_TRUE(app->gyr);
    EXPECT_TRUE(rig->map->CameraFollowsOrientation());
    tapIcon(4);
    EXPECT_FALSE(app->gyr);
    EXPECT_FALSE(rig->map->CameraFollowsOrientation());
    tapIcon(3);
    EXPECT_TRUE(app->persp);
    // The angle is signed: entering asks for +perspectiveAngle, leaving for -perspectiveAngle.
    EXPECT_FLOAT_EQ(app->destinationAngle, app->perspectiveAngle);
    EXPECT_EQ(result, Step::EndFalse);
    // The tap on icon 3 started a tilt; it is ended by hand so that the way back can be tapped.
    app->destinationAngle = 0;
    topRow ? top() : options();
    EXPECT_EQ(icon(4), nullptr);  // no compass while in perspective
    EXPECT_EQ(icon(5), nullptr);
    tapIcon(2);
    EXPECT_FALSE(app->persp);
    EXPECT_FLOAT_EQ(app->destinationAngle, -app->perspectiveAngle);
  }
}

// Icon 34 steps back and 35 forward through `views`, with vpoint as the index. The index stops at
// 0 and 2, yet the jump is still made: going back from 0 centres the map on view 0 again.
TEST_F(MapTools, ViewJumpsStopAtBothEnds) {
  app->views = {{43.70f, 7.40f, 12}, {43.72f, 7.41f, 13}, {43.74f, 7.42f, 14}};
  const struct {
    const char* name;
    int from, icon, to;
  } cases[] = {
      {"previous at the first", 0, 34, 0}, {"previous", 2, 34, 1}, {"next", 0, 35, 1}, {"next at the last", 2, 35, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->vpoint = c.from;
    // Moves the map away from the stored views, so a case that keeps its index must still move it
    // back to pass.
    rig->map->centerOnCustomLocation({7.0, 43.0});
    options();
    tapIcon(c.icon);
    EXPECT_EQ(result, Step::EndTrue);
    EXPECT_EQ(app->vpoint, c.to);
    const auto& v = app->views[static_cast<size_t>(c.to)];
    // CenterWGS84 gives longitude at 0 and latitude at 1. The views are floats, whose step near
    // 43.7 is about 0.000004, hence the tolerance.
    EXPECT_NEAR(rig->map->CenterWGS84()[1], v.lat, 1e-5);
    EXPECT_NEAR(rig->map->CenterWGS84()[0], v.lon, 1e-5);
    EXPECT_FLOAT_EQ(app->pzoom, rig->map->currentZoom);
    EXPECT_NEAR(app->plat, v.lat, 1e-5);
    EXPECT_TRUE(app->viewFired);
    EXPECT_EQ(ma::tranquilCounter, 4);
  }
}

TEST_F(MapTools, HelpModeShowsTheTextInsteadOfActing) {
  const struct {
    int icon;
    // A pointer, so the text is read when it is compared and not when the table is built.
    const std::string* text;
  } cases[] = {{3, &lang::_3d},    {8, &lang::_lay},   {12, &lang::_set},   {15, &lang::_filt}, {14, &lang::_search},
               {34, &lang::_prev}, {35, &lang::_prev}, {55, &lang::_weath}, {17, &lang::_help}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    // A tap on an icon with a help text ends help mode, so it is switched on again for every case.
    ma::help = true;
    ma::toastCounter = 0;
    ma::editing2 = false;
    options();
    tapIcon(c.icon);
    EXPECT_FALSE(ma::help);
    EXPECT_EQ(result, Step::EndTrue);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), *c.text);
    EXPECT_FALSE(ma::se.showWindow);
    EXPECT_FALSE(ma::editing2);
    EXPECT_FALSE(app->persp);
  }
  // The close icon has no help text: it closes and help mode stays.
  ma::help = true;
  ma::se.showOptionsWindow = true;
  options();
  tapIcon(33);
  EXPECT_TRUE(ma::help);
  EXPECT_FALSE(ma::se.showOptionsWindow);
}

// Lock, colours and centring do their work in help mode and leave it on, while favourites shows
// its text and ends it. GPS and an active marker are set up because the lock needs both.
TEST_F(MapTools, TopIconsThatActInHelpMode) {
  ma::gpsON = true;
  activeLocation(true);
  ma::help = true;
  top();
  tapIcon(1);  // lock
  EXPECT_TRUE(ma::loc);
  top();
  tapIcon(67);  // colours
  EXPECT_TRUE(app->invertColors);
  top();
  tapIcon(6);  // centre on the location
  EXPECT_TRUE(ma::help);
  EXPECT_EQ(result, Step::EndFalse);
  ma::toastCounter = 0;  // the lock's reset silenced toasts for a while
  top();
  tapIcon(26);  // favourites: its help text
  EXPECT_FALSE(ma::help);
  EXPECT_FALSE(ma::se.showFavWindow);
  EXPECT_EQ(toasts().back(), lang::_fav2);
}

TEST_F(MapTools, TopIconPositionsByGpsCompassAndPerspective) {
  // v = 200 - 30 - 2 = 168, icons 24 wide.
  const struct {
    bool gps, compass, persp;
    // With GPS and compass the first steps are 34, an icon of 24 and the spacing of 10: 100, 66,
    // 32; favourites then touches colours at 32 - 24 = 8. In perspective the compass is not drawn
    // but its place stays empty, so colours remains at 32. Without a compass the place goes and
    // both move right.
    float perspX, compassX, colourX, favX;  // compassX < 0: not drawn
  } cases[] = {
      {true, true, false, 100, 66, 32, 8},   {false, true, false, 124, 90, 32, 8},
      {true, true, true, 100, -1, 32, 8},    {false, true, true, 124, -1, 32, 8},
      {true, false, false, 100, -1, 66, 42}, {false, false, false, 124, -1, 100, 76},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.gps ? "gps " : "no gps ") + (c.compass ? "compass " : "") + (c.persp ? "3d" : ""));
    ma::gpsON = c.gps;
    intro::hasCompass = c.compass;
    app->persp = c.persp;
    top();
    ASSERT_NE(icon(c.persp ? 2 : 3), nullptr);
    EXPECT_FLOAT_EQ(icon(c.persp ? 2 : 3)->rect.x, c.perspX);
    EXPECT_EQ(icon(5) != nullptr, c.compassX >= 0);
    if (c.compassX >= 0) EXPECT_FLOAT_EQ(icon(5)->rect.x, c.compassX);
    ASSERT_NE(icon(67), nullptr);
    EXPECT_FLOAT_EQ(icon(67)->rect.x, c.colourX);
    ASSERT_NE(icon(26), nullptr);
    EXPECT_FLOAT_EQ(icon(26)->rect.x, c.favX);
    EXPECT_EQ(icon(6) != nullptr, c.gps);  // GPS centre, or the GPS-off sign
    EXPECT_EQ(icon(7) != nullptr, !c.gps);
    EXPECT_EQ(icon(10), nullptr);  // no online sign without online tiles
  }
  ma::wifi = true;
  top();
  EXPECT_NE(icon(10), nullptr);
}

TEST_F(MapTools, TheFavouritesIconOpensTheWindowAndKeepsDrawing) {
  pending = false;
  top();
  tapIcon(26);
  EXPECT_TRUE(pending);
  EXPECT_TRUE(ma::se.showFavWindow);
  EXPECT_TRUE(ma::se.showWindow);
  EXPECT_EQ(result, Step::Continue);
}

// Reachability still reports a local network here, so the offline answer does not rest on it:
// SetUp cleared ma::internet and ma::wifi.
TEST_F(MapTools, TheWeatherIconOfflineAsksAgainAndOpensNoBar) {
  ma::wth.assign(3, {});
  lang::INET = "No connection";
  options();
  tapIcon(55);
  EXPECT_EQ(result, Step::EndTrue);
  EXPECT_TRUE(ma::wth.empty());
  EXPECT_FALSE(app->www.url().empty());  // a new connectivity probe
  const auto* box = plat::native::Dialogs::instance().front();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->desc.message, lang::INET);
  EXPECT_TRUE(app->wt.url().empty());  // no forecast request
}

TEST_F(MapTools, LayerListEntriesByReachabilityAndLanguage) {
  const struct {
    const char* name;
    plat::Reachability reach;
    int language;
    std::vector<std::string> shown;
    size_t signs;
  } cases[] = {
      {"offline", plat::Reachability::NotReachable, 1, {"Offline"}, 0},
      {"online",
       plat::Reachability::ViaCarrierDataNetwork,
       1,
       {"Offline", "OpenTopoMap", "Humanitarian", "OpenStreetMap FR", "Other"},
       4},
      {"Russian",
       plat::Reachability::ViaLocalAreaNetwork,
       2,
       {"Offline", "OpenTopoMap", "Humanitarian", "OpenStreetMap FR", "Sputnik (RU)"},
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::setInternetReachability(c.reach);
    gui1Shared::currentLaguage = c.language;
    layers();
    std::vector<std::string> got;
    size_t signs = 0;
    for (const auto& r : GUIRecorder::records()) {
      if (r.kind == "Button") got.push_back(r.text);
      if (r.image == "i10") {
        ++signs;
        // The bound is 10 + 24 - 3 - 0.01 = 30.99. Entry 0's row runs from 10 to 34, and the sign
        // of entry 1 may start up to 3 above its own row.
        EXPECT_GT(r.rect.y, ma::bt_spc + app->bw8 - 3 - 0.01f);  // never beside entry 0
      }
    }
    EXPECT_EQ(got, c.shown);
    EXPECT_EQ(signs, c.signs);
  }
}

// The lower zoom limit becomes 6.2 when online entries are offered and stays 7 with the offline
// one alone. Choosing the layer already in use still applies the limit and clears the editing
// flags, but switches nothing.
TEST_F(MapTools, ChoosingALayerWidensTheZoomOnlyWithMoreThanOneEntry) {
  const struct {
    const char* name;
    plat::Reachability reach;
    float minz;
  } cases[] = {{"unreachable", plat::Reachability::NotReachable, 7},
               {"reachable", plat::Reachability::ViaLocalAreaNetwork, 6.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ma::minz = 7;
    rig->map->MinZoom(7);
    rig->layer->MinZoom(7);
    app->prevSel2 = "Offline";
    plat::setInternetReachability(c.reach);
    ma::editing2 = ma::editing = true;
    ma::loadOffline = true;
    layers();
    const size_t before = rig->layer->requested.size();
    // The point is x 20 + 30 + 10 = 60 and y 10 + 5 = 15, inside entry 0, whose box starts at (50,
    // 10).
    tap({ma::btspc2 + ma::bw + 10, ma::bt_spc + 5});  // entry 0, the layer in use
    EXPECT_FLOAT_EQ(ma::minz, c.minz);
    EXPECT_FLOAT_EQ(rig->map->MinZoom(), c.minz);
    EXPECT_FLOAT_EQ(rig->layer->MinZoom(), c.minz);
    EXPECT_FALSE(ma::editing2);
    EXPECT_FALSE(ma::editing);
    EXPECT_EQ(app->selectedItem2, "Offline");
    EXPECT_TRUE(ma::loadOffline);                     // nothing switched
    EXPECT_EQ(rig->layer->requested.size(), before);  // no tile asked again
  }
}

TEST_F(MapTools, OnlineLayersUseTheirServersAndOfflineComesBack) {
  maTileServers::tilesTopo = "http://127.0.0.1:9/topo/";
  maTileServers::tilesHumanitarian = "http://127.0.0.1:9/hot/";
  maTileServers::tilesOsmFr = "http://127.0.0.1:9/osmfr/";
  const struct {
    size_t entry;
    // The strings are copied from the server settings, so the three assignments above must come
    // first.
    std::string url;
  } cases[] = {{1, maTileServers::tilesTopo}, {2, maTileServers::tilesHumanitarian}, {3, maTileServers::tilesOsmFr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    app->prevSel2 = "Offline";
    ma::loadOffline = true;
    app->LoadOffline = true;
    toolbar::chooseLayer(*app, app->items2[c.entry], app->items2.size());
    EXPECT_EQ(app->osmLayer->BaseURL(), c.url);
    EXPECT_FALSE(ma::loadOffline);
    EXPECT_EQ(app->prevSel2, app->items2[c.entry]);
  }
  // An entry of no known name changes only the zoom limits.
  app->prevSel2 = "OpenTopoMap";
  toolbar::chooseLayer(*app, "Other", app->items2.size());
  EXPECT_EQ(app->prevSel2, "OpenTopoMap");
  EXPECT_EQ(app->osmLayer->BaseURL(), maTileServers::tilesOsmFr);
}

TEST_F(MapTools, OfflineAgainClampsTheZoomOnlyOutsideTheTownBoxes) {
  maRecords::towns town;
  town.box = {43.75f, 7.41f, 43.73f, 7.43f};  // north, west, south, east
  app->Towns = {town};
  ma::_towns = app->Towns;
  ma::installMapHooks();  // the offline zoom cap outside the town boxes
  const struct {
    const char* name;
    double lon, lat;
    // Below 7 the zoom is raised to 7 in both places. At the top only the outside is capped: 18.79
    // - 2.1 = 16.69, so 18 drops there and stays inside the box, while 12.25 is kept in both.
    float zoom, after;
  } cases[] = {{"outside, below 7", 7.30, 43.60, 6.5f, 7}, {"inside, below 7", 7.42, 43.74, 6.5f, 7},
               {"inside", 7.42, 43.74, 12.25f, 12.25f},    {"outside", 7.30, 43.60, 12.25f, 12.25f},
               {"inside, high", 7.42, 43.74, 18, 18},      {"outside, high", 7.30, 43.60, 18, 18.79f - 2.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->prevSel2 = "OpenTopoMap";
    ma::loadOffline = false;
    ma::wifi = true;
    // Starts from the widened limit of an online layer. The map's own limit has to go down too, or
    // 6.5 would lie below what it allows.
    ma::minz = 6.2f;
    rig->map->MinZoom(6.2f);
    rig->map->centerOnCustomLocation({c.lon, c.lat});
    rig->map->currentZoom = c.zoom;
    toolbar::chooseLayer(*app, "Offline", 1);
    EXPECT_TRUE(ma::loadOffline);
    EXPECT_TRUE(app->LoadOffline);
    EXPECT_FALSE(ma::wifi);
    EXPECT_EQ(app->prevSel2, "Offline");
    EXPECT_FLOAT_EQ(ma::minz, 7);
    EXPECT_FLOAT_EQ(rig->map->MinZoom(), 7);
    EXPECT_NEAR(rig->map->currentZoom, c.after, 0.006);
  }
  // The static list would carry this town into later tests; app->Towns goes with the app.
  ma::_towns.clear();
}

// The top icons and the layer list as the phone draws them: its metrics (320 dpi: a
// button unit of 0.72 cm, spacing 10), the supplied skins and icon sheet, pixels read
// from the frame.
class MapToolsAsDrawn : public MapTools {
 protected:
  void SetUp() override {
    MapTools::SetUp();
    size(720, 1280);
    // 320 dots per inch are about 126 pixels per cm, so this length is about 90.7 pixels and bw8
    // about 72.6.
    ma::bw = 0.72f * (320 / 2.54f);
    ma::bw2 = 2 * ma::bw;
    ma::bw5 = 0.5f * ma::bw;
    app->bw8 = 0.8f * ma::bw;
    const std::string assets = std::string(TARVOLEN_SOURCE_DIR) + "/assets/gui/";
    app->mySkin1 = plat::loadSkin(assets + "mySkin1.xml");
    app->mySkin2 = plat::loadSkin(assets + "mySkin2.xml");
    app->icongroup = {{plat::loadIconSheet(assets + "icons_ui.xml")}};
    // A fatal failure in SetUp keeps the test body from running, so no test works with a missing
    // skin or an icon index outside the sheet.
    ASSERT_TRUE(app->mySkin1 && app->mySkin2);
    ASSERT_EQ(app->icongroup[0].tex.size(), 84u);
  }
  struct Shot {
    int w = 0, h = 0;
    std::vector<plat::render::Pixel> px;
    // Pixels are stored row after row. Nothing is checked here, so the caller keeps x and y inside
    // the shot.
    plat::render::Pixel at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  };
  // Draws `draw` in one frame and keeps the frame's pixels.
  Shot drawn(const std::function<void()>& draw) {
    Shot out;
    // The lambda refers to `draw` and `this`, and `draw` may live only for this call, so `piece`
    // is emptied again before returning.
    piece = [&] {
      draw();
      return Step::Continue;
    };
    frame();
    const plat::render::Surface& s = plat::render::frameSurface();
    out.w = s.width();
    out.h = s.height();
    // The rows are copied because the next frame draws over the surface, and the tests compare two
    // shots.
    for (int y = 0; y < out.h; ++y) out.px.insert(out.px.end(), s.row(y), s.row(y) + out.w);
    piece = nullptr;
    return out;
  }
  static int channel(plat::render::Pixel p, int c) { return static_cast<int>((p >> (8 * c)) & 255); }
  static bool differ(plat::render::Pixel a, plat::render::Pixel b) {
    // Three channels are compared and the fourth is left out. One step above 40 is enough: 100
    // against 141 differs, 100 against 140 does not, so slight blending differences do not count.
    for (int c = 0; c < 3; ++c)
      if (std::abs(channel(a, c) - channel(b, c)) > 40) return true;
    return false;
  }
};

// The online sign sits at the GPS icon's lower right: it is drawn on the icon's disc,
// never over the icon's own symbol.
TEST_F(MapToolsAsDrawn, TheOnlineSignLeavesTheGpsIconsSymbolUncovered) {
  ma::gpsON = true;
  ma::wifi = false;
  // The two shots differ in the online flag alone, so the pixels that change between them are the
  // sign's.
  const Shot before = drawn([this] { toolbar::topIcons(pending); });
  ma::wifi = true;
  const Shot after = drawn([this] { toolbar::topIcons(pending); });
  // The GPS icon's box: (sw - bw - 2, 2 spacings, bw, bw); its symbol is drawn blue.
  const int x0 = static_cast<int>(ma::sw - ma::bw - 2), y0 = 20, size = static_cast<int>(ma::bw);
  int sign = 0, covered = 0;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x) {
      const plat::render::Pixel p = before.at(x, y);
      // Blue has to lead channel 0 by more than 60 and exceed 120, which rules out white and grey,
      // where the channels are equal, and dark tones.
      const bool symbol = channel(p, 2) - channel(p, 0) > 60 && channel(p, 2) > 120;
      if (!differ(p, after.at(x, y))) continue;
      ++sign;
      covered += symbol;
    }
  // Guards the next check: with no visible sign nothing could be covered, and the test would pass
  // without showing anything.
  EXPECT_GT(sign, 20);
  EXPECT_EQ(covered, 0);
}

// The online signs of the layer list mark the entries that need the network from
// inside the entry, beside its right edge.
TEST_F(MapToolsAsDrawn, TheLayerListsOnlineSignsLieInsideTheirEntries) {
  plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork);
  const Shot with = drawn([] { toolbar::layerList(); });
  // Index 10 is the sign. A blank picture in its place leaves the rest of the list as it was, so
  // the shots differ only where a sign is drawn.
  app->icongroup[0].tex[10] = plat::makeAsset<plat::Texture2D>(96, 96);  // clear
  const Shot without = drawn([] { toolbar::layerList(); });
  // The entries: x from 2 spacings + bw, 4.7 bw wide; entry k's row 0.8 bw high
  // from spacing + 0.8 bw * k. Inside means clear of the entry's rounded edge too.
  const float left = ma::btspc2 + ma::bw, right = left + 4.7f * ma::bw, row = app->bw8;
  // The entries run from about x 110.7 to 537 and the fifth ends near y 10 + 5 * 72.6 = 373, so
  // scanning down to 500 also catches a sign below the list.
  int inside[5] = {0, 0, 0, 0, 0}, outside = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 720; ++x) {
      if (!differ(with.at(x, y), without.at(x, y))) continue;
      // Half a pixel is added to use the pixel's centre. The cast cuts towards zero, so a pixel
      // above the list, such as y 0 with -9.5 / 72.6, gives k 0 and not -1; the comparison with
      // `top` is what counts it as outside.
      const int k = static_cast<int>((y + 0.5f - ma::bt_spc) / row);
      const float top = ma::bt_spc + row * k;
      if (k >= 0 && k < 5 && x > left + 4 && x + 1 < right - 4 && y > top + 2 && y + 1 < top + row - 2)
        ++inside[k];
      else
        ++outside;
    }
  EXPECT_EQ(inside[0], 0);  // the offline map needs no network
  for (int k = 1; k < 5; ++k) EXPECT_GT(inside[k], 20) << "entry " << k;
  EXPECT_EQ(outside, 0);
}

}  // namespace
