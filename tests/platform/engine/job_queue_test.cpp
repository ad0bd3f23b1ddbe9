// ctest-label: engine
#include "platform/engine/job_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using plat::JobQueue;

namespace {

// A job that holds its thread until it is opened.
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<bool> entered{false};
  void wait() {
    entered = true;
    while (!open) std::this_thread::yield();
  }
  void waitEntered() const {
    while (!entered) std::this_thread::yield();
  }
};

TEST(JobQueue, OneThreadRunsJobsInPushOrderOffThePushingThread) {
  JobQueue q(1);
  std::vector<int> ran;  // written only by the queue's thread, read after flush()
  std::atomic<int> onQueueThread{0};
  for (int i = 0; i < 2000; ++i)
    ASSERT_TRUE(q.push([&, i] {
      ran.push_back(i);
      if (q.isQueueThread()) ++onQueueThread;
    }));
  EXPECT_FALSE(q.isQueueThread());
  q.flush();
  ASSERT_EQ(ran.size(), 2000u);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(ran[i], i) << "job " << i;
  EXPECT_EQ(onQueueThread, 2000);
}

// Every job pushed from many threads at once runs exactly once, with one thread and
// with a pool, and one producer's jobs start in the order it pushed them.
TEST(JobQueue, NoJobIsLostOrRunTwiceUnderManyProducers) {
  constexpr int kProducers = 6, kEach = 3000;
  for (unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(testing::Message() << threads << " queue threads");
    JobQueue q(threads);
    EXPECT_EQ(q.threadCount(), threads);
    std::vector<std::atomic<int>> runs(kProducers * kEach);
    // Per producer, the highest job number started so far (starts are in push order
    // for one producer; with one thread each start must follow the last).
    std::vector<std::atomic<int>> lastStarted(kProducers);
    for (auto& l : lastStarted) l = -1;
    std::atomic<int> outOfOrder{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
      producers.emplace_back([&, p] {
        for (int i = 0; i < kEach; ++i)
          q.push([&, p, i] {
            if (threads == 1 && lastStarted[p].exchange(i) != i - 1) ++outOfOrder;
            ++runs[p * kEach + i];
          });
      });
    for (auto& t : producers) t.join();
    q.flush();
    int wrong = 0;
    for (auto& r : runs) wrong += r.load() != 1;
    EXPECT_EQ(wrong, 0) << "jobs lost or run twice";
    EXPECT_EQ(outOfOrder, 0);
  }
}

// stop() while jobs wait behind a busy thread: each queued job still runs, pushes
// are refused from the moment stop() has begun, and stop() returns only after the
// last job has ended.
TEST(JobQueue, StopRunsEveryQueuedJobAndRefusesNewOnes) {
  for (unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(testing::Message() << threads << " queue threads");
    auto q = std::make_unique<JobQueue>(threads);
    std::vector<std::unique_ptr<Gate>> gates;
    for (unsigned i = 0; i < threads; ++i) {
      gates.push_back(std::make_unique<Gate>());
      q->push([g = gates.back().get()] { g->wait(); });
    }
    for (auto& g : gates) g->waitEntered();  // every thread is busy
    std::atomic<int> ran{0};
    int pushed = 0;
    for (; pushed < 500; ++pushed) q->push([&] { ++ran; });
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
      q->stop();
      stopped = true;
    });
    // Until stop() has begun, pushes are taken (and must run as well).
    while (q->push([&] { ++ran; })) ++pushed;
    EXPECT_FALSE(stopped);  // the gates still hold every thread
    EXPECT_EQ(ran, 0);
    for (auto& g : gates) g->open = true;
    stopper.join();
    EXPECT_EQ(ran, pushed);
    EXPECT_FALSE(q->push([&] { ++ran; }));
    q->stop();  // a second stop is harmless
    q.reset();
    EXPECT_EQ(ran, pushed);
  }
}

// flush() waits for the jobs pushed before it, also the one still running while
// later jobs have already ended on other threads.
TEST(JobQueue, FlushWaitsForAnEarlierJobThatEndsLast) {
  JobQueue q(2);
  Gate slow;
  std::atomic<bool> slowEnded{false};
  q.push([&] {
    slow.wait();
    slowEnded = true;
  });
  slow.waitEntered();
  std::atomic<int> quick{0};
  q.push([&] { ++quick; });
  std::atomic<bool> flushed{false};
  std::atomic<bool> slowEndedAtFlush{false};
  std::thread waiter([&] {
    q.flush();
    slowEndedAtFlush = slowEnded.load();
    flushed = true;
  });
  // Later jobs end on the second thread while the first still runs.
  for (int i = 0; i < 50; ++i) q.push([&] { ++quick; });
  while (quick < 51) std::this_thread::yield();
  for (int i = 0; i < 2000 && !flushed; ++i) std::this_thread::yield();
  EXPECT_FALSE(flushed) << "flush returned while an earlier job was still running";
  slow.open = true;
  waiter.join();
  EXPECT_TRUE(slowEndedAtFlush);
}

// A job may wait for its own queue without hanging.
TEST(JobQueue, FlushFromAJobReturnsAtOnce) {
  JobQueue q(1);
  std::atomic<bool> done{false};
  q.push([&] {
    q.flush();
    done = true;
  });
  q.flush();
  EXPECT_TRUE(done);
}

}  // namespace
