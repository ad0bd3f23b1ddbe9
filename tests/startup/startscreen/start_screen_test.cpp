// ctest-label: startscreen
// The start screen's steps: the button unit, the time gates, the countdown after the
// start button with the reading of the data and the load of the main scene, the back
// key, the quit question and the language choices.
#include "start_screen_fixture.h"
#include "startup/download/step_budget.h"

namespace sstest {
namespace {

TEST(StartScreenMetrics, ButtonUnitGrowsWithTheSmallerSideUpTo96) {
  struct Case {
    float w, h, bw;
  };
  for (const Case& c : {Case{900, 1600, 96}, Case{1600, 900, 96}, Case{1200, 1920, 96}, Case{320, 480, 38},
                        Case{480, 320, 38}, Case{720, 1280, 78}, Case{850, 1000, 91}})
    EXPECT_FLOAT_EQ(gui1::buttonUnit(c.w, c.h), c.bw) << c.w << " x " << c.h;
}

TEST_F(StartScreen, ScreenMetricsFollowTheScreenEveryFrame) {
  chosenLanguage(1);
  gui1* s = startScene();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->sw, 720);
  EXPECT_FLOAT_EQ(s->sh, 1280);
  EXPECT_FLOAT_EQ(gui1::bw, 78);
  plat::Screen::setSize(320, 480);
  plat::FrameLoop::step();
  EXPECT_FLOAT_EQ(gui1::bw, 38);
  plat::Screen::setSize(1600, 900);
  plat::FrameLoop::step();
  EXPECT_FLOAT_EQ(gui1::bw, 96);
  EXPECT_FLOAT_EQ(s->sw, 1600);
}

// The real time at which each gate first stands open, over the first 7 s.
struct GateTimes {
  float background = -1, logo = -1, icons = -1, start = -1;
};

GateTimes gateTimes(gui1* s) {
  GateTimes t;
  for (int frame = 0; frame < 7 * 30; ++frame) {
    const float at = s->sinceStart();
    if (t.background < 0 && s->backgroundGate()) t.background = at;
    if (t.logo < 0 && s->logoGate()) t.logo = at;
    if (t.icons < 0 && s->iconsGate()) t.icons = at;
    if (t.start < 0 && s->startButtonGate()) t.start = at;
    plat::FrameLoop::step();
  }
  return t;
}

// Opens in the first frame after `seconds`.
void expectOpensAfter(float at, float seconds, const char* what) {
  EXPECT_GT(at, seconds) << what;
  EXPECT_LE(at, seconds + 1.5f / 30) << what;
}

TEST_F(StartScreen, WithoutAnAdvertAnswerTheGatesOpenOneAfterAnother) {
  chosenLanguage(1);
  gui1* s = startScene();
  waitForProbe(s);
  const GateTimes t = gateTimes(s);
  EXPECT_TRUE(s->hasInternet);
  expectOpensAfter(t.background, 1, "background");
  expectOpensAfter(t.logo, 2, "logo");
  expectOpensAfter(t.icons, 3, "icons");
  expectOpensAfter(t.start, 5, "start button");  // the probe has said "yes"
}

TEST_F(StartScreen, StartButtonWaitsOnlyForTheIconsWhileTheProbeNeverSaidYes) {
  serverOnline(false);
  chosenLanguage(1);
  gui1* s = startScene();
  waitForProbe(s);
  const GateTimes t = gateTimes(s);
  EXPECT_EQ(s->internet, "no");
  EXPECT_FALSE(s->hasInternet);
  expectOpensAfter(t.icons, 3, "icons");
  expectOpensAfter(t.start, 3, "start button");
}

TEST_F(StartScreen, AnInterstitialAnswerOpensEveryGateAtOnce) {
  plat::native::nativeSettings().advertLatency = 0.1;  // asked at 0.3 s, answered at 0.4 s
  chosenLanguage(1);
  gui1* s = startScene();
  const GateTimes t = gateTimes(s);
  EXPECT_TRUE(s->receivedAnyResponse);
  for (float at : {t.background, t.logo, t.icons, t.start}) {
    EXPECT_GE(at, 0.4f - 1e-4f);
    EXPECT_LE(at, 0.4f + 1.5f / 30);
  }
}

TEST_F(StartScreen, GatesAndHeadingAreOpenAtOnceOnALaterVisit) {
  chosenLanguage(1);
  intro::firstRun = true;
  gui1* s = startScene();
  EXPECT_TRUE(s->backgroundGate());
  EXPECT_TRUE(s->startButtonGate());
  EXPECT_EQ(s->headingText(), "Welcome to Tarvolen");
}

TEST_F(StartScreen, HeadingSaysLoadingForTheFirstFiveSeconds) {
  chosenLanguage(1);
  gui1* s = startScene();
  EXPECT_EQ(s->headingText(), "Loading ");
  ASSERT_TRUE(stepUntil([&] { return s->sinceStart() > 5.0f; }, 200));
  EXPECT_EQ(s->headingText(), lang::WELCOME);
}

// The countdown after the start button, frame by frame: on which frame the
// interstitial shows and on which the data is read.
struct Countdown {
  int shownAt = 0, readAt = 0;
};

Countdown runCountdown(gui1* s) {
  Countdown c;
  s->loadFired = true;
  for (int frame = 1; frame <= 12 && !c.readAt; ++frame) {
    plat::FrameLoop::step();
    if (!c.shownAt && plat::native::AdNetwork::interstitialsShown() > 0) c.shownAt = frame;
    if (intro::firstRun) c.readAt = frame;
  }
  return c;
}

TEST_F(StartScreen, OnAndroidTheInterstitialShowsFirstAndTheDataIsReadInTheEighthFrame) {
  plat::native::nativeSettings().advertLatency = 0.1;
  installData();
  gui1* s = startScene();
  ASSERT_TRUE(intro::dataExists);
  ASSERT_TRUE(stepUntil([&] { return s->interstitialLoaded; }, 30));
  const Countdown c = runCountdown(s);
  EXPECT_EQ(c.shownAt, 1);
  EXPECT_EQ(c.readAt, 8);
  EXPECT_TRUE(intro::loadedOnce);
  EXPECT_FALSE(s->loadFired);

  // Half a second later the main scene loads, announced by a toast.
  ASSERT_TRUE(stepUntil([] { return plat::Scenes::current() == "Tarvolen"; }, 60));
  const auto& toasts = plat::native::Dialogs::instance().toastHistory();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "Loading ...");
  EXPECT_EQ(plat::World::current().findComponent<gui1>(), nullptr);
}

