// ctest-label: mainscene
// The main screen's start-up services on a controller that is not in a scene: the
// screen metrics, the messages file and its rules (against a local HTTP server),
// the banner and interstitial on the simulated advert network, the connectivity
// probe, picture sharing and the translator app.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "mainscreen/view_helpers.h"
#include "platform/render/camera.h"
#include "platform/render/raster.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "platform/codec/image.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/native/adverts.h"
#include "platform/native/bridge.h"
#include "platform/native/native.h"
#include "platform/native/settings.h"
#include "platform/native/url_opener.h"
#include "state/data_files.h"
#include "state/data_folder.h"
#include "state/notices.h"
#include "state/startup_state.h"
#include "support/test_images.h"
#include "support/peak_memory.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"

namespace {

using plat::Prefs;
using plat::native::AdNetwork;
namespace fs = std::filesystem;

// Fixture for tests that drive the controller's methods directly. The controller belongs to app_
// and hangs on no scene object, so a test calls each step itself and then runs frames for timers
// and transfers. Class-wide fields of ma and the adverts, preferences and location services
// outlive a test, hence the long set-up and the matching clean-up.
class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame loop is reset before the hooks go in, so that the native and device hooks are in
    // place on the loop the test will step.
    plat::FrameLoop::resetForTest();
    plat::native::installNativeFrameHook();
    plat::installDeviceFrameHook();
    plat::native::AdNetwork::reset();
    auto& n = plat::native::nativeSettings();
    // With fill 1.0 and no forced failures each advert request gets an advert. The latency of 0.2
    // s is 6 frames at the 30 frames a second these tests count with, well inside the 30-frame
    // waits below.
    n.advertFill = 1.0;
    n.advertLatency = 0.2;
    n.advertFailFirst = 0;
    n.pluginAvailable = true;
    n.installedApps.clear();
    plat::Location::reset();
    plat::Application::setPlatform(plat::RuntimePlatform::Android);
    plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork);
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    // The folder has to exist before the preferences file in it is opened. The same folder is
    // given to the data folder, the application and the native settings; the share tests look for
    // both the picture and the outbox there.
    fs::create_directories(dir_.file("data"));
    datafolder::set(dir_.file("data"));
    plat::Application::setPersistentDataPath(dir_.file("data"));
    Prefs::open(dir_.file("data/prefs.xml"));
    // Message counters and the last shown id live in the preferences, so each test starts from an
    // empty store.
    Prefs::deleteAll();
    n.dataDir = dir_.file("data");
    // A failed start ends the set-up here and googletest then skips the test body, but TearDown
    // still runs; it therefore has to cope with an empty app_.
    ASSERT_TRUE(server_.start());
    app_ = std::make_shared<ma>();
    ma::mApp = plat::Handle<ma>(app_);
    app_->message = server_.url("/tarvolen/messages.txt");
    // A message that is ready while this flag is false is not shown, so the fixture starts with it
    // set and the tests that need the other case clear it.
    ma::showMainMenu = true;
    ma::internet = true;
    ma::hasTrans = false;
    ma::istablet = false;
    ma::interstitialCounter = 0;
    // The day the expiry rule compares with, as year, month, day; the messages file writes the
    // same day as 5/3/2031, day first.
    introStartState::dt1 = {2031, 3, 5};
  }
  // The class-wide handle is let go before the owning pointer, and the class-wide fields the
  // set-up changed go back, since a later test in the same process would read them.
  void TearDown() override {
    ma::mApp = {};
    app_.reset();
    plat::FrameLoop::resetForTest();
    server_.stop();
    introStartState::dt1 = {};
    ma::showMainMenu = false;
    ma::internet = false;
    plat::Location::reset();
  }
  // Runs frames (and lets the transfer thread work) until `done` or `frames` ran.
  static void frames(int count, const std::function<bool()>& done = {}) {
    // The condition is tested before each step, so one that already holds costs no frame. Nothing
    // is returned when the count runs out, which is why callers check the result themselves. The
    // frame clock runs ahead of real time: 2000 frames are about 67 s of frame time but may take
    // little more than 0.6 s, and the short sleep is what gives the transfer thread its share.
    for (int i = 0; i < count; ++i) {
      if (done && done()) return;
      plat::FrameLoop::step();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  // Serves `body` as the messages file, checks it and waits past the picture grace
  // (a picture it names arrives within the grace).
  bool fetch(const std::string& body) {
    // Replacing the route on each call lets one test serve a series of different files under the
    // one address the controller knows.
    server_.route("/tarvolen/messages.txt", tvtest::TestHttpResponse::text(body));
    app_->showMessage = false;  // the overlay of the last fetch was closed
    app_->checkMessage();
    frames(2000, [&] { return app_->mww.isDone(); });
    // The frame that reads the file starts the picture's request. The grace runs on
    // the frame clock: the picture comes in time when no frame runs until it is in.
    frames(1);
    // This wait is bounded in real time because no frame runs during it. A file that names no
    // picture passes straight through, as a transfer that was never requested counts as done.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!app_->mtw.isDone() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 60 frames are 2 s of frame time, enough for the grace to end and the decision to be made.
    frames(60);
    return app_->showMessage;
  }

  // Members are destroyed in reverse order, so the folder outlives the server and the controller
  // that may still use files in it.
  tvtest::ScratchDir dir_{"services"};
  tvtest::TestHttpServer server_;
  std::shared_ptr<ma> app_;
};

// Each row gives a screen and the sizes checkScreen must derive. sw5 and sh5 are fifths of the
// width and height (720 / 5 = 144, 1280 / 5 = 256), and LsizeH is the shorter side in either
// orientation. The first two rows differ in the tablet flag alone, which raises bw from 90.71 to
// 123.36. A density of 0, a screen that reports none, must still give usable sizes.
TEST(ScreenMetrics, FollowTheScreenTheDensityAndTheTabletFlag) {
  const struct {
    int w, h;
    float dpi;
    bool tablet;
    float bw, tw, sw5, sh5, bw35, attB, LsizeH, padding;
  } cases[] = {
      {720, 1280, 320, false, 90.71f, 700, 144, 256, 350, 90.71f, 720, 64},
      {720, 1280, 320, true, 123.36f, 700, 144, 256, 350, 123.36f, 720, 64},
      {1280, 720, 320, false, 90.71f, 853.76f, 256, 144, 310, 90.71f, 720, 64},
      {320, 480, 160, false, 44.64f, 300, 32, 48, 150, 44.64f, 320, 53},
      {1200, 1920, 0, false, 112, 960, 240, 384, 590, 68, 1200, 64},
      {600, 1024, 0, false, 66, 580, 120, 204.8f, 290, 66, 600, 64},
  };
  plat::FrameLoop::resetForTest();
  for (const auto& c : cases) {
    // Size and density are set before the controller is made, because awake reads the density; a
    // change after it would not reach this row's figures.
    plat::Screen::setSize(c.w, c.h);
    plat::Screen::setDpi(c.dpi);
    auto owner = std::make_shared<ma>();
    ma& a = *owner;
    // The skin has to be there before the metrics are worked out, since checkScreen writes the
    // padding into its box style.
    a.mySkin1 = plat::GUISkin::makeDefault();
    a.awake();  // the density from the creation step
    ma::istablet = c.tablet;
    a.checkScreen();
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.tablet ? " tablet" : "");
    EXPECT_NEAR(ma::bw, c.bw, 0.01f) << at;
    EXPECT_NEAR(ma::tw, c.tw, 0.01f) << at;
    EXPECT_NEAR(ma::sw5, c.sw5, 0.01f) << at;
    EXPECT_NEAR(ma::sh5, c.sh5, 0.01f) << at;
    EXPECT_NEAR(ma::bw35, c.bw35, 0.01f) << at;
    EXPECT_NEAR(ma::attB, c.attB, 0.01f) << at;
    EXPECT_EQ(ma::LsizeH, c.LsizeH) << at;
    EXPECT_EQ(a.mySkin1->box.padding.left, c.padding) << at;
    // The table's bw is rounded to two places, so the error of up to 0.005 triples to 0.015 here;
    // a tolerance of 0.01 would be too tight.
    EXPECT_NEAR(ma::bw3, 3 * c.bw, 0.03f) << at;
  }
  // The flag and the screen are process-wide, so they go back to the phone values the other tests
  // expect.
  ma::istablet = false;
  plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
}

