// ctest-label: panels
// ctest-fixtures: sample-package
// link-libraries: tv_app
// The main scene in this process on the installed sample guide, with the toolbar and
// the other hooks installed as the program installs them, driven through the input
// path the window and the scripts use (fingers, the mouse and keys into the frame's
// input, then the frame step and the GUI pass): a long press on a map icon and its
// release in help mode, the back key while a native dialog is open, the mouse
// wheel over the map, and drags and taps on a point page's comment fields.
#include <gtest/gtest.h>

#include <string>

#include "app/main_scene_fixture.h"
#include "platform/device/reachability.h"
#include "platform/gui/gui.h"
#include "platform/gui/recorder.h"
#include "platform/input/input.h"
#include "platform/input/mouse_touch.h"
#include "platform/native/dialogs.h"
#include "platform/physics/collider.h"
#include "screens/sm.h"
#include "state/lang.h"
#include "startup/download/progress.h"
#include "state/list_fields.h"
#include "support/test_http_server.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

namespace {

using plat::GUIRecord;
using plat::GUIRecorder;

class WindowInput : public mainscenetest::MainSceneGui {
 protected:
  void SetUp() override {
    MainSceneGui::SetUp();
    if (IsSkipped()) return;
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
  }
  void TearDown() override {
    plat::native::Dialogs::instance().reset();
    MainSceneGui::TearDown();
  }
  // The map, settled: the first frames' toasts silence and the message are past. The
  // class-wide window state of an earlier case is cleared first.
  ma& onMap() {
    ma::se = {};
    ma::showWeather = ma::help = ma::pinFired = false;
    ma::wth.clear();
    ma& a = open(true);
    sm::addTo(a);  // the pagers, as the program's scene has them
    frames(60);
    return a;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      mouse.frame();
      plat::FrameLoop::step();
    }
  }
  static plat::Vector2 touchAt(plat::Vector2 gui) {
    return {gui.x, static_cast<float>(plat::Screen::height()) - gui.y};
  }
  // A point of the control showing icon `n` of the interface sheet (GUI pixels): its
  // centre, or `down` of its height from its top.
  static plat::Vector2 iconAt(ma& a, int n, float down = 0.5f) {
    const std::string name = a.icongroup[0].tex[static_cast<size_t>(n)]->name();
    for (const GUIRecord& r : GUIRecorder::records())
      if (r.image == name && r.kind == "Button") return {r.visible.center().x, r.visible.y + down * r.visible.height};
    ADD_FAILURE() << "icon " << n << " is not shown";
    return {-100, -100};
  }
  // A finger held still at a GUI point for `seconds`, then lifted.
  void hold(plat::Vector2 gui, double seconds) {
    plat::Input::injectFingerDown(0, touchAt(gui));
    frames(static_cast<int>(seconds * 30));
    plat::Input::injectFingerUp(0, touchAt(gui));
    frames(3);
  }
  void tap(plat::Vector2 gui) { hold(gui, 2.0 / 30); }
  // A finger moved evenly from one GUI point to another over `seconds`, then lifted.
  void drag(plat::Vector2 from, plat::Vector2 to, double seconds) {
    plat::Input::injectFingerDown(0, touchAt(from));
    frames(1);
    const int n = static_cast<int>(seconds * 30);
    for (int i = 1; i <= n; ++i) {
      plat::Input::injectFingerMove(0, touchAt(from + (to - from) * (static_cast<float>(i) / n)));
      frames(1);
    }
    plat::Input::injectFingerUp(0, touchAt(to));
    frames(3);
  }
  // The control whose text is `text`, at its centre (GUI pixels).
  static plat::Vector2 textAt(const std::string& text) {
    const GUIRecord* r = GUIRecorder::find(text);
    if (!r) ADD_FAILURE() << "\"" << text << "\" is not shown";
    return r ? r->visible.center() : plat::Vector2{-100, -100};
  }
  void back() {
    plat::Input::injectKeyDown(plat::KeyCode::Escape);
    frames(1);
    plat::Input::injectKeyUp(plat::KeyCode::Escape);
    frames(2);
  }
  static std::vector<std::string> toasts() { return plat::native::Dialogs::instance().toastHistory(); }

