// The dialogs the start-scene controller opens and the answers it polls: the fatal
// start message box and the store-review prompt. Answers arrive from the platform's
// dialog thread; the controller reads them once a frame on the main thread.
#pragma once

#include <string>

namespace startdialogs {

// Opens the native two-button message box (one button when `no` is empty).
void messageBox(const std::string& title, const std::string& text, const std::string& yes,
                const std::string& no);
// Opens the native store-review prompt.
void reviewPrompt(const std::string& title, const std::string& text);

// The label of the button pressed in the last message box, or empty.
std::string pressedLabel();
// True once when the review prompt was answered with "never ask again" / "later".
bool takeReviewNever();
bool takeReviewLater();

// What the dialog thread calls with the user's answer.
void answerMessageBox(const std::string& label);
void answerReview(bool never, bool later);

// The last box opened (title, text, yes label), for tests and diagnostics.
struct OpenedBox {
  std::string title, text, yes, no;
  int count = 0;
};
OpenedBox lastBox();
int reviewPromptsOpened();

}  // namespace startdialogs