// getBetween gives an empty string when either marker is missing or the end comes before the
// start, so a caller can't tell a broken tag from an empty one. The markers are plain text: "</id"
// without its bracket still yields "12".
TEST(MessageHelpers, TagsColoursAndTheirFaults) {
  const struct {
    std::string line, start, end, value;
  } tags[] = {
      {"xx <id>12</id> yy", "<id>", "</id", "12"},
      {"before<text-EN>Hello</text-EN>after", "<text-EN>", "</text-EN>", "Hello"},
      {"<text-EN>no end marker", "<text-EN>", "</text-EN>", ""},
      {"</text-EN>end before<text-EN>", "<text-EN>", "</text-EN>", ""},
      {"no markers", "<a>", "</a>", ""},
  };
  for (const auto& t : tags) EXPECT_EQ(mh::getBetween(t.line, t.start, t.end), t.value) << t.line;

  const struct {
    std::string hex;
    bool valid;
    // Six hexadecimal digits and nothing else make a colour. "#1B4F7" has the right length but
    // fails on its first character, and "1B4F7200", with two digits for alpha, is refused as too
    // long.
    int r, g, b;
  } colours[] = {{"1B4F72", true, 0x1B, 0x4F, 0x72}, {"ffffff", true, 255, 255, 255},
                 {"#1B4F7", false, 0, 0, 0},     {"12345G", false, 0, 0, 0},
                 {"1B4F7200", false, 0, 0, 0},   {"", false, 0, 0, 0}};
  for (const auto& c : colours) {
    EXPECT_EQ(ma::isHexColor(c.hex), c.valid) << c.hex;
    // HexToColor is called only on text that isHexColor accepted; this loop keeps to that order,
    // as nothing here fixes what it gives for other input.
    if (!c.valid) continue;
    const plat::Color col = ma::HexToColor(c.hex);
    EXPECT_EQ(col, plat::Color::rgba8(c.r, c.g, c.b, 255)) << c.hex;
  }
}

// Each row sets the remembered id and today's date, serves one file and checks both the decision
// and the id kept afterwards. A refused file must leave the id alone, or a message that was never
// seen would count as seen. A file without an id differs from one with id 0: the first is shown
// and leaves 0 behind, the second is refused.
TEST_F(Services, TheMessageRulesDecideWhetherAFileIsShown) {
  const struct {
    std::string name, file;
    int messageID;
    introDate today;
    bool shown;
    int idAfter;
  } cases[] = {
      {"id 7 seen", "<id>7</id>\n<text-EN>a</text-EN>", 7, {2031, 3, 5}, false, 7},
      {"id 8 new", "<id>8</id>\n<text-EN>a</text-EN>", 7, {2031, 3, 5}, true, 8},
      {"id 0", "<id>0</id>\n<text-EN>a</text-EN>", -1, {2031, 3, 5}, false, -1},
      {"id not a number", "<id>x1</id>\n<text-EN>a</text-EN>", -1, {2031, 3, 5}, false, -1},
      {"no id", "<text-EN>a</text-EN>", 7, {2031, 3, 5}, true, 0},
      {"on the day", "<id>9</id>\n<expires>5/3/2031</expires>\n<text-EN>a</text-EN>", -1, {2031, 3, 5}, true, 9},
      {"the next day", "<id>9</id>\n<expires>5/3/2031</expires>\n<text-EN>a</text-EN>", -1, {2031, 3, 6}, false, -1},
      {"backslashes", "<id>9</id>\n<expires>5\\3\\2031</expires>", -1, {2031, 3, 5}, true, 9},
      {"a bad date", "<id>9</id>\n<expires>31/2/2031</expires>", -1, {2031, 1, 1}, false, -1},
      {"a bad colour", "<id>9</id>\n<backColor>12345G</backColor>", -1, {2031, 3, 5}, false, -1},
      {"junk", "\x01\x02 garbage without any tag\n\xff\xfe", -1, {2031, 3, 5}, false, -1},
  };
  for (const auto& c : cases) {
    // The remembered id is held in the controller as well as in the preferences, so both are set
    // for each row; otherwise the row before would decide this one.
    Prefs::deleteAll();
    app_->messageID = c.messageID;
    introStartState::dt1 = c.today;
    EXPECT_EQ(fetch(c.file), c.shown) << c.name;
    EXPECT_EQ(app_->messageID, c.idAfter) << c.name;
    // The default of -5 is an id no row expects, so a key that was not written can't pass for a
    // match.
    if (c.shown) EXPECT_EQ(Prefs::getInt("messageID", -5), c.idAfter) << c.name;
  }
}