  // One pointer gesture by a finger on the touch screen or by the desktop's left mouse
  // button: a press at `from`, `steps` even moves to `to`, one per frame, a release.
  void gesture(bool byMouse, plat::Vector2 from, plat::Vector2 to, int steps) {
    if (byMouse) mouse.buttonDown(plat::MouseButton::Left, touchAt(from), false);
    else plat::Input::injectFingerDown(0, touchAt(from));
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      const plat::Vector2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      if (byMouse) mouse.motion(touchAt(at));
      else plat::Input::injectFingerMove(0, touchAt(at));
      frames(1);
    }
    if (byMouse) mouse.buttonUp(plat::MouseButton::Left, touchAt(to));
    else plat::Input::injectFingerUp(0, touchAt(to));
    frames(3);
  }
  // What the map records for a tap on the marker: its label shows.
  static void selectOnMap(Tilvar::Marker& m) {
    using Tilvar::Input::MapInput;
    MapInput::hitInfo1 = {};
    MapInput::hitInfo1.collider = plat::handleOf<plat::Collider>(m.sceneObject().getComponent<plat::Collider>());
    MapInput::tapped = m.sceneObject().name();
    MapInput::singleTap = true;
    ma::pinFired = false;
    ma::checkdistOnce = ma::showTopLabel = true;
    ma::se.showOptionsWindow = ma::showCityMenu = false;
  }
  // A guide point that takes comments (not an own pin, not cheap, no path).
  static Tilvar::Marker* commentablePoint(ma& a) {
    for (const auto& h : a.map->markers)
      if (h && !h->custom && !h->cheap && !h->isroute && h->ratingsOn && h->id >= 0) return h.get();
    return nullptr;
  }
  // The drawn text field or area named kind ("TextField", "TextArea"), wholly in view.
  static const GUIRecord* field(const std::string& kind) {
    for (const GUIRecord& r : GUIRecorder::records())
      if (r.kind == kind && r.visible.height == r.rect.height) return &r;
    return nullptr;
  }

  plat::MouseTouch mouse;
};