TEST_F(StartScreen, ElsewhereNoInterstitialShowsAndTheDataIsReadInTheNinthFrame) {
  plat::Application::setPlatform(plat::RuntimePlatform::LinuxPlayer);
  plat::native::nativeSettings().advertLatency = 0.1;
  installData();
  gui1* s = startScene();
  ASSERT_TRUE(stepUntil([&] { return s->interstitialLoaded; }, 30));
  const Countdown c = runCountdown(s);
  EXPECT_EQ(c.shownAt, 0);
  EXPECT_EQ(c.readAt, 9);
}

TEST_F(StartScreen, AfterADownloadTheDataIsReadWithForceAndOnlyOnceInAProcess) {
  installData();
  // A menu package holding the menu file `menu`: a read with force unpacks it again
  // over the unpacked copy, a read without force leaves that copy alone. (Longer
  // than a server's error page, which the validity rule refuses.)
  const std::string menu = "<menus><!-- from the package --></menus>";
  std::string package;
  auto int32 = [&package](uint32_t v) {
    for (int i = 0; i < 4; ++i) package += static_cast<char>(v >> (8 * i));
  };
  int32(static_cast<uint32_t>(menu.size()));
  package += menu;
  int32(0);
  int32(0);
  dir.write("data/mdata.bin", package);
  plat::Prefs::setInt("mdata.bin", static_cast<int>(package.size()) + 1);
  plat::Prefs::save();
  gui1* s = startScene();
  ASSERT_TRUE(intro::dataExists);
  const std::string menuFile = dataDir() + "/_mdata/menus.xml";
  auto countdown = [&] {
    s->bco = 0;
    s->loadFired = true;
    plat::FrameLoop::step();
    ASSERT_FALSE(s->loadFired);
  };

  dir.write("data/_mdata/menus.xml", "<local/>");
  intro::firstRun = true;  // read before in this process
  s->fforce = false;
  ASSERT_NO_FATAL_FAILURE(countdown());
  EXPECT_EQ(tvtest::ScratchDir::read(menuFile), "<local/>");  // nothing read again
  EXPECT_FALSE(intro::loadedOnce);

  s->fforce = true;  // a run completed
  ASSERT_NO_FATAL_FAILURE(countdown());
  EXPECT_EQ(tvtest::ScratchDir::read(menuFile), menu);
  EXPECT_FALSE(s->fforce);

  // Only once: the next start in the process reads nothing again.
  dir.write("data/_mdata/menus.xml", "<local/>");
  ASSERT_NO_FATAL_FAILURE(countdown());
  EXPECT_EQ(tvtest::ScratchDir::read(menuFile), "<local/>");
}

TEST_F(StartScreen, StartWithInvalidDataOffersTheDownloadAgain) {
  installData();
  gui1* s = startScene();
  ASSERT_TRUE(intro::dataExists);
  fs::remove(dataDir() + "/map.bin");
  plat::native::Dialogs::instance().clearHistory();
  EXPECT_FALSE(s->pressStart());
  EXPECT_FALSE(s->lf3);
  EXPECT_TRUE(s->showPopupWindow);
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Mandatory files warning"});
  EXPECT_EQ(s->icount, 15);
}

