/*
 * Runs coroutine tasks on the frame loop. Tasks::start() runs a task up to its first wait,
 * suspendTask() notes in its record what it waits for, and runFrame() resumes each record that is
 * due. All records sit in one list in start order; ended ones are only marked and are erased when
 * no pass is indexing the list. Each record also counts in its owner's taskCount_, which
 * forgetTaskOwner() lowers again.
 */
#include "platform/engine/task.h"

#include <cassert>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace plat {

void forgetTaskOwner(detail::TaskRecord& r);

namespace {

// Time comparisons allow for the rounding of the accumulated clocks, so that a wait
// of 0.5 s begun at frame 10 of a 30 fps clock ends exactly at frame 25.
constexpr double kClockSlack = 1e-7;

struct Scheduler {
  std::vector<std::shared_ptr<detail::TaskRecord>> records;  // in start order
  uint64_t nextSeq = 1;
  // While set, stopAll() leaves the erasing to runFrame(), which is walking the list by index.
  bool inPass = false;
  bool needsCompact = false;
};

Scheduler& sched() {
  static Scheduler s;
  return s;
}

bool ownerGone(const detail::TaskRecord& r) {
  if (!r.owner) return false;
  // Tested before the raw owner pointer is used, which would dangle once the component is freed.
  if (r.ownerRef.expired()) return true;
  return r.owner->isDestroyed();
}

void forgetOwner(detail::TaskRecord& r) { forgetTaskOwner(r); }

// Destroys the coroutine of a record that is not running.
void finish(detail::TaskRecord& r) {
  // A coroutine must not be destroyed while it executes; resume() completes the stop once control
  // returns from it.
  if (r.running) {
    r.stopRequested = true;
    return;
  }
  if (r.root) {
    // Cleared before destroy(), so that neither a nested stop from a destructor in the coroutine
    // nor ~TaskRecord() destroys it twice.
    Task::Handle h = std::exchange(r.root, {});
    r.current = {};
    h.destroy();
  }
  r.finished = true;
  forgetOwner(r);
  sched().needsCompact = true;
}

void resume(const std::shared_ptr<detail::TaskRecord>& keep) {
  detail::TaskRecord& r = *keep;
  r.kind = detail::WaitKind::None;
  r.running = true;
  // The innermost waiting coroutine, which need not be the root when one task awaits another.
  std::coroutine_handle<> h = r.current;
  h.resume();
  // Must be false before finish(), which would otherwise only note the request again.
  r.running = false;
  if (r.finished || r.stopRequested) {
    r.stopRequested = false;
    finish(r);
  }
}

bool due(const detail::TaskRecord& r, int64_t frame) {
  // A wait never ends in the frame it began: one begun in frame 10, even for 0 seconds, is due in
  // frame 11 at the earliest.
  if (r.waitFrame >= frame) return false;
  switch (r.kind) {
    case detail::WaitKind::NextFrame:
      return true;
    case detail::WaitKind::FrameClock:
      return Time::timeAsDouble() + kClockSlack >= r.until;
    case detail::WaitKind::RealClock:
      return Time::realtime() + kClockSlack >= r.until;
    case detail::WaitKind::Poll:
      return r.poll(r.pollCtx);
    case detail::WaitKind::None:
      return false;
  }
  return false;
}

}  // namespace

void forgetTaskOwner(detail::TaskRecord& r) {
  if (r.owner) {
    if (!r.ownerRef.expired()) r.owner->taskCount_ -= 1;
    // Clearing the owner makes a second call do nothing, so the count drops once per task.
    r.owner = nullptr;
  }
}

namespace detail {

TaskRecord::~TaskRecord() {
  if (root) root.destroy();
}

void suspendTask(Task::Handle h, WaitKind kind, double until, bool (*poll)(void*), void* ctx) {
  TaskRecord* r = h.promise().record;
  assert(r && "a task must be started with startTask before it waits");
  if (!r) return;
  r->current = h;
  r->kind = kind;
  r->until = until;
  r->poll = poll;
  r->pollCtx = ctx;
  r->waitFrame = Time::frameCount();
}

}  // namespace detail

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A nested task hands control straight to the one awaiting it. A root is only marked finished
  // here, and control returns to resume(), which destroys it.
  if (p.continuation) return p.continuation;
  if (p.record) p.record->finished = true;
  return std::noop_coroutine();
}

void WaitSeconds::await_suspend(Task::Handle h) {
  if (realtime)
    detail::suspendTask(h, detail::WaitKind::RealClock, Time::realtime() + seconds, nullptr, nullptr);
  else
    detail::suspendTask(h, detail::WaitKind::FrameClock, Time::timeAsDouble() + seconds, nullptr,
                        nullptr);
}

bool TaskHandle::done() const { return !r_ || r_->finished; }

void TaskHandle::stop() {
  if (r_ && !r_->finished) finish(*r_);
}

TaskHandle Tasks::start(Component* owner, Task task) {
  Task::Handle h = task.release();
  if (!h) return {};
  if (owner && owner->isDestroyed()) {
    h.destroy();
    return {};
  }
  auto rec = std::make_shared<detail::TaskRecord>();
  rec->root = h;
  rec->current = h;
  rec->seq = sched().nextSeq++;
  if (owner) {
    rec->owner = owner;
    rec->ownerRef = owner->weak_from_this();
    owner->taskCount_ += 1;
  }
  // Needed before the first resume, since suspendTask() and the final awaiter find the record
  // through the promise.
  h.promise().record = rec.get();
  sched().records.push_back(rec);
  // Runs the task now, so the returned handle may already be done.
  resume(rec);
  return TaskHandle(rec);
}

void Tasks::runFrame() {
  Scheduler& s = sched();
  s.inPass = true;
  int64_t frame = Time::frameCount();
  // By index: tasks started during the pass are appended and skipped (their wait
  // began in this frame).
  for (size_t i = 0; i < s.records.size(); ++i) {
    // A copy, because a resumed task may start others and make the vector reallocate.
    std::shared_ptr<detail::TaskRecord> r = s.records[i];
    if (r->finished || r->running) continue;
    if (ownerGone(*r)) {
      finish(*r);
      continue;
    }
    if (due(*r, frame)) resume(r);
  }
  s.inPass = false;
  if (s.needsCompact) {
    std::erase_if(s.records, [](const auto& r) { return r->finished; });
    s.needsCompact = false;
  }
}

void Tasks::stopOwnedBy(const Component* owner) {
  if (!owner || owner->taskCount_ == 0) return;
  Scheduler& s = sched();
  for (size_t i = 0; i < s.records.size(); ++i) {
    std::shared_ptr<detail::TaskRecord> r = s.records[i];
    // A task that stops its own owner's tasks is running, so it is only flagged and goes on to its
    // next wait or its end.
    if (r->owner == owner && !r->finished) finish(*r);
  }
}

void Tasks::stopAll() {
  Scheduler& s = sched();
  for (size_t i = 0; i < s.records.size(); ++i) {
    std::shared_ptr<detail::TaskRecord> r = s.records[i];
    if (!r->finished) finish(*r);
  }
  if (!s.inPass) {
    std::erase_if(s.records, [](const auto& r) { return r->finished; });
    s.needsCompact = false;
  }
}

size_t Tasks::count() {
  size_t n = 0;
  // Ended records can stay listed until the next erase, so the list size would be too high.
  for (const auto& r : sched().records)
    if (!r->finished) ++n;
  return n;
}

}  // namespace plat
