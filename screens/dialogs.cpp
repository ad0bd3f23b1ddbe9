/*
 * Puts native message boxes and toasts in front of the screens and holds a few screen measurements
 * and drawing helpers. A message box answer takes a detour: mBox records the two labels, the
 * button callback posts a closure to the mailbox, and a later delivery runs updateAlert, which
 * writes the chosen label to messageBoxReturned. Callers therefore compare that string with the
 * label they passed. Toasts share one counter in maMisc that mutes those following too soon,
 * whichever screen asks.
 */
#include "screens/dialogs.h"

#include <algorithm>
#include <cmath>

#include "platform/device/application.h"
#include "platform/device/location.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "platform/native/url_opener.h"
#include "state/lang.h"
#include "state/ma_misc.h"
#include "state/ma_service_fields.h"

namespace mh {

int mBox(const std::string& prompt, const std::string& message, const std::string& yes,
         const std::string& no) {
  mboxYES = yes;
  mboxNO = no;
  // An answer left from an earlier box would otherwise read as the answer to this one.
  NativeDialogListener::messageBoxReturned.clear();
  return plat::native::Dialogs::instance().showMessageBox(
      prompt, message, yes, no, [](const plat::native::DialogAnswer& a) {
        // On the UI thread: the write waits for the main thread like every answer.
        const plat::native::DialogButton button = a.button;
        NativeDialogListener::post([button] { updateAlert(button); });
      });
}

bool boxOpen(int id) {
  for (const plat::native::OpenDialog& d : plat::native::Dialogs::instance().openDialogs())
    if (d.id == id) return true;
  return false;
}

// Turns the button into its label, read from mboxYES and mboxNO at the time of delivery.
void updateAlert(plat::native::DialogButton button) {
  switch (button) {
    case plat::native::DialogButton::Negative:
      NativeDialogListener::messageBoxReturned = mboxNO;
      break;
    case plat::native::DialogButton::Positive:
      NativeDialogListener::messageBoxReturned = mboxYES;
      break;
    case plat::native::DialogButton::Neutral:
      break;
  }
}

void showToast(const std::string& message, ToastDuration duration) {
  // The counter is only tested and set here, not counted down; a muted toast is dropped, not
  // queued, and does not prolong the silence.
  if (maMisc::toastCounter != 0) return;
  plat::native::Dialogs::instance().showToast(
      message, duration == ToastDuration::Short ? plat::native::ToastLength::Short
                                                : plat::native::ToastLength::Long);
  maMisc::toastCounter = kToastSilenceFrames;
}

void showToast(const std::string& message, bool dur) {
  showToast(message, dur ? ToastDuration::Short : ToastDuration::Long);
}

bool openOutsidePage(const std::string& url, const std::string& via) {
  // Recorded counts as success like Opened; only Failed brings up the toast.
  const plat::native::OpenResult r = plat::native::openUrl(url, via);
  if (r == plat::native::OpenResult::Failed) showToast(kNoBrowserText, ToastDuration::Long);
  return r == plat::native::OpenResult::Opened || r == plat::native::OpenResult::Recorded;
}

bool checkGps() {
  // Tested before gpsON so that a service still starting gets its own message instead of the one
  // for a service that is off.
  if (plat::Location::status() == plat::LocationStatus::Initializing) {
    mBox(lang::GPS_FAILED1, lang::GPS_FAILED2, lang::OK, "");
    return false;
  }
  if (maRouteState::gpsON) return true;
  mBox(lang::NEARME_FAILED1, lang::NEARME_FAILED2, lang::OK, "");
  return false;
}

bool IsTablet() {
  const int w = plat::Screen::width(), h = plat::Screen::height();
  const int longSide = std::max(w, h), shortSide = std::min(w, h);
  // The shortSide test also keeps the integer division in the last line from dividing by zero.
  if (!plat::Application::isMobilePlatform() || longSide < 800 || shortSide <= 0) return false;
  const float dpi = plat::Screen::dpi();
  const float wi = static_cast<float>(w) / dpi, hi = static_cast<float>(h) / dpi;
  // No density reported makes the diagonal infinite, as the phone reports it.
  const float diagonal = std::sqrt(wi * wi + hi * hi);
  // The ratio is an integer division: 1999 x 1000 gives 1 and passes, 2000 x 1000 gives 2 and
  // fails. A 2048 x 1536 screen at 264 dpi has a diagonal of about 9.7 inches and ratio 1, so it
  // is a tablet.
  return diagonal >= 6.8f && longSide / shortSide < 2;
}

float getProportion() {
  const int w = plat::Screen::width(), h = plat::Screen::height();
  const int shortSide = std::min(w, h);
  if (shortSide <= 0) return 1.0f;
  return static_cast<float>(std::max(w, h)) / static_cast<float>(shortSide);
}

void rotateTexure(float x, float y, float sx, float sy, float angle,
                  const plat::Handle<plat::Texture2D>& texture) {
  // rotateAroundPivot changes the matrix shared by all GUI drawing, so without the restore below
  // everything drawn later would be turned too.
  const plat::Matrix4x4 saved = plat::GUI::matrix;
  plat::GUI::rotateAroundPivot(angle, {x + sx / 2, y + sy / 2});
  plat::GUI::drawTexture(plat::Rect(x, y, sx, sy), texture, plat::ScaleMode::ScaleToFit);
  plat::GUI::matrix = saved;
}

void DrawBar(float x, float y, float w, float h, const plat::Handle<plat::Texture2D>& fg, float val) {
  plat::GUI::beginGroup(plat::Rect(x, y, w, h));
  // The inner group clips the picture instead of squeezing it: with w 100 and val 0.456 it is 45
  // pixels wide, and the texture is still drawn 96 wide behind that edge.
  plat::GUI::beginGroup(plat::Rect(0, 0, std::trunc(w * val), h));
  plat::GUI::drawTexture(plat::Rect(2, 2, w - 4, h - 4), fg);
  plat::GUI::endGroup();
  plat::GUI::endGroup();
}

}  // namespace mh