TEST_F(StartScreen, BackKeyClosingTheOptionsSavesThreePreferencesOnPhones) {
  for (auto platform : {plat::RuntimePlatform::Android, plat::RuntimePlatform::LinuxPlayer}) {
    plat::Application::setPlatform(platform);
    chosenLanguage(1);
    plat::Prefs::deleteKey("autoupdate");
    plat::Prefs::deleteKey("updated");
    plat::Prefs::save();
    gui1* s = startScene();
    s->showOptions = true;
    gui1::autoCheck = false;
    s->updated = true;
    gui1::currentLaguage = 3;
    gui1::showProgress("", "");
    pressKey(plat::KeyCode::Escape);
    EXPECT_FALSE(s->showOptions);
    EXPECT_FALSE(gui1::prFired);
    EXPECT_FALSE(gui1::showPopupQuit);  // closing a window is not quitting
    plat::Prefs::open(dataDir() + "/prefs.xml");  // what was saved
    const bool phone = platform == plat::RuntimePlatform::Android;
    EXPECT_EQ(plat::Prefs::hasKey("autoupdate"), phone);
    EXPECT_EQ(plat::Prefs::hasKey("updated"), phone);
    if (phone) {
      EXPECT_EQ(plat::Prefs::getInt("autoupdate"), 0);
      EXPECT_EQ(plat::Prefs::getInt("updated"), 1);
      EXPECT_EQ(plat::Prefs::getInt("language"), 3);
    } else {
      EXPECT_EQ(plat::Prefs::getInt("language"), 1);
    }
    plat::FrameLoop::resetForTest();
  }
}

TEST_F(StartScreen, BackKeyAsksBeforeQuitting) {
  installData();
  gui1* s = startScene();
  plat::native::Dialogs::instance().clearHistory();
  pressKey(plat::KeyCode::Escape);
  EXPECT_TRUE(gui1::showPopupQuit);
  pressKey(plat::KeyCode::Escape);  // one question at a time
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Quitting Application"});
  ASSERT_TRUE(plat::native::Dialogs::instance().answerFrontByLabel("No"));
  plat::FrameLoop::runFrames(2);
  EXPECT_FALSE(gui1::showPopupQuit);
  EXPECT_FALSE(plat::Application::isQuitting());
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "");

  // An update offer opens over the quit box. The quit box's "No" arrives with the
  // offer's labels, so it matches neither quit answer; its box is gone all the same,
  // and the next back press asks again.
  const std::string offerTitle = lang::HASUPDATE1, cancel = lang::CANCEL;
  lang::HASUPDATE1 = "An update";
  lang::CANCEL = "Cancel";
  pressKey(plat::KeyCode::Escape);
  ASSERT_EQ(boxTitles().size(), 2u);
  intro::hasUpdate = true;
  s->autoFired = false;
  s->checkUpdateResult();
  ASSERT_EQ(boxTitles().back(), lang::HASUPDATE1);
  ASSERT_TRUE(plat::native::Dialogs::instance().answerFrontByLabel("No"));
  plat::FrameLoop::runFrames(2);
  EXPECT_FALSE(plat::Application::isQuitting());
  ASSERT_TRUE(plat::native::Dialogs::instance().answerFrontByLabel(lang::OK));
  plat::FrameLoop::runFrames(2);
  pressKey(plat::KeyCode::Escape);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Quitting Application", "Quitting Application",
                                                   lang::HASUPDATE1, "Quitting Application"}));
  EXPECT_TRUE(gui1::showPopupQuit);
  pressKey(plat::KeyCode::Escape);  // still one question at a time
  EXPECT_EQ(boxTitles().size(), 4u);

  ASSERT_TRUE(plat::native::Dialogs::instance().answerFrontByLabel("Yes"));
  plat::FrameLoop::runFrames(2);
  EXPECT_TRUE(plat::Application::isQuitting());
  EXPECT_FALSE(s->acceptUpdate);  // the quit box's "No" was taken as the offer's
  intro::hasUpdate = false;
  lang::HASUPDATE1 = offerTitle;
  lang::CANCEL = cancel;
}

