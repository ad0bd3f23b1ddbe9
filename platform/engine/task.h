// Resumable tasks: C++20 coroutines run by the frame loop and owned by a component.
//
// A task is a function returning plat::Task that awaits engine conditions:
//
//   plat::Task intro::ActivateGPS() {
//     ...
//     while (d < 20) { co_await plat::waitSeconds(0.1); d += 0.1f; }
//     co_await plat::nextFrame();
//     co_await plat::waitUntil([] { return ...; });
//     co_await otherTask();            // runs otherTask to its end, then continues
//   }
//   startTask(ActivateGPS());          // from a component: runs at once up to the
//                                      // first wait, then in the frame loop
//
// Rules (the frame loop resumes tasks after `update`, before `lateUpdate`):
// - startTask runs the task at once, up to its first wait (or to its end).
// - Every wait lasts at least until the task pass of the next frame: a wait begun in
//   frame F is first checked in the pass of frame F + 1.
// - nextFrame: resumes in the next frame's pass.
// - waitSeconds(s): resumes in the first pass whose frame clock (Time::time) is at
//   least the frame clock when the wait began plus s. waitSecondsRealtime(s) does the
//   same on the real-time clock.
// - waitUntil(f): resumes in the first pass in which f() returns true.
// - Tasks resume in the order they were started; a task started during the pass is
//   first resumed in the next frame.
// - A task stops (its coroutine frame and its locals are destroyed) when its owner is
//   destroyed, when the owner calls stopAllTasks or stopTask, or when it ends.
//
// Other layers add awaitable conditions by deriving from PollAwaiter (for example a
// web request that is done), which the pass polls once per frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

class Component;
class Object;

namespace detail {
struct TaskRecord;
}

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::TaskRecord* record = nullptr;
    std::coroutine_handle<> continuation;  // the task awaiting this one, if any

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a task runs it inside the awaiting one until it ends.
  struct SubtaskAwaiter {
    Handle child;
    explicit SubtaskAwaiter(Handle c) : child(c) {}
    SubtaskAwaiter(SubtaskAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    ~SubtaskAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().record = parent.promise().record;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() noexcept {}
  };
  SubtaskAwaiter operator co_await() && noexcept { return SubtaskAwaiter(std::exchange(h_, {})); }

  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Task(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, FrameClock, RealClock, Poll };

struct TaskRecord {
  Task::Handle root;
  std::coroutine_handle<> current;  // the innermost suspended coroutine
  Component* owner = nullptr;
  std::weak_ptr<Object> ownerRef;
  uint64_t seq = 0;
  WaitKind kind = WaitKind::None;
  int64_t waitFrame = 0;  // frame in which the wait began
  double until = 0;
  bool (*poll)(void*) = nullptr;
  void* pollCtx = nullptr;
  bool finished = false;
  bool running = false;
  bool stopRequested = false;
  ~TaskRecord();
};

// Records the wait of the task that `h` belongs to.
void suspendTask(Task::Handle h, WaitKind kind, double until, bool (*poll)(void*), void* ctx);

}  // namespace detail

// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) { detail::suspendTask(h, detail::WaitKind::NextFrame, 0, nullptr, nullptr); }
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

// Waits a number of seconds of the frame clock or of the real-time clock.
struct WaitSeconds {
  double seconds;
  bool realtime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(double s) { return {s, false}; }
inline WaitSeconds waitSecondsRealtime(double s) { return {s, true}; }

// Base of conditions polled once per frame: resumes when ready() returns true.
class PollAwaiter {
 public:
  virtual ~PollAwaiter() = default;
  virtual bool ready() = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) {
    detail::suspendTask(h, detail::WaitKind::Poll, 0, &PollAwaiter::thunk, this);
  }
  void await_resume() const noexcept {}

 private:
  static bool thunk(void* self) { return static_cast<PollAwaiter*>(self)->ready(); }
};

// Waits until a condition holds.
class WaitUntil final : public PollAwaiter {
 public:
  explicit WaitUntil(std::function<bool()> cond) : cond_(std::move(cond)) {}
  bool ready() override { return !cond_ || cond_(); }

 private:
  std::function<bool()> cond_;
};
inline WaitUntil waitUntil(std::function<bool()> cond) { return WaitUntil(std::move(cond)); }

// Refers to a started task.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<detail::TaskRecord> r) : r_(std::move(r)) {}
  // The task ended or was stopped (a handle to no task counts as done).
  bool done() const;
  void stop();

 private:
  std::shared_ptr<detail::TaskRecord> r_;
};

// The task scheduler, run by the frame loop.
class Tasks {
 public:
  // Starts a task owned by `owner` (nullptr: owned by nobody, it runs until it ends
  // or stopAll). Runs it at once up to its first wait.
  static TaskHandle start(Component* owner, Task task);
  // The task pass of the current frame.
  static void runFrame();
  static void stopOwnedBy(const Component* owner);
  static void stopAll();
  // Tasks started and not yet ended or stopped.
  static size_t count();
};

}  // namespace plat
