// Jobs and their host.
//
// A `Job` steps a piece of work, one step per resumption, on a resumable task that
// runs on the job host `JM` (a component on the hidden object "jm", kept across
// scenes). The work is a coroutine of type `JobWork` that says, after each step,
// what it waits for before the next one:
//
//   Tilvar::JobWork fetch(std::string url) {
//     auto request = plat::net::HttpRequest::get(url);
//     co_yield Tilvar::JobWait(request);  // the next step runs once the request is done
//     ...                                 // use the answer
//   }
//   auto job = Tilvar::Job::Create(fetch(url), owner);  // starts at once
//
// The job's task waits one frame, then each time it resumes: when the job is no
// longer running it stops; when paused it waits a frame; otherwise it steps the work
// once and waits for what the work asked for. When the work has no more steps the
// child jobs run one after another and the job stops running. On stopping it raises
// `JobComplete` with (was killed, owner). `Kill` stops the job without stepping the
// work again (a web request the work waits for is aborted); the event follows on the
// job's next resumption. `Kill(delay)` does the same once `delay` seconds of real
// time have passed, on the job host's own timed task (no other thread touches the
// job). Child jobs are added ready-made (`AddChildJob`) or made from a piece of work
// (`CreateAndAddChildJob`), and can be taken off the queue again before they run.
#pragma once

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/task.h"
#include "platform/engine/world.h"
#include "platform/net/http.h"

namespace Tilvar {

// What a job's work waits for before its next step: the next frame (the default) or
// the end of a web request.
class JobWait {
 public:
  JobWait() = default;
  explicit JobWait(plat::net::HttpRequest request) : request_(std::move(request)) {}
  bool isRequest() const { return request_.has_value(); }
  const plat::net::HttpRequest& request() const { return *request_; }
  // Aborts a request being waited for.
  void abort() {
    if (request_) request_->abort();
  }

 private:
  std::optional<plat::net::HttpRequest> request_;
};

// The work of a job: a coroutine stepped from one `co_yield` to the next.
class JobWork {
 public:
  struct promise_type {
    JobWait current;
    JobWork get_return_object() { return JobWork(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(JobWait w) {
      current = std::move(w);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  JobWork() = default;
  JobWork(JobWork&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  JobWork& operator=(JobWork&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  JobWork(const JobWork&) = delete;
  JobWork& operator=(const JobWork&) = delete;
  ~JobWork() { reset(); }

  // Runs the next step; false when the work has ended (or there is none).
  bool MoveNext() {
    if (!h_ || h_.done()) return false;
    h_.resume();
    return !h_.done();
  }
  // What the work waits for after its last step.
  JobWait& Current() { return h_.promise().current; }
  bool valid() const { return static_cast<bool>(h_); }
  // Ends the work where it stands; its locals are destroyed.
  void reset() {
    if (h_) std::exchange(h_, {}).destroy();
  }

 private:
  explicit JobWork(Handle h) : h_(h) {}
  Handle h_;
};

struct JobEventArgs {
  bool WasKilled = false;
  std::shared_ptr<void> Owner;  // the object handed to the job, if it still exists
};

class Job : public std::enable_shared_from_this<Job> {
 public:
  using JobCompleteHandler = std::function<void(Job& job, const JobEventArgs& e)>;

  // The job's completion event: handlers are added and removed by the token that
  // adding returns.
  class Event {
   public:
    int add(JobCompleteHandler h);
    void remove(int token);
    bool empty() const { return handlers_.empty(); }
    void raise(Job& job, const JobEventArgs& e);

   private:
    std::vector<std::pair<int, JobCompleteHandler>> handlers_;
    int next_ = 1;
  };

  // A job stepping `work`, with `owner` passed back in the completion event. Starts
  // at once unless `start` is false.
  static std::shared_ptr<Job> Create(JobWork work, std::weak_ptr<void> owner, bool start = true);

  Event JobComplete;

  void Start();
  void Pause() { paused = true; }
  void Unpause() { paused = false; }
  void Kill();
  // Kills the job after `delayInSeconds` seconds of real time, unless it has ended
  // by then; a delay that is not above 0 (or not a number) kills it now.
  void Kill(float delayInSeconds);
  bool Running() const { return running; }
  bool Paused() const { return paused; }
  bool WasKilled() const { return jobWasKilled; }
  // A job to run after the work, in the order added.
  void AddChildJob(std::shared_ptr<Job> child);
  // A new job stepping `work`, with this job's owner, added to the child jobs and
  // started when its turn comes; returned so that the caller can watch or remove it.
  std::shared_ptr<Job> CreateAndAddChildJob(JobWork work);
  // Takes a child job off the queue before its turn; true when it was there. A child
  // that already runs is not stopped (kill it for that).
  bool RemoveChildJob(const std::shared_ptr<Job>& child);
  size_t ChildJobCount() const { return childrenJobQueue.size(); }

 private:
  Job() = default;
  static plat::Task doWork(std::shared_ptr<Job> self);
  static plat::Task killAfter(std::weak_ptr<Job> job, float seconds);

  bool running = false;
  bool paused = false;
  JobWork work;
  std::weak_ptr<void> owner;
  bool jobWasKilled = false;
  std::deque<std::shared_ptr<Job>> childrenJobQueue;
};

// The host on which jobs run their tasks: a component on the hidden object "jm".
class JM : public plat::Component {
 public:
  static inline plat::Handle<JM> instance;
  // The stored one, else the first JM of the scene, else a new hidden object "jm"
  // kept across scenes.
  static JM* Instance();
  static void EnsureJM() {}

  void onQuit() override;
  void onDestroy() override;
};

// The singleton on a hidden object kept across scenes: the stored one, else the
// first of the scene, else a new object `name` (used by the download queue too).
template <class T>
T* hiddenSingleton(plat::Handle<T>& instance, const char* name) {
  if (T* t = instance.get()) return t;
  T* t = plat::World::current().template findComponent<T>(true);
  if (!t) {
    plat::SceneObject* o = plat::SceneObject::create(name);
    o->keepAcrossScenes();
    t = o->template addComponent<T>();
  }
  instance = plat::handleOf(t);
  return t;
}

}  // namespace Tilvar
