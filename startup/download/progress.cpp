/*
 * Keeps a start time and a shown flag beside the native dialog, so that a check made every frame
 * can take down one that has stayed too long.
 */
#include "startup/download/progress.h"

#include "platform/engine/time.h"
#include "platform/native/dialogs.h"
#include "state/mr_fields.h"

void gui1Progress::showProgress(const std::string& title, const std::string& message) {
  // Showing again restarts the full waiting time.
  prtime = plat::Time::realtimeSinceStartup();
  prFired = true;
  plat::native::Dialogs::instance().showProgress(title, message);
}

void gui1Progress::hideProgress() {
  prFired = false;
  mr::dor = false;  // whatever showed it, no route computation holds the dialog now
  plat::native::Dialogs::instance().hideProgress();
}

bool gui1Progress::progressOverdue() {
  return prFired && plat::Time::realtimeSinceStartup() - prtime > kAutoHideSeconds;
}

void gui1Progress::progressFrame() {
  if (progressOverdue()) hideProgress();
}
