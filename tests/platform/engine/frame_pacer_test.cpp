// ctest-label: engine
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/runner.h"
#include "platform/engine/time.h"

using namespace plat;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Only lower bounds: a busy machine makes the waits longer, never shorter.
TEST(FramePacer, FramesComeAFrameApartAndAfterAStallThePaceGoesOnFromThen) {
  const double frame = Time::nominalFrameDelta();
  ASSERT_GT(frame, 0);
  FramePacer pacer;
  pacer.restart();
  Clock::time_point t = Clock::now();
  for (int i = 0; i < 6; ++i) pacer.wait();
  EXPECT_GE(secondsSince(t), 5.9 * frame) << "six frames came faster than their pace";

  // A frame that took ten frames' time: the frames after it are paced from its end,
  // not run back to back to make up for the ones missed.
  std::this_thread::sleep_for(std::chrono::duration<double>(10 * frame));
  pacer.wait();
  t = Clock::now();
  for (int i = 0; i < 3; ++i) pacer.wait();
  EXPECT_GE(secondsSince(t), 2.9 * frame) << "the frames after a stall raced to catch up";
}

}  // namespace
