// A stand-in for the app's dialog answer mailbox: receives dialog answers on the UI
// thread and keeps the mailbox's fields, each read and written whole under a lock.
#pragma once

#include <mutex>
#include <string>
#include <thread>

#include "platform/native/dialogs.h"

namespace tvtest {

// Stores what each dialog answer carries, sorted by dialog kind, so that a test can look at the
// result afterwards. An answer enters through onAnswer, which notes the calling thread and the
// running count before it fills the fields of that kind; the getters hand out copies. One mutex
// guards both sides, so answers may arrive on one thread while a test polls from another.
class DialogMailboxDouble : public plat::native::DialogAnswerSink {
 public:
  void onAnswer(const plat::native::DialogAnswer& a) override {
    using plat::native::DialogButton;
    using plat::native::DialogKind;
    std::lock_guard<std::mutex> lock(mu_);
    deliveredOn_ = std::this_thread::get_id();
    ++answers_;
    switch (a.kind) {
      case DialogKind::MessageBox:
        messageBoxReturned_ = a.buttonLabel;
        break;
      case DialogKind::TextPrompt:
        // Only one flag is raised here and the other keeps its value, so a cancel followed by an
        // OK leaves both true.
        if (a.button == DialogButton::Positive) {
          promptOK_ = true;
          promptReturn_ = a.text1;
        } else {
          promptCancel_ = true;
        }
        break;
      case DialogKind::TwoTextPrompt:
        // Both flags are written, so they describe the latest two-text answer alone. After a
        // cancel the texts of an earlier OK remain.
        if (a.button == DialogButton::Positive) {
          prompt1_ = a.text1;
          prompt2_ = a.text2;
          promptOK_ = true;
          promptCancel_ = false;
        } else {
          promptCancel_ = true;
          promptOK_ = false;
        }
        break;
      case DialogKind::ReviewPrompt:
        review_ = a.review;
        break;
    }
  }

  std::string messageBoxReturned() const { return get(messageBoxReturned_); }
  std::string promptReturn() const { return get(promptReturn_); }
  std::pair<std::string, std::string> prompts() const {
    // One lock covers both copies, so the two texts come from the same answer.
    std::lock_guard<std::mutex> lock(mu_);
    return {prompt1_, prompt2_};
  }
  bool promptOK() const { return get(promptOK_); }
  bool promptCancel() const { return get(promptCancel_); }
  plat::native::ReviewChoice review() const { return get(review_); }
  int answers() const { return get(answers_); }
  std::thread::id deliveredOn() const { return get(deliveredOn_); }
  void clearMessageBox() {
    std::lock_guard<std::mutex> lock(mu_);
    messageBoxReturned_.clear();
  }

 private:
  template <class T>
  T get(const T& field) const {
    // The argument is a reference, so the field is first read under this lock, and the returned
    // copy is complete before the lock is released.
    std::lock_guard<std::mutex> lock(mu_);
    return field;
  }
  mutable std::mutex mu_;
  std::string messageBoxReturned_, promptReturn_, prompt1_, prompt2_;
  bool promptOK_ = false, promptCancel_ = false;
  plat::native::ReviewChoice review_ = plat::native::ReviewChoice::None;
  int answers_ = 0;
  std::thread::id deliveredOn_;
};

}  // namespace tvtest