// The counts are kept per message id, under "mid" plus the id for after and "mic" plus the id for
// counter, so two messages do not share a count.
TEST_F(Services, AfterAndCounterCountFetchesInThePreferences) {
  // after 3: the third fetch shows.
  std::vector<bool> shown;
  std::vector<int> mid;
  for (int i = 0; i < 3; ++i) {
    shown.push_back(fetch("<id>5</id>\n<after>3</after>\n<text-EN>a</text-EN>"));
    mid.push_back(Prefs::getInt("mid5"));
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
  // The first two fetches store 1 and 2. The third would be number 3, reaches the limit and shows
  // without writing, so the stored count stays at 2.
  EXPECT_EQ(mid, (std::vector<int>{1, 2, 2}));

  // counter 2: two showings, the second records the id, the third stops at the id.
  Prefs::deleteAll();
  // The first half left id 5 in the controller, and clearing the preferences does not touch that
  // field.
  app_->messageID = -1;
  shown.clear();
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    shown.push_back(fetch("<id>6</id>\n<counter>2</counter>\n<text-EN>a</text-EN>"));
    ids.push_back(app_->messageID);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
  // The first showing leaves the id at -1 so that the message may come back. The second reaches
  // the counter and records 6, and the third fetch then ends at the id rule, which is why mic6
  // stays at 2.
  EXPECT_EQ(ids, (std::vector<int>{-1, 6, 6}));
  EXPECT_EQ(Prefs::getInt("mic6"), 2);
}

TEST_F(Services, TheGeofenceAndThePageDecideToo) {
  // The provider is set before the location service starts, and the test goes on only once the
  // service runs, since the fence is measured from the position it reports.
  plat::Location::setProvider(std::make_shared<plat::FixedPositionProvider>(43.7384, 7.4246));
  plat::Location::setEnabledByUser(true);
  plat::Location::start(5, 5);
  frames(400, [] { return plat::Location::status() == plat::LocationStatus::Running; });
  ASSERT_EQ(plat::Location::status(), plat::LocationStatus::Running);
  const struct {
    std::string name, fence;
    bool shown;
  } cases[] = {
      {"inside", "<geoLocation-Lat>43.74</geoLocation-Lat>\n<geoLocation-Lon>7.42</geoLocation-Lon>\n"
                 "<geoRadius>5</geoRadius>", true},
      {"outside", "<geoLocation-Lat>44.5</geoLocation-Lat>\n<geoLocation-Lon>7.42</geoLocation-Lon>\n"
                  "<geoRadius>5</geoRadius>", false},
      {"negative latitude", "<geoLocation-Lat>-44.5</geoLocation-Lat>\n<geoLocation-Lon>7.42</geoLocation-Lon>\n"
                            "<geoRadius>5</geoRadius>", true},
      {"radius not a number", "<geoLocation-Lat>44.5</geoLocation-Lat>\n<geoLocation-Lon>7.42</geoLocation-Lon>\n"
                              "<geoRadius>far</geoRadius>", true},
  };
  for (const auto& c : cases) {
    Prefs::deleteAll();
    app_->messageID = -1;
    EXPECT_EQ(fetch("<id>3</id>\n" + c.fence + "\n<text-EN>a</text-EN>"), c.shown) << c.name;
  }
  // Ready while a list is open: nothing shown, not remembered, the counters advanced.
  Prefs::deleteAll();
  app_->messageID = -1;
  ma::showMainMenu = false;
  EXPECT_FALSE(fetch("<id>4</id>\n<counter>3</counter>\n<text-EN>a</text-EN>"));
  EXPECT_EQ(Prefs::getInt("mic4"), 1);
  EXPECT_EQ(app_->messageID, -1);
}

// One full file is fetched first and its fields checked; the rest of the test reuses the same
// controller, so what an earlier fetch left in the fields is part of what the later steps check.
TEST_F(Services, TheMessageFieldsAndWhatIsNotTakenFromTheFile) {
  // A picture from the server, colours, sizes, texts with line breaks and a link.
  plat::codec::Image img;
  img.width = img.height = 2;
  // 2 x 2 pixels at four bytes each make the 16 bytes the encoder needs.
  img.rgba.assign(16, 90);
  std::vector<uint8_t> png;
  ASSERT_TRUE(plat::codec::encodePng(img, png));
  server_.route("/pic.png", tvtest::TestHttpResponse::bytes(std::string(png.begin(), png.end()), "image/png"));
  const std::string file = "<id>2</id>\n<image>" + server_.url("/pic.png") +
                           "</image>\n<backColor>1B4F72</backColor>\n<foreColor>FFFFFF</foreColor>\n"
                           "<text-EN>one/ntwo</text-EN>\n<link>https://example.org/x</link>\n"
                           "<linkDescription-FR>Lien</linkDescription-FR>\n<textImageCoverage>40-60</textImageCoverage>";
  ASSERT_TRUE(fetch(file));
  EXPECT_TRUE(app_->hasImg);
  EXPECT_TRUE(app_->mtexLoaded);
  ASSERT_TRUE(app_->mtex);
  EXPECT_EQ(app_->mtex->width(), 2);
  // The file writes a line break as "/n", which the reader turns into a real one. The text lands
  // in the slot of its tag's language: EN is 1, and FR, used for the link text below, is 3.
  EXPECT_EQ(app_->mLang[1], "one\ntwo");
  EXPECT_EQ(app_->mLink, "https://example.org/x");
  EXPECT_EQ(app_->mLinkLang[3], "Lien");
  EXPECT_EQ(app_->mBColor, plat::Color::rgba8(0x1B, 0x4F, 0x72));
  // The coverage value is two percentages, text first: "40-60" becomes 0.4 and 0.6.
  EXPECT_FLOAT_EQ(app_->tcov, 0.4f);
  EXPECT_FLOAT_EQ(app_->icov, 0.6f);
  ASSERT_TRUE(app_->mainCamera || plat::Camera::main() == nullptr);

  // Coverage parts: not a number counts as 50, an empty part leaves its share; a
  // text without a picture takes the whole screen.
  const struct {
    std::string value;
    float tcov, icov;
  } coverage[] = {{"x-30", 0.5f, 0.3f}, {"-20", 0.5f, 0.2f}, {"70", 0.5f, 0.2f}};
  for (const auto& c : coverage) {
    Prefs::deleteAll();
    app_->messageID = -1;
    ASSERT_TRUE(fetch("<textImageCoverage>" + c.value + "</textImageCoverage>")) << c.value;
    EXPECT_FLOAT_EQ(app_->tcov, c.tcov) << c.value;
    EXPECT_FLOAT_EQ(app_->icov, c.icov) << c.value;
  }
  ASSERT_TRUE(fetch("<text-EN>t</text-EN>\n<textImageCoverage>30-30</textImageCoverage>"));
  // The file asks for 30 percent, but without a picture the text share is raised to 1.
  EXPECT_FLOAT_EQ(app_->tcov, 1);

  // A picture that is not on the web is not fetched; a link of another scheme is
  // not kept.
  Prefs::deleteAll();
  // The transfer is emptied first, so an empty address afterwards proves that no request was made
  // and is not left from the picture fetched above.
  app_->mtw = {};
  ASSERT_TRUE(fetch("<image>file:///etc/hostname</image>\n<link>javascript:alert(1)</link>\n<text-EN>t</text-EN>"));
  EXPECT_TRUE(app_->mtw.url().empty());
  EXPECT_FALSE(app_->hasImg);
  EXPECT_EQ(app_->mLink, "");
  for (const char* ok : {"mailto:a@example.org", "tel:+331234"}) {
    // A file without an id is shown on each fetch, so this loop needs no reset of the preferences
    // or the remembered id.
    ASSERT_TRUE(fetch(std::string("<link>") + ok + "</link>"));
    EXPECT_EQ(app_->mLink, ok);
  }

  // A file of 10 MB is not read.
  EXPECT_FALSE(fetch("<text-EN>" + std::string(10 * 1024 * 1024, 'a') + "</text-EN>"));
}

// A picture that can't be used must not cost the user the message: the text is still shown, the
// picture fields stay empty and a notice gives the reason.
TEST_F(Services, AMessagePictureClaimingTooMuchIsRefusedAndTheMessageComesWithoutIt) {
  const struct {
    const char* name;
    // 16384 x 16384 pixels at four bytes each would take 1 GB, so the size has to be judged from
    // the header before any pixel memory is taken. The 8000 x 20 picture would need only 640,000
    // bytes and is refused for its width.
    std::string body;
  } cases[] = {{"a JPEG of a few hundred bytes claiming 16384 x 16384", tvtest::claimingJpeg(16384, 16384)},
               {"wider than the screen could ever show", tvtest::claimingJpeg(8000, 20)},
               {"no picture at all", "<html>moved</html>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The notice, the picture and its flags are cleared per row, so that each of them can only
    // come from this row's fetch.
    notices::reset();
    Prefs::deleteAll();
    app_->messageID = -1;
    app_->mtex = {};
    app_->mtexLoaded = app_->hasImg = false;
    server_.route("/big.jpg", tvtest::TestHttpResponse::bytes(c.body, "image/jpeg"));
    // The peak is a high-water mark that does not fall, so the reading is taken right before the
    // fetch and the difference is the growth the fetch caused.
    const size_t before = tvtest::peakResidentBytes();
    ASSERT_TRUE(fetch("<image>" + server_.url("/big.jpg") + "</image>\n<text-EN>Hello</text-EN>"));
    EXPECT_LT(tvtest::peakResidentBytes() - before, tvtest::kHostileGrowthBound);
    EXPECT_FALSE(app_->hasImg);
    EXPECT_FALSE(app_->mtexLoaded);
    EXPECT_EQ(app_->mtex.get(), nullptr);
    // Text only: the text takes the screen, and the user learns why there is no picture.
    EXPECT_FLOAT_EQ(app_->tcov, 1);
    EXPECT_EQ(notices::take(), "The message's picture could not be shown.");
  }
}

TEST_F(Services, FontSizeOffsetsMoveTheSizesWithinTheRangeOfAnInt) {
  // Without a label the sizes move from the default size. An offset near the ends of
  // int once overflowed the sum.
  const int base = plat::GUIStyle::defaultFontSize;
  const struct {
    std::string offset;
    int size;
  } cases[] = {
      {"3", base + 3},
      {"-4", base - 4},
      {"x", base},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min() + base},
  };
  for (const auto& c : cases) {
    Prefs::deleteAll();
    app_->messageID = -1;
    ASSERT_TRUE(fetch("<fontSizeOffset>" + c.offset + "</fontSizeOffset>\n<linkFontSizeOffsset>" + c.offset +
                      "</linkFontSizeOffsset>\n<text-EN>t</text-EN>"))
        << c.offset;
    // Both fields hold the finished font size, not the offset from the file.
    EXPECT_EQ(app_->mFoff, c.size) << c.offset;
    EXPECT_EQ(app_->mLFoff, c.size) << c.offset;
  }
}

TEST_F(Services, ThePreviewIgnoresTheRules) {
  // The expiry date is decades past and the main menu is closed, either of which would stop the
  // message in checkMessage. checkMessage2 shows it all the same, and must leave the remembered id
  // and the preferences as they were, so that a preview does not use up the real message.
  app_->messageID = 50;
  introStartState::dt1 = {2040, 1, 1};
  ma::showMainMenu = false;
  server_.route("/tarvolen/messages.txt",
                tvtest::TestHttpResponse::text("<id>3</id>\n<expires>1/1/2000</expires>\n<text-EN>p</text-EN>"));
  // The flag is set by hand as the caller would; finding it false at the end shows that the
  // preview ran to its end and cleared it.
  app_->hinFired = true;
  app_->checkMessage2();
  frames(2000, [&] { return app_->mww.isDone(); });
  frames(60);
  EXPECT_TRUE(app_->showMessage);
  EXPECT_FALSE(app_->hinFired);
  EXPECT_EQ(app_->messageID, 50);
  EXPECT_FALSE(Prefs::hasKey("messageID"));
}

// ---- adverts ------------------------------------------------------------------------

TEST_F(Services, ThreeFailedBannersMakeTwoReRequests) {
  // A limit far above the number of requests made here, so that every one of them fails.
  plat::native::nativeSettings().advertFailFirst = 1000;
  app_->RequestBanner();
  // 60 s of frames: renewals at 12 s after each request, 6 s inside the renewal.
  for (int f = 0; f < 60 * 30; ++f) {
    // The controller is in no scene, so nothing else calls the renewal check; it is called once a
    // frame here.
    app_->checkBannerRenewal();
    plat::FrameLoop::step();
  }
  // The first request and two renewals make three. After the third failure useBanner goes false,
  // which ends the asking for the rest of the 60 s.
  EXPECT_EQ(AdNetwork::bannerRequests(), 3);
  EXPECT_FALSE(app_->useBanner);
  EXPECT_EQ(app_->bannerRetries, 3);
  EXPECT_FLOAT_EQ(ma::bannerOffset, 0);
}

TEST_F(Services, ABannerShowsOnlyOnAPointPage) {
  plat::native::nativeSettings().advertBannerHeight = 100;
  // The flag is read when the advert arrives: with no point page open the banner loads but stays
  // hidden and takes no space from the page.
  ma::ispoi = false;
  app_->RequestBanner();
  frames(30, [&] { return app_->bannerLoaded; });
  ASSERT_TRUE(app_->bannerLoaded);
  EXPECT_FALSE(app_->bannerView->isVisible()) << "loaded over the map: hidden";
  EXPECT_FLOAT_EQ(ma::bannerOffset, 0);
  ma::ispoi = true;
  app_->showBanner();
  EXPECT_TRUE(app_->bannerView->isVisible());
  EXPECT_GT(ma::bannerOffset, 0);
  // The offset is the height the page must give up for the banner, so it has to match the view's
  // own height in pixels and be 0 while no banner shows.
  EXPECT_FLOAT_EQ(ma::bannerOffset, app_->bannerView->heightInPixels());
  app_->hideBanner();
  EXPECT_FALSE(app_->bannerView->isVisible());
  ma::ispoi = false;
}

// The counter goes up with each point page and reaches the threshold of 5 on the fifth. Online
// that shows the advert and plans the next request; offline nothing is shown or asked for, yet the
// counter starts again from 0 in both cases.
TEST_F(Services, TheFifthPointPageShowsTheInterstitialAndTheNextIsAsked13sLater) {
  for (bool online : {true, false}) {
    AdNetwork::reset();
    ma::internet = online;
    ma::interstitialCounter = 0;
    app_->RequestInterstitial();
    frames(30, [&] { return app_->interstitialLoaded; });
    ASSERT_TRUE(app_->interstitialLoaded);
    // Requests are compared with this count, so the first one made above does not disturb the
    // check.
    const int requests = AdNetwork::interstitialRequests();
    for (int page = 1; page <= 5; ++page) {
      app_->countPointPage();
      EXPECT_EQ(AdNetwork::interstitialsShown(), online && page == 5 ? 1 : 0) << "page " << page;
    }
    EXPECT_EQ(ma::interstitialCounter, 0) << online;
    for (int f = 0; f < 12 * 30; ++f) plat::FrameLoop::step();
    EXPECT_EQ(AdNetwork::interstitialRequests(), requests) << "12 s after";
    // These 2 s come on top of the 12 already run, so the check falls at 14 s, one second after
    // the renewal is due.
    for (int f = 0; f < 2 * 30; ++f) plat::FrameLoop::step();
    EXPECT_EQ(AdNetwork::interstitialRequests(), requests + (online ? 1 : 0)) << "14 s after, online " << online;
  }
}

TEST_F(Services, ShowBannerAsksForAnInterstitialOnlyWhenTheLastIsOlderThan15s) {
  // A failed advert probes the connection; the probe answers "online" here, so
  // `internet` stays set however late its answer comes.
  const std::string host = introDataFiles::host, uri = introDataFiles::uri;
  server_.route("/tarvolen/current.txt", tvtest::TestHttpResponse::text("1\n"));
  introDataFiles::host = "127.0.0.1:" + std::to_string(server_.port());
  introDataFiles::uri = "/tarvolen/";
  plat::native::nativeSettings().advertFailFirst = 1000;
  app_->RequestInterstitial();
  // showBanner can ask again only when no request is under way, so the test waits for the failure
  // to clear interstitialStarted.
  frames(30, [&] { return !app_->interstitialStarted; });
  ASSERT_FALSE(app_->interstitialStarted);
  const int requests = AdNetwork::interstitialRequests();
  // Time is counted from the failure, which came about 0.2 s after the request. 10 s and 16 s lie
  // far enough on either side of 15 s that this small gap does not matter.
  const double t0 = plat::Time::realtime();
  while (plat::Time::realtime() - t0 < 10) plat::FrameLoop::step();
  app_->showBanner();
  EXPECT_EQ(AdNetwork::interstitialRequests(), requests) << "10 s";
  while (plat::Time::realtime() - t0 < 16) plat::FrameLoop::step();
  app_->showBanner();
  EXPECT_EQ(AdNetwork::interstitialRequests(), requests + 1) << "16 s";
  // The address of the check file is class-wide, so the saved values go back for the tests that
  // follow.
  introDataFiles::host = host;
  introDataFiles::uri = uri;
}

TEST_F(Services, AdvertEventsAfterTheSceneEndedAreIgnored) {
  // A controller in a scene object that goes away before the answers arrive.
  plat::SceneObject* o = plat::SceneObject::create("ma");
  // The test keeps its own pointer to the controller, so its fields can still be read after the
  // scene object is gone.
  auto a = std::make_shared<ma>();
  o->attachComponent(a);
  a->RequestBanner();
  a->RequestInterstitial();
  plat::World::destroyImmediate(o);
  // The answers are due after 0.2 s, or 6 frames; 60 frames make sure they had their chance to
  // arrive and were dropped.
  frames(60);
  EXPECT_FALSE(a->bannerLoaded);
  EXPECT_FALSE(a->interstitialLoaded);
  EXPECT_FALSE(a->bannerView);
  EXPECT_FALSE(a->interstitial);
  EXPECT_EQ(AdNetwork::interstitialsShown(), 0);
}

// ---- probe, share, translator ----------------------------------------------------------

TEST_F(Services, TheProbeAnswersFromTheCheckFile) {
  const std::string host = introDataFiles::host, uri = introDataFiles::uri;
  server_.route("/tarvolen/current.txt", tvtest::TestHttpResponse::text("1\n"));
  const struct {
    std::string host;
    bool online;
  } cases[] = {{"127.0.0.1:" + std::to_string(server_.port()), true}, {"127.0.0.1:1", false}};
  for (const auto& c : cases) {
    introDataFiles::host = c.host;
    introDataFiles::uri = "/tarvolen/";
    // The flag starts as the opposite of the expected answer, so it passes only when the probe
    // really wrote it. ifired is set as the caller would and falls once the answer is in, for a
    // failed connection too.
    ma::internet = !c.online;
    app_->ifired = true;
    app_->checkInternet();
    frames(3000, [&] { return !app_->ifired; });
    EXPECT_FALSE(app_->ifired) << c.host;
    EXPECT_EQ(ma::internet, c.online) << c.host;
  }
  introDataFiles::host = host;
  introDataFiles::uri = uri;
}

// Each share writes the same file, so the second must replace the first whole: the picture is
// decoded again after each share and must have the size just given.
TEST_F(Services, TwoSharesOverwriteThePictureAndTheSheetGetsTheSecond) {
  const std::string path = dir_.file("data") + "/socialShare.jpg";
  std::vector<uintmax_t> sizes;
  // Two clearly different sizes, so that the width and the file length both tell which picture is
  // in the file.
  for (int size : {8, 64}) {
    auto tex = plat::makeAsset<plat::Texture2D>(size, size, plat::Color::rgba8(200, 30, 30));
    ASSERT_TRUE(app_->SocialShare(tex.get(), "Point " + std::to_string(size), "", "", ""));
    frames(3);
    ASSERT_TRUE(fs::exists(path));
    sizes.push_back(fs::file_size(path));
    plat::codec::Image back;
    std::string bytes = tvtest::ScratchDir::read(path);
    ASSERT_TRUE(plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back, plat::codec::kLargestPicture));
    EXPECT_EQ(back.width, size);
  }
  EXPECT_NE(sizes[0], sizes[1]);
  // The last outbox folder holds the second text.
  std::string last;
  // A directory is listed in no fixed order, so the greatest path is kept; this relies on the
  // outbox folders having names that sort in the order they were made.
  for (const auto& e : fs::directory_iterator(plat::native::nativeSettings().dataDir + "/_outbox"))
    if (e.path().string() > last) last = e.path().string();
  EXPECT_NE(tvtest::ScratchDir::read(last + "/share.txt").find("Point 64"), std::string::npos);
  // Without a picture nothing is shared.
  EXPECT_FALSE(app_->SocialShare(nullptr, "x", "", "", ""));
}

