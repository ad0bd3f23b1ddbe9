// ctest-label: startscreen
// link-libraries: tv_dialogs
// The message box, the toast, the GPS check, the screen helpers and the dialog answer
// mailbox with answers coming from the platform's UI thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_hooks.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_frame.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/native/dialogs.h"
#include "platform/native/native.h"
#include "screens/dialogs.h"
#include "screens/mailbox.h"
#include "state/lang.h"
#include "state/ma_misc.h"
#include "state/ma_service_fields.h"

namespace {

using plat::native::DialogButton;
using plat::native::Dialogs;

// Each test opens a box or prompt, answers it through Dialogs and reads the answer from the static
// fields of NativeDialogListener. An answer is not applied when the button is pressed. It waits
// until the next FrameLoop::step(), so a test has to step once between pressing and reading.
// Boxes, mailbox, toast counter, screen, platform and location are all global state, so SetUp and
// TearDown put them back around every test.
class ScreenDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::FrameLoop::resetForTest();
    // Goes in after the loop has been reset and before the first step, because the answers are
    // handed over from within a frame.
    NativeDialogListener::installFrameHook();
    Dialogs::instance().reset();
    Dialogs::instance().clearHistory();
    NativeDialogListener::reset();
    listener = NativeDialogListener::ensure();
    // A count left above zero would silence the first toast of a test.
    maMisc::toastCounter = 0;
    plat::FrameLoop::step();
  }
  void TearDown() override {
    plat::FrameLoop::resetForTest();
    Dialogs::instance().reset();
    NativeDialogListener::reset();
    // The tablet test changes size, density and platform, and the GPS test changes the location
    // service and the flag. Put back here, they don't reach the tests that run later.
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
    plat::Application::setPlatform(plat::RuntimePlatform::Android);
    plat::Location::reset();
    maRouteState::gpsON = false;
    maMisc::toastCounter = 0;
  }
  // Kept for the tests that call the listener directly: one feeds it answers from a thread,
  // another disables it.
  NativeDialogListener* listener = nullptr;
};

// Follows one answer all the way: mBox stores the labels and opens the box, the button press
// queues the answer, and the next frame writes the label to messageBoxReturned.
TEST_F(ScreenDialogs, OneButtonBoxAnswersWithItsLabelInTheNextFrame) {
  // An answer left from an earlier box must be gone once a new one opens, or a polling screen
  // would take it for the answer to the new question.
  NativeDialogListener::messageBoxReturned = "stale";
  mh::mBox("Title", "Text", lang::OK, "");
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "");
  EXPECT_EQ(mh::mboxYES, lang::OK);
  EXPECT_EQ(mh::mboxNO, "");
  const plat::native::OpenDialog* box = Dialogs::instance().front();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->desc.positive, "OK");
  EXPECT_EQ(box->desc.negative, "");

  // The box has no second button; its one button answers.
  EXPECT_FALSE(Dialogs::instance().answerFront(DialogButton::Negative));
  EXPECT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));
  // The answer travels through the UI thread and is applied at the next frame's start.
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "");
  plat::FrameLoop::step();
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, lang::OK);
  EXPECT_TRUE(NativeDialogListener::answeredWith(lang::OK));
  EXPECT_FALSE(NativeDialogListener::answeredWith(""));
  EXPECT_EQ(Dialogs::instance().front(), nullptr);
}

// updateAlert turns a button into a label by looking up mboxYES and mboxNO, which mBox overwrites
// with every box. Called directly, it writes the mailbox at once, with no frame step.
TEST_F(ScreenDialogs, AnswerCallbackStoresTheLabelsOfTheBoxShownLast) {
  mh::mBox("Q", "", "Yes", "No");
  mh::updateAlert(DialogButton::Negative);
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "No");
  mh::updateAlert(DialogButton::Positive);
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "Yes");
  // The neutral button has no stored label, so the earlier "Yes" stays.
  mh::updateAlert(DialogButton::Neutral);
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "Yes");
  // Pressing "No" in the box.
  NativeDialogListener::messageBoxReturned.clear();
  // The box is still open, since the direct calls above wrote only the mailbox. With the mailbox
  // emptied first, the "No" read below can come only from this press.
  ASSERT_TRUE(Dialogs::instance().answerFrontByLabel("No"));
  plat::FrameLoop::step();
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "No");
}

