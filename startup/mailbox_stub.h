// The least of the dialog answer mailbox, the message box and the toast that the
// download and update dialogs need, until the start screen's dialogs provide them
// (they replace this file and its source).
//
// mh::mBox records the pending box's labels, empties the pressed-button text and
// opens the platform's two-button alert. The answer arrives in
// NativeDialogListener::messageBoxReturned, which the dialogs poll every frame.
#pragma once

#include <string>

struct NativeDialogListener {
  // Label of the button pressed in the last message box; empty while none waits.
  static inline std::string messageBoxReturned;
  // An alert was dismissed without a button.
  static inline bool canceled = false;
};

namespace mh {

// The labels of the positive and negative button of the box shown last.
inline std::string mboxYES;
inline std::string mboxNO;

// Title, text, yes label, no label (empty: a one-button box). Returns at once.
void mBox(const std::string& prompt, const std::string& message, const std::string& yes,
          const std::string& no);
// A short (dur true) or long toast.
void showToast(const std::string& message, bool dur);

}  // namespace mh