TEST_F(Services, AShareWhosePictureNeverArrivesGivesUpAfter10s) {
  const fs::path outbox = fs::path(plat::native::nativeSettings().dataDir) / "_outbox";
  // The task is started on a file that does not exist yet and looks for it as the frames go by.
  app_->startTask(app_->DelayedShare_Image("t", "", "", "", dir_.file("data/never.jpg")));
  int frame = 0;
  // 315 frames at 30 a second are 10.5 s, just past the limit, so the file written next is too
  // late. The frames after it run to 12 s to give a task that had not given up the time to share
  // it.
  for (; frame < 315; ++frame) plat::FrameLoop::step();  // 10.5 s
  dir_.write("data/never.jpg", "late");
  for (; frame < 12 * 30; ++frame) plat::FrameLoop::step();
  // The data folder is new for each test, so an outbox in it can only come from this share.
  EXPECT_FALSE(fs::exists(outbox)) << "a picture that came after 10 s is not shared";
  // One that arrives within the wait is.
  app_->startTask(app_->DelayedShare_Image("t", "", "", "", dir_.file("data/soon.jpg")));
  // The second file arrives after 1 s, well within the wait, and five more frames are enough for
  // the task to notice it.
  for (int f = 0; f < 30; ++f) plat::FrameLoop::step();
  dir_.write("data/soon.jpg", "jpg");
  for (int f = 0; f < 5; ++f) plat::FrameLoop::step();
  EXPECT_TRUE(fs::exists(outbox));
}

