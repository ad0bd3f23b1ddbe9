// ctest-label: net
#include "platform/native/dialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/native/native.h"
#include "platform/native/ui_thread.h"
#include "support/dialog_mailbox_double.h"

using namespace plat::native;

namespace {

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::instance().reset();
    Dialogs::instance().clearHistory();
    Dialogs::instance().setSink(&mailbox);
  }
  void TearDown() override {
    Dialogs::instance().reset();
    Dialogs::instance().setSink(nullptr);
  }
  // One frame of the loop: the native hook first, as the frame loop calls it.
  void frame() {
    ++frameNo;
    nativeFrame(frameNo, frameNo / 30.0);
  }
  tvtest::DialogMailboxDouble mailbox;
  long frameNo = 0;
};

TEST_F(DialogsTest, AnswerFromTheUiThreadIsSeenOnTheNextFrame) {
  frame();
  std::atomic<bool> callbackOnUiThread{false};
  std::atomic<int> callbackButton{-1};
  Dialogs::instance().showMessageBox("Title", "Text", "Yes", "No", [&](const DialogAnswer& a) {
    callbackOnUiThread = UiThread::instance().isCurrent();
    callbackButton = static_cast<int>(a.button);
  });
  ASSERT_NE(Dialogs::instance().front(), nullptr);
  EXPECT_EQ(Dialogs::instance().front()->desc.title, "Title");
  // The overlay's button press in this frame.
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));
  EXPECT_EQ(Dialogs::instance().front(), nullptr);
  frame();
  EXPECT_EQ(mailbox.messageBoxReturned(), "Yes");
  EXPECT_NE(mailbox.deliveredOn(), std::this_thread::get_id());
  EXPECT_TRUE(callbackOnUiThread);
  EXPECT_EQ(callbackButton, static_cast<int>(DialogButton::Positive));
}

TEST_F(DialogsTest, ScriptedHeadlessRunAnswersATwoButtonBox) {
  Dialogs::instance().queueScriptedAnswer({"NO", DialogButton::Positive, "", "", ReviewChoice::None, 3});
  frame();
  Dialogs::instance().showMessageBox("CANCEL_DOWNLOAD", "CANCEL_SURE", "YES", "NO");
  // Opened in frame 1 and answered by the script in frame 4: nothing arrives before
  // then, and the answer is in the mailbox by frame 5 (the UI thread may deliver it
  // as soon as it is pressed, so frame 4 itself can already see it).
  for (int i = 0; i < 2; ++i) {
    frame();
    EXPECT_EQ(mailbox.messageBoxReturned(), "") << "frame " << frameNo;
  }
  frame();
  frame();
  EXPECT_EQ(frameNo, 5);
  EXPECT_EQ(mailbox.messageBoxReturned(), "NO");
  EXPECT_EQ(Dialogs::instance().scriptedAnswersLeft(), 0u);
  ASSERT_EQ(Dialogs::instance().history().size(), 1u);
  EXPECT_EQ(Dialogs::instance().history()[0].negative, "NO");
}

TEST_F(DialogsTest, OneButtonBoxAndNoDismissal) {
  Dialogs::instance().showMessageBox("", "DATA_NEED", "OK", "");
  EXPECT_FALSE(Dialogs::instance().answerFront(DialogButton::Negative));  // no such button
  EXPECT_FALSE(Dialogs::instance().answerFrontByLabel("CANCEL"));
  ASSERT_NE(Dialogs::instance().front(), nullptr);
  EXPECT_TRUE(Dialogs::instance().answerFrontByLabel("OK"));
  frame();
  EXPECT_EQ(mailbox.messageBoxReturned(), "OK");
}

