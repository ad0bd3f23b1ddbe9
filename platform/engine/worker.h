// Work on a worker thread whose result reaches the main thread as one whole.
//
//   auto graph = plat::runOnWorker<RoadGraph>([path] { return loadGraph(path); });
//   ...
//   if (const RoadGraph* g = graph->get()) { ... }   // main thread, any frame
//
// The job builds its result where nothing else can reach it; when it returns, the
// result is published with a single release store, and get() (an acquire load) sees
// either nothing or the complete result, never a part of it. After publication the
// result is only read. A job that returns nullptr publishes "failed" (failed() true,
// get() nullptr).
//
// Jobs run on their own threads; shutdownWorkers() (called at quit) waits for them,
// and so does the end of the process when no quit step ran.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

namespace plat {

template <class T>
class WorkerResult {
 public:
  // The whole result once the job has finished, else nullptr.
  const T* get() const { return state_.load(std::memory_order_acquire) == kReady ? value_.get() : nullptr; }
  bool ready() const { return state_.load(std::memory_order_acquire) == kReady; }
  bool failed() const { return state_.load(std::memory_order_acquire) == kFailed; }
  // Finished, successfully or not.
  bool finished() const { return state_.load(std::memory_order_acquire) != kRunning; }

  // Called once, by the worker thread.
  void publish(std::unique_ptr<T> v) {
    if (v) {
      value_ = std::move(v);
      state_.store(kReady, std::memory_order_release);
    } else {
      state_.store(kFailed, std::memory_order_release);
    }
  }

 private:
  static constexpr int kRunning = 0, kReady = 1, kFailed = 2;
  std::unique_ptr<T> value_;
  std::atomic<int> state_{kRunning};
};

// Runs `job` on a worker thread.
void runOnWorkerThread(std::function<void()> job);
// Waits for every worker job to end.
void shutdownWorkers();
// Worker jobs still running.
int runningWorkers();

// Runs `job` (returning std::unique_ptr<T>, or T by value) on a worker thread and
// publishes its result.
template <class T, class F>
std::shared_ptr<WorkerResult<T>> runOnWorker(F job) {
  auto result = std::make_shared<WorkerResult<T>>();
  runOnWorkerThread([result, job = std::move(job)]() mutable {
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, std::unique_ptr<T>>)
      result->publish(job());
    else
      result->publish(std::make_unique<T>(job()));
  });
  return result;
}

}  // namespace plat
