// ctest-label: net
#include "platform/native/dialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/native/native.h"
#include "platform/native/ui_thread.h"

using namespace plat::native;

namespace {

// The answers exactly as the platform hands them to its sink, with the thread each
// came on. What a mailbox makes of them is the app's business and tested with the
// app's own mailbox.
class AnswerLog : public DialogAnswerSink {
 public:
  // Runs on the thread that delivers the answer, not on the test's. The answer and its thread are
  // stored under one lock, so the two vectors stay the same length and index.
  void onAnswer(const DialogAnswer& a) override {
    std::lock_guard<std::mutex> lock(mu_);
    answers_.push_back(a);
    threads_.push_back(std::this_thread::get_id());
  }
  // Returns a copy, so a test can go through the answers without holding the lock while more
  // arrive.
  std::vector<DialogAnswer> answers() const {
    std::lock_guard<std::mutex> lock(mu_);
    return answers_;
  }
  size_t count() const { return answers().size(); }
  // The last answer; a default one (no label, no texts) while none has come.
  DialogAnswer last() const {
    std::lock_guard<std::mutex> lock(mu_);
    return answers_.empty() ? DialogAnswer{} : answers_.back();
  }
  // Gives the default id while nothing has arrived; a caller has to rule that value out before
  // reading anything into a difference from its own thread.
  std::thread::id lastThread() const {
    std::lock_guard<std::mutex> lock(mu_);
    return threads_.empty() ? std::thread::id{} : threads_.back();
  }

 private:
  // Guards both vectors; mutable so that the const readers can lock it.
  mutable std::mutex mu_;
  std::vector<DialogAnswer> answers_;
  std::vector<std::thread::id> threads_;
};

// Dialogs is a single instance shared by the whole program, so each test attaches its own log as
// the sink and starts with no open dialogs and an empty history.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::instance().reset();
    Dialogs::instance().clearHistory();
    Dialogs::instance().setSink(&sink);
  }
  void TearDown() override {
    // The sink is a member that dies with the fixture, so the shared instance has to let go of the
    // pointer here.
    Dialogs::instance().reset();
    Dialogs::instance().setSink(nullptr);
  }
  // One frame of the loop: the native hook first, as the frame loop calls it.
  void frame() {
    // The first call is frame 1. The time passed along is the frame number over 30, so it moves on
    // by 1/30 s whatever the real clock does.
    ++frameNo;
    nativeFrame(frameNo, frameNo / 30.0);
  }
  AnswerLog sink;
  long frameNo = 0;
};

TEST_F(DialogsTest, AnswerFromTheUiThreadIsSeenOnTheNextFrame) {
  frame();
  // Atomic because the callback writes them on the UI thread while the test reads them here. They
  // start at values that a delivered answer must change: false, and -1, which is no button the
  // test expects.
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
  // Answering closes the dialog at once, before the answer has been checked in the sink; delivery
  // is a separate step.
  EXPECT_EQ(Dialogs::instance().front(), nullptr);
  frame();
  ASSERT_EQ(sink.count(), 1u);
  EXPECT_EQ(sink.last().kind, DialogKind::MessageBox);
  EXPECT_EQ(sink.last().button, DialogButton::Positive);
  EXPECT_EQ(sink.last().buttonLabel, "Yes");
  EXPECT_NE(sink.lastThread(), std::this_thread::get_id());
  // Without this check the line above would also pass with no answer at all, since the default id
  // differs from the test's thread too.
  EXPECT_NE(sink.lastThread(), std::thread::id{});
  EXPECT_TRUE(callbackOnUiThread);
  EXPECT_EQ(callbackButton, static_cast<int>(DialogButton::Positive));
}

