// ctest-label: startscreen
// The start screen as the user sees and taps it: the first language choice, the start
// button's sequence, the language picker, the options window, the corner buttons, and
// starts without a data server.
#include "platform/native/url_opener.h"
#include "screens/dialogs.h"
#include "start_screen_fixture.h"

namespace sstest {
namespace {

class StartScreenGui : public StartScreen {
 protected:
  void SetUp() override {
    StartScreen::SetUp();
    withGui();
    plat::native::clearOpenedUrls();
  }
  // Runs frames until the last repaint showed a button with `text`.
  static bool waitFor(const std::string& text, int frames = 8 * 30) {
    return stepUntil([&] { return plat::GUIRecorder::find(text, "Button") != nullptr; }, frames);
  }
  static plat::native::Dialogs& dialogs() { return plat::native::Dialogs::instance(); }
  // Installed data, the probe answered, the start button on the screen.
  gui1* readyStartScreen() {
    installData();
    gui1* s = startScene();
    waitForProbe(s);
    EXPECT_TRUE(waitFor("Start"));
    return s;
  }
};

TEST_F(StartScreenGui, FirstStartShowsThreeFlagsWithTheFourthSlotEmpty) {
  gui1* s = startScene();
  plat::FrameLoop::step();
  ASSERT_NE(plat::GUIRecorder::find("Select language", "Label"), nullptr);
  std::vector<float> xs;
  for (const char* flag : {"flag-el", "flag-en", "flag-ru"}) {
    const std::vector<plat::GUIRecord> r = showing(flag);
    ASSERT_EQ(r.size(), 1u) << flag;
    EXPECT_EQ(r[0].kind, "Button");
    xs.push_back(r[0].rect.x);
  }
  EXPECT_TRUE(showing("flag-fr").empty());
  // Four equal slots across the screen; the fourth stays empty.
  const float S = 2 * gui1::bw, c = (s->sw - 4 * S) / 4;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(xs[static_cast<size_t>(i)], c / 2 + i * (S + c));
  for (const plat::GUIRecord& r : plat::GUIRecorder::records())
    EXPECT_LT(r.rect.x, c / 2 + 3 * (S + c)) << r.kind << " " << r.text;

  ASSERT_TRUE(tapImage("flag-ru"));
  EXPECT_EQ(gui1::currentLaguage, 2);
  ASSERT_NE(dialogs().front(), nullptr);
  EXPECT_EQ(dialogs().front()->desc.title, "Обязательные файлы");
  // "No": the download screen.
  ASSERT_TRUE(dialogs().answerFrontByLabel("Нет"));
  waitForProbe(s);
  ASSERT_TRUE(waitFor("Download\nData", 30));
  EXPECT_NE(plat::GUIRecorder::find("Internet Connection: yes", "Button"), nullptr);
  EXPECT_FALSE(showing("quit").empty());
  gui1::currentLaguage = 1;
  lang::YES = "Yes";
  lang::NO = "No";
  lang::FIRST_RUN = "Mandatory files warning";
}

TEST_F(StartScreenGui, TheStartButtonHidesTheScreenThenReadsTheDataAndLoadsTheMainScene) {
  gui1* s = readyStartScreen();
  EXPECT_GT(s->sinceStart(), 5.0f);  // the probe said "yes": 5 s unless an advert answers
  EXPECT_FALSE(showing("logo").empty());
  ASSERT_TRUE(tap("Start"));
  // Nothing of the start screen is drawn from now on, only the load bar.
  ASSERT_TRUE(stepUntil([&] { return s->loadFired; }, 5));
  EXPECT_EQ(plat::GUIRecorder::find("Start", "Button"), nullptr);
  EXPECT_TRUE(showing("logo").empty());
  ASSERT_TRUE(stepUntil([] { return intro::firstRun; }, 12));
  ASSERT_TRUE(stepUntil([] { return plat::Scenes::current() == "Tarvolen"; }, 60));
}

TEST_F(StartScreenGui, ThePickerOffersTheLanguagesWithTextsAndReadsTheChosenOne) {
  gui1* s = readyStartScreen();
  // The current language's flag opens the picker.
  ASSERT_TRUE(tapImage("flag-en"));
  EXPECT_TRUE(s->showLanguage);
  plat::FrameLoop::step();
  for (const char* flag : {"flag-el", "flag-en", "flag-ru", "flag-fr"}) EXPECT_EQ(showing(flag).size(), 1u) << flag;
  EXPECT_EQ(plat::GUIRecorder::find("Start", "Button"), nullptr);
  ASSERT_TRUE(tapImage("flag-fr"));
  EXPECT_EQ(gui1::currentLaguage, 3);
  EXPECT_FALSE(s->showLanguage);
  plat::FrameLoop::step();
  EXPECT_EQ(showing("flag-fr").size(), 1u);  // now the current language's flag
  gui1::currentLaguage = 1;
}

TEST_F(StartScreenGui, OptionsWindowShowsTheUpdateStateAndItsCloseButtonSavesNothing) {
  installData();
  plat::Prefs::setInt("updated", 1);
  plat::Prefs::save();
  gui1* s = startScene();
  waitForProbe(s);
  ASSERT_TRUE(waitFor("Start"));
  ASSERT_TRUE(tapImage("options-current"));
  EXPECT_TRUE(s->showOptions);
  plat::FrameLoop::step();
  EXPECT_NE(plat::GUIRecorder::find("Update status:", "Label"), nullptr);
  EXPECT_NE(plat::GUIRecorder::find("Up to date", "Label"), nullptr);
  EXPECT_NE(plat::GUIRecorder::find("Check for updates", "Button"), nullptr);
  EXPECT_EQ(plat::GUIRecorder::find("Start", "Button"), nullptr);  // covered by the window
  ASSERT_TRUE(tap("AutoCheck for updates", "Toggle"));
  EXPECT_FALSE(gui1::autoCheck);
  const plat::GUIRecord* close = nullptr;
  for (const plat::GUIRecord& r : plat::GUIRecorder::records())
    if (r.style == "xButton") close = &r;
  ASSERT_NE(close, nullptr);
  plat::Prefs::deleteKey("autoupdate");
  tapAt(close->visible.center());
  EXPECT_FALSE(s->showOptions);
  EXPECT_FALSE(plat::Prefs::hasKey("autoupdate"));
  gui1::autoCheck = true;
}

TEST_F(StartScreenGui, CornerButtonsShowTheMakerAndOpenThePrivacyPolicy) {
  readyStartScreen();
  ASSERT_TRUE(tap("( i )"));
  ASSERT_NE(dialogs().front(), nullptr);
  EXPECT_EQ(dialogs().front()->desc.title, "Company info");
  EXPECT_EQ(dialogs().front()->desc.message, "Tarvolen version 1.0\nTarvolen guide\ninfo@example.invalid");
  EXPECT_EQ(dialogs().front()->desc.negative, "");
  ASSERT_TRUE(dialogs().answerFrontByLabel("OK"));
  plat::FrameLoop::step();
  ASSERT_TRUE(tap("Privacy policy"));
  const auto opened = plat::native::openedUrls();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, gui1::privacyPolicyUrl);
  const auto& toasts = plat::native::Dialogs::instance().toastHistory();
  EXPECT_TRUE(toasts.empty());  // recorded: nothing to say

