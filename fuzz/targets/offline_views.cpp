// The offline view queue "offV" as the start scene reads it and the main scene's end
// writes it back (each id once).
#include "fuzz/fuzz_target.h"
#include "startup/intro.h"

TARVOLEN_FUZZ_TARGET(offline_views) {
  const std::string dir = tvfuzz::freshGuideFolder("offline_views");
  intro::offViews.clear();
  intro::_offViews.clear();
  tvfuzz::writeFile(dir + "offV", data, size);
  intro::loadOfflineStats();
  intro::offViews.push_back(7);
  intro::saveOfflineStats();
  intro::offViews.clear();
  intro::_offViews.clear();
  intro::loadOfflineStats();
  return 0;
}
