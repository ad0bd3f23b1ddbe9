#include "platform/native/ui_thread.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace plat::native {

struct UiThread::Impl {
  std::mutex mu;
  std::condition_variable cv;
  std::condition_variable doneCv;
  std::deque<std::function<void()>> jobs;
  uint64_t posted = 0;
  uint64_t finished = 0;
  bool stop = false;
  std::thread thread;

  void run() {
    std::unique_lock<std::mutex> lock(mu);
    for (;;) {
      cv.wait(lock, [this] { return stop || !jobs.empty(); });
      if (jobs.empty()) return;
      auto job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      job();
      lock.lock();
      ++finished;
      doneCv.notify_all();
    }
  }
};

UiThread& UiThread::instance() {
  static UiThread t;
  return t;
}

UiThread::UiThread() : impl_(new Impl) {
  impl_->thread = std::thread([this] { impl_->run(); });
}

UiThread::~UiThread() {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->stop = true;
  }
  impl_->cv.notify_all();
  if (impl_->thread.joinable()) impl_->thread.join();
  delete impl_;
}

void UiThread::post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->jobs.push_back(std::move(job));
    ++impl_->posted;
  }
  impl_->cv.notify_one();
}

void UiThread::flush() {
  if (isCurrent()) return;
  std::unique_lock<std::mutex> lock(impl_->mu);
  uint64_t target = impl_->posted;
  impl_->doneCv.wait(lock, [&] { return impl_->finished >= target; });
}

bool UiThread::isCurrent() const { return std::this_thread::get_id() == impl_->thread.get_id(); }

}  // namespace plat::native