TEST_F(DialogsTest, PromptsDeliverTheirTextsWhole) {
  Dialogs::instance().showTwoTextPrompt("Pin", "", "", "", "OK", "CANCEL");
  int id = Dialogs::instance().front()->id;
  Dialogs::instance().setEditText(id, "Harbour", "Line one\nline two");
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));
  frame();
  EXPECT_TRUE(mailbox.promptOK());
  EXPECT_EQ(mailbox.prompts(), std::make_pair(std::string("Harbour"), std::string("Line one\nline two")));

  Dialogs::instance().showPrompt("SEARCH_TOP", "SEARCH_MIDDLE", "", "SEARCH", "CANCEL");
  Dialogs::instance().queueScriptedAnswer({"SEARCH", DialogButton::Positive, "beach", "", ReviewChoice::None, 1});
  frame();
  frame();
  EXPECT_EQ(mailbox.promptReturn(), "beach");

  Dialogs::instance().showReviewPrompt("ASK1", "ASK2", "Rate", "Later", "Never");
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Neutral));
  frame();
  EXPECT_EQ(mailbox.review(), ReviewChoice::Later);
}

TEST_F(DialogsTest, DialogsQueueOneAtATime) {
  Dialogs::instance().showMessageBox("first", "", "A", "B");
  Dialogs::instance().showMessageBox("second", "", "C", "D");
  EXPECT_EQ(Dialogs::instance().openDialogs().size(), 2u);
  EXPECT_EQ(Dialogs::instance().front()->desc.title, "first");
  Dialogs::instance().answerFront(DialogButton::Negative);
  EXPECT_EQ(Dialogs::instance().front()->desc.title, "second");
  Dialogs::instance().answerFront(DialogButton::Positive);
  frame();
  EXPECT_EQ(mailbox.answers(), 2);
  EXPECT_EQ(mailbox.messageBoxReturned(), "C");  // delivered in the order given
}

TEST_F(DialogsTest, ToastAndProgress) {
  frame();  // t = 1/30 s
  Dialogs::instance().showToast("Flickr: ok", ToastLength::Short);
  ASSERT_TRUE(Dialogs::instance().toast());
  EXPECT_EQ(Dialogs::instance().toast()->text, "Flickr: ok");
  Dialogs::instance().onFrame(2, 2.0);
  EXPECT_TRUE(Dialogs::instance().toast());
  Dialogs::instance().onFrame(3, 2.05);
  EXPECT_FALSE(Dialogs::instance().toast());
  Dialogs::instance().showToast("long one", ToastLength::Long);
  Dialogs::instance().onFrame(4, 5.0);
  EXPECT_TRUE(Dialogs::instance().toast());
  EXPECT_EQ(Dialogs::instance().toastHistory().back(), "long one");

  Dialogs::instance().showProgress("1/4", "");
  EXPECT_TRUE(Dialogs::instance().progress().shown);
  EXPECT_EQ(Dialogs::instance().progress().title, "1/4");
  Dialogs::instance().hideProgress();
  EXPECT_FALSE(Dialogs::instance().progress().shown);
}

}  // namespace

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace {

// Polls the mailbox every frame, the way a screen does.
class MailboxReader : public plat::Component {
 public:
  tvtest::DialogMailboxDouble* box = nullptr;
  int64_t seenAt = -1;
  void update() override {
    if (seenAt < 0 && box->messageBoxReturned() == "YES") seenAt = plat::Time::frameCount();
  }
};

TEST(DialogFrameLoopTest, AnswerReachesTheScreenOnTheNextFrame) {
  plat::FrameLoop::resetForTest();
  installNativeFrameHook();
  installNativeFrameHook();  // only once
  tvtest::DialogMailboxDouble mailbox;
  Dialogs::instance().reset();
  Dialogs::instance().setSink(&mailbox);
  auto* reader = plat::SceneObject::create("screen")->addComponent<MailboxReader>();
  reader->box = &mailbox;
  Dialogs::instance().showMessageBox("FIRST_RUN", "DATA_NEED", "YES", "NO");
  plat::FrameLoop::step();
  plat::FrameLoop::step();
  int64_t answeredIn = plat::Time::frameCount();
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));  // the overlay, in this frame's GUI pass
  EXPECT_LT(reader->seenAt, 0);
  plat::FrameLoop::step();
  EXPECT_EQ(reader->seenAt, answeredIn + 1);
  EXPECT_EQ(mailbox.answers(), 1);
  Dialogs::instance().setSink(nullptr);
  plat::FrameLoop::resetForTest();
}

}  // namespace
