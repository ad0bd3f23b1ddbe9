// ctest-label: gui
#include <gtest/gtest.h>

#include <mutex>

#include "gui_fixture.h"
#include "platform/native/dialogs.h"
#include "platform/native/ui_thread.h"

using namespace plat;
using namespace guitest;

namespace {

// Drives the native dialogs through the GUI fixture: a test opens a dialog, runs a frame, looks up
// what was drawn in GUIRecorder and sends taps or keys at it. Answers come back through the
// callback made by keep(), which stores them under a mutex, and received() hands out a copy. The
// dialogs live in one shared instance, so it is reset on both sides of each test. Several tests
// also draw a button of the app under the dialog and count its clicks, to show which input gets
// past the dialog.
class NativeOverlay : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The instance outlives a single test, so a dialog left open by an earlier one would otherwise
    // still be in front here.
    native::Dialogs::instance().reset();
  }
  void TearDown() override {
    // Callbacks from keep() hold a pointer to this fixture, so none may run once it is destroyed.
    native::Dialogs::instance().reset();
    GuiTest::TearDown();
  }
  // The answer as the dialog's own callback gets it (on the UI thread).
  native::DialogCallback keep() {
    // The lock is needed because the callback runs on the UI thread while the test reads the same
    // vector.
    return [this](const native::DialogAnswer& a) {
      std::lock_guard<std::mutex> lock(mu);
      answers.push_back(a);
    };
  }
  std::vector<native::DialogAnswer> received() {
    // Flush before locking: callbacks still queued take mu themselves, so holding it here could
    // block them.
    native::UiThread::instance().flush();
    std::lock_guard<std::mutex> lock(mu);
    return answers;
  }
  std::mutex mu;
  std::vector<native::DialogAnswer> answers;
};

TEST_F(NativeOverlay, MessageBoxIsAnsweredByItsButtons) {
  int below = 0;
  // The button covers (5, 5), the point tapped at the end, as well as the area to its right and
  // below.
  callback([&] {
    if (GUI::button({0, 0, 200, 300}, "map")) ++below;
  });
  native::Dialogs::instance().showMessageBox("(!)", "Please type a user name.", "OK", "", keep());
  frame();
  ASSERT_NE(GUIRecorder::find("Please type a user name.", "Label"), nullptr);
  EXPECT_EQ(GUIRecorder::find("NO"), nullptr);  // an empty label leaves its button out
  const GUIRecord* ok = GUIRecorder::find("OK", "Button");
  ASSERT_NE(ok, nullptr);
  // A tap on the panel beside its button reaches nothing below it.
  const GUIRecord* text = GUIRecorder::find("Please type a user name.", "Label");
  tap(text->visible.center());
  EXPECT_EQ(below, 0);
  EXPECT_NE(native::Dialogs::instance().front(), nullptr);
  tap(ok->visible.center());
  // The tap that closes the dialog must not also click the button under it.
  EXPECT_EQ(below, 0);
  EXPECT_EQ(native::Dialogs::instance().front(), nullptr);
  auto got = received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].buttonLabel, "OK");
  // The same button now counts a click, so the zeros above come from the dialog and not from a
  // button that never worked.
  tap({5, 5});
  EXPECT_EQ(below, 1);
}

TEST_F(NativeOverlay, AnOpenDialogTakesEveryTouchAndKeyFromTheApp) {
  int below = 0;
  callback([&] {
    if (GUI::button({0, 0, 40, 40}, "map")) ++below;
  });
  auto appTouches = [] { return Input::touchCount(); };
  // A finger on the app when the dialog opens: the app sees it cancelled, then gone.
  press({5, 5});
  ASSERT_EQ(appTouches(), 1);
  native::Dialogs::instance().showMessageBox("", "No connection", "OK", "", keep());
  // The cancelled touch still counts as one in this frame; only the next frame brings the count to
  // 0.
  frame();
  ASSERT_EQ(appTouches(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
  frame();
  EXPECT_EQ(appTouches(), 0);
  release({5, 5});
  EXPECT_EQ(appTouches(), 0) << "its release belongs to the dialog";
  EXPECT_EQ(below, 0);
  // Beside the panel a tap reaches nothing, and the back key is the dialog's: it cannot
  // be dismissed that way.
  press({5, 5});
  EXPECT_EQ(appTouches(), 0);
  release({5, 5});
  EXPECT_EQ(below, 0);
  Input::injectKeyDown(KeyCode::Escape);
  frame();
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::getKey(KeyCode::Escape));
  Input::injectKeyUp(KeyCode::Escape);
  frame();
  EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
  EXPECT_NE(native::Dialogs::instance().front(), nullptr);
  // A finger that went down on the dialog stays the dialog's after it closed.
  press({5, 5});
  // Answering from code closes the dialog while the finger is still down, so the release comes
  // when no dialog is open.
  native::Dialogs::instance().answerFront(native::DialogButton::Positive);
  frame();
  release({5, 5});
  EXPECT_EQ(appTouches(), 0);
  EXPECT_EQ(below, 0);
  // Closed: the app takes touches and keys again.
  tap({5, 5});
  EXPECT_EQ(below, 1);
  key(KeyCode::Escape);
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
}

TEST_F(NativeOverlay, PromptTakesTypedText) {
  native::Dialogs::instance().showPrompt("New pin", "Name", "Pin", "OK", "Cancel", keep());
  frame();
  const GUIRecord* field = GUIRecorder::find("Pin", "TextField");
  ASSERT_NE(field, nullptr);
  tap(field->visible.center());
  // The text goes in after the initial "Pin", and its Greek letters take several bytes each in
  // UTF-8.
  type(" Λιμάνι");
  // Read before OK is tapped, while the prompt is still in front; the answer's text1 must then
  // match it.
  EXPECT_EQ(native::Dialogs::instance().front()->edit1, "Pin Λιμάνι");
  tap(GUIRecorder::find("OK", "Button")->visible.center());
  auto got = received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text1, "Pin Λιμάνι");
  EXPECT_EQ(got[0].button, native::DialogButton::Positive);
}

