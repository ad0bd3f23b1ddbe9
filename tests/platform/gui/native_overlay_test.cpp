// ctest-label: gui
#include <gtest/gtest.h>

#include <mutex>

#include "gui_fixture.h"
#include "platform/native/dialogs.h"
#include "platform/native/ui_thread.h"

using namespace plat;
using namespace guitest;

namespace {

class NativeOverlay : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    native::Dialogs::instance().reset();
  }
  void TearDown() override {
    native::Dialogs::instance().reset();
    GuiTest::TearDown();
  }
  // The answer as the dialog's own callback gets it (on the UI thread).
  native::DialogCallback keep() {
    return [this](const native::DialogAnswer& a) {
      std::lock_guard<std::mutex> lock(mu);
      answers.push_back(a);
    };
  }
  std::vector<native::DialogAnswer> received() {
    native::UiThread::instance().flush();
    std::lock_guard<std::mutex> lock(mu);
    return answers;
  }
  std::mutex mu;
  std::vector<native::DialogAnswer> answers;
};

TEST_F(NativeOverlay, MessageBoxIsAnsweredByItsButtons) {
  int below = 0;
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
  EXPECT_EQ(below, 0);
  EXPECT_EQ(native::Dialogs::instance().front(), nullptr);
  auto got = received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].buttonLabel, "OK");
  tap({5, 5});
  EXPECT_EQ(below, 1);
}

TEST_F(NativeOverlay, PromptTakesTypedText) {
  native::Dialogs::instance().showPrompt("New pin", "Name", "Pin", "OK", "Cancel", keep());
  frame();
  const GUIRecord* field = GUIRecorder::find("Pin", "TextField");
  ASSERT_NE(field, nullptr);
  tap(field->visible.center());
  type(" Λιμάνι");
  EXPECT_EQ(native::Dialogs::instance().front()->edit1, "Pin Λιμάνι");
  tap(GUIRecorder::find("OK", "Button")->visible.center());
  auto got = received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text1, "Pin Λιμάνι");
  EXPECT_EQ(got[0].button, native::DialogButton::Positive);
}

TEST_F(NativeOverlay, ToastAndProgressShow) {
  native::Dialogs::instance().showToast("Rating will be updated after a file update.", native::ToastLength::Short);
  frame();
  EXPECT_NE(GUIRecorder::find("Rating will be updated after a file update."), nullptr);
  native::Dialogs::instance().showProgress("", "Loading");
  frame();
  EXPECT_NE(GUIRecorder::find("Loading"), nullptr);
  native::Dialogs::instance().hideProgress();
  frame();
  EXPECT_EQ(GUIRecorder::find("Loading"), nullptr);
}

}  // namespace