// However a run ends while its cancel question is open, a later run asks again, on
// the back key and on the cancel button.
TEST_F(StartScreen, ARunThatEndsLeavesNoCancelQuestionOpen) {
  struct Case {
    const char* how;
    std::function<void(gui1*)> prepare;  // makes the run end in the frame of the back press
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"finished", [](gui1* s) { s->currentD = 123; }, [] {}},
      // crc.bin is not on this server: the request fails.
      {"failed request",
       [](gui1* s) {
         intro::bins[0] = false;
         s->currentD = 0;
       },
       [] {}},
      {"network lost",
       [](gui1* s) {
         s->currentD = 0;
         plat::setInternetReachability(plat::Reachability::NotReachable);
       },
       [] { plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    plat::FrameLoop::resetForTest();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    NativeDialogListener::reset();
    installData();
    withGui();
    gui1* s = startScene();
    waitForProbe(s);
    ASSERT_EQ(s->internet, "yes");
    auto cancelBoxes = [] {
      int n = 0;
      for (const std::string& t : boxTitles()) n += t == lang::CANCEL_DOWNLOAD;
      return n;
    };
    c.prepare(s);
    s->downloadingMap = true;
    pressKey(plat::KeyCode::Escape);
    EXPECT_EQ(cancelBoxes(), 1);
    EXPECT_FALSE(s->downloadingMap);  // the run ended with its question open
    EXPECT_FALSE(s->cancelAsked);
    c.undo();

    // A later run: the cancel button asks again, and its yes stops the run. With no
    // budget every step only moves on by one file, so the run lasts frames.
    const dltest::StepBudget fileByFile(0);
    s->downloadingMap = true;
    s->currentD = 50;  // photo packs, present: the steps only move on
    s->cancelByButton = true;
    plat::FrameLoop::step();
    EXPECT_EQ(cancelBoxes(), 2);
    EXPECT_TRUE(s->cancelAsked);
    NativeDialogListener::messageBoxReturned = lang::YES;
    plat::FrameLoop::step();
    EXPECT_FALSE(s->downloadingMap);
    EXPECT_FALSE(s->cancelAsked);
    gui1::showPopupQuit = false;
  }
}

TEST_F(StartScreen, FirstStartOffersThreeLanguagesThenTheDownload) {
  gui1* s = startScene();
  EXPECT_TRUE(s->noinstall);
  EXPECT_TRUE(gui1::firsti);
  EXPECT_TRUE(plat::native::Dialogs::instance().history().empty());  // no dialog before a language
  s->chooseFirstLanguage(0);
  EXPECT_FALSE(s->noinstall);
  EXPECT_EQ(gui1::currentLaguage, 0);
  EXPECT_EQ(plat::Prefs::getInt("language"), 0);
  EXPECT_TRUE(s->showPopupWindow);
  // The missing-data dialog in Greek, from the texts supplied with the scene.
  const auto& d = plat::native::Dialogs::instance().history();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].title, "Υποχρεωτικά αρχεία");
  EXPECT_EQ(d[0].positive, "Ναι");
  EXPECT_EQ(d[0].negative, "Όχι");
  EXPECT_NE(d[0].message.find("\n"), std::string::npos);
  EXPECT_EQ(d[0].message.find("/n"), std::string::npos);
  gui1::currentLaguage = 1;
  lang::YES = "Yes";
  lang::NO = "No";
  lang::FIRST_RUN = "Mandatory files warning";
}

TEST_F(StartScreen, BackKeyOnTheFirstLanguageChoiceQuits) {
  gui1* s = startScene();
  ASSERT_TRUE(s->noinstall);
  pressKey(plat::KeyCode::Escape);
  EXPECT_TRUE(plat::Application::isQuitting());
}

TEST_F(StartScreen, MissingDataWithAKnownLanguageOpensTheDialogUnlessAFatalBoxShows) {
  chosenLanguage(1);
  gui1* s = startScene();
  EXPECT_FALSE(s->noinstall);
  EXPECT_TRUE(s->showPopupWindow);
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Mandatory files warning"});

  plat::FrameLoop::resetForTest();
  plat::native::Dialogs::instance().reset();
  plat::native::Dialogs::instance().clearHistory();
  // The offline tile package was installed once and has gone: the fatal box only.
  plat::Prefs::setString("_map.bin", "v1");
  plat::Prefs::save();
  s = startScene();
  EXPECT_TRUE(intro::incQ1);
  EXPECT_FALSE(s->showPopupWindow);
  EXPECT_EQ(boxTitles(), std::vector<std::string>{lang::SD1});
}

TEST_F(StartScreen, TheLanguagePickerOffersFrenchAndReadsItsTexts) {
  installData();
  dir.write("data/_mdata/menus.xml",
            "<menus><application><WELCOME><en>Welcome</en><fr>Bienvenue</fr></WELCOME></application></menus>");
  gui1* s = startScene();
  s->showLanguage = true;
  s->chooseLanguage(3);
  EXPECT_FALSE(s->showLanguage);
  EXPECT_EQ(gui1::currentLaguage, 3);
  EXPECT_EQ(plat::Prefs::getInt("language"), 3);
  EXPECT_EQ(lang::WELCOME, "Bienvenue");
  s->chooseLanguage(1);
  EXPECT_EQ(lang::WELCOME, "Welcome");
  lang::WELCOME = "Welcome to Tarvolen";
}

}  // namespace
}  // namespace sstest
