// ctest-label: panels
// The weather forecast: the Beaufort scale, reading a reply (labels, icons, numbers,
// attributes by position and name, malformed replies), the exact request, the
// forecast task against a test server and against tarvolen-server with a fixed
// clock (saved reply, failures, a forecast that ends a route, a second request that
// replaces the first), and the weather bar (geometry, first page, close, pages).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "../platform/gui/gui_fixture.h"
#include "mainscreen/ma.h"
#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/native/dialogs.h"
#include "poi/weather.h"
#include "screens/options_bar.h"
#include "screens/weather_bar.h"
#include "state/data_folder.h"
#include "state/lang.h"
#include "state/list_fields.h"
#include "state/mg_fields.h"
#include "support/local_server.h"
#include "support/marker_rig.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"

namespace {

using plat::native::Dialogs;

// A period's tex is the index of its icon code in this list, so "10n" gives 11. A code that is not
// listed also gives 0, the same number as "01d".
const std::array<std::string, 18> kRef{"01d", "01n", "02d", "02n", "03d", "03n", "04d", "04n", "09d",
                                       "09n", "10d", "10n", "11d", "11n", "13d", "13n", "50d", "50n"};

// A well-formed period with from before to. The malformed cases put it next to the broken part, so
// that a reader which stops early already has something it must throw away.
std::string period(const std::string& from, const std::string& to) {
  return "<time from=\"" + from + "\" to=\"" + to + "\"><symbol number=\"800\" name=\"x\" var=\"10n\"/></time>";
}

TEST(Beaufort, BoundsBelongToTheLowerForce) {
  const struct {
    float mps;
    int force;
  } cases[] = {{0, 0},       {0.3f, 0},  {0.31f, 1},  {1.5f, 1},
               {1.51f, 2},   {10.7f, 5}, {10.71f, 6}, {32.6f, 11},
               {32.61f, 12}, {100, 12},  {-1, 0},     {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(mh::m2b(c.mps), c.force) << c.mps;
}

TEST(ForecastReply, PeriodsTakeLabelsAndDetailsByPosition) {
  // In the first period each value stands where the reader looks for it, such as the temperature's
  // value after its unit. The second swaps the attributes of windDirection and temperature,
  // renames the one of windSpeed and gives humidity a word, so each of its fields fails for its
  // own reason.
  const std::string xml =
      "<?xml version=\"1.0\"?><weatherdata><forecast>"
      "<time from=\"2017-03-03T06:00:00\" to=\"2017-03-03T09:00:00\">"
      "<symbol number=\"500\" name=\"light rain\" var=\"10n\"/>"
      "<windDirection deg=\"250.5\" code=\"WSW\"/><windSpeed mps=\"32.61\"/>"
      "<temperature unit=\"celsius\" value=\"21.5\"/><humidity value=\"87.9\" unit=\"%\"/></time>"
      "<time from=\"2017-03-03T21:00:00\" to=\"2017-03-04T00:00:00\">"
      "<symbol number=\"1\" name=\"odd\" var=\"99x\"/>"
      "<windDirection code=\"N\" deg=\"10\"/><windSpeed speed=\"3\"/>"
      "<temperature value=\"5\" unit=\"celsius\"/><humidity value=\"oops\"/></time>"
      "</forecast></weatherdata>";
  std::vector<maRecords::weather> w;
  ASSERT_EQ(forecast::readForecast(xml, kRef, w), forecast::Reply::Ok);
  ASSERT_EQ(w.size(), 2u);
  // The stored start carries a leading q and a trailing w, while the end has the w alone. Dashes
  // become slashes, two blanks replace the T and the seconds are dropped.
  EXPECT_EQ(w[0]._from, "q2017/03/03  06:00w");
  EXPECT_EQ(w[0]._to, "2017/03/03  09:00w");
  // The label drops the year and shows the date of the start only. A period that ends on the next
  // day, like the second one here, therefore still names one date.
  EXPECT_EQ(w[0].rlt, "03/03  06:00 - 09:00");
  EXPECT_EQ(w[0].tex, 11);
  EXPECT_FLOAT_EQ(w[0].windDir, 250.5f);
  // The speed is stored as a Beaufort force, not in metres per second: 32.61 lies just above the
  // bound of force 11 and becomes 12.
  EXPECT_EQ(w[0].windSpeed, 12);
  EXPECT_FLOAT_EQ(w[0].temp, 21.5f);
  // The fraction is cut off, not rounded: 87.9 becomes 87.
  EXPECT_EQ(w[0].humidity, 87);
  // Midnight keeps its two digits; unknown icon, wrongly named attributes and a
  // value that does not parse leave zeros.
  EXPECT_EQ(w[1].rlt, "03/03  21:00 - 00:00");
  EXPECT_EQ(w[1].tex, 0);
  EXPECT_FLOAT_EQ(w[1].windDir, 0);
  EXPECT_EQ(w[1].windSpeed, 0);
  EXPECT_FLOAT_EQ(w[1].temp, 0);
  EXPECT_EQ(w[1].humidity, 0);
}

// A reply is taken whole or not at all. One bad period discards the good one read before it, and a
// time element outside the forecast is refused as well.
TEST(ForecastReply, MalformedRepliesGiveNoPeriods) {
  const std::string good = period("2017-03-03T06:00:00", "2017-03-03T09:00:00");
  const struct {
    const char* name;
    std::string text;
    forecast::Reply reply;
  } cases[] = {
      {"not XML", "<weatherdata><forecast>", forecast::Reply::NotXml},
      {"empty", "", forecast::Reply::NotXml},
      {"no from", "<w><forecast>" + good + "<time to=\"2017-03-03T09:00:00\"/></forecast></w>",
       forecast::Reply::BadPeriod},
      {"from not first", "<w><forecast>" + good + "<time to=\"a\" from=\"b\"/></forecast></w>",
       forecast::Reply::BadPeriod},
      {"no to", "<w><forecast><time from=\"2017-03-03T09:00:00\"/></forecast></w>", forecast::Reply::BadPeriod},
      {"extra time", "<w><forecast>" + good + "</forecast><time/></w>", forecast::Reply::ExtraTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list starts with three entries, so the check for an empty list also proves that the
    // reader clears what the caller passed in, even when the text is not XML.
    std::vector<maRecords::weather> w(3);
    EXPECT_EQ(forecast::readForecast(c.text, kRef, w), c.reply);
    EXPECT_TRUE(w.empty());
  }
}

// The latitude goes in as the double 43.73840000123 and comes out as 43.7384, because the digits
// beyond single precision are lost on the way into the address. The base address has no trailing
// slash; the path brings its own.
TEST(ForecastRequest, IsTheServicesPathWithSinglePrecisionCoordinates) {
  EXPECT_EQ(forecast::requestUrl("http://127.0.0.1:9", "0123456789abcdef0123456789abcdef", 43.73840000123, 7.4246),
            "http://127.0.0.1:9/data/2.5/forecast?lat=43.7384&lon=7.4246&mode=xml&units=metric&cnt=7"
            "&APPID=0123456789abcdef0123456789abcdef");
}

// The main controller with a map, a data folder and the GUI bench.
class Forecast : public guitest::GuiTest {
 protected:
  // The state set here is static and outlives a test, so every test starts by putting it back. A
  // fatal failure in SetUp, such as the server not starting, keeps the test body from running.
  void SetUp() override {
    GuiTest::SetUp();
    plat::Screen::setSize(kW, kH);
    rig.emplace(0, 10, 10);
    // The position is given as longitude, then latitude, the reverse of the order that requestUrl
    // takes.
    rig->map->centerOnCustomLocation({7.4246, 43.7384});
    // The task saves its reply in the data folder, so the folder points to the scratch directory
    // that reply() reads from.
    datafolder::set(dir_.str());
    Dialogs::instance().reset();
    Dialogs::instance().clearHistory();
    // A known text, so that the message box and the toast of a failed forecast can be told from
    // other messages.
    lang::INET = "No connection";
    ma::wth.clear();
    ma::wfired = ma::showWeather = false;
    ma::internet = true;
    ma::toastCounter = 0;
    ma::routeActive = ma::ggorgeActive = false;
    ma::se = {};
    ma::bw = 30;
    ma::bw5 = 15;
    ma::sw = kW;
    ma::sh = kH;
    ASSERT_TRUE(server.start());
    // The address can be taken only after the server has started. The empty path leaves the bare
    // base to which the request appends its own path.
    maServiceAddresses::weather = server.url("");
    maServiceAddresses::weatherKey = "0123456789abcdef0123456789abcdef";
  }
  void TearDown() override {
    rig.reset();
    server.stop();
    ma::wth.clear();
    ma::showWeather = ma::internet = false;
    // A test may have stored a lambda here that refers to its local variables. They are gone by
    // now, so the callback must not outlive the test.
    ma::up.destroyPaths = nullptr;
    Dialogs::instance().reset();
    plat::Screen::setSize(720, 1280);
    GuiTest::TearDown();
  }
  // Frames until `done` holds, at most 10 s of real time.
  bool frameUntil(const std::function<bool()>& done) {
    // The steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the deadline, so a condition that already holds returns true without running a
    // frame.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
    }
    return true;
  }
  // Failed forecasts do not set showWeather, so the tests of failures wait for the end of the task
  // instead.
  bool taskOver() { return rig->app->wtask.done(); }
  std::string reply() const { return tvtest::ScratchDir::read(dir_.file("weather.xml")); }
  bool spinner() const { return Dialogs::instance().progress().shown; }

  std::optional<markerrig::Rig> rig;
  tvtest::ScratchDir dir_{"weather"};
  tvtest::TestHttpServer server;
};

// Seven three-hour periods, from 00:00 - 03:00 to 18:00 - 21:00. Start and end are padded
// separately, since at h = 9 the start needs a zero and the end, 12, does not. All periods share
// one temperature, which lets a test tell which reply was read.
std::string sevenPeriods(const std::string& temp) {
  std::string x = "<weatherdata><forecast>";
  for (int h = 0; h < 21; h += 3) {
    const std::string a = (h < 10 ? "0" : "") + std::to_string(h), b = (h + 3 < 10 ? "0" : "") + std::to_string(h + 3);
    x += "<time from=\"2020-07-01T" + a + ":00:00\" to=\"2020-07-01T" + b +
         ":00:00\"><temperature unit=\"celsius\" value=\"" + temp + "\"/></time>";
  }
  return x + "</forecast></weatherdata>";
}

TEST_F(Forecast, AGoodReplyIsSavedAndOpensTheBarOnItsFirstPage) {
  server.route("/data/2.5/forecast", tvtest::TestHttpResponse::text(sevenPeriods("25")));
  ma::se.showOptionsWindow = true;
  // Both values stand on page 4, so the 0 expected after the press shows that the press itself
  // moves the carousel back.
  smFields::currentValue2 = 4;
  smFields::smoothValue2 = 4;
  EXPECT_EQ(toolbar::weatherIcon(), toolbar::Step::EndFalse);
  EXPECT_TRUE(spinner());
  EXPECT_EQ(smFields::smoothValue2, 0);
  ASSERT_TRUE(frameUntil([&] { return ma::showWeather; }));
  EXPECT_EQ(ma::wth.size(), 7u);
  // The flag stays up because no bar has been drawn yet; the first weatherBar() call takes it
  // down.
  EXPECT_TRUE(ma::wfired);
  EXPECT_FALSE(spinner());
  EXPECT_FALSE(ma::se.showOptionsWindow);
  EXPECT_EQ(reply(), sevenPeriods("25"));
  EXPECT_EQ(server.requestCount("/data/2.5/forecast"), 1);
}

TEST_F(Forecast, FailuresKeepTheLastReplyAndOpenNoBar) {
  const struct {
    const char* name;
    tvtest::TestHttpResponse response;
    bool box;  // the INET message box (a failed request), else the INET toast
  } cases[] = {
      {"server error", tvtest::TestHttpResponse::text("down", 500, "Internal Server Error"), true},
      {"not XML", tvtest::TestHttpResponse::text("<weatherdata><forecast>"), false},
      {"a period without from", tvtest::TestHttpResponse::text("<w><forecast><time to=\"x\"/></forecast></w>"), false},
      {"extra time", tvtest::TestHttpResponse::text("<w><forecast></forecast><time/></w>"), false},
  };
  // An earlier reply lies in the folder. A failed request or an unreadable answer must leave it as
  // it is, so a reply may be written to disk only after it has been read successfully.
  dir_.write("weather.xml", "the last good reply");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the box or toast of the previous case would still be there and could satisfy
    // the checks of this one.
    Dialogs::instance().reset();
    Dialogs::instance().clearHistory();
    ma::toastCounter = 0;
    server.route("/data/2.5/forecast", c.response);
    EXPECT_EQ(toolbar::weatherIcon(), toolbar::Step::EndFalse);
    ASSERT_TRUE(frameUntil([&] { return taskOver(); }));
    EXPECT_FALSE(spinner());
    EXPECT_FALSE(ma::showWeather);
    EXPECT_TRUE(ma::wth.empty());
    EXPECT_EQ(reply(), "the last good reply");
    const auto* box = Dialogs::instance().front();
    // Both checks are equalities, so a case that shows the box and the toast together fails, as
    // does a case that shows neither.
    EXPECT_EQ(box != nullptr && box->desc.message == lang::INET, c.box);
    const auto& toasts = Dialogs::instance().toastHistory();
    EXPECT_EQ(!toasts.empty() && toasts.back() == lang::INET, !c.box);
  }
}

TEST_F(Forecast, AForecastEndsARouteAndDeselectsAWalkingRoute) {
  server.route("/data/2.5/forecast", tvtest::TestHttpResponse::text(sevenPeriods("20")));
  const struct {
    const char* name;
    bool road, walk;
    int cleanUps;
  } cases[] = {{"road route", true, false, 1}, {"walking route", false, true, 1}, {"neither", false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int cleanUps = 0;
    // Takes the place of the real clean-up: it counts the calls and lowers both route flags, as an
    // ended route would. It refers to cleanUps of this pass and is replaced in the next one.
    ma::up.destroyPaths = [&] {
      ++cleanUps;
      ma::routeActive = ma::ggorgeActive = false;
    };
    ma::routeActive = c.road;
    ma::ggorgeActive = c.walk;
    mg::customDrive = true;
    // The pass before left this flag up, and frameUntil would return at once without waiting for
    // the new forecast.
    ma::showWeather = false;
    toolbar::weatherIcon();
    ASSERT_TRUE(frameUntil([&] { return ma::showWeather; }));
    EXPECT_EQ(cleanUps, c.cleanUps);
    // Set to true before each press, the flag drops only in the road route's case; a walking route
    // is cleaned up too but leaves it alone.
    EXPECT_EQ(mg::customDrive, !c.road);
  }
}

TEST_F(Forecast, ASecondPressReplacesThePendingRequest) {
  // Atomic because the handler sets it while the test's own thread polls it between frames.
  std::atomic<bool> slowAnswered{false};
  int served = 0;
  server.setHandler([&](const tvtest::TestHttpRequest& r) -> std::optional<tvtest::TestHttpResponse> {
    if (r.path != "/data/2.5/forecast") return std::nullopt;
    if (served++ == 0) {
      // The delay makes the first answer arrive after the second press. Its temperature is 1 and
      // that of the later answer is 2, so the temperatures in the list show whose reply was used.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      slowAnswered = true;
      return tvtest::TestHttpResponse::text(sevenPeriods("1"));
    }
    return tvtest::TestHttpResponse::text(sevenPeriods("2"));
  });
  toolbar::weatherIcon();
  // Kept before the second press, which puts its own request into wt; the test still has to learn
  // when the first one has ended.
  const plat::net::HttpRequest first = rig->app->wt;
  // The second press must wait until the server has seen the first request. Otherwise the two
  // could arrive in either order and the slow answer might go to the wrong one.
  ASSERT_TRUE(frameUntil([&] { return server.totalRequests() >= 1; }));
  toolbar::weatherIcon();
  ASSERT_TRUE(frameUntil([&] { return ma::showWeather && slowAnswered && first.isDone(); }));
  // Two task passes more: a task still waiting for the first reply would read it now.
  frame();
  frame();
  ASSERT_EQ(ma::wth.size(), 7u);
  for (const auto& w : ma::wth) EXPECT_FLOAT_EQ(w.temp, 2);
}

TEST_F(Forecast, AgainstTheLocalServerWithAFixedClock) {
  // At 07:30 the running period is 06:00 - 09:00, so the list starts there and not at the next
  // full period. The seventh starts 18 hours later, at midnight of 03/04.
  const std::string settings = dir_.write("server.ini", "[weather]\nnow = 2017-03-03T07:30:00\n");
  tvtest::ScratchDir root{"weather-root"};
  tvtest::LocalServer local({"--root", root.str(), "--settings", settings});
  ASSERT_TRUE(local.ok()) << local.error();
  maServiceAddresses::weather = local.url("");
  toolbar::weatherIcon();
  ASSERT_TRUE(frameUntil([&] { return ma::showWeather; }));
  ASSERT_EQ(ma::wth.size(), 7u);
  EXPECT_EQ(ma::wth[0].rlt, "03/03  06:00 - 09:00");
  EXPECT_EQ(ma::wth[6].rlt, "03/04  00:00 - 03:00");
  // The server makes up these values, so they are checked against plausible ranges. A humidity
  // above 0 also shows that the attribute was really found, since a failed read leaves 0.
  for (const auto& w : ma::wth) {
    EXPECT_GE(w.windSpeed, 0);
    EXPECT_LE(w.windSpeed, 12);
    EXPECT_GT(w.humidity, 0);
    EXPECT_GT(w.temp, -30);
    EXPECT_LT(w.temp, 60);
  }
}

// The bar's lower part ends at the foot of the screen: nb is h - B, so 1280 - 43.2 = 1236.8. An
// open options bar of height 60 lifts it by 62. The header, R high, sits on top of it and starts
// at ng.
TEST_F(Forecast, BarGeometryByWidthOrientationAndOptionsBar) {
  const struct {
    const char* name;
    float w, h;
    bool options;
    float B, R, nb;
  } cases[] = {
      {"narrow", 320, 480, false, 60, 36, 420},
      {"narrow landscape", 320, 240, false, 60, 36, 180},
      {"portrait", 720, 1280, false, 43.2f, 36, 1236.8f},
      {"landscape", 1280, 720, false, 43.2f, 30, 676.8f},
      {"options open", 720, 1280, true, 43.2f, 36, 1236.8f - 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const toolbar::BarGeometry g = toolbar::weatherBarGeometry(c.w, c.h, 30, c.options, 60);
    EXPECT_FLOAT_EQ(g.B, c.B);
    EXPECT_FLOAT_EQ(g.R, c.R);
    // The subtraction is rounded in single precision at values above 1000, hence a tolerance
    // instead of an exact match.
    EXPECT_NEAR(g.nb, c.nb, 1e-3);
    EXPECT_FLOAT_EQ(g.ng, g.nb - g.R);
  }
}

TEST_F(Forecast, TheBarShowsItsPagesAndCloses) {
  std::vector<maRecords::weather> w;
  ASSERT_EQ(forecast::readForecast(sevenPeriods("18"), kRef, w), forecast::Reply::Ok);
  ma::wth = w;
  ma::showWeather = ma::wfired = true;
  // The carousel starts between two pages. With wfired up, the first draw has to bring it to page
  // 0.
  smFields::smoothValue2 = 3.5f;
  smFields::currentValue2 = 3;
  toolbar::Step step = toolbar::Step::Continue;
  callback([&] {
    // The guard stops the drawing once the bar is closed, so step keeps the result of the call
    // that handled the tap.
    if (ma::showWeather && !ma::wth.empty()) step = toolbar::weatherBar();
  });
  frame();
  EXPECT_FALSE(ma::wfired);
  EXPECT_EQ(smFields::smoothValue2, 0);
  // Page 0 under the carousel; its neighbours lie off the screen.
  EXPECT_NE(plat::GUIRecorder::find(ma::wth[0].rlt), nullptr);
  EXPECT_EQ(plat::GUIRecorder::find(ma::wth[1].rlt), nullptr);
  EXPECT_EQ(plat::GUIRecorder::find(ma::wth[6].rlt), nullptr);
  const plat::GUIRecord* temp = plat::GUIRecorder::find(lang::WTEMP + ": 18 C");
  ASSERT_NE(temp, nullptr);
  // Every page carries the same temperature text, so finding it is not enough: the record found
  // must not belong to a page left of the screen.
  EXPECT_GE(temp->rect.x, 0);
  // The carousel half-way to page 2 draws pages 1 and 2 and skips pages off the list.
  smFields::smoothValue2 = 1.5f;
  frame();
  EXPECT_NE(plat::GUIRecorder::find(ma::wth[1].rlt), nullptr);
  EXPECT_NE(plat::GUIRecorder::find(ma::wth[2].rlt), nullptr);
  EXPECT_EQ(plat::GUIRecorder::find(ma::wth[4].rlt), nullptr);
  // Close: above the header at the left.
  ma::se.showOptionsWindow = true;
  ma::optH = 0;
  // The geometry is worked out with the same options flag and height that the bar sees during the
  // tap; a mismatch would move the close button away from the touched point.
  const toolbar::BarGeometry g = toolbar::weatherBarGeometry(kW, kH, ma::bw, true, ma::optH);
  tap({5 + ma::bw / 2, g.ng - ma::bw5 / 2 - 5});
  EXPECT_FALSE(ma::showWeather);
  EXPECT_FALSE(ma::se.showOptionsWindow);
  EXPECT_EQ(step, toolbar::Step::EndTrue);
}

TEST_F(Forecast, TheLastPageHasNoRightNeighbour) {
  // Empty periods are enough here: each gets a label of its own, p0 to p6, by which its page can
  // be found among the drawn records.
  ma::wth.assign(7, {});
  for (size_t i = 0; i < ma::wth.size(); ++i) ma::wth[i].rlt = "p" + std::to_string(i);
  // On a whole number one page is drawn, in between the two it lies between, whichever sign tirx
  // has. At 6 there is no entry 7 to draw, and at 0 none before the first.
  const struct {
    float position;
    int tirx;
    std::vector<int> shown;
  } cases[] = {{6, 0, {6}}, {0, 0, {0}}, {2, 0, {2}}, {2.25f, 1, {2, 3}}, {2.75f, -1, {2, 3}}};
  callback([] { toolbar::weatherBar(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    // The position survives the draw because SetUp left wfired down; otherwise the bar would go
    // back to page 0.
    smFields::smoothValue2 = c.position;
    smFields::tirx = c.tirx;
    frame();
    for (int p = 0; p < 7; ++p) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end();
      EXPECT_EQ(plat::GUIRecorder::find("p" + std::to_string(p)) != nullptr, expected) << p;
    }
  }
}

}  // namespace
