// ctest-label: engine
#include "platform/engine/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace plat;

namespace {

struct Graph {
  std::vector<int> nodes;
  std::string name;
};

void waitFinished(const auto& r) {
  while (!r->finished()) std::this_thread::yield();
}

}  // namespace

TEST(WorkerTest, TheResultAppearsWholeOnlyWhenTheJobIsDone) {
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  auto result = runOnWorker<Graph>([started] {
    auto g = std::make_unique<Graph>();
    g->nodes.assign(100000, 7);
    started.wait();  // the main thread looks before the job may finish
    g->name = "complete";
    return g;
  });
  EXPECT_EQ(result->get(), nullptr);
  EXPECT_FALSE(result->ready());
  go.set_value();
  waitFinished(result);
  ASSERT_NE(result->get(), nullptr);
  EXPECT_EQ(result->get()->name, "complete");
  EXPECT_EQ(result->get()->nodes.size(), 100000u);
  shutdownWorkers();
  EXPECT_EQ(runningWorkers(), 0);
}

TEST(WorkerTest, AJobReturningNothingIsAFailureAndValuesAreAccepted) {
  auto none = runOnWorker<Graph>([] { return std::unique_ptr<Graph>(); });
  auto value = runOnWorker<int>([] { return 42; });
  waitFinished(none);
  waitFinished(value);
  EXPECT_TRUE(none->failed());
  EXPECT_EQ(none->get(), nullptr);
  ASSERT_TRUE(value->ready());
  EXPECT_EQ(*value->get(), 42);
  shutdownWorkers();
}

// A process that ends while a job still runs, without the quit step that waits for
// the workers (a test or a tool returning from main), waits for the job and exits
// normally instead of ending on a running thread.
TEST(WorkerTest, AProcessEndingWithoutTheQuitStepWaitsForItsJobs) {
  EXPECT_EXIT(
      {
        std::atomic<bool> started{false};
        auto result = plat::runOnWorker<int>([&started] {
          started = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          return std::make_unique<int>(1);
        });
        while (!started) std::this_thread::yield();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
