// Counting a point's views: at the comment service while online, in the offline
// view queue otherwise.
#include <algorithm>

#include "mainscreen/ma.h"
#include "poi/db_comments.h"
#include "startup/intro.h"

namespace {
constexpr size_t kRecentViews = 20;  // a point is counted again after 20 others
}

void ma::phpView(int id) {
  // Only guide points are counted, never own pins or the helper markers.
  if (!intro::Mhash2.count(id)) return;
  if (internet) {
    if (std::find(intro::onViews.begin(), intro::onViews.end(), id) != intro::onViews.end()) return;
    intro::onViews.push_back(id);
    if (ma* host = mApp.get()) host->startTask(DBComments::AddView(id));
    if (intro::onViews.size() > kRecentViews) intro::onViews.erase(intro::onViews.begin());
    return;
  }
  if (std::find(intro::offViews.begin(), intro::offViews.end(), id) == intro::offViews.end())
    intro::offViews.push_back(id);
}