// A screen that polls the mailbox from its update, as the screens do.
class MailboxPoller : public plat::Component {
 public:
  // Frame in which the answer was first seen, or -1 before that. The test in update() keeps later
  // frames from overwriting it.
  int64_t seenAt = -1;
  void update() override {
    if (seenAt < 0 && NativeDialogListener::answeredWith("YES")) seenAt = plat::Time::frameCount();
  }
};

// Pins the order inside a frame: answers are delivered before the components update. Were they
// delivered after the updates, the poller would see this one at answeredIn + 2 instead of
// answeredIn + 1.
TEST_F(ScreenDialogs, AnswerPressedInOneFrameReachesTheScreensUpdateInTheNext) {
  auto* screen = plat::SceneObject::create("screen")->addComponent<MailboxPoller>();
  mh::mBox("FIRST_RUN", "DATA_NEED", "YES", "NO");
  plat::FrameLoop::step();
  plat::FrameLoop::step();
  const int64_t answeredIn = plat::Time::frameCount();
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));  // the overlay, in this frame's GUI pass
  // Between the press and the next step, neither the screen nor the mailbox knows of the answer.
  EXPECT_LT(screen->seenAt, 0);
  EXPECT_FALSE(NativeDialogListener::answeredWith("YES"));
  plat::FrameLoop::step();
  EXPECT_EQ(screen->seenAt, answeredIn + 1);
}

// A toast that is shown sets toastCounter to kToastSilenceFrames, and calls are dropped while it
// runs down. After 49 decrements a call is still dropped; after the 50th the next one shows. A
// dropped call must not restart the count, or the repeated calls in the loop would keep the
// silence going.
TEST_F(ScreenDialogs, ToastIsDroppedWithin50FramesOfTheLastOne) {
  Dialogs& d = Dialogs::instance();
  // Toasts are counted from here, so the checks don't depend on what the history already holds.
  const size_t before = d.toastHistory().size();
  // The second argument picks the length: true gives a short toast, false a long one.
  mh::showToast("first", true);
  ASSERT_TRUE(d.toast());
  EXPECT_EQ(d.toast()->length, plat::native::ToastLength::Short);
  EXPECT_EQ(maMisc::toastCounter, mh::kToastSilenceFrames);
  // The main screen counts the silence down one frame at a time.
  for (int i = 0; i < 49; ++i) {
    --maMisc::toastCounter;
    mh::showToast("dropped", false);
  }
  EXPECT_EQ(d.toastHistory().size(), before + 1);
  --maMisc::toastCounter;
  mh::showToast("second", false);
  ASSERT_EQ(d.toastHistory().size(), before + 2);
  EXPECT_EQ(d.toastHistory().back(), "second");
  EXPECT_EQ(d.toast()->length, plat::native::ToastLength::Long);
}

// While the location service is initializing, checkGps shows the GPS_FAILED1 box and returns false
// even with gpsON set. Otherwise the flag decides: true passes without a box, false shows the
// NEARME_FAILED1 box.
TEST_F(ScreenDialogs, GpsCheckPrefersTheStartingServiceOverTheGpsFlag) {
  // The two titles differ so that each row can tell which of the boxes came up.
  lang::GPS_FAILED1 = "gps title";
  lang::NEARME_FAILED1 = "off title";
  struct Case {
    bool starting;
    bool gpsOn;
    bool result;
    const char* box;  // title of the box shown, "" for none
  };
  const Case cases[] = {
      {true, true, false, "gps title"},
      {true, false, false, "gps title"},
      {false, true, true, ""},
      {false, false, false, "off title"},
  };
  for (const Case& c : cases) {
    plat::Location::reset();
    plat::Location::setEnabledByUser(true);
    // The long delay holds the service in Initializing after start(), and the check two lines down
    // makes sure of that before checkGps runs. Rows that don't start it rely on the reset above to
    // undo the previous row.
    plat::Location::setStartDelay(100);
    if (c.starting) plat::Location::start(2, 1);
    ASSERT_EQ(plat::Location::status() == plat::LocationStatus::Initializing, c.starting);
    maRouteState::gpsON = c.gpsOn;
    // Emptied for every row, so that shown[0] is the box of this row.
    Dialogs::instance().reset();
    Dialogs::instance().clearHistory();
    EXPECT_EQ(mh::checkGps(), c.result) << c.starting << c.gpsOn;
    const auto& shown = Dialogs::instance().history();
    if (*c.box) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].title, c.box);
      EXPECT_EQ(shown[0].positive, lang::OK);
      EXPECT_EQ(shown[0].negative, "");
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
  // TearDown doesn't touch these global texts, so the test clears them itself.
  lang::GPS_FAILED1.clear();
  lang::NEARME_FAILED1.clear();
}