TEST_F(Services, TheTranslatorAppGetsTheTextWhenInstalledElseTheStorePageOpens) {
  plat::native::bridge::clearTranslatorHandOffs();
  plat::native::clearOpenedUrls();
  ma::lout = "de";
  // With the translator app absent, translate opens its store page and hands nothing over. The
  // list of opened addresses is not cleared before the second call, so its length staying at 1
  // shows that the hand-off opened no page.
  ma::translate("Kalimera");
  EXPECT_TRUE(plat::native::bridge::translatorHandOffs().empty());
  ASSERT_EQ(plat::native::openedUrls().size(), 1u);
  EXPECT_NE(plat::native::openedUrls()[0].url.find(ma::kTranslatorApp), std::string::npos);
  EXPECT_FALSE(ma::hasTrans);
  plat::native::applyNativeSetting("apps.translatorInstalled", "true");
  ma::translate("Kalimera");
  ASSERT_EQ(plat::native::bridge::translatorHandOffs().size(), 1u);
  EXPECT_EQ(plat::native::bridge::translatorHandOffs()[0].text, "Kalimera");
  EXPECT_EQ(plat::native::bridge::translatorHandOffs()[0].appLanguage, "en");
  EXPECT_EQ(plat::native::bridge::translatorHandOffs()[0].deviceLanguage, "de");
  EXPECT_EQ(plat::native::openedUrls().size(), 1u);
  EXPECT_TRUE(ma::hasTrans);
  // The setting and the flag are process-wide, so both go back to not installed.
  plat::native::applyNativeSetting("apps.translatorInstalled", "false");
  ma::hasTrans = false;
}

}  // namespace

