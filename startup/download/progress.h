// The one native progress dialog of the app (a modal spinner with a title and a
// message), shown and hidden through the start screen's class-wide operations. The
// time it was shown is kept so that a dialog left open by a request that never
// answers is hidden again after kAutoHideSeconds of real time. The start screen
// `gui1` derives from this struct: the operations read as gui1::showProgress and
// gui1::hideProgress.
#pragma once

#include <string>

struct gui1Progress {
  static constexpr float kAutoHideSeconds = 15.0f;

  // Real time (seconds since start-up) at which the dialog was last shown.
  static inline float prtime = 0;
  // The dialog is showing.
  static inline bool prFired = false;

  // Records the time and shows the dialog; either text may be empty.
  static void showProgress(const std::string& title, const std::string& message);
  // Hides the dialog and clears its timing state.
  static void hideProgress();

  // More than kAutoHideSeconds of real time have passed since the dialog was shown.
  static bool progressOverdue();
  // The start screen's rule, once per frame: an overdue dialog is hidden, whatever
  // else runs. (The main screen applies its own rule with progressOverdue, sparing a
  // running route computation.)
  static void progressFrame();
};
