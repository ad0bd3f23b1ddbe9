/*
 * Keeps open dialogs in a queue and turns each accepted button press into one answer that runs on
 * the UI thread. The show functions build a spec and pass it to open(), which adds an entry to
 * open_ and to callbacks_ at the same index; user and scripted answers both end in press(), which
 * removes that pair and posts the answer. onFrame() supplies the frame number and clock that
 * open() and showToast() read, so they measure from the latest frame step.
 */
#include "platform/native/dialogs.h"

#include <algorithm>

#include "platform/native/ui_thread.h"

namespace plat::native {

namespace {
constexpr double kShortToastSeconds = 2.0;
constexpr double kLongToastSeconds = 3.5;

// The reference points into the spec, so press() copies the label before it erases the dialog.
const std::string& labelOf(const DialogSpec& s, DialogButton b) {
  switch (b) {
    case DialogButton::Positive: return s.positive;
    case DialogButton::Negative: return s.negative;
    case DialogButton::Neutral: break;
  }
  return s.neutral;
}

// Must match the button order that showReviewPrompt() gives makeSpec().
ReviewChoice reviewOf(DialogButton b) {
  switch (b) {
    case DialogButton::Positive: return ReviewChoice::Rate;
    case DialogButton::Negative: return ReviewChoice::DontAsk;
    case DialogButton::Neutral: break;
  }
  return ReviewChoice::Later;
}
}  // namespace

Dialogs& Dialogs::instance() {
  static Dialogs d;
  return d;
}

void Dialogs::setSink(DialogAnswerSink* sink) {
  // Tasks already posted hold the old sink pointer, so they are waited for here; without this they
  // could reach a sink its owner has since destroyed.
  UiThread::instance().flush();
  sink_ = sink;
}

int Dialogs::open(const DialogSpec& desc, DialogCallback callback) {
  OpenDialog d;
  d.id = nextId_++;
  d.desc = desc;
  d.edit1 = desc.text1;
  d.edit2 = desc.text2;
  d.openedFrame = frame_;
  open_.push_back(d);
  callbacks_.push_back(std::move(callback));
  history_.push_back(desc);
  return d.id;
}

namespace {
DialogSpec makeSpec(DialogKind kind, const std::string& title, const std::string& message,
                    const std::string& positive, const std::string& negative, const std::string& neutral = {},
                    const std::string& text1 = {}, const std::string& text2 = {}) {
  DialogSpec s;
  s.kind = kind;
  s.title = title;
  s.message = message;
  s.positive = positive;
  s.negative = negative;
  s.neutral = neutral;
  s.text1 = text1;
  s.text2 = text2;
  return s;
}
}  // namespace

int Dialogs::showMessageBox(const std::string& title, const std::string& message, const std::string& yes,
                            const std::string& no, DialogCallback callback) {
  return open(makeSpec(DialogKind::MessageBox, title, message, yes, no), std::move(callback));
}

int Dialogs::showPrompt(const std::string& title, const std::string& message, const std::string& initial,
                        const std::string& yes, const std::string& no, DialogCallback callback) {
  return open(makeSpec(DialogKind::TextPrompt, title, message, yes, no, {}, initial), std::move(callback));
}

int Dialogs::showTwoTextPrompt(const std::string& title, const std::string& message, const std::string& initial1,
                               const std::string& initial2, const std::string& yes, const std::string& no,
                               DialogCallback callback) {
  return open(makeSpec(DialogKind::TwoTextPrompt, title, message, yes, no, {}, initial1, initial2),
              std::move(callback));
}

int Dialogs::showReviewPrompt(const std::string& title, const std::string& message, const std::string& rate,
                              const std::string& later, const std::string& dontAsk, DialogCallback callback) {
  // The last two labels swap places: makeSpec() takes negative before neutral, so dontAsk comes
  // before later.
  return open(makeSpec(DialogKind::ReviewPrompt, title, message, rate, dontAsk, later), std::move(callback));
}

// An id that is no longer open changes nothing.
void Dialogs::setEditText(int dialogId, const std::string& text1, const std::string& text2) {
  for (auto& d : open_)
    if (d.id == dialogId) {
      d.edit1 = text1;
      d.edit2 = text2;
    }
}

// Closes the dialog and posts its answer. d must be an element of open_, not a copy, because its
// index is worked out from its address; d, t1 and t2 may point into the entry being erased, so the
// answer is filled first.
bool Dialogs::press(OpenDialog& d, DialogButton button, const std::string& t1, const std::string& t2,
                    ReviewChoice review) {
  const std::string& label = labelOf(d.desc, button);
  if (label.empty()) return false;  // the dialog has no such button
  DialogAnswer a;
  a.dialogId = d.id;
  a.kind = d.desc.kind;
  a.button = button;
  a.buttonLabel = label;
  if (d.desc.kind == DialogKind::TextPrompt || d.desc.kind == DialogKind::TwoTextPrompt) {
    a.text1 = t1;
    a.text2 = d.desc.kind == DialogKind::TwoTextPrompt ? t2 : std::string();
  }
  // A script's explicit choice wins over the one the button implies.
  if (d.desc.kind == DialogKind::ReviewPrompt) a.review = review != ReviewChoice::None ? review : reviewOf(button);
  size_t index = static_cast<size_t>(&d - open_.data());
  DialogCallback cb = std::move(callbacks_[index]);
  open_.erase(open_.begin() + static_cast<long>(index));
  callbacks_.erase(callbacks_.begin() + static_cast<long>(index));
  DialogAnswerSink* sink = sink_;
  // The task owns its copies, since the dialog is gone by the time it runs; the sink is told
  // before the callback.
  UiThread::instance().post([sink, cb = std::move(cb), a = std::move(a)] {
    if (sink) sink->onAnswer(a);
    if (cb) cb(a);
  });
  return true;
}

bool Dialogs::answerFront(DialogButton button) {
  if (open_.empty()) return false;
  OpenDialog& d = open_.front();
  return press(d, button, d.edit1, d.edit2, ReviewChoice::None);
}

bool Dialogs::answerFront(DialogButton button, const std::string& text1, const std::string& text2) {
  if (open_.empty()) return false;
  return press(open_.front(), button, text1, text2, ReviewChoice::None);
}

bool Dialogs::answerFrontByLabel(const std::string& label) {
  if (open_.empty() || label.empty()) return false;
  OpenDialog& d = open_.front();
  for (DialogButton b : {DialogButton::Positive, DialogButton::Negative, DialogButton::Neutral})
    if (labelOf(d.desc, b) == label) return press(d, b, d.edit1, d.edit2, ReviewChoice::None);
  return false;
}

void Dialogs::queueScriptedAnswer(ScriptedAnswer answer) { script_.push_back(std::move(answer)); }

void Dialogs::showToast(const std::string& text, ToastLength length) {
  // With the last frame at 10.0 s, a short toast lasts until 12.0 and a long one until 13.5.
  toast_ = ToastState{text, length, now_ + (length == ToastLength::Short ? kShortToastSeconds : kLongToastSeconds)};
  toasts_.push_back(text);
}

std::optional<ToastState> Dialogs::toast() const { return toast_; }

void Dialogs::showProgress(const std::string& title, const std::string& message) {
  progress_ = ProgressState{true, title, message};
}

void Dialogs::hideProgress() { progress_ = ProgressState{}; }

// Open dialogs and their callbacks are dropped unanswered, but answers posted earlier are still
// delivered by the flush. The histories, the sink and the id counter stay.
void Dialogs::reset() {
  open_.clear();
  callbacks_.clear();
  script_.clear();
  toast_.reset();
  progress_ = {};
  UiThread::instance().flush();
}

void Dialogs::onFrame(long frame, double realTime) {
  frame_ = frame;
  now_ = realTime;
  // Answers posted in earlier frames are delivered before the frame's code runs.
  UiThread::instance().flush();
  if (!open_.empty() && !script_.empty()) {
    OpenDialog& d = open_.front();
    const ScriptedAnswer& s = script_.front();
    // Counted from opening, not from reaching the front. A dialog opened during frame 10 with
    // afterFrames 1 is answered at frame 11; at most one script entry is used per frame.
    if (frame - d.openedFrame >= s.afterFrames) {
      // Copied because s refers into script_, which the erase changes.
      ScriptedAnswer a = s;
      script_.erase(script_.begin());
      DialogButton button = a.button;
      if (!a.label.empty())
        for (DialogButton b : {DialogButton::Positive, DialogButton::Negative, DialogButton::Neutral})
          if (labelOf(d.desc, b) == a.label) button = b;
      // An empty script text keeps what the dialog's field holds.
      std::string t1 = a.text1.empty() ? d.edit1 : a.text1;
      std::string t2 = a.text2.empty() ? d.edit2 : a.text2;
      press(d, button, t1, t2, a.review);
    }
  }
  if (toast_ && realTime >= toast_->until) toast_.reset();
}

}  // namespace plat::native
