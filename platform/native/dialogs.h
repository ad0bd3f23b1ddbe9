// The phone's native dialogs in desktop form: the two-button alert (message box),
// the text prompt, the two-text prompt, the store-review prompt, the toast and the
// progress spinner.
//
// The main thread opens dialogs; they stay open, in a queue, until one of their
// buttons is pressed (they cannot be dismissed otherwise). The front dialog is the
// one shown and answered. A press comes from the overlay the GUI draws above
// everything (desktop), from a scripted answer (headless runs), or from a test. The
// answer is then delivered as a whole from the UI thread (UiThread) to the answer
// sink and to the dialog's own callback, as a phone's dialog plug-in does; the main
// thread sees it in whatever mailbox the sink writes. nativeFrame() (called at the
// start of every frame) first waits for answers already posted, so an answer given in
// one frame is always visible in the next.
//
// The overlay that draws the dialogs reads openDialogs(), toast() and progress() and
// answers through answerFront()/setEditText(); it belongs to the GUI layer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat::native {

enum class DialogKind { MessageBox, TextPrompt, TwoTextPrompt, ReviewPrompt };
enum class DialogButton { Positive, Negative, Neutral };
// The store-review prompt's three answers.
enum class ReviewChoice { None, DontAsk, Later, Rate };

struct DialogSpec {
  DialogKind kind = DialogKind::MessageBox;
  std::string title;     // not shown when empty
  std::string message;   // not shown when empty
  std::string positive;  // button labels; an empty label leaves its button out
  std::string negative;
  std::string neutral;
  std::string text1;     // prompts: initial texts
  std::string text2;
};

struct DialogAnswer {
  int dialogId = 0;
  DialogKind kind = DialogKind::MessageBox;
  DialogButton button = DialogButton::Positive;
  std::string buttonLabel;  // the pressed button's label
  std::string text1;        // prompts: the confirmed texts
  std::string text2;
  ReviewChoice review = ReviewChoice::None;
};

// Receives every answer, on the UI thread (the app's dialog listener writes its
// mailbox from here). Implementations keep each write whole (a lock or an atomic).
class DialogAnswerSink {
 public:
  virtual ~DialogAnswerSink() = default;
  virtual void onAnswer(const DialogAnswer& answer) = 0;
};

// Called on the UI thread with the dialog's answer (the app's own answer callbacks).
using DialogCallback = std::function<void(const DialogAnswer&)>;

struct OpenDialog {
  int id = 0;
  DialogSpec desc;
  std::string edit1;  // the prompt texts as edited so far
  std::string edit2;
  long openedFrame = 0;
};

enum class ToastLength { Short, Long };

struct ToastState {
  std::string text;
  ToastLength length = ToastLength::Short;
  double until = 0;  // real time at which it disappears
};

struct ProgressState {
  bool shown = false;
  std::string title;
  std::string message;
};

// A scripted answer for headless runs: it answers the front dialog once that has been
// open for `afterFrames` frames. The button is named by its label, or by its role
// when the label is empty.
struct ScriptedAnswer {
  std::string label;
  DialogButton button = DialogButton::Positive;
  std::string text1;
  std::string text2;
  ReviewChoice review = ReviewChoice::None;
  int afterFrames = 1;
};

class Dialogs {
 public:
  static Dialogs& instance();

  // Where answers go (nullptr: nowhere). Set it before opening dialogs.
  void setSink(DialogAnswerSink* sink);

  // Main thread. Each returns the dialog's id.
  int showMessageBox(const std::string& title, const std::string& message, const std::string& yes,
                     const std::string& no, DialogCallback callback = {});
  int showPrompt(const std::string& title, const std::string& message, const std::string& initial,
                 const std::string& yes, const std::string& no, DialogCallback callback = {});
  int showTwoTextPrompt(const std::string& title, const std::string& message, const std::string& initial1,
                        const std::string& initial2, const std::string& yes, const std::string& no,
                        DialogCallback callback = {});
  // Three buttons: rate (positive), remind me later (neutral), don't ask again (negative).
  int showReviewPrompt(const std::string& title, const std::string& message, const std::string& rate,
                       const std::string& later, const std::string& dontAsk, DialogCallback callback = {});
  int open(const DialogSpec& desc, DialogCallback callback = {});

  const std::vector<OpenDialog>& openDialogs() const { return open_; }
  const OpenDialog* front() const { return open_.empty() ? nullptr : &open_.front(); }
  // Every dialog opened since the last clearHistory(), in order (headless records).
  const std::vector<DialogSpec>& history() const { return history_; }
  void clearHistory() { history_.clear(); }

  // The overlay edits prompt texts as the user types.
  void setEditText(int dialogId, const std::string& text1, const std::string& text2);
  // Presses a button of the front dialog: it closes and its answer is posted to the
  // UI thread. A button the dialog does not have is ignored (false).
  bool answerFront(DialogButton button);
  // The same by label (scripts name buttons by their text).
  bool answerFrontByLabel(const std::string& label);
  // Prompts: the given texts are confirmed with the button.
  bool answerFront(DialogButton button, const std::string& text1, const std::string& text2);

  // Scripted answers, used in order as dialogs reach the front.
  void queueScriptedAnswer(ScriptedAnswer answer);
  size_t scriptedAnswersLeft() const { return script_.size(); }

  // Toasts: shown at once, replacing one that shows; short 2 s, long 3.5 s.
  void showToast(const std::string& text, ToastLength length);
  std::optional<ToastState> toast() const;
  const std::vector<std::string>& toastHistory() const { return toasts_; }

  void showProgress(const std::string& title, const std::string& message);
  void hideProgress();
  const ProgressState& progress() const { return progress_; }

  // Closes everything without answers (scene tear-down in tests).
  void reset();

  // Frame step: wait for posted answers, apply a due scripted answer, age the toast.
  void onFrame(long frame, double realTime);

 private:
  Dialogs() = default;
  bool press(OpenDialog& d, DialogButton button, const std::string& t1, const std::string& t2,
             ReviewChoice review);
  std::vector<OpenDialog> open_;
  std::vector<DialogCallback> callbacks_;  // parallel to open_
  std::vector<DialogSpec> history_;
  std::vector<ScriptedAnswer> script_;
  std::vector<std::string> toasts_;
  std::optional<ToastState> toast_;
  ProgressState progress_;
  DialogAnswerSink* sink_ = nullptr;
  int nextId_ = 1;
  long frame_ = 0;
  double now_ = 0;
};

}  // namespace plat::native
