#include "platform/engine/worker.h"

#include <list>
#include <mutex>
#include <thread>

namespace plat {

namespace {

struct Workers {
  std::mutex m;
  std::list<std::thread> threads;
  std::atomic<int> running{0};
  // A process that ends without the quit step (a test, a tool) still waits for its
  // jobs: destroying a running std::thread would end the process.
  ~Workers() {
    for (auto& t : threads)
      if (t.joinable()) t.join();
  }
};

Workers& workers() {
  static Workers w;
  return w;
}

}  // namespace

void runOnWorkerThread(std::function<void()> job) {
  Workers& w = workers();
  w.running.fetch_add(1);
  std::lock_guard<std::mutex> lock(w.m);
  w.threads.emplace_back([job = std::move(job)]() mutable {
    job();
    workers().running.fetch_sub(1);
  });
}

void shutdownWorkers() {
  Workers& w = workers();
  std::list<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(w.m);
    threads.swap(w.threads);
  }
  for (auto& t : threads)
    if (t.joinable()) t.join();
}

int runningWorkers() { return workers().running.load(); }

}  // namespace plat
