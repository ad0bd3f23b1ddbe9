#include "platform/native/ui_thread.h"

#include "platform/engine/job_queue.h"

namespace plat::native {

// One thread, so jobs run one at a time in the order they were posted.
struct UiThread::Impl {
  JobQueue queue{1};
};

UiThread& UiThread::instance() {
  static UiThread t;
  return t;
}

UiThread::UiThread() : impl_(new Impl) {}

// The queue runs what is still posted before its thread ends.
UiThread::~UiThread() { delete impl_; }

void UiThread::post(std::function<void()> job) {
  // Refused only while the process ends and the thread is already stopping: the job
  // then runs here, so no answer is lost.
  if (!impl_->queue.push(job)) job();
}

void UiThread::flush() { impl_->queue.flush(); }

bool UiThread::isCurrent() const { return impl_->queue.isQueueThread(); }

}  // namespace plat::native
