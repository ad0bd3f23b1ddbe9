#include "routing/graph/road_graph.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/engine/job_queue.h"
#include "platform/engine/worker.h"
#include "state/road_graph_fields.h"

namespace {

// A part of a load that one of three helper threads may take, or else the loading
// thread itself: whoever comes first claims it, so a load never waits for a
// helper that is not running yet (a busy machine), and is then no slower than
// on its own thread. The helpers are started by the first load and kept: a load
// does not pay for starting threads, and a part that ran on the loading thread
// leaves behind a queued job that only sees it claimed.
class HelperPart {
 public:
  explicit HelperPart(std::function<void()> work) : state_(std::make_shared<State>()) {
    state_->work = std::move(work);
    if (!helpers().push([s = state_] { s->runUnlessClaimed(); })) state_->runUnlessClaimed();
  }
  HelperPart(const HelperPart&) = delete;
  HelperPart& operator=(const HelperPart&) = delete;
  // A part not yet begun is dropped (a load that ends early needs it no more); one
  // that a helper is running is waited for, since it works on the load's unit.
  ~HelperPart() {
    if (state_->claimed.exchange(true, std::memory_order_acq_rel)) waitUntilDone();
  }
  // Runs the part here unless a helper has claimed it, then waits until it is done.
  void finish() {
    state_->runUnlessClaimed();
    waitUntilDone();
  }

 private:
  struct State {
    std::atomic<bool> claimed{false};
    std::mutex mu;
    std::condition_variable ended;
    bool done = false;
    std::function<void()> work;
    void runUnlessClaimed() {
      if (claimed.exchange(true, std::memory_order_acq_rel)) return;
      work();
      work = nullptr;
      {
        std::lock_guard<std::mutex> lock(mu);
        done = true;
      }
      ended.notify_all();
    }
  };
  void waitUntilDone() {
    std::unique_lock<std::mutex> lock(state_->mu);
    state_->ended.wait(lock, [this] { return state_->done; });
  }
  static plat::JobQueue& helpers() {
    static plat::JobQueue queue(3);
    return queue;
  }
  std::shared_ptr<State> state_;
};

// The size of the locator's sorted copy from which the load shares it with the
// helpers (below, the records are in the cache and the copy is short).
constexpr size_t kShareCopyBytes = 4u << 20;

using Result = plat::WorkerResult<RoadGraphUnit>;
// Main thread only: the load still running and the unit published last.
std::shared_ptr<Result> running;
std::shared_ptr<Result> published;

// Takes over a finished load: a good one replaces the published unit whole.
void settle() {
  if (running && running->finished()) {
    if (running->ready()) published = running;
    running.reset();
  }
}

}  // namespace

std::unique_ptr<RoadGraphUnit> loadRoadGraph(const std::string& nodesFile, const std::string& waysFile,
                                             const std::string& crossFile, std::string* error) {
  using R = BinaryIBase::ReadResult;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<RoadGraphUnit>();
  };
  auto unit = std::make_unique<RoadGraphUnit>();
  // Two helpers take the parts that need no more than what is read by then: the
  // way file (nothing: it is kept in the store once the nodes are in), the
  // locator's longitude order (the positions) and the crossing table (the node
  // and way counts), while this thread reads the nodes and makes the membership
  // pass. Each part writes only its own fields. All parts are done before the
  // unit is complete; on an early return a part is dropped or, when running,
  // waited for before what it works on goes (the parts are declared after it).
  BinaryIBase::WaysFile waysRead;
  R ways = R::Missing;
  HelperPart readWays([&waysRead, &ways, waysFile] { ways = BinaryIBase::readWaysFile(waysFile, waysRead); });
  const R nodes = unit->BIOB.readNodesBin(nodesFile);
  if (nodes == R::Missing) return fail("no road nodes: " + nodesFile);
  if (nodes == R::Bad) return fail("bad road nodes: " + nodesFile);
  HelperPart order([u = unit.get()] { u->ctn.OrderByLongitude(u->BIOB); });
  // A large sorted copy has its room made on a helper (its first writes are page
  // faults); a small one is made at once by SetMyBase below.
  const size_t nodeCount = unit->BIOB.onode_array.size();
  const bool large = nodeCount * sizeof(BinaryIBase::o_nodes) > kShareCopyBytes;
  std::optional<HelperPart> room;
  if (large) room.emplace([u = unit.get(), nodeCount] { u->ctn.MakeRoomForCopy(nodeCount); });
  readWays.finish();
  if (ways == R::Read) ways = unit->BIOB.takeWays(std::move(waysRead));
  if (ways == R::Missing) return fail("no road ways: " + waysFile);
  if (ways == R::Bad) return fail("bad road ways: " + waysFile);
  unit->MyAstar2.SetMyBase(unit->BIOB);
  HelperPart crossings([u = unit.get(), crossFile] { u->MyAstar2.readCrossingTable(crossFile); });
  unit->MyAstar2.membershipPass();
  crossings.finish();
  if (unit->MyAstar2.crossResult == R::Bad) return fail("bad road crossings: " + crossFile);
  unit->MyAstar2.ResetRoute();
  order.finish();
  if (room) room->finish();
  // The sorted copy: a large one is made in parts, shared with the helpers, as
  // its records are gathered at random and each thread waits on its own; a
  // small one is quicker made here (SetMyBase, with the order made) than handed
  // out.
  if (!large) {
    unit->ctn.SetMyBase(unit->BIOB, &unit->MyAstar2);
    return unit;
  }
  CoordinatesToNode& ctn = unit->ctn;
  const size_t n = ctn.orderedCount();
  {
    HelperPart first([&ctn, n] { ctn.FillInOrder(0, n / 3); });
    HelperPart second([&ctn, n] { ctn.FillInOrder(n / 3, 2 * n / 3); });
    ctn.FillInOrder(2 * n / 3, n);
    first.finish();
    second.finish();
  }
  ctn.FinishFilled(unit->BIOB, &unit->MyAstar2);
  return unit;
}

void startRoadGraphLoad(const std::string& nodesFile, const std::string& waysFile, const std::string& crossFile) {
  settle();
  running = plat::runOnWorker<RoadGraphUnit>([nodesFile, waysFile, crossFile]() {
    std::string error;
    std::unique_ptr<RoadGraphUnit> unit = loadRoadGraph(nodesFile, waysFile, crossFile, &error);
    if (!unit) routeBase::LOG("road graph not loaded: " + error);
    return unit;
  });
}

void resetRoadGraphForTest() {
  running.reset();
  published.reset();
}

RoadGraphUnit* introRoadGraph::roadGraph() {
  settle();
  // The unit is built as a whole by the worker and, once published, used by the
  // main thread alone: the router keeps its search state in it.
  return published ? const_cast<RoadGraphUnit*>(published->get()) : nullptr;
}

bool introRoadGraph::roadGraphLoading() {
  settle();
  return running != nullptr;
}

BinaryIBase* introRoadGraph::BIOB() {
  RoadGraphUnit* u = roadGraph();
  return u ? &u->BIOB : nullptr;
}
Astar2* introRoadGraph::MyAstar2() {
  RoadGraphUnit* u = roadGraph();
  return u ? &u->MyAstar2 : nullptr;
}
CoordinatesToNode* introRoadGraph::ctn() {
  RoadGraphUnit* u = roadGraph();
  return u ? &u->ctn : nullptr;
}
