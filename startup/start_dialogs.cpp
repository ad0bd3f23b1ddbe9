/*
 * Opens the two native dialogs and keeps their answers in one mailbox behind a mutex. Each
 * dialog's callback stores its answer through answerMessageBox or answerReview, and the polling
 * side reads it later. A message box label can be read repeatedly until the next box or answer
 * replaces it, while a review answer is cleared by the read that takes it.
 */
#include "startup/start_dialogs.h"

#include <mutex>
#include <utility>

#include "platform/native/dialogs.h"

namespace startdialogs {

namespace {

// Answers arrive on the UI thread through each dialog's own callback; every field is
// read and written whole under the lock.
struct Mailbox {
  std::mutex lock;
  std::string pressed;
  bool never = false;
  bool later = false;
  OpenedBox box;
  int reviews = 0;
};

// Built on first use; C++ makes that initialisation thread-safe, so either thread may come first.
Mailbox& mailbox() {
  static Mailbox m;
  return m;
}

// Labels of the store-review prompt's buttons.
constexpr const char* kRate = "Rate now";
constexpr const char* kLater = "Remind me later";
constexpr const char* kNever = "No, thanks";

}  // namespace

void messageBox(const std::string& title, const std::string& text, const std::string& yes,
                const std::string& no) {
  {
    Mailbox& m = mailbox();
    std::lock_guard<std::mutex> g(m.lock);
    // Emptied before the new box opens, so a label left from the previous box cannot pass for its
    // answer.
    m.pressed.clear();
    m.box = {title, text, yes, no, m.box.count + 1};
  }
  // Runs after the block above has released the lock: the mutex is not recursive, and the callback
  // locks it again.
  plat::native::Dialogs::instance().showMessageBox(
      title, text, yes, no, [](const plat::native::DialogAnswer& a) { answerMessageBox(a.buttonLabel); });
}

void reviewPrompt(const std::string& title, const std::string& text) {
  {
    Mailbox& m = mailbox();
    std::lock_guard<std::mutex> g(m.lock);
    ++m.reviews;
  }
  plat::native::Dialogs::instance().showReviewPrompt(
      title, text, kRate, kLater, kNever, [](const plat::native::DialogAnswer& a) {
        // "Rate now" matches neither choice, so it passes false twice and leaves both flags as
        // they were.
        answerReview(a.review == plat::native::ReviewChoice::DontAsk,
                     a.review == plat::native::ReviewChoice::Later);
      });
}

std::string pressedLabel() {
  Mailbox& m = mailbox();
  std::lock_guard<std::mutex> g(m.lock);
  return m.pressed;
}

namespace {

// Reads and clears in one locked step, so an answer arriving between the two cannot be lost.
bool take(bool Mailbox::*flag) {
  Mailbox& m = mailbox();
  std::lock_guard<std::mutex> g(m.lock);
  return std::exchange(m.*flag, false);
}

}  // namespace

bool takeReviewNever() { return take(&Mailbox::never); }
bool takeReviewLater() { return take(&Mailbox::later); }

void answerMessageBox(const std::string& label) {
  Mailbox& m = mailbox();
  std::lock_guard<std::mutex> g(m.lock);
  m.pressed = label;
}

void answerReview(bool never, bool later) {
  Mailbox& m = mailbox();
  std::lock_guard<std::mutex> g(m.lock);
  // Or-ing keeps an earlier answer that has not been taken yet; a plain assignment could overwrite
  // it with false.
  m.never = m.never || never;
  m.later = m.later || later;
}

OpenedBox lastBox() {
  Mailbox& m = mailbox();
  std::lock_guard<std::mutex> g(m.lock);
  return m.box;
}

int reviewPromptsOpened() {
  Mailbox& m = mailbox();
  std::lock_guard<std::mutex> g(m.lock);
  return m.reviews;
}

}  // namespace startdialogs
