// The native dialogs as the screens use them: the message box with its answer
// callback, the toast with its 50-frame silence, the GPS check, and the small screen
// and drawing routines of `mh` (tablet test, screen proportion, rotated picture,
// progress bar). `mh` is a namespace reopened by every folder that adds operations
// (the list of all of them and their homes: mainscreen/mh.h).
//
// Answers arrive in the dialog answer mailbox (screens/mailbox.h).
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/native/dialogs.h"
#include "platform/render/texture.h"
#include "screens/mailbox.h"

namespace mh {

// The labels of the positive and negative button of the message box shown last.
inline std::string mboxYES;
inline std::string mboxNO;

// Shows the message box: title `prompt` (not shown when empty), text `message`, a
// positive button `yes` and a negative button `no` (an empty label leaves its button
// out, so `no` empty makes a one-button box). It cannot be dismissed without a
// button. Records the labels, empties messageBoxReturned, returns at once with the
// box's id (for boxOpen).
int mBox(const std::string& prompt, const std::string& message, const std::string& yes,
         const std::string& no);
// True while the box `id` is still open (not yet answered). A question whose box is
// gone no longer waits for an answer of its own.
bool boxOpen(int id);
// The message box's answer callback: positive stores mboxYES, negative mboxNO in
// messageBoxReturned, neutral nothing.
void updateAlert(plat::native::DialogButton button);

// How long a toast shows.
enum class ToastDuration { Short, Long };
// Frames during which a toast after another (or after a toolbar action) is dropped.
inline constexpr int kToastSilenceFrames = 50;
// Shows `message` as a toast, short when `dur` is true, long when false; dropped
// while the main controller's toastCounter is not 0, which it then sets to 50.
void showToast(const std::string& message, bool dur);
void showToast(const std::string& message, ToastDuration duration);

// What a toast says when an outside page could not be shown.
inline constexpr const char* kNoBrowserText = "No web browser could be started to open this page.";
// Opens an outside page (`via` as plat::native::openUrl takes it); when no browser
// could be started, a toast says so. False when the page was not opened.
bool openOutsidePage(const std::string& url, const std::string& via = "browser");

// False, with the message box that says why, while the location service is still
// starting (GPS_FAILED1 / GPS_FAILED2) or when it is off (NEARME_FAILED1 /
// NEARME_FAILED2); true when it runs (ma::gpsON).
bool checkGps();

// A phone or tablet platform with a long side of at least 800 px, a diagonal of at
// least 6.8 inches and an integer side ratio below 2.
bool IsTablet();
// The long screen side over the short one (at least 1).
float getProportion();

// Draws `texture` scaled to fit (x, y, sx, sy), rotated by `angle` degrees clockwise
// about the rectangle's centre; the GUI transform is restored afterwards.
void rotateTexure(float x, float y, float sx, float sy, float angle,
                  const plat::Handle<plat::Texture2D>& texture);
// A progress bar: `fg` stretched over (2, 2, w - 4, h - 4) inside (x, y, w, h), of
// which only the left share `val` (w * val whole pixels) shows.
void DrawBar(float x, float y, float w, float h, const plat::Handle<plat::Texture2D>& fg, float val);

}  // namespace mh