// A tablet has to pass every condition at once, and the rows fail them in turn. 1280 x 800 has a
// diagonal of about 1509 pixels: 7.1 inches at 213 dpi passes, 4.7 inches at 320 dpi does not.
// 2560 x 1080 at 100 dpi is nearly 28 inches, so only its shape rules it out. 780 x 480 at 60 dpi
// is about 15 inches and fails on its long side alone.
TEST_F(ScreenDialogs, TabletNeedsSizeDiagonalAndShape) {
  struct Case {
    int w, h;
    float dpi;
    plat::RuntimePlatform platform;
    bool tablet;
  };
  using P = plat::RuntimePlatform;
  const Case cases[] = {
      {1280, 800, 213, P::Android, true},      // about 7.1 inches
      {800, 1280, 213, P::IPhonePlayer, true},
      {1280, 800, 320, P::Android, false},     // about 4.7 inches
      {2560, 1080, 100, P::Android, false},    // integer quotient 2
      {2560, 1080, 400, P::Android, false},
      {780, 480, 60, P::Android, false},       // long side under 800 px
      {1280, 800, 213, P::LinuxPlayer, false}, // not a phone platform
  };
  for (const Case& c : cases) {
    plat::Application::setPlatform(c.platform);
    plat::Screen::setSize(c.w, c.h);
    plat::Screen::setDpi(c.dpi);
    EXPECT_EQ(mh::IsTablet(), c.tablet) << c.w << "x" << c.h << " at " << c.dpi;
  }
  plat::Screen::setSize(720, 1280);
  // The proportion is the long side over the short one, about 1.78 whichever way the screen is
  // held.
  EXPECT_FLOAT_EQ(mh::getProportion(), 1280.0f / 720.0f);
  plat::Screen::setSize(1280, 720);
  EXPECT_FLOAT_EQ(mh::getProportion(), 1280.0f / 720.0f);
}

// Each kind of prompt has its own fields: the two-text prompt fills prompt1 and prompt2, the
// single-text prompt fills promptReturn, and the review prompt sets one of the ask flags.
TEST_F(ScreenDialogs, PromptsAndReviewAnswersReachTheMailbox) {
  Dialogs& d = Dialogs::instance();
  d.showTwoTextPrompt("Pin", "", "", "", "OK", "Cancel");
  ASSERT_TRUE(d.answerFront(DialogButton::Positive, "Harbour", "Nice view"));
  EXPECT_FALSE(NativeDialogListener::promptOK);  // not before the next frame
  plat::FrameLoop::step();
  EXPECT_TRUE(NativeDialogListener::promptOK);
  EXPECT_FALSE(NativeDialogListener::promptCancel);
  EXPECT_EQ(NativeDialogListener::prompt1, "Harbour");
  EXPECT_EQ(NativeDialogListener::prompt2, "Nice view");

  d.showTwoTextPrompt("Pin", "", "", "", "OK", "Cancel");
  ASSERT_TRUE(d.answerFront(DialogButton::Negative));
  // Another prompt opens while the cancel is still waiting for its frame. The cancel must arrive
  // all the same.
  d.showPrompt("Search", "", "", "Search", "Cancel");
  plat::FrameLoop::step();
  EXPECT_TRUE(NativeDialogListener::promptCancel);
  // promptOK was true after the first prompt, so this shows that a cancelled prompt doesn't leave
  // the older confirmation standing.
  EXPECT_FALSE(NativeDialogListener::promptOK);
  ASSERT_TRUE(d.answerFront(DialogButton::Positive, "beach", ""));
  plat::FrameLoop::step();
  EXPECT_EQ(NativeDialogListener::promptReturn, "beach");

  d.showReviewPrompt("Review", "", "Rate", "Later", "Never");
  ASSERT_TRUE(d.answerFrontByLabel("Never"));
  d.showReviewPrompt("Review", "", "Rate", "Later", "Never");
  plat::FrameLoop::step();
  ASSERT_TRUE(d.answerFrontByLabel("Later"));
  plat::FrameLoop::step();
  // Both flags are set because the second review answer doesn't clear the first. "Rate" was not
  // pressed, so ask stays false.
  EXPECT_TRUE(NativeDialogListener::ask_dont);
  EXPECT_TRUE(NativeDialogListener::ask_later);
  EXPECT_FALSE(NativeDialogListener::ask);
}

