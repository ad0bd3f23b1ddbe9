// The phone's UI thread in desktop form: one thread, apart from the main thread, that
// runs posted jobs in the order they were posted. Native dialogs deliver their answers
// from it, as a phone does.
#pragma once

#include <functional>

namespace plat::native {

class UiThread {
 public:
  // The process-wide UI thread, started on first use.
  static UiThread& instance();

  // Queues a job; returns at once.
  void post(std::function<void()> job);
  // Blocks until every job posted before the call has run.
  void flush();
  // True when called from the UI thread itself.
  bool isCurrent() const;

  ~UiThread();

 private:
  UiThread();
  struct Impl;
  Impl* impl_;
};

}  // namespace plat::native