TEST_F(DialogsTest, ScriptedHeadlessRunAnswersATwoButtonBox) {
  // The label decides which button is pressed: the entry also carries Positive, yet "NO" is the
  // box's negative label and the answer comes back as Negative. The last field is the delay in
  // frames, here 1 + 3 = 4.
  Dialogs::instance().queueScriptedAnswer({"NO", DialogButton::Positive, "", "", ReviewChoice::None, 3});
  frame();
  Dialogs::instance().showMessageBox("CANCEL_DOWNLOAD", "CANCEL_SURE", "YES", "NO");
  // Opened in frame 1 and answered by the script in frame 4: nothing arrives before
  // then, and the answer has reached the sink by frame 5 (the UI thread may deliver it
  // as soon as it is pressed, so frame 4 itself can already see it).
  for (int i = 0; i < 2; ++i) {
    frame();
    EXPECT_EQ(sink.count(), 0u) << "frame " << frameNo;
  }
  frame();
  frame();
  EXPECT_EQ(frameNo, 5);
  ASSERT_EQ(sink.count(), 1u);
  EXPECT_EQ(sink.last().buttonLabel, "NO");
  EXPECT_EQ(sink.last().button, DialogButton::Negative);
  // The scripted answer is used up by the one dialog it answered.
  EXPECT_EQ(Dialogs::instance().scriptedAnswersLeft(), 0u);
  ASSERT_EQ(Dialogs::instance().history().size(), 1u);
  EXPECT_EQ(Dialogs::instance().history()[0].negative, "NO");
}

TEST_F(DialogsTest, OneButtonBoxAndNoDismissal) {
  Dialogs::instance().showMessageBox("", "DATA_NEED", "OK", "");
  // An empty label means that the box has no such button, so this press is refused. A refused
  // answer, by button or by label, leaves the dialog open, as front() shows below.
  EXPECT_FALSE(Dialogs::instance().answerFront(DialogButton::Negative));  // no such button
  EXPECT_FALSE(Dialogs::instance().answerFrontByLabel("CANCEL"));
  ASSERT_NE(Dialogs::instance().front(), nullptr);
  EXPECT_TRUE(Dialogs::instance().answerFrontByLabel("OK"));
  frame();
  ASSERT_EQ(sink.count(), 1u);
  EXPECT_EQ(sink.last().buttonLabel, "OK");
}

TEST_F(DialogsTest, PromptsDeliverTheirTextsWhole) {
  Dialogs::instance().showTwoTextPrompt("Pin", "", "", "", "OK", "CANCEL");
  // The texts are set by dialog id, so the id is taken from the front dialog while it is still
  // open.
  int id = Dialogs::instance().front()->id;
  // The line break in the second text must come through unchanged.
  Dialogs::instance().setEditText(id, "Harbour", "Line one\nline two");
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));
  frame();
  EXPECT_EQ(sink.last().kind, DialogKind::TwoTextPrompt);
  EXPECT_EQ(sink.last().button, DialogButton::Positive);
  EXPECT_EQ(sink.last().text1, "Harbour");
  EXPECT_EQ(sink.last().text2, "Line one\nline two");

  Dialogs::instance().showPrompt("SEARCH_TOP", "SEARCH_MIDDLE", "", "SEARCH", "CANCEL");
  // Queued after the prompt was opened, and it still applies to it. The third field is the text to
  // enter, which arrives as text1. With a delay of one frame, the first frame below opens the way
  // for the press and the second makes sure it has been delivered.
  Dialogs::instance().queueScriptedAnswer({"SEARCH", DialogButton::Positive, "beach", "", ReviewChoice::None, 1});
  frame();
  frame();
  EXPECT_EQ(sink.last().kind, DialogKind::TextPrompt);
  EXPECT_EQ(sink.last().buttonLabel, "SEARCH");
  EXPECT_EQ(sink.last().text1, "beach");

  Dialogs::instance().showReviewPrompt("ASK1", "ASK2", "Rate", "Later", "Never");
  // The neutral button is the middle label, and the review prompt turns it into
  // ReviewChoice::Later, so callers need not compare labels.
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Neutral));
  frame();
  EXPECT_EQ(sink.last().kind, DialogKind::ReviewPrompt);
  EXPECT_EQ(sink.last().review, ReviewChoice::Later);
  EXPECT_EQ(sink.count(), 3u);
}

