// ctest-label: startup
// The offline view queue file "offV".
#include <gtest/gtest.h>

#include <filesystem>

#include "guide_fixture.h"
#include "startup/intro.h"

namespace {

using fixture::Bytes;

class OfflineViews : public fixture::GuideTest {};

TEST_F(OfflineViews, LoadAppendsAndIgnoresAPartialLastValue) {
  intro::offViews = {1};
  intro::loadOfflineStats();  // no file: nothing
  EXPECT_EQ(intro::offViews, std::vector<int>({1}));
  Bytes b;
  b.i32(7).i32(-3).i32(2000000001).u8(9).u8(9);
  put("offV", b);
  intro::loadOfflineStats();
  EXPECT_EQ(intro::offViews, std::vector<int>({1, 7, -3, 2000000001}));
  EXPECT_EQ(intro::_offViews, std::vector<int>({7, -3, 2000000001}));
}

TEST_F(OfflineViews, SavedQueueIsNeitherLostNorDoubled) {
  put("offV", Bytes().i32(5).i32(6));
  intro::loadOfflineStats();
  intro::offViews.push_back(8);
  intro::offViews.push_back(8);
  intro::saveOfflineStats();
  EXPECT_EQ(fixture::readFile(path("offV")), Bytes().i32(5).i32(6).i32(8).data());
  // The main scene ends a second time in the same process.
  intro::offViews.push_back(9);
  intro::saveOfflineStats();
  EXPECT_EQ(fixture::readFile(path("offV")), Bytes().i32(5).i32(6).i32(8).i32(9).data());
  // The queue was sent and emptied (file deleted); a point read at start-up is viewed
  // offline again and must be kept.
  intro::offViews.clear();
  std::filesystem::remove(path("offV"));
  intro::offViews.push_back(5);
  intro::saveOfflineStats();
  EXPECT_EQ(fixture::readFile(path("offV")), Bytes().i32(5).data());
  EXPECT_FALSE(std::filesystem::exists(path("offV.tmp")));
  // Read back next start.
  intro::offViews.clear();
  intro::_offViews.clear();
  intro::loadOfflineStats();
  EXPECT_EQ(intro::offViews, std::vector<int>({5}));
}

}  // namespace