TEST_F(NativeOverlay, TheBackKeyCancelsAPromptWithACancelButtonAndNothingElse) {
  struct Case {
    const char* what;
    native::DialogKind kind;
    const char* negative;
    bool cancelled;
  } cases[] = {
      {"a text prompt", native::DialogKind::TextPrompt, "Cancel", true},
      {"a two-text prompt", native::DialogKind::TwoTextPrompt, "Cancel", true},
      {"a prompt without a cancel button", native::DialogKind::TextPrompt, "", false},
      {"a message box", native::DialogKind::MessageBox, "NO", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases that are not cancelled leave their dialog open, which would stay in front of the
    // next one.
    native::Dialogs::instance().reset();
    {
      std::lock_guard<std::mutex> lock(mu);
      // Without this the second case would find two answers, its own and that of the first, where
      // one is expected.
      answers.clear();
    }
    native::Dialogs& d = native::Dialogs::instance();
    if (c.kind == native::DialogKind::TextPrompt)
      d.showPrompt("Search", "Name", "", "OK", c.negative, keep());
    else if (c.kind == native::DialogKind::TwoTextPrompt)
      d.showTwoTextPrompt("New pin", "Name and description", "", "", "OK", c.negative, keep());
    else
      d.showMessageBox("(!)", "Cancel the download?", "YES", c.negative, keep());
    frame();
    type("Be");
    key(KeyCode::Escape);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape)) << "the back key is the dialog's";
    auto got = received();
    if (c.cancelled) {
      EXPECT_EQ(d.front(), nullptr);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].button, native::DialogButton::Negative);
    } else {
      // Escape must neither close the dialog nor send an answer.
      EXPECT_NE(d.front(), nullptr);
      EXPECT_TRUE(got.empty());
    }
  }
}

TEST_F(NativeOverlay, APromptOpensWithTheKeyboardOnItsField) {
  struct Case {
    const char* initial;
    const char* typed;
    const char* edited;
  } cases[] = {{"", "Beach", "Beach"}, {"Pin", " 2", "Pin 2"}};  // one prompt after the other
  // There is no reset between the passes: the second prompt must take the keyboard by itself
  // although the first one lost it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edited);
    native::Dialogs::instance().showPrompt("New pin", "Name", c.initial, "OK", "Cancel", keep());
    frame();
    // Nothing taps the field first, so the text arrives only if the prompt opened with the
    // keyboard on it.
    type(c.typed);
    EXPECT_EQ(native::Dialogs::instance().front()->edit1, c.edited);
    // A tap on the panel beside the field takes the keyboard away, and it stays away.
    tap(GUIRecorder::find("New pin", "Label")->visible.center());
    // The field must still read "Beach", not "Beachx".
    type("x");
    EXPECT_EQ(native::Dialogs::instance().front()->edit1, c.edited);
    tap(GUIRecorder::find("OK", "Button")->visible.center());
  }
  // One answer from each pass, as the vector is not cleared in between.
  EXPECT_EQ(received().size(), 2u);
}

TEST_F(NativeOverlay, ToastAndProgressShow) {
  native::Dialogs::instance().showToast("Rating will be updated after a file update.", native::ToastLength::Short);
  frame();
  EXPECT_NE(GUIRecorder::find("Rating will be updated after a file update."), nullptr);
  native::Dialogs::instance().showProgress("", "Loading");
  frame();
  EXPECT_NE(GUIRecorder::find("Loading"), nullptr);
  native::Dialogs::instance().hideProgress();
  // The recorder is searched for what a frame drew, so the hidden text is looked for only after a
  // new one.
  frame();
  EXPECT_EQ(GUIRecorder::find("Loading"), nullptr);
}

}  // namespace