TEST_F(DialogsTest, DialogsQueueOneAtATime) {
  Dialogs::instance().showMessageBox("first", "", "A", "B");
  Dialogs::instance().showMessageBox("second", "", "C", "D");
  EXPECT_EQ(Dialogs::instance().openDialogs().size(), 2u);
  EXPECT_EQ(Dialogs::instance().front()->desc.title, "first");
  // Answering the first dialog brings the second to the front immediately, with no frame between,
  // so both can be answered before the single frame below.
  Dialogs::instance().answerFront(DialogButton::Negative);
  EXPECT_EQ(Dialogs::instance().front()->desc.title, "second");
  Dialogs::instance().answerFront(DialogButton::Positive);
  frame();
  const std::vector<DialogAnswer> got = sink.answers();
  ASSERT_EQ(got.size(), 2u);
  // Delivered in the order given.
  EXPECT_EQ(got[0].buttonLabel, "B");
  EXPECT_EQ(got[1].buttonLabel, "C");
  EXPECT_NE(got[0].dialogId, got[1].dialogId);
}

TEST_F(DialogsTest, ToastAndProgress) {
  frame();  // t = 1/30 s
  Dialogs::instance().showToast("Flickr: ok", ToastLength::Short);
  ASSERT_TRUE(Dialogs::instance().toast());
  EXPECT_EQ(Dialogs::instance().toast()->text, "Flickr: ok");
  // onFrame is called directly to choose the time. The toast began at 1/30 s, so at 2.0 it has
  // been up for about 1.97 s and still shows; at 2.05 it has passed 2 s and is gone.
  Dialogs::instance().onFrame(2, 2.0);
  EXPECT_TRUE(Dialogs::instance().toast());
  Dialogs::instance().onFrame(3, 2.05);
  EXPECT_FALSE(Dialogs::instance().toast());
  Dialogs::instance().showToast("long one", ToastLength::Long);
  // The long toast began at 2.05, so at 5.0 it is about 2.95 s old, an age at which the short one
  // had already ended.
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

// Looks at the delivered answers every frame, from a component's update.
class AnswerReader : public plat::Component {
 public:
  AnswerLog* log = nullptr;
  // Frame of the first sighting, -1 until then; the test below relies on the negative value to
  // tell that nothing was seen.
  int64_t seenAt = -1;
  void update() override {
    // The check on seenAt keeps the first frame; without it each later update would overwrite the
    // number. log must be set before the first step, because update uses it unchecked.
    if (seenAt < 0 && log->last().buttonLabel == "YES") seenAt = plat::Time::frameCount();
  }
};

TEST(DialogFrameLoopTest, AnswerReachesTheScreenOnTheNextFrame) {
  plat::FrameLoop::resetForTest();
  installNativeFrameHook();
  installNativeFrameHook();  // only once
  AnswerLog sink;
  Dialogs::instance().reset();
  Dialogs::instance().setSink(&sink);
  auto* reader = plat::SceneObject::create("screen")->addComponent<AnswerReader>();
  reader->log = &sink;
  Dialogs::instance().showMessageBox("FIRST_RUN", "DATA_NEED", "YES", "NO");
  plat::FrameLoop::step();
  plat::FrameLoop::step();
  // The press happens between two steps, so it belongs to the frame just finished. The component
  // can see it in the next one, answeredIn + 1, only if the answer has been delivered before that
  // frame's updates run.
  int64_t answeredIn = plat::Time::frameCount();
  ASSERT_TRUE(Dialogs::instance().answerFront(DialogButton::Positive));  // the overlay, in this frame's GUI pass
  EXPECT_LT(reader->seenAt, 0);
  plat::FrameLoop::step();
  EXPECT_EQ(reader->seenAt, answeredIn + 1);
  EXPECT_EQ(sink.count(), 1u);
  // The sink is a local of this test, so it is detached before it goes out of scope.
  Dialogs::instance().setSink(nullptr);
  plat::FrameLoop::resetForTest();
}

}  // namespace