namespace {

// ---- fonts, author, pictures, view helpers ----------------------------------------------

TEST(MainSceneFonts, TheTwoSizesReachTheirStyles) {
  plat::FrameLoop::resetForTest();
  auto a = std::make_shared<ma>();
  a->mySkin1 = plat::GUISkin::makeDefault();
  a->mySkin2 = plat::GUISkin::makeDefault();
  // The class-wide references point into this local array without owning it. They must be cleared
  // before the function returns, or they would point at styles that no longer exist.
  plat::GUIStyle named[8];
  ma::lbl3 = plat::StyleRef::unowned(&named[0]);
  ma::karta = plat::StyleRef::unowned(&named[1]);
  ma::karta3 = plat::StyleRef::unowned(&named[2]);
  ma::lbu = plat::StyleRef::unowned(&named[3]);
  ma::ruler = plat::StyleRef::unowned(&named[4]);
  ma::bButton = plat::StyleRef::unowned(&named[5]);
  ma::link = plat::StyleRef::unowned(&named[6]);
  introStartState::fsize = 17;
  introStartState::fsize2 = 22;
  a->calcFont();
  const struct {
    const char* name;
    const plat::GUIStyle* style;
    int normal, big, small;
  } cases[] = {
      {"lbl3", ma::lbl3, 17, 21, 17},          {"karta", ma::karta, 17, 22, 17},
      {"karta3", ma::karta3, 19, 19, 19},      {"lbu", ma::lbu, 20, 20, 20},
      {"ruler", ma::ruler, 0, 0, 0},           {"bButton", ma::bButton, 17, 22, 17},
      {"link", ma::link, 17, 17, 17},          {"skin1 box", &a->mySkin1->box, 0, 22, 17},
      {"skin1 label", &a->mySkin1->label, 17, 22, 17}, {"skin2 box", &a->mySkin2->box, 17, 17, 17},
  };
  for (const auto& c : cases) EXPECT_EQ(c.style->fontSize, c.normal) << c.name << " normal";
  a->setFontBig();
  for (const auto& c : cases) EXPECT_EQ(c.style->fontSize, c.big) << c.name << " big";
  a->setFontSmall();
  for (const auto& c : cases) EXPECT_EQ(c.style->fontSize, c.small) << c.name << " small";
  ma::lbl3 = ma::karta = ma::karta3 = ma::lbu = ma::ruler = ma::bButton = ma::link = nullptr;
}

TEST(MainSceneFonts, TheNamedStylesGoWithTheirSkin) {
  // The class-wide style fields outlive the scene's skin: once it is destroyed, or
  // freed with the controller at the end of the scene, they read as absent.
  for (bool destroy : {true, false}) {
    plat::FrameLoop::resetForTest();
    auto a = std::make_shared<ma>();
    a->mySkin1 = plat::GUISkin::makeDefault();
    // awake looks the styles up by these names, so they have to be in the skin before it runs; xbu
    // comes from "xButton".
    for (const char* name : {"lbl2", "xButton", "bButton"}) a->mySkin1->customStyles.emplace_back(name);
    a->awake();
    // The fields are read anew at each call, so the second round sees what they give after the
    // skin is gone and not pointers kept from the first round.
    const auto styles = [] {
      return std::vector<std::pair<const char*, const plat::GUIStyle*>>{
          {"lbl2", ma::lbl2}, {"xbu", ma::xbu}, {"bButton", ma::bButton}, {"label", ma::label}};
    };
    for (const auto& [name, style] : styles()) ASSERT_TRUE(style != nullptr) << name;
    if (destroy) {
      plat::Object::destroyAsset(a->mySkin1.get());
    } else {
      ma::mApp = {};  // as the controller's end lets go of it
      a.reset();
    }
    for (const auto& [name, style] : styles()) EXPECT_TRUE(style == nullptr) << name << (destroy ? " destroyed" : " freed");
  }
}

// Until a name is stored, checkAuthor gives the placeholder and leaves hasauth false, so it looks
// again next time. Once a name is found hasauth stays true, and a later change in the preferences
// is not picked up.
TEST(MainSceneAuthor, TheStoredNameOnceItExistsElseThePlaceholder) {
  tvtest::ScratchDir dir{"author"};
  Prefs::open(dir.file("prefs.xml"));
  Prefs::deleteAll();
  auto a = std::make_shared<ma>();
  lang::USER = "User";
  a->checkAuthor();
  EXPECT_EQ(ma::author, "User");
  EXPECT_FALSE(a->hasauth);
  Prefs::setString("author", "Maria");
  a->checkAuthor();
  EXPECT_EQ(ma::author, "Maria");
  EXPECT_TRUE(a->hasauth);
  Prefs::setString("author", "Other");
  a->checkAuthor();
  EXPECT_EQ(ma::author, "Maria") << "looked up once";
  lang::USER = "";
  ma::author.clear();
}

TEST(MainScenePictures, APictureFromAUrlOrItsPlaceholderAndTheStreamsClose) {
  tvtest::ScratchDir dir{"pictures"};
  plat::codec::Image img;
  img.width = 3;
  img.height = 2;
  img.rgba.assign(24, 120);
  std::vector<uint8_t> png;
  ASSERT_TRUE(plat::codec::encodePng(img, png));
  dir.write("p.png", std::string(png.begin(), png.end()));
  const struct {
    std::string url;
    int width;
  } cases[] = {{"file:///" + dir.file("p.png"), 3}, {"file:///" + dir.file("missing.png"), 1}};
  for (const auto& c : cases) {
    // The starting picture is 5 wide, a width neither row expects, so the result shows that it was
    // replaced. The extra pointer keeps the old picture reachable to check that loadBim2 destroyed
    // it and did not merely drop the handle.
    plat::Handle<plat::Texture2D> bim = plat::makeAsset<plat::Texture2D>(5, 5);
    const std::shared_ptr<plat::Texture2D> old = bim.shared();
    mh::loadBim2(bim, c.url);
    ASSERT_TRUE(bim) << c.url;
    EXPECT_EQ(bim->width(), c.width) << c.url;
    EXPECT_TRUE(old->isDestroyed());
  }
  // The menu pictures of the level shown; the tablet's "_128.png" variant when it
  // exists; a missing picture leaves its slot empty.
  auto png2 = [&](int w) {
    plat::codec::Image i;
    i.width = w;
    i.height = 1;
    i.rgba.assign(static_cast<size_t>(w) * 4, 200);
    std::vector<uint8_t> b;
    EXPECT_TRUE(plat::codec::encodePng(i, b));
    return std::string(b.begin(), b.end());
  };
  // The width of each file is its mark: 4 for the plain picture, 8 for the tablet's and 6 for the
  // one a level down.
  dir.write("g0.png", png2(4));
  dir.write("g0_128.png", png2(8));
  dir.write("s1.png", png2(6));
  intro::ls.assign(2, {});
  intro::ls[0].levelTex = "file:///" + dir.file("g0.png");
  intro::ls[1].levelTex = "file:///" + dir.file("none.png");
  intro::ls[1].lsB.assign(1, {});
  intro::ls[1].lsB[0].levelTex = "file:///" + dir.file("s1.png");
  const struct {
    int level, l1;
    bool tablet;
    std::vector<int> widths;  // 0: empty slot
  } menus[] = {{0, 0, false, {4, 0}}, {0, 0, true, {8, 0}}, {1, 1, false, {6}}, {1, 5, false, {}}};
  for (const auto& m : menus) {
    // All three slots share one old picture at the start. Slots beyond the level's own entries
    // must end up empty, or a picture of the level shown before would stay in the menu.
    intro::menuTex.assign(3, plat::makeAsset<plat::Texture2D>(2, 2));
    const std::shared_ptr<plat::Texture2D> old = intro::menuTex[0].shared();
    ma::menuLevel = m.level;
    ma::istablet = m.tablet;
    mh::loadMenuTex(m.l1, 0);
    EXPECT_TRUE(old->isDestroyed());
    for (size_t k = 0; k < 3; ++k) {
      const int want = k < m.widths.size() ? m.widths[k] : 0;
      const plat::Texture2D* t = intro::menuTex[k].get();
      EXPECT_EQ(t ? t->width() : 0, want) << "level " << m.level << " slot " << k << " tablet " << m.tablet;
    }
  }
  intro::ls.clear();
  intro::menuTex.clear();
  ma::menuLevel = 0;
  ma::istablet = false;

  // The long-lived files: open readers close, missing ones stay empty.
  dir.write("rec.bin", std::string(8, '\0'));
  ma::msCbr = std::make_shared<BinaryReader>();
  ASSERT_TRUE(ma::msCbr->open(dir.file("rec.bin")));
  // This second pointer keeps the reader alive past closeStreams, so that isOpen shows that the
  // file was closed and not just let go. The other reader is empty on purpose: closeStreams has to
  // accept a file that was never opened.
  std::shared_ptr<BinaryReader> held = ma::msCbr;
  ma::msDbr.reset();
  mh::closeStreams();
  EXPECT_FALSE(ma::msCbr);
  EXPECT_FALSE(ma::msDbr);
  EXPECT_FALSE(held->isOpen());
}

// The component works out the picture's rectangle from the class-wide layout fields on each frame.
// At 720 wide the picture is 100 / 1.4 = 71.4 wide and sits at x 648.6; at 480 it is 62.5, a
// larger part of the screen. With options and weather both open the bottom edge is 2 + 50 + 30 =
// 82.
TEST(CornerPicture, SitsAboveTheBarsAndIsLargerOnNarrowScreens) {
  plat::FrameLoop::resetForTest();
  const struct {
    int screenWidth;
    bool options, weather, route, walk;  // route: a road route; walk: with the walking list
    float x, y, w;
  } cases[] = {
      // 200 x 40 picture, proportion 2: gw 100 / (2 * f2).
      {720, false, false, false, false, 720 - 100 / 1.4f, 2, 100 / 1.4f},
      {480, false, false, false, false, 480 - 100 / 1.6f, 2, 100 / 1.6f},
      {720, true, false, false, false, 720 - 100 / 1.4f, 2 + 50, 100 / 1.4f},
      {720, true, true, false, false, 720 - 100 / 1.4f, 2 + 50 + 30, 100 / 1.4f},
      // Above the walking route's list.
      {720, false, false, false, true, 720 - 100 / 1.4f - 60, 2 + 30, 100 / 1.4f},
      // Above the navigation bar (it was drawn under it), left of its route-type button.
      {720, false, false, true, false, 720 - 100 / 1.4f - 60 - 80 - 10, 2 + 30, 100 / 1.4f},
  };
  ma::optH = 50;
  ma::nvf = 30;
  ma::bt_spc = 10;
  // The width worked out for the real screen is kept and put back at the end; the rows need a
  // round 80, which the road route row subtracts along with 60 and the spacing of 10.
  const float bw = ma::bw;
  ma::bw = 80;
  ma::screenProportion = 2;
  for (const auto& c : cases) {
    plat::Screen::setSize(c.screenWidth, 1280);
    plat::SceneObject* o = plat::SceneObject::create("copyright");
    auto* pic = o->addComponent<plat::ScreenPicture>();
    pic->texture = plat::makeAsset<plat::Texture2D>(200, 40);
    auto* inset = o->addComponent<pixel_inset>();
    inset->guit = plat::handleOf(pic);
    // The whole layout state is set before the step, because the rectangle is calculated inside
    // it.
    ma::se.showOptionsWindow = c.options;
    ma::showWeather = c.weather;
    ma::routeActive = c.route;
    ma::ggorgeActive = c.walk;
    ma::rou.clear();
    // One empty entry is enough, as the row only needs the walking list not to be empty.
    if (c.walk) ma::rou.push_back({});
    plat::FrameLoop::step();
    EXPECT_NEAR(pic->pixelInset.x, c.x, 0.01f) << c.screenWidth << c.options << c.weather << c.route << c.walk;
    EXPECT_NEAR(pic->pixelInset.y, c.y, 0.01f);
    EXPECT_NEAR(pic->pixelInset.width, c.w, 0.01f);
    // The height follows from the picture's own shape: 200 x 40 is five to one.
    EXPECT_NEAR(pic->pixelInset.height, c.w / 5, 0.01f);
    plat::World::destroyImmediate(o);
  }
  ma::se.showOptionsWindow = ma::showWeather = ma::routeActive = ma::ggorgeActive = false;
  ma::rou.clear();
  ma::optH = ma::nvf = 0;
  ma::bw = bw;
  plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
}

TEST(ScreenPictureDrawing, ThePictureLandsInItsRectangleFromTheBottomLeft) {
  plat::render::Surface s;
  s.resize(40, 30);
  s.fill(plat::render::packPixel(0, 0, 0, 255), s.bounds());
  plat::FrameLoop::resetForTest();
  plat::SceneObject* o = plat::SceneObject::create("pic");
  auto* pic = o->addComponent<plat::ScreenPicture>();
  pic->texture = plat::makeAsset<plat::Texture2D>(2, 2, plat::Color::rgba8(255, 0, 0));
  // The rectangle counts from the bottom edge and the surface from the top: with height 30, a
  // bottom of 5 and a height of 4, the first row is 30 - 5 - 4 = 21. The probes below test the
  // inside and one point beyond the lower, upper and left edges.
  pic->pixelInset = {30, 5, 10, 4};  // x 30..40, rows 21..25 from the top
  plat::render::drawScreenPictures(s);
  auto red = [&](int x, int y) { return (s.at(x, y) & 0xff) == 255; };
  EXPECT_TRUE(red(35, 23));
  EXPECT_FALSE(red(35, 26));
  EXPECT_FALSE(red(35, 20));
  EXPECT_FALSE(red(29, 23));
  o->setActive(false);
  // The surface is painted black again, or the red of the first drawing would still be there and
  // hide the result.
  s.fill(plat::render::packPixel(0, 0, 0, 255), s.bounds());
  plat::render::drawScreenPictures(s);
  EXPECT_FALSE(red(35, 23)) << "an inactive picture draws nothing";
  plat::World::destroyImmediate(o);
}

TEST(Billboard, TurnsOnlyWhileTiltedOrSettling) {
  plat::FrameLoop::resetForTest();
  plat::SceneObject* cam = plat::SceneObject::create("cam");
  cam->addComponent<plat::Camera>()->isMain = true;
  // The camera is tilted from the start, so the untouched rotation after the first step comes from
  // the flat, settled state and not from a camera that happens to face the same way.
  cam->transform().setRotation(plat::Quaternion::euler(60, 0, 0));
  plat::SceneObject* o = plat::SceneObject::create("b");
  o->addComponent<Billboard>();
  ma::perspON = false;
  ma::tranquilCounter2 = 0;
  plat::FrameLoop::step();
  EXPECT_EQ(o->transform().rotation(), plat::Quaternion::identity()) << "flat and settled";
  ma::perspON = true;
  plat::FrameLoop::step();
  const plat::Vector3 f = o->transform().forward(), cf = cam->transform().forward();
  // The object looks straight back along the camera's view, so its forward direction is the
  // camera's with each sign reversed.
  EXPECT_NEAR(f.x, -cf.x, 1e-4f);
  EXPECT_NEAR(f.y, -cf.y, 1e-4f);
  EXPECT_NEAR(f.z, -cf.z, 1e-4f);
  ma::perspON = false;
  plat::World::destroyImmediate(o);
  plat::World::destroyImmediate(cam);
}

TEST(AttitudeFollower, HangsUnderTwoParentsAndTurnsWithTheGyroscope) {
  for (bool gyro : {true, false}) {
    plat::FrameLoop::resetForTest();
    // Support is set before the component is added, so the component meets the same answer from
    // its creation on.
    plat::Gyroscope::setSupported(gyro);
    plat::SceneObject* root = plat::SceneObject::create("root");
    plat::SceneObject* o = plat::SceneObject::create("g", &root->transform());
    auto* f = o->addComponent<gyroscopeB>();
    // Adding the component puts two new objects between this one and its former parent, giving
    // root, camGrandParent, camParent, g. The old parent must stay at the top of the chain, or the
    // object would leave its place in the scene.
    ASSERT_NE(o->transform().parent(), nullptr);
    EXPECT_EQ(o->transform().parent()->sceneObject().name(), "camParent");
    EXPECT_EQ(o->transform().parent()->parent()->sceneObject().name(), "camGrandParent");
    EXPECT_EQ(o->transform().parent()->parent()->parent(), &root->transform());
    plat::FrameLoop::step();
    EXPECT_EQ(gyroscopeB::hasGyro, gyro);
    // The expected value is a local rotation: the sensor's attitude times a fixed turn, in that
    // order, as quaternion products do not commute. Without a gyroscope the object keeps its
    // identity rotation.
    const plat::Quaternion expected = gyro ? plat::Gyroscope::attitude() * plat::Quaternion{0, 0, 1, 0}
                                           : plat::Quaternion::identity();
    EXPECT_EQ(o->transform().localRotation(), expected) << gyro;
    (void)f;
    // Destroying the root takes the two inserted parents with it, since they hang below it.
    plat::World::destroyImmediate(root);
  }
  plat::Gyroscope::setSupported(false);
}

}  // namespace
