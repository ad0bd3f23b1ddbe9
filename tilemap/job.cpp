#include "tilemap/job.h"

#include <algorithm>

namespace Tilvar {

// ---- Job::Event ----

int Job::Event::add(JobCompleteHandler h) {
  const int token = next_++;
  handlers_.emplace_back(token, std::move(h));
  return token;
}

void Job::Event::remove(int token) {
  std::erase_if(handlers_, [token](const auto& p) { return p.first == token; });
}

void Job::Event::raise(Job& job, const JobEventArgs& e) {
  // A handler may add or remove handlers: call a copy of the list.
  const auto handlers = handlers_;
  for (const auto& [token, h] : handlers)
    if (h) h(job, e);
}

// ---- Job ----

std::shared_ptr<Job> Job::Create(JobWork work, std::weak_ptr<void> owner, bool start) {
  std::shared_ptr<Job> job(new Job());
  job->work = std::move(work);
  job->owner = std::move(owner);
  if (start) job->Start();
  return job;
}

void Job::Start() {
  if (running) return;
  running = true;
  JM::Instance()->startTask(doWork(shared_from_this()));
}

void Job::Kill() {
  jobWasKilled = true;
  running = false;
  paused = false;
  // The work is not stepped again: a request it waits for has no reader any more.
  if (work.valid()) work.Current().abort();
}

void Job::Kill(float delayInSeconds) {
  if (!(delayInSeconds > 0)) {
    Kill();
    return;
  }
  JM::Instance()->startTask(killAfter(weak_from_this(), delayInSeconds));
}

plat::Task Job::killAfter(std::weak_ptr<Job> job, float seconds) {
  co_await plat::waitSecondsRealtime(seconds);
  // A job that ended meanwhile (or is gone) stays as it ended.
  if (std::shared_ptr<Job> j = job.lock(); j && j->running) j->Kill();
}

void Job::AddChildJob(std::shared_ptr<Job> child) {
  if (child) childrenJobQueue.push_back(std::move(child));
}

std::shared_ptr<Job> Job::CreateAndAddChildJob(JobWork work) {
  std::shared_ptr<Job> child = Create(std::move(work), owner, false);
  AddChildJob(child);
  return child;
}

bool Job::RemoveChildJob(const std::shared_ptr<Job>& child) {
  auto it = std::find(childrenJobQueue.begin(), childrenJobQueue.end(), child);
  if (!child || it == childrenJobQueue.end()) return false;
  childrenJobQueue.erase(it);
  return true;
}

plat::Task Job::doWork(std::shared_ptr<Job> self) {
  co_await plat::nextFrame();
  while (self->running) {
    if (self->paused) {
      co_await plat::nextFrame();
    } else if (self->work.MoveNext()) {
      const JobWait& w = self->work.Current();
      if (w.isRequest())
        co_await w.request();
      else
        co_await plat::nextFrame();
    } else {
      while (!self->childrenJobQueue.empty()) {
        std::shared_ptr<Job> child = std::move(self->childrenJobQueue.front());
        self->childrenJobQueue.pop_front();
        child->Start();
        while (child->Running()) co_await plat::nextFrame();
      }
      self->running = false;
    }
  }
  // The work's locals (a finished or abandoned request among them) go now.
  self->work.reset();
  if (!self->JobComplete.empty()) self->JobComplete.raise(*self, {self->jobWasKilled, self->owner.lock()});
}

// ---- JM ----

JM* JM::Instance() { return hiddenSingleton(instance, "jm"); }

void JM::onQuit() { plat::World::destroyImmediate(&sceneObject()); }

void JM::onDestroy() {
  if (instance.get() == this) instance.reset();
}

}  // namespace Tilvar
