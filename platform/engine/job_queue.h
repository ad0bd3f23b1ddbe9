// A queue of jobs drained by one thread of its own or a small pool of them: the
// phone's UI thread and the pool that decodes downloaded pictures.
//
//   plat::JobQueue decode(2);
//   decode.push([req] { decodeBody(*req); });   // any thread; returns at once
//   decode.flush();                             // waits for the jobs pushed so far
//   decode.stop();                              // runs what is queued, then joins
//
// Jobs start in the order they were pushed. With one thread they also end in that
// order, one at a time, so a job sees everything earlier jobs did; with several
// threads they overlap. Jobs never run on the pushing thread.
//
// stop() refuses new jobs from then on (push returns false), lets the threads run
// every job already queued (none is lost), and joins them; it is idempotent and the
// destructor calls it. A job must not stop or destroy its own queue. A job that
// throws ends the program, as an uncaught exception on any thread does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

class JobQueue {
 public:
  // Starts `threads` threads (at least one).
  explicit JobQueue(unsigned threads = 1);
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // Queues a job; false (and the job is dropped unrun) once stop() has begun.
  bool push(std::function<void()> job);
  // Blocks until every job pushed before the call has ended, also when later jobs
  // end first. From one of the queue's own threads it returns at once, since the
  // wait could never end there.
  void flush();
  // Runs the queued jobs to the end, joins the threads; later pushes are refused.
  void stop();
  // True when called from one of the queue's threads.
  bool isQueueThread() const;
  unsigned threadCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
