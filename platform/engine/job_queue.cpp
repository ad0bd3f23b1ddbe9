#include "platform/engine/job_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

struct JobQueue::Impl {
  struct Job {
    uint64_t seq;
    std::function<void()> fn;
  };

  std::mutex mu;
  std::condition_variable work;   // a job was queued, or stopping
  std::condition_variable ended;  // a job ended
  std::deque<Job> jobs;
  std::vector<uint64_t> running;  // numbers of the jobs being run now
  uint64_t nextSeq = 0;
  bool stopping = false;
  std::vector<std::thread> threads;
  std::vector<std::thread::id> ids;  // fixed once the threads are started
  std::mutex joinMu;                 // held by stop() while joining, so a second stop() waits too

  // The number of the oldest job that has not ended (nextSeq when every job has).
  uint64_t oldestOpen() const {
    uint64_t o = jobs.empty() ? nextSeq : jobs.front().seq;
    for (uint64_t r : running) o = std::min(o, r);
    return o;
  }

  void run() {
    std::unique_lock<std::mutex> lock(mu);
    for (;;) {
      work.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping, and nothing is left to run
      Job job = std::move(jobs.front());
      jobs.pop_front();
      running.push_back(job.seq);
      lock.unlock();
      job.fn();
      job.fn = nullptr;  // what the job holds goes before it counts as ended
      lock.lock();
      running.erase(std::find(running.begin(), running.end(), job.seq));
      ended.notify_all();
    }
  }
};

JobQueue::JobQueue(unsigned threads) : impl_(std::make_unique<Impl>()) {
  const unsigned n = std::max(1u, threads);
  // The ids are written before any thread can read them (isQueueThread from a job).
  std::lock_guard<std::mutex> lock(impl_->mu);
  for (unsigned i = 0; i < n; ++i) {
    impl_->threads.emplace_back([this] { impl_->run(); });
    impl_->ids.push_back(impl_->threads.back().get_id());
  }
}

JobQueue::~JobQueue() { stop(); }

bool JobQueue::push(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (impl_->stopping) return false;
    impl_->jobs.push_back({impl_->nextSeq++, std::move(job)});
  }
  impl_->work.notify_one();
  return true;
}

void JobQueue::flush() {
  if (isQueueThread()) return;
  std::unique_lock<std::mutex> lock(impl_->mu);
  const uint64_t target = impl_->nextSeq;
  impl_->ended.wait(lock, [&] { return impl_->oldestOpen() >= target; });
}

void JobQueue::stop() {
  std::lock_guard<std::mutex> joining(impl_->joinMu);
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->stopping = true;
    threads.swap(impl_->threads);
  }
  impl_->work.notify_all();
  for (std::thread& t : threads) t.join();
}

bool JobQueue::isQueueThread() const {
  const std::thread::id me = std::this_thread::get_id();
  return std::find(impl_->ids.begin(), impl_->ids.end(), me) != impl_->ids.end();
}

unsigned JobQueue::threadCount() const { return static_cast<unsigned>(impl_->ids.size()); }

}  // namespace plat