TEST_F(WindowInput, HoldingAMapIconASecondAndLettingGoShowsItsHelpText) {
  const struct {
    const char* name;
    bool optionsBar;  // the icon is on the options bar, opened first by its button
    int icon;
    const std::string* text;
    std::function<bool()> acted;  // what the icon does when it acts
  } cases[] = {
      {"settings", true, 12, &lang::_set, [] { return ma::se.showActionsWindow || ma::se.showWindow; }},
      {"weather", true, 55, &lang::_weath,
       [] { return gui1Progress::prFired || !ma::wth.empty() || plat::native::Dialogs::instance().front(); }},
      {"favourites", false, 26, &lang::_fav2, [] { return ma::se.showFavWindow || ma::se.showWindow; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ma& a = onMap();
    if (c.optionsBar) {
      tap(iconAt(a, 38));
      ASSERT_TRUE(ma::se.showOptionsWindow);
    }
    frames(60);  // the toasts' silence after the options button has passed
    const size_t shown = toasts().size();
    // On its upper part: the lower row of the options bar reaches into the band along
    // the bottom edge where a still finger makes no long press.
    hold(iconAt(a, c.icon, 0.25f), 1.0);
    EXPECT_FALSE(c.acted()) << "the icon acted";
    EXPECT_EQ(toasts().size(), shown + 1) << "no help text";
    if (toasts().size() > shown) EXPECT_EQ(toasts().back(), *c.text);
    EXPECT_FALSE(ma::help) << "the text ends help mode";
    EXPECT_FALSE(ma::pinFired) << "a press on an icon offers no pin";
    EXPECT_EQ(GUIRecorder::find(lang::PIN, "Button"), nullptr);
    gui1Progress::hideProgress();
  }
}

TEST_F(WindowInput, WithADialogOpenTheBackKeyAndTouchesStayWithTheDialog) {
  ma& a = onMap();
  tap(iconAt(a, 38));
  ASSERT_TRUE(ma::se.showOptionsWindow);
  frames(60);
  // The weather icon without a connection asks the connection question.
  ma::internet = false;
  plat::setInternetReachability(plat::Reachability::NotReachable);
  tap(iconAt(a, 55));
  const plat::native::OpenDialog* box = plat::native::Dialogs::instance().front();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->desc.message, lang::INET);
  back();
  EXPECT_NE(plat::native::Dialogs::instance().front(), nullptr) << "back dismissed the box";
  EXPECT_TRUE(ma::se.showOptionsWindow) << "back reached the options bar under the box";
  // The options bar's close icon lies beside the box: a tap on it stays with the box.
  tap(iconAt(a, 33));
  EXPECT_TRUE(ma::se.showOptionsWindow) << "a tap reached the options bar under the box";
  const GUIRecord* ok = GUIRecorder::find(lang::OK, "Button");
  ASSERT_NE(ok, nullptr);
  tap(ok->visible.center());
  EXPECT_EQ(plat::native::Dialogs::instance().front(), nullptr);
  // Answered: back is the app's again and closes the options bar.
  back();
  EXPECT_FALSE(ma::se.showOptionsWindow);
}

TEST_F(WindowInput, AMalformedForecastRightAfterTheMenusToolsEntryStillSaysSo) {
  tvtest::TestHttpServer busy;
  busy.route("/data/2.5/forecast", tvtest::TestHttpResponse::text("Service busy, try again later"));
  ASSERT_TRUE(busy.start());
  ma& a = onMap();
  const std::string weather = maServiceAddresses::weather;
  maServiceAddresses::weather = busy.url("");
  ma::internet = true;
  // The menu, its tools entry, the weather icon: half a second apart.
  tap(iconAt(a, 33));
  frames(12);
  tap(textAt(lang::TOOLS));
  ASSERT_TRUE(ma::se.showOptionsWindow);
  frames(12);
  const size_t shown = toasts().size();
  tap(iconAt(a, 55));
  for (int i = 0; i < 300 && gui1Progress::prFired; ++i) frames(1);
  EXPECT_FALSE(gui1Progress::prFired);
  ASSERT_EQ(toasts().size(), shown + 1) << "the reply's failure was not told";
  EXPECT_EQ(toasts().back(), lang::INET);
  maServiceAddresses::weather = weather;
}

TEST_F(WindowInput, DragsOnTheMapAboveTheWeatherBarLeaveItsPages) {
  ma& a = onMap();
  ma::internet = true;
  // The help page, scrolled down, and back to the map: its options bar opens again.
  tap(iconAt(a, 38));
  frames(10);
  tap(iconAt(a, 17));
  ASSERT_TRUE(ma::se.showHelpWindow);
  frames(10);
  drag({ma::sw / 2, ma::sh * 0.8f}, {ma::sw / 2, ma::sh * 0.2f}, 0.4);
  frames(30);
  ASSERT_NE(smFields::scrollPosition.y, 0) << "the help page did not scroll";
  back();
  ASSERT_TRUE(ma::mapON);
  ASSERT_TRUE(ma::se.showOptionsWindow);
  tap(iconAt(a, 55));
  for (int i = 0; i < 300 && ma::wth.empty(); ++i) frames(1);
  ASSERT_FALSE(ma::wth.empty());
  frames(10);
  ASSERT_TRUE(ma::showWeather);
  ASSERT_EQ(smFields::currentValue2, 0);
  // A swipe across the map in its middle, well above the bar.
  drag({ma::sw * 0.9f, ma::sh * 0.4f}, {ma::sw * 0.1f, ma::sh * 0.4f}, 0.4);
  frames(20);
  EXPECT_EQ(smFields::currentValue2, 0) << "the weather bar turned its page";
  // On the bar itself the same swipe turns it.
  const float bar = ma::slideAllow + 0.7f * (ma::sh - ma::slideAllow);
  drag({ma::sw * 0.9f, bar}, {ma::sw * 0.1f, bar}, 0.4);
  frames(20);
  EXPECT_EQ(smFields::currentValue2, 1);
}

TEST_F(WindowInput, TheWheelOverTheMapZoomsAndPressesNothing) {
  const struct {
    const char* name;
    float notches;
    bool optionsBar;  // the wheel turned over the open options bar's settings icon
    bool zooms;       // the map zooms: in for notches up, out for notches down
  } cases[] = {{"up over the map", 2, false, true}, {"down over the map", -2, false, true},
               {"over the options bar", 2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ma& a = onMap();
    plat::Vector2 at{ma::sw / 2, ma::sh / 2};
    if (c.optionsBar) {
      tap(iconAt(a, 38));
      frames(10);
      at = iconAt(a, 12);
    }
    const float before = a.map->currentZoom;
    mouse.motion(touchAt(at));
    frames(1);
    mouse.wheel(c.notches, touchAt(at));
    frames(20);
    if (c.zooms)
      EXPECT_GT((a.map->currentZoom - before) * c.notches, 0.05f) << "zoom " << before << " to " << a.map->currentZoom;
    EXPECT_FALSE(ma::se.showActionsWindow || ma::se.showWindow) << "the wheel pressed an icon";
  }
}

// A drag that starts on a comment field scrolls the page and leaves the focus as it
// was; a tap on the field focuses it and what is typed goes in. By finger and by mouse.
TEST_F(WindowInput, OnAPointPageADragFromACommentFieldScrollsAndOnlyATapFocuses) {
  const struct {
    const char* name;
    bool byMouse;
    bool focusAuthorFirst;  // the author field is tapped (and so focused) before
    bool drag;              // a drag up by half a screen, else a tap
    const char* focusAfter;
  } cases[] = {
      {"finger drag", false, false, true, ""},
      {"finger drag with the author field focused", false, true, true, "user"},
      {"finger tap", false, false, false, "txt"},
      {"mouse drag", true, false, true, ""},
      {"mouse drag with the author field focused", true, true, true, "user"},
      {"mouse click", true, false, false, "txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ma& a = onMap();
    ma::internet = true;
    Tilvar::Marker* point = commentablePoint(a);
    ASSERT_NE(point, nullptr);
    selectOnMap(*point);
    frames(5);
    tap({ma::sw / 2, ma::bannerOffset + ma::bw2 / 2});  // the label opens the page
    frames(10);
    ASSERT_TRUE(ma::ispoi) << "the page did not open";
    // Slow short drags (not taps) down the page until the comment area is wholly in
    // view, low on the screen, with the rest of the page below to scroll to.
    for (int i = 0; i < 12 && !field("TextArea"); ++i) {
      gesture(false, {ma::sw / 2, ma::sh * 0.85f}, {ma::sw / 2, ma::sh * 0.75f}, 20);
      frames(30);
    }
    const GUIRecord* area = field("TextArea");
    ASSERT_NE(area, nullptr) << "no comment area in view";
    ASSERT_EQ(plat::GUI::getNameOfFocusedControl(), "");
    if (c.focusAuthorFirst) {
      const GUIRecord* author = field("TextField");
      ASSERT_NE(author, nullptr);
      gesture(c.byMouse, author->visible.center(), author->visible.center(), 0);
      ASSERT_EQ(plat::GUI::getNameOfFocusedControl(), "user");
      area = field("TextArea");
      ASSERT_NE(area, nullptr);
    }
    const plat::Vector2 at = area->visible.center();
    const float before = smFields::scrollPosition.y;
    // A quick drag up by a third of the screen, in a quarter of a second: short
    // enough for the page to count the touch as brief.
    gesture(c.byMouse, at, c.drag ? at - plat::Vector2{0, ma::sh / 3} : at, c.drag ? 8 : 0);
    frames(2);
    if (c.drag)
      EXPECT_GT(smFields::scrollPosition.y - before, ma::sh / 4) << "the page did not scroll";
    else
      EXPECT_EQ(smFields::scrollPosition.y, before) << "a tap scrolled the page";
    EXPECT_EQ(plat::GUI::getNameOfFocusedControl(), c.focusAfter);
    if (std::string(c.focusAfter) == "txt") {
      plat::Input::injectText("Hi");
      frames(2);
      EXPECT_EQ(ma::comment, "Hi");
    }
  }
}

}  // namespace