// Answers written by another thread while the main thread keeps reading: a confirmed
// prompt is always seen with its own texts, never with an empty or an older name.
TEST_F(ScreenDialogs, PromptAnswersArriveWhole) {
  constexpr int kAnswers = 20000;
  std::atomic<bool> go{false};
  // The thread calls onAnswer directly, as the UI thread would, while the main thread calls
  // deliver() itself instead of stepping frames. The go flag holds the thread back until the main
  // thread is about to read.
  std::thread ui([&] {
    while (!go) std::this_thread::yield();
    for (int i = 1; i <= kAnswers; ++i) {
      plat::native::DialogAnswer a;
      a.kind = plat::native::DialogKind::TwoTextPrompt;
      a.button = DialogButton::Positive;
      // Both texts carry the same number, so a name from one answer beside a description from
      // another is noticed.
      a.text1 = "name " + std::to_string(i);
      a.text2 = "description " + std::to_string(i);
      listener->onAnswer(a);
    }
  });
  go = true;
  int seen = 0, last = 0;
  // Ends only once the last answer has been read. Answers in between may be replaced before they
  // are read, but the final one must not be lost.
  while (last < kAnswers) {
    NativeDialogListener::deliver();
    if (!NativeDialogListener::promptOK) continue;
    const std::string name = NativeDialogListener::prompt1;
    // rfind with position 0 tests for a prefix. For "name 17", substr(5) then leaves "17".
    ASSERT_EQ(name.rfind("name ", 0), 0u) << "confirmed with the name \"" << name << "\"";
    const int i = std::stoi(name.substr(5));
    ASSERT_EQ(NativeDialogListener::prompt2, "description " + std::to_string(i));
    // Numbers may skip ahead but must not go back, which would mean an older answer had replaced a
    // newer one.
    ASSERT_GE(i, last);
    last = i;
    ++seen;
    // The reader takes the answer.
    NativeDialogListener::promptOK = false;
    // With the texts emptied after each read, a confirmation that arrives before its texts would
    // show up as an empty name.
    NativeDialogListener::prompt1.clear();
    NativeDialogListener::prompt2.clear();
  }
  ui.join();
  EXPECT_GT(seen, 0);
}

// A box from mBox is answered over two routes, its own callback and the listener's subscription.
// showMessageBox is called here without a callback, so its answer reaches the mailbox only while
// the listener is enabled.
TEST_F(ScreenDialogs, OneListenerIsKeptAndUnsubscribesWhenDisabled) {
  EXPECT_EQ(NativeDialogListener::ensure(), listener);
  EXPECT_TRUE(listener->sceneObject().keptAcrossScenes());
  listener->setEnabled(false);
  mh::mBox("", "Text", "OK", "");
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));
  plat::FrameLoop::step();
  // Only the box's own callback answered (it carries the label of the positive button).
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "OK");
  // Removes the "OK" of the first box, which would otherwise hide whether the plain box answered.
  NativeDialogListener::messageBoxReturned.clear();
  Dialogs::instance().showMessageBox("", "Plain", "Fine", "");
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));
  plat::FrameLoop::step();
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "");
  listener->setEnabled(true);
  Dialogs::instance().showMessageBox("", "Plain", "Fine", "");
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));
  plat::FrameLoop::step();
  EXPECT_EQ(NativeDialogListener::messageBoxReturned, "Fine");
}