  // On the desktop with no browser to start (no opener on the path), a toast says so.
  const char* oldPath = std::getenv("PATH");
  const std::string path = oldPath ? oldPath : "";
  tvtest::ScratchDir empty{"no-opener"};
  ::setenv("PATH", empty.str().c_str(), 1);
  plat::native::nativeSettings().launchExternal = true;
  const bool tapped = tap("Privacy policy");
  ::setenv("PATH", path.c_str(), 1);
  plat::native::nativeSettings().launchExternal = false;
  ASSERT_TRUE(tapped);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], mh::kNoBrowserText);
}

TEST_F(StartScreenGui, WithoutDataAndServerTheDownloadEndsInTheRetryScreen) {
  serverOnline(false);
  chosenLanguage(1);
  gui1* s = startScene();
  waitForProbe(s);
  ASSERT_EQ(s->internet, "no");
  ASSERT_NE(dialogs().front(), nullptr);
  EXPECT_EQ(dialogs().front()->desc.title, "Mandatory files warning");
  plat::FrameLoop::runFrames(15);  // the answer is read once the dialog has been open 15 frames
  ASSERT_TRUE(dialogs().answerFrontByLabel("Yes"));
  ASSERT_TRUE(stepUntil([&] { return dialogs().front() != nullptr; }, 30));
  EXPECT_EQ(dialogs().front()->desc.title, "Failed to connect to server ...");
  ASSERT_TRUE(dialogs().answerFrontByLabel("OK"));
  waitForProbe(s);
  ASSERT_TRUE(waitFor("Download\nData", 30));
  EXPECT_NE(plat::GUIRecorder::find("Internet Connection: no", "Button"), nullptr);
  // Trying again says the same, and the screen stays.
  ASSERT_TRUE(tap("Download\nData"));
  ASSERT_NE(dialogs().front(), nullptr);
  EXPECT_EQ(dialogs().front()->desc.title, "Failed to connect to server ...");
  ASSERT_TRUE(dialogs().answerFrontByLabel("OK"));
  ASSERT_TRUE(waitFor("Download\nData", 30));
}

TEST_F(StartScreenGui, InstalledDataStartsWithoutTheServer) {
  serverOnline(false);
  gui1* s = readyStartScreen();
  EXPECT_LT(s->sinceStart(), 3.2f);  // the probe never said "yes": no wait for adverts
  EXPECT_TRUE(dialogs().openDialogs().empty());
  ASSERT_TRUE(tap("Start"));
  ASSERT_TRUE(stepUntil([] { return plat::Scenes::current() == "Tarvolen"; }, 60));
}

}  // namespace
}  // namespace sstest
