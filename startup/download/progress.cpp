#include "startup/download/progress.h"

#include "platform/engine/time.h"
#include "platform/native/dialogs.h"

void gui1Progress::showProgress(const std::string& title, const std::string& message) {
  prtime = plat::Time::realtimeSinceStartup();
  prFired = true;
  plat::native::Dialogs::instance().showProgress(title, message);
}

void gui1Progress::hideProgress() {
  prFired = false;
  plat::native::Dialogs::instance().hideProgress();
}

bool gui1Progress::progressOverdue() {
  return prFired && plat::Time::realtimeSinceStartup() - prtime > kAutoHideSeconds;
}

void gui1Progress::progressFrame() {
  if (progressOverdue()) hideProgress();
}