// The two drawing routines, through a GUI pass of their own.
class ScreenDrawing : public ::testing::Test {
 protected:
  // Runs a test's drawing code inside onGUI. fn is called unchecked, so it has to be set before
  // the first frame; draw() does this.
  struct Drawer : plat::Component {
    std::function<void()> fn;
    void onGUI() override { fn(); }
  };
  void SetUp() override {
    plat::FrameLoop::resetForTest();
    plat::gui::resetState();
    std::string error;
    ASSERT_TRUE(plat::installRenderAndGui(&error)) << error;
    plat::GUIRecorder::setEnabled(true);
    plat::Screen::setSize(400, 300);
    picture = plat::makeAsset<plat::Texture2D>(40, 20, plat::Color::red());
  }
  void TearDown() override {
    plat::FrameLoop::resetForTest();
    plat::gui::resetState();
    // Empties the hook table so that no hook set up for this fixture runs in the frames of a later
    // test.
    plat::frameHooks() = {};
    plat::GUIRecorder::setEnabled(false);
    plat::Screen::applyProfile(*plat::Screen::findProfile("phone"));
  }
  // Draws by stepping one whole frame; the records can be read once it returns.
  void draw(std::function<void()> fn) {
    Drawer* d = plat::SceneObject::create("drawer")->addComponent<Drawer>();
    d->fn = std::move(fn);
    d->useGUI(0);
    plat::FrameLoop::step();
  }
  // Gives the first picture drawn, or null if there was none, which is why the tests assert on it
  // before reading.
  const plat::GUIRecord* picture_record() const {
    for (const plat::GUIRecord& r : plat::GUIRecorder::records())
      if (r.kind == "DrawTexture") return &r;
    return nullptr;
  }
  plat::Handle<plat::Texture2D> picture;
};

// The 80 x 40 rectangle at (100, 50) has its centre at (140, 70). Turned by 90 degrees about that
// point, it covers 40 x 80 around the same centre.
TEST_F(ScreenDrawing, RotatedPictureTurnsAboutItsCentreAndTheTransformComesBack) {
  plat::Matrix4x4 after;
  draw([&] {
    mh::rotateTexure(100, 50, 80, 40, 90, picture);
    // Read inside the GUI pass, right after the call. A matrix left turned would also turn
    // whatever is drawn next.
    after = plat::GUI::matrix;
  });
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_FLOAT_EQ(after.at(row, col), row == col ? 1 : 0);
  const plat::GUIRecord* r = picture_record();
  ASSERT_NE(r, nullptr);
  // The box of the turned rectangle: same centre, sides swapped.
  EXPECT_NEAR(r->rect.center().x, 140, 0.5f);
  EXPECT_NEAR(r->rect.center().y, 70, 0.5f);
  EXPECT_NEAR(r->rect.width, 40, 0.5f);
  EXPECT_NEAR(r->rect.height, 80, 0.5f);
}

// The picture sits 2 pixels inside the bar on each side, so a 101 x 16 bar at (20, 30) gives 97 x
// 12 at (22, 32). The share is cut off rather than squeezed: rect keeps the full width and only
// visible shrinks.
TEST_F(ScreenDrawing, ProgressBarShowsOnlyItsShare) {
  draw([&] { mh::DrawBar(20, 30, 101, 16, picture, 0.5f); });
  const plat::GUIRecord* r = picture_record();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rect, plat::Rect(22, 32, 97, 12));
  // 101 x 0.5 = 50.5, cut to 50 whole pixels: 48 of the picture's width show.
  EXPECT_FLOAT_EQ(r->visible.x, 22);
  // The filled part ends at 20 + 50 = 70 and the picture starts at 22, which leaves 48.
  EXPECT_FLOAT_EQ(r->visible.width, 48);
  EXPECT_FLOAT_EQ(r->visible.height, 12);
}

}  // namespace
