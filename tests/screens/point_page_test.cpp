// ctest-label: pointpage
// The point's page, the tapped-marker label and the search rows: the page's content
// height, MORE and LESS, the outside links and their exact addresses, refused
// schemes, no connection, the comments button's failures, help mode, the label's
// stars, distance and tooltip, which opener counts towards the interstitial, the
// rows' name cut and rating, and that an own pin's hit counts no view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_fixture.h"
#include "platform/native/dialogs.h"
#include "platform/native/url_opener.h"
#include "platform/render/texture.h"
#include "poi/db_comments.h"
#include "page_rig.h"
#include "screens/panels.h"
#include "screens/point_page.h"
#include "screens/search_panel.h"
#include "screens/sm.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "state/mh_fields.h"
#include "support/map_rig.h"
#include "support/test_http_server.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

namespace {

using plat::GUIRecord;
using plat::GUIRecorder;
using Tilvar::Input::MapInput;

// The builders are compared with whole literal addresses, so a change in parameter order or
// escaping shows up here. They read the ma settings and lang::REPORT, which are static, so the
// test sets each one it depends on first. For the report, the subject "Report:  Bar & Grill [12]"
// has two blanks after the colon, which gives "%3A%20%20", and the number's brackets become "%5B"
// and "%5D".
TEST(PageLinks, EachLinkHasItsExactAddress) {
  ma::directions = "http://d.example";
  ma::hotelSearch = "http://h.example/s";
  ma::hotelAffiliateId = "a b";
  ma::hotelLabel = "l&x";
  ma::hotelRegionWord = "Monaco";
  ma::report = "mailto:r@x.invalid";
  ma::phonePrefix = "+377";
  lang::REPORT = "Report";
  struct Case {
    const char* name;
    std::string got, want;
  } cases[] = {
      {"directions", pointpage::directionsUrl(std::array<double, 2>{43.7384, 7.4246}, 43.74, 7.42),
       "http://d.example/maps/dir/?api=1&origin=43.7384,7.4246&destination=43.74,7.42"},
      {"directions without a fix: no origin", pointpage::directionsUrl(std::nullopt, 43.74, 7.42),
       "http://d.example/maps/dir/?api=1&destination=43.74,7.42"},
      {"hotel search: blanks and & in the name and the settings",
       pointpage::hotelSearchUrl("Bar & Grill", 400),
       "http://h.example/s?tmpl=searchbox&amp;aid=a%20b&label=l%26x&width=400&amp;ss=Bar%20%26%20Grill%20Monaco"},
      {"report", pointpage::reportUrl("Bar & Grill", 12),
       "mailto:r@x.invalid?subject=Report%3A%20%20Bar%20%26%20Grill%20%5B12%5D&body="},
      {"web without http", pointpage::webUrl("www.a.mc"), "http://www.a.mc"},
      {"web with https", pointpage::webUrl("https://a.mc/x"), "https://a.mc/x"},
      {"web with a scheme in capitals", pointpage::webUrl("HTTP://A.MC"), "HTTP://A.MC"},
      {"web with http inside its name", pointpage::webUrl("www.thehttpshop.gr"), "http://www.thehttpshop.gr"},
      {"web beginning with http but no scheme", pointpage::webUrl("httpshop.gr"), "http://httpshop.gr"},
      {"telephone", pointpage::telUrl("93 10 20"), "tel://+377 93 10 20"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  ma::report = "r@x.invalid";  // a report address without its scheme gets it
  // rfind with position 0 can match at the start alone, so this is a "begins with" check; the rest
  // of the address is covered by the "report" row above.
  EXPECT_EQ(pointpage::reportUrl("A", 1).rfind("mailto:r@x.invalid?subject=", 0), 0u);
}

// Runs the whole path from a marker on the map to the opened address. The map takes longitude
// first, {7.4246, 43.7384}, while the address has latitude first, "43.7384,7.4246", so a swapped
// pair would fail here.
TEST(PageLinks, DirectionsStartAtTheLocationOnlyWithAFix) {
  maprig::Rig rig;
  ma::directions = "http://d.example";
  // The location marker has a position in both rows, so ma::gpsON alone decides whether the origin
  // is written. A stale position must not be passed off as the start.
  rig.map->SetLM<Tilvar::LM>(plat::SceneObject::create("loc"))->WGS84({7.4246, 43.7384});
  Tilvar::Marker* to = rig.map->CreateMarker<Tilvar::Marker>("Chapel", {7.42, 43.74}, plat::SceneObject::create("Chapel"));
  struct Case {
    bool gps;
    const char* url;
  } cases[] = {
      {true, "http://d.example/maps/dir/?api=1&origin=43.7384,7.4246&destination=43.74,7.42"},
      {false, "http://d.example/maps/dir/?api=1&destination=43.74,7.42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gps ? "fix" : "no fix");
    // The list of opened addresses keeps growing until it is cleared; without this the second row
    // would find two entries and fail the size check.
    plat::native::clearOpenedUrls();
    ma::gpsON = c.gps;
    EXPECT_TRUE(pointpage::openDirectionsTo(*to));
    ASSERT_EQ(plat::native::openedUrls().size(), 1u);
    EXPECT_EQ(plat::native::openedUrls()[0].url, c.url);
  }
  // gpsON is static and would otherwise still be there for the tests that follow.
  ma::gpsON = false;
  plat::native::clearOpenedUrls();
}

// -1 stands for an unknown distance and is printed without decimals. NaN and infinity fall back to
// the same text, so a failed calculation looks like a missing fix. 1.25 is exact in binary, so its
// text needs no rounding.
TEST(PageLinks, TheDistanceIsNeverNaN) {
  struct Case {
    float km;
    const char* text;
  } cases[] = {
      {-1, "[-1 Km]"},
      {1.25f, "[1.25 Km]"},
      {std::numeric_limits<float>::quiet_NaN(), "[-1 Km]"},
      {std::numeric_limits<float>::infinity(), "[-1 Km]"},
  };
  for (const Case& c : cases) EXPECT_EQ(pointpage::distanceText(c.km), c.text);
}

// The name has 60 letters, longer than the longest cut, so the size that comes back is the cut
// itself. The rows pin both sides of the width limits: 320 gives 30 and 321 gives 48, 480 gives 48
// and 481 gives 39. The cut therefore does not grow steadily with the width. When the screen is
// wider than high the name stays whole.
TEST(SearchRows, NamesAreCutOnlyInPortrait) {
  const std::string name(60, 'n');
  struct Case {
    int w, h;
    size_t shown;
  } cases[] = {
      {320, 480, 30}, {321, 480, 48}, {480, 800, 48}, {481, 800, 39}, {800, 480, 60}, {1280, 720, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(searchpanel::rowName(name, c.w, c.h).size(), c.shown);
  }
  // A name below the limit comes back as it is, neither padded nor marked as cut.
  EXPECT_EQ(searchpanel::rowName("short", 320, 480), "short");
  // A cut never splits a letter of several bytes.
  EXPECT_EQ(searchpanel::rowName(std::string(40, 'a') + "ά", 320, 480), std::string(30, 'a'));
}


// Bench for the page, the marker label and the search rows. The screens read their state from
// statics, so SetUp builds one point that agrees with the intro tables and installs a callback
// that draws it. A test then sets the statics it needs, calls frame() to get the drawing recorded,
// and taps what it finds in the records.
class Page : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    pagerig::setMetrics(kW, kH);
    ma::sh5 = 0.2f * kH;
    ma::bw28 = 8.4f;
    ma::bw35 = 90;
    app = std::make_shared<ma>();
    // The statics reach the app through this handle, so it must be set before the first frame is
    // drawn. The fixture's shared pointer is what the handle is made from and is kept for the
    // length of the test.
    ma::mApp = plat::Handle<ma>(app);
    app->bw8 = 24;
    app->bw45 = 13.5f;
    app->bw02 = 6;
    app->bw01 = 1;
    // The named icons let the records tell pictures apart: the tests look for "i57" or "i32"
    // rather than for a texture.
    app->icongroup = {pagerig::namedIcons()};
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    plat::native::clearOpenedUrls();
    // Each message gets a text of its own, so that a box or toast found later shows which of them
    // was chosen.
    lang::INET = "no connection";
    lang::NOCOM = "no comments here";
    lang::SFAILED2 = "could not read";
    lang::MORE = "more";
    lang::LESS = "less";
    lang::_pointme = "points to it";
    intro::markers.assign(1, {});
    // These entries and the marker below must agree: uid 77 leads through Mhash2 to index 0 of
    // intro::markers, and mk->id is that same index. Changing one of them means changing the
    // others.
    intro::markers[0].uid = 77;
    intro::Mhash2 = {{77, 0}};
    intro::onViews.clear();
    intro::offViews.clear();
    resetPage();
    mk = plat::SceneObject::create("Bar & Grill")->addComponent<Tilvar::Marker>();
    mk->id = 0;
    mk->uid = 77;
    mk->type = 1;
    ma::mak = plat::handleOf(mk);
    // The callback looks at the current event each time it is called, because the drawing code
    // reads ma::repaint and typeBackup instead of a passed event.
    callback([this] {
      ma::repaint = plat::Event::current().type == plat::EventType::Repaint;
      app->typeBackup = plat::Event::current().type;
      app->al = true;
      if (drawLabel) {
        bool pending = false;
        toolbar::markerLabel(pending);
      } else {
        // The page is called on the left of the "or" on purpose: with the operands swapped, a page
        // that had once ended would no longer be drawn. Keeping the old value lets an end reported
        // during one event of a tap outlast the events after it.
        ended = panels::pointPage() || ended;
      }
    });
  }
  // The static handles are emptied before app.reset() releases the object, so that none is left
  // pointing to an app that has gone.
  void TearDown() override {
    resetPage();
    ma::mak = {};
    ma::mApp = {};
    app.reset();
    intro::markers.clear();
    intro::Mhash2.clear();
    plat::native::Dialogs::instance().reset();
    // The screen metrics set in SetUp are shared by the whole program, so the phone profile is put
    // back for the tests that come after.
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    GuiTest::TearDown();
  }
  // Runs both before and after each test, as these values are static and would carry over from one
  // test to the next. A test that changes a static not listed here has to restore it itself, as
  // the online photos test does.
  static void resetPage() {
    ma::se = {};
    ma::ispoi = true;
    ma::showPointMe = ma::unroll = ma::help = ma::multidropOn = false;
    ma::cunroll = true;
    ma::internet = true;
    ma::windowRect = {0, 60, float(kW), float(kH) - 60};
    ma::bannerOffset = 0;
    ma::hasDescription = ma::hasMuseum = ma::hasTicket = ma::hasWeb = ma::hasEmail = ma::hasFax = "";
    ma::hasTel.clear();
    ma::attributes.clear();
    ma::customAttributes.clear();
    ma::booking.clear();
    ma::hasGuide = ma::hasSocialLinks = false;
    ma::hasStars = ma::hasStarCount = 0;
    ma::mrk.clear();
    ma::scount = 0;
    ma::interstitialCounter = 0;
    DBComments::comments.clear();
    DBComments::comments2.clear();
    sm::imgCount = 0;
    sm::fullScreen = false;
    sm::scrollPosition = {};
    MapInput::singleTap = false;
    ma::checkdistOnce = false;
    ma::enableToolTip = false;
  }
  // Gives the matching records in drawing order and of whatever kind, not buttons alone. The
  // pointers lead into the recorder's own list, so fetch them again after drawing a new frame.
  static std::vector<const GUIRecord*> pictures(const std::string& image) {
    std::vector<const GUIRecord*> out;
    for (const auto& r : GUIRecorder::records())
      if (r.image == image) out.push_back(&r);
    return out;
  }
  // Taps the centre of the topmost record showing `text` or the picture `image`.
  bool tapRecord(const std::string& textOrImage) {
    const GUIRecord* r = GUIRecorder::find(textOrImage);
    if (!r) {
      // No text matched, so the name is taken as a picture. The same picture may also be recorded
      // as plain drawing, so the kind is checked: a tap is meant for a button.
      const auto p = pictures(textOrImage);
      for (auto it = p.rbegin(); it != p.rend(); ++it)
        if ((*it)->kind == "Button") r = *it;
    }
    // Without a match no tap is sent. Callers wrap this in ASSERT_TRUE, since the checks after it
    // would otherwise describe a tap that never happened.
    if (!r) return false;
    tap({r->rect.x + r->rect.width / 2, r->rect.y + r->rect.height / 2});
    return true;
  }
  // Message boxes since the last clearHistory(), oldest first. Toasts are kept apart in
  // toastHistory() and are not in this list.
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const auto& s : plat::native::Dialogs::instance().history()) out.push_back(s.message);
    return out;
  }
  std::vector<std::string> opened() const {
    std::vector<std::string> out;
    for (const auto& u : plat::native::openedUrls()) out.push_back(u.url);
    return out;
  }

  std::shared_ptr<ma> app;
  Tilvar::Marker* mk = nullptr;
  bool drawLabel = false;
  bool ended = false;
};

// The marker's y is counted from the bottom and the tooltip's top from the top, hence H - y. With
// a text 100 wide, the left case centres at 25 - 50 = -25 and is held at 0. The right case starts
// at 395 - 50 = 345 and moves left by 80 + 395 - 400 = 75 to 270; being 110 wide, it ends at 380.
TEST_F(Page, TheTooltipStaysOnTheScreen) {
  // Measured with the GUI's font (the bench installs it).
  plat::GUIStyle style;
  const std::string text = "Cafe   >";
  const plat::Vector2 size = style.calcSize(plat::GUIContent(text));
  const float w = size.x, h = size.y, W = 400, H = 600;
  // The edge cases need a text of real size. At x = W - 5 the overflow is 0.8 w - 5, which is
  // positive from a width of 6.25 on; with an empty measure the rows would no longer test an edge.
  ASSERT_GT(w, 10);
  ASSERT_GT(h, 4);
  struct Case {
    const char* name;
    float x, y;
    float left, top;
  } cases[] = {
      {"in the middle: centred over the marker", 200, 300, 200 - w / 2, H - 300 - h / 2},
      {"left edge: not past 0", w / 4, 300, 0, H - 300 - h / 2},
      {"right edge: moved left by the overflow", W - 5, 300, W - 5 - w / 2 - (0.8f * w + W - 5 - W),
       H - 300 - h / 2},
      {"bottom edge: pushed up by 2.2 times the shortfall", 200, h / 4, 200 - w / 2,
       H - h / 4 - h / 2 - 2.2f * (h / 2 - h / 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pointpage::TooltipRect r = pointpage::tooltipRect(c.x, c.y, text, style, W, H);
    EXPECT_FLOAT_EQ(r.left, c.left);
    EXPECT_FLOAT_EQ(r.top, c.top);
    EXPECT_FLOAT_EQ(r.width, 1.1f * w);
    EXPECT_FLOAT_EQ(r.height, 1.8f * h);
  }
}

TEST_F(Page, TheContentHeightFollowsTheContactsAndTheKindOfPoint) {
  // Contact block H with r = bw7 (a screen at most 480 wide), a telephone row step
  // r + 10 + bt_spc, bw45 = 13.5, the block's own bw5 = 15.
  struct Case {
    const char* name;
    bool cheap, custom;
    std::vector<std::string> tel;
    const char* fax;
    float contacts;
    float heightOverPlain;  // height minus that of the same point with no contacts
  } cases[] = {
      {"one phone, no fax: the extra bw45", false, false, {"1"}, "", 13.5f + 41 + 13.5f + 15, 15 + 83 - 15},
      {"one phone and a fax", false, false, {"1"}, "2", 13.5f + 41 + 46 + 15, 115.5f},
      {"two phones", false, false, {"1", "2"}, "", 13.5f + 82 + 15, 110.5f},
      {"cheap: no contact block, no comments", true, false, {"1"}, "2", 0, 0},
      {"own pin: contacts count", false, true, {"1"}, "", 83, 83},
  };
  // Writes the contacts into the statics and lays the page out again, so the two calls in each row
  // differ in the contacts alone.
  auto heightWith = [](std::vector<std::string> tel, const std::string& fax) {
    ma::hasTel = std::move(tel);
    ma::hasFax = fax;
    return pointpage::layoutPage();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mk->cheap = c.cheap;
    mk->custom = c.custom;
    // Measured after cheap and custom are set, because the kind of point changes the plain height
    // too. For one phone the row step is 21 + 10 + 10 = 41, so the block is 13.5 + 41 + 13.5 + 15
    // = 83, and the page grows by the same 83.
    const float plain = heightWith({}, "").height;
    const pointpage::PageLayout L = heightWith(c.tel, c.fax);
    EXPECT_FLOAT_EQ(L.contacts, c.contacts);
    EXPECT_FLOAT_EQ(L.height - plain, c.heightOverPlain);
  }
  // The kind of point: the comment block (form open, no packaged comments: 3 bw +
  // 6 bw + btspc2 - bw7 - bw) is left out for a cheap point; an own pin has no form
  // and a shorter description area (- bw2).
  ma::hasTel.clear();
  // The last row left a telephone number behind; the comparison of the kinds must start without
  // contacts.
  ma::hasFax.clear();
  mk->cheap = mk->custom = false;
  const float plain = pointpage::layoutPage().height;
  mk->cheap = true;
  // 239 in all: a cheap point loses the 90 as well as the form's 149.
  EXPECT_FLOAT_EQ(plain - pointpage::layoutPage().height, 90 + 180 + 20 - 21 - 30);
  mk->cheap = false;
  mk->custom = true;
  // 209 in all: the form's 149 and the 60 of the shorter description go, but the 90 that a cheap
  // point loses stays.
  EXPECT_FLOAT_EQ(plain - pointpage::layoutPage().height, 180 + 20 - 21 - 30 + 60);
}

// Without contact rows the features button stands over the lower part of the
// translate button and its caption; both are then drawn again over it and the
// button's text over them, so none is hidden. With a contact row the button lies
// lower and nothing is drawn twice.
TEST_F(Page, TheFeaturesButtonHidesNeitherTheTranslateButtonNorItsCaption) {
  lang::ATT = "Features";
  ma::attributes = {1};
  const struct {
    const char* name;
    const char* web;
    bool meet;
  } cases[] = {{"no contact rows", "", true}, {"a web address", "www.example.org", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ma::hasWeb = c.web;
    frame();
    const auto& records = GUIRecorder::records();
    // Records are in drawing order, so a higher index is painted over a lower one. -1 means not
    // drawn.
    long att = -1, lastIcon = -1, lastCaption = -1, lastAttText = -1;
    int icons = 0, captions = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      const GUIRecord& r = records[i];
      if (r.kind == "Button" && r.text == lang::ATT) att = static_cast<long>(i);
      if (r.text == lang::ATT) lastAttText = static_cast<long>(i);
      if (r.image == "i76") {
        lastIcon = static_cast<long>(i);
        ++icons;
      }
      if (r.text == "translate") {
        lastCaption = static_cast<long>(i);
        ++captions;
      }
    }
    // These must stop the test: the indexes are cast to size_t below, and -1 would become a huge
    // one.
    ASSERT_GE(att, 0);
    ASSERT_GE(lastIcon, 0);
    ASSERT_GE(lastCaption, 0);
    const plat::Rect& button = records[static_cast<size_t>(att)].rect;
    const plat::Rect& icon = records[static_cast<size_t>(lastIcon)].rect;
    // Checks the premise of the row first: drawing the icon twice makes sense just where the two
    // rectangles really meet.
    EXPECT_EQ(button.overlaps(icon), c.meet);
    if (c.meet) {
      EXPECT_GT(lastIcon, att);
      EXPECT_GT(lastCaption, att);
      // The text has to come after both. Were it between icon and caption, the one drawn later
      // could still cover it.
      EXPECT_GT(lastAttText, std::max(lastIcon, lastCaption));
    } else {
      // The last record with this text is the button itself, so the text was not drawn a second
      // time.
      EXPECT_EQ(lastAttText, att);
      EXPECT_EQ(icons, 1);
      EXPECT_EQ(captions, 1);
    }
  }
}

TEST_F(Page, ALongDescriptionIsCutWithMoreAndShownWholeWithLess) {
  // Some lines: taller than sh5 (60) but short enough that LESS stays on the screen.
  ma::hasDescription.clear();
  for (int i = 0; i < 12; ++i) ma::hasDescription += "word word ";
  frame();
  // layoutPage() works from the same statics as the drawing, so this checks the computed cut while
  // the find calls check what is on the screen.
  EXPECT_TRUE(pointpage::layoutPage().cut);
  EXPECT_EQ(GUIRecorder::find("less"), nullptr);
  const GUIRecord* more = GUIRecorder::find("more");
  ASSERT_NE(more, nullptr);
  ASSERT_TRUE(tapRecord("more"));
  EXPECT_TRUE(ma::unroll);
  EXPECT_FALSE(pointpage::layoutPage().cut);
  // The records still describe the earlier drawing; a new frame is needed to see that "more" has
  // gone.
  frame();
  EXPECT_EQ(GUIRecorder::find("more"), nullptr);
  // Moved away from 60 first, so that the value found after the tap must have been set by LESS.
  sm::scrollPosition.y = 0;
  ASSERT_TRUE(tapRecord("less"));
  EXPECT_FALSE(ma::unroll);
  EXPECT_FLOAT_EQ(sm::scrollPosition.y, 60);  // back to bw2
  // A short description is not cut.
  ma::hasDescription = "Short.";
  // unroll is false again here, so it is the short text and not the unrolled state that prevents
  // the cut.
  EXPECT_FALSE(pointpage::layoutPage().cut);
}

// An empty booking leads to the hotel search with the point's name. The file address has "http" in
// its path, which shows that containing the word is not enough: nothing opens, and no box appears.
// The page reports its end in all four rows, including the two that open nothing.
TEST_F(Page, TheBookingRowOpensTheRecordsLinkOrTheHotelSearch) {
  ma::hotelSearch = "http://h.example/s";
  ma::hotelAffiliateId = "a";
  ma::hotelLabel = "l";
  ma::hotelRegionWord = "Monaco";
  mk->type = 60;
  struct Case {
    const char* name;
    const char* booking;
    bool online;
    std::vector<std::string> opened;
    std::vector<std::string> boxes;
  } cases[] = {
      {"no qualifying link: the hotel search", "", true,
       {"http://h.example/s?tmpl=searchbox&amp;aid=a&label=l&width=200&amp;ss=Bar%20%26%20Grill%20Monaco"}, {}},
      {"the record's own link", "http://book.example/grill", true, {"http://book.example/grill"}, {}},
      {"another scheme is refused", "file:///x/http-page", true, {}, {}},
      {"no connection: the probe and INET", "http://book.example/grill", false, {}, {"no connection"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::native::clearOpenedUrls();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    ma::booking = c.booking;
    ma::internet = c.online;
    frame();
    // The invisible button over the booking icon: Z = A + H + bw, at (bt_spc, Z + 26).
    const pointpage::PageLayout L = pointpage::layoutPage();
    // The button is invisible, so no text or picture leads to it and its place is worked out by
    // hand. A is 140 + dhe and Z is 170 + dhe + contacts; the tap lands at x 25, y Z + 43, a
    // little inside the button's corner. A change in the page's vertical layout has to be followed
    // here.
    const float A = 60 + 30 + 20 + 30 + L.dhe;
    const float Z = A + L.contacts + 30;
    // The callback never sets this back to false, so the previous row's end would otherwise count
    // for this one.
    ended = false;
    tap({10 + 15, Z + 26 + 17});
    EXPECT_TRUE(ended);
    EXPECT_EQ(opened(), c.opened);
    EXPECT_EQ(boxes(), c.boxes);
  }
}

TEST_F(Page, TheCommentsButtonOpensTheWindowOrSaysWhy) {
  tvtest::TestHttpServer server;
  ASSERT_TRUE(server.start());
  // The server answers each request with status 500, so the online row reaches it but cannot read
  // comments.
  server.setHandler([](const tvtest::TestHttpRequest&) -> std::optional<tvtest::TestHttpResponse> {
    return tvtest::TestHttpResponse::text("no", 500, "Internal Server Error");
  });
  maServiceAddresses::commentServer = server.url("");
  DBComments::data packaged;
  packaged.comment_text = "packaged";
  struct Case {
    const char* name;
    bool custom, online;
    bool windowOpen;
    size_t listed;
    const char* box;
    const char* toast;
  } cases[] = {
      {"own pin: NOCOM", true, true, false, 0, nullptr, "no comments here"},
      {"unreadable: SFAILED2, the window stays open and empty", false, true, true, 0, "could not read", nullptr},
      {"offline: the packaged comments", false, false, true, 1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    ma::se.showCommentsWindow = false;
    // The packaged comment is put in comments2 and the shown list is emptied, so the number listed
    // tells where it came from: 1 offline means the packaged one was taken over, 0 after the
    // failed read means it was not used as a substitute.
    DBComments::comments2 = {packaged};
    DBComments::comments.clear();
    mk->custom = c.custom;
    ma::internet = c.online;
    frame();
    ASSERT_TRUE(tapRecord("i32"));  // the comments slot of the action row
    EXPECT_EQ(ma::se.showCommentsWindow, c.windowOpen);
    EXPECT_EQ(DBComments::comments.size(), c.listed);
    EXPECT_EQ(boxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    const auto& toasts = plat::native::Dialogs::instance().toastHistory();
    if (c.toast) EXPECT_EQ(toasts.empty() ? "" : toasts.back(), c.toast);
    // The progress display must be closed on every path, the failed read included, or it would
    // stay over the page.
    EXPECT_FALSE(plat::native::Dialogs::instance().progress().shown);
  }
  server.stop();
}

// Help mode lasts for one tap: the first tap on the button shows its text, switches help off and
// leaves showPointMe alone, and the second does what the button is for.
TEST_F(Page, HelpModeShowsTheButtonsTextInstead) {
  ma::help = true;
  ma::toastCounter = 0;
  frame();
  ASSERT_TRUE(tapRecord("i59"));  // point me
  EXPECT_FALSE(ma::showPointMe);
  EXPECT_FALSE(ma::help);
  const auto& toasts = plat::native::Dialogs::instance().toastHistory();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "points to it");
  ASSERT_TRUE(tapRecord("i59"));
  EXPECT_TRUE(ma::showPointMe);
}

// fnum is where the batch ends: 5 on the server with 3 loaded gives 5, while 30 on the server
// gives 10 and not 30. With ten shown, the other question starts over, so texLength drops to 1. A
// drawn button may still ignore the tap, as when a download runs or ma.fc is 10 instead of 20.
TEST_F(Page, TheOnlinePhotosButtonAsksOnceAndSetsUpTheDownload) {
  lang::FLICKR = "more photos?";
  lang::FLICKR2 = "other photos?";
  struct Case {
    const char* name;
    bool cheap, custom;
    int shown, loaded, onServer;  // sm.imgCount, texLength, flickrCount
    bool full, running, connected;
    int frames;                  // ma.fc
    const char* button;          // the picture drawn, or none
    const char* box;             // the message shown on a tap, or none
    int fnum, texLength;         // after the tap (fnum: the end of the batch)
  } cases[] = {
      {"photos left online: the rest", false, false, 3, 3, 5, false, false, true, 20, "i57", "more photos?", 5, 3},
      {"many left: ten at a time", false, false, 3, 3, 30, false, false, true, 20, "i57", "more photos?", 10, 3},
      {"ten shown: the other question, from the first", false, false, 10, 10, 12, false, false, true, 20, "i20",
       "other photos?", 10, 1},
      {"none left online", false, false, 3, 5, 5, false, false, true, 20, nullptr, nullptr, 0, 5},
      {"more than ten shown", false, false, 11, 3, 30, false, false, true, 20, nullptr, nullptr, 0, 3},
      {"cheap", true, false, 3, 3, 5, false, false, true, 20, nullptr, nullptr, 0, 3},
      {"own pin", false, true, 3, 3, 5, false, false, true, 20, nullptr, nullptr, 0, 3},
      {"the pager has just started", false, false, 3, 3, 5, false, false, true, 10, "i57", nullptr, 0, 3},
      {"a download runs", false, false, 3, 3, 5, false, true, true, 20, "i57", nullptr, 0, 3},
      {"no connection", false, false, 3, 3, 5, false, false, false, 20, "i57", "no connection", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    mk->cheap = c.cheap;
    mk->custom = c.custom;
    sm::imgCount = c.shown;
    ma::texLength = c.loaded;
    ma::flickrCount = c.onServer;
    mh::flickrFull = c.full;
    ma::gettingFlickr = c.running;
    ma::flickrFired = false;
    ma::internet = c.connected;
    ma::fc = c.frames;
    // Starting from 0, an fnum still 0 after the tap proves that no batch was set up.
    app->fnum = 0;
    frame();
    const bool drawn = !pictures("i57").empty() || !pictures("i20").empty();
    EXPECT_EQ(drawn, c.button != nullptr);
    // With no button there is nothing to tap, so the row's remaining values are not compared.
    if (!c.button) continue;
    EXPECT_FALSE(pictures(c.button).empty());
    ASSERT_TRUE(tapRecord(c.button));
    EXPECT_EQ(boxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    // A box alone does not mean a start: without a connection the tap shows INET and sets nothing
    // up.
    const bool started = c.box && c.connected;
    EXPECT_EQ(ma::flickrFired, started);
    // A download already running stays marked as running, but flickrFired stays false, which shows
    // that the tap did not start another.
    EXPECT_EQ(ma::gettingFlickr, started || c.running);
    EXPECT_EQ(app->fnum, c.fnum);
    EXPECT_EQ(ma::texLength, c.texLength);
  }
  // resetPage() does not cover these statics, so they are put back here.
  mh::flickrFull = ma::gettingFlickr = ma::flickrFired = false;
  ma::texLength = ma::flickrCount = ma::fc = 0;
}

// With i32 as the full star and i23 as the empty one, the two add up to five: 2 stars give 2 and
// 3. Own pins and cheap points show neither stars nor count, even with hasStars at 3. Drawing the
// label alone matters, as the page's action row uses i32 too.
TEST_F(Page, TheLabelShowsTheRatingAndTheDistance) {
  drawLabel = true;
  MapInput::singleTap = true;
  // The tapped name is that of the object carrying mk, so label and marker describe the same
  // point.
  MapInput::tapped = "Bar & Grill";
  ma::gpsON = false;
  struct Case {
    bool custom, cheap;
    int stars;
    size_t full, empty;
  } cases[] = {{false, false, 5, 5, 0}, {false, false, 0, 0, 5}, {false, false, 2, 2, 3},
               {true, false, 3, 0, 0},  {false, true, 3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + (c.custom ? " own pin" : "") + (c.cheap ? " cheap" : ""));
    mk->custom = c.custom;
    mk->cheap = c.cheap;
    ma::hasStars = c.stars;
    ma::hasStarCount = 12;
    frame();
    EXPECT_EQ(pictures("i32").size(), c.full);
    EXPECT_EQ(pictures("i23").size(), c.empty);
    EXPECT_EQ(GUIRecorder::find("(12)") != nullptr, !c.custom && !c.cheap);
    EXPECT_NE(GUIRecorder::find("[-1 Km]"), nullptr);  // no fix
    // A cheap offer has no drive-me button (its picture is the route type's, i41..).
    EXPECT_EQ(pictures("i41").empty() && pictures("i42").empty() && pictures("i43").empty(), c.cheap);
  }
}

// Calls the opener directly, without drawing. The point is offline, so the view goes to offViews,
// stored by uid 77 and not by the marker's id 0.
TEST_F(Page, OnlyTheLabelCountsTowardsTheInterstitial) {
  struct Case {
    bool fromLabel;
    int counted;
    bool fieldsShown;
  } cases[] = {{true, 1, false}, {false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromLabel ? "label" : "tooltip");
    ma::interstitialCounter = 0;
    ma::internet = false;
    intro::offViews.clear();
    pointpage::openFromLabel(c.fromLabel);
    EXPECT_EQ(ma::interstitialCounter, c.counted);
    EXPECT_EQ(ma::getCommentFired, c.fieldsShown);
    EXPECT_EQ(intro::offViews, std::vector<int>{77});  // both count a view
    EXPECT_TRUE(ma::se.showWindow);
    EXPECT_TRUE(ma::cunroll);
  }
}

TEST_F(Page, SearchRowsShowTheRatingAndOpenTheHit) {
  ma::ispoi = false;
  ma::se.showSearchWindow = true;
  ma::bwe = 60;
  plat::SceneObject* pinObj = plat::SceneObject::create("My pin");
  Tilvar::Marker* pin = pinObj->addComponent<Tilvar::Marker>();
  pin->custom = true;
  pin->id = 0;  // an own pin's id is no point-table index
  pin->stars = 0;
  mk->stars = 5;
  ma::mrk = {plat::handleOf(mk), plat::handleOf(pin)};
  ma::scount = 2;
  // Installed in place of SetUp's callback, so that the frames draw the search window and not the
  // page.
  callback([] {
    ma::repaint = plat::Event::current().type == plat::EventType::Repaint;
    ma::mApp->al = true;
    panels::searchWindow();
  });
  frame();
  EXPECT_EQ(pictures("i48").size(), 1u);  // 5 stars; 0 stars show no rating
  // 5 stars use i48; the loop makes sure that the unrated pin does not show one of the lower
  // pictures, i43 to i47.
  for (int i = 43; i < 48; ++i) EXPECT_TRUE(pictures("i" + std::to_string(i)).empty()) << i;
  struct Case {
    const char* row;
    // The pin's id 0 is also the index of the point with uid 77. Treating it as a table index
    // would queue 77 for the pin, so its row expects an empty list.
    std::vector<int> viewsQueued;
  } cases[] = {{"  My pin", {}}, {"  Bar & Grill", {77}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    intro::offViews.clear();
    ma::internet = false;
    ma::comesFromSearchWindow = false;
    ma::interstitialCounter = 0;
    frame();
    ASSERT_TRUE(tapRecord(c.row));
    // The rows put two blanks before the name; substr(2) takes them off to get the object's name.
    EXPECT_EQ(ma::mak->sceneObject().name(), std::string(c.row).substr(2));
    EXPECT_TRUE(ma::comesFromSearchWindow);
    EXPECT_EQ(intro::offViews, c.viewsQueued);
    // A hit opened from the search counts once towards the interstitial, and an own pin counts as
    // well, though it queues no view.
    EXPECT_EQ(ma::interstitialCounter, 1);
  }
  // While a drop-down is open a row does nothing.
  ma::comesFromSearchWindow = false;
  ma::multidropOn = true;
  frame();
  // The row is still drawn and the tap is sent, so the unchanged flag below is due to the open
  // drop-down and not to a missing row.
  ASSERT_TRUE(tapRecord("  My pin"));
  EXPECT_FALSE(ma::comesFromSearchWindow);
  ma::multidropOn = false;
}

}  // namespace
