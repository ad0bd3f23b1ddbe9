/*
 * Opens the platform's message box and toast; mBox clears the last answer before showing the new
 * box, so an earlier press cannot pass for a reply to it.
 */
#include "startup/mailbox_stub.h"

#include "platform/native/dialogs.h"

namespace mh {

void mBox(const std::string& prompt, const std::string& message, const std::string& yes,
          const std::string& no) {
  mboxYES = yes;
  mboxNO = no;
  NativeDialogListener::messageBoxReturned.clear();
  plat::native::Dialogs::instance().showMessageBox(prompt, message, yes, no);
}

void showToast(const std::string& message, bool dur) {
  plat::native::Dialogs::instance().showToast(
      message, dur ? plat::native::ToastLength::Short : plat::native::ToastLength::Long);
}

}  // namespace mh
