// `Astar2`, the step-wise A* router over the crossing graph of "cross.cbf", and
// its trace into node lists and turn instructions.
//
//   cross.cbf  int32 C, then C x (int32 node id, int32 k, k x (int32 neighbour,
//              uint8 valid, float32 metres, uint8 road class, int32 way index)).
//
// A search runs over calls of StepCalcRoute: the first call after ResetRoute (or
// after a search finished) only initialises; every later call makes at most
// `counter_thres` expansions (no bound when negative) until the goal crossing is
// taken from the open set (success) or the open set is empty (failure). The route
// type's mask decides which edges are admitted (Any 15, Walk 6, cars 1) and its
// factors what a road class costs; the estimate is h_factor x straight-line metres
// to the destination. Search records and the open/closed marks are arrays by node
// id, made at the first search (the load leaves the search-node dictionary empty)
// and reset in O(1) by a generation stamp; the open set is a binary heap ordered by
// f, then by insertion (a re-opened entry is a new insertion; stale ones are
// skipped).
//
// Sound forms of the plain algorithm: a start equal to the destination yields the
// one-node route; a trace stops after as many steps as there are nodes, so a loop
// in the parent links cannot hang it; acos is fed a clamped cosine; a record way
// shared by several ways is resolved through the connection list.
//
// Main thread only once published; the graph load builds one router per graph.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "routing/graph/binary_ibase.h"
#include "routing/graph/flat_run.h"
#include "routing/graph/route_base.h"

class Astar2 : public routeBase {
 public:
  // A crossing: one entry per neighbour, five parallel lists in file order.
  // The lists are runs of five flat lists the router holds for the whole table.
  struct CrossNode {
    FlatRun<int32_t> neighbours_cross;
    FlatRun<int32_t> way_id;
    FlatRun<uint8_t> valid;
    FlatRun<float> distances;
    FlatRun<uint8_t> distanceFactors;
  };
  // One search record.
  struct AstarNode {
    int32_t parent = -1;
    int32_t way_id = -1;
    float distance = 0;            // g
    float distance_to_target = 0;  // f
  };

  Astar2();
  // The crossing table and the connection list point into the router's own lists.
  Astar2(const Astar2&) = delete;
  Astar2& operator=(const Astar2&) = delete;

  BinaryIBase* rc = nullptr;
  float distance = 0;
  int32_t currdest = 0;
  int32_t destination = 0;
  float h_factor = 1.0f;
  // Ways of the shared nodes: entry k lists the ways of the nodes whose way_id is
  // -k; entry 0 is a placeholder. Built with this router's graph and published
  // with it (one list per router, so a later load never touches a published one).
  // The entries are runs of one flat list of the router's.
  std::vector<BinaryIBase::way_lists> ConnectionList;
  int32_t nextwayid = 1;
  float crossdist = 0;
  bool oneway = false;
  int32_t routecounter = 0;
  int32_t m_minDistNode = 0;
  float m_min = 1e9f;
  int32_t m_n = 0;
  int32_t m_key = -1;
  int32_t m_dest1 = -1, m_dest2 = -1;
  bool m_go_bycar1 = true, m_go_bycar2 = true;
  float m_distance1 = 0, m_distance2 = 0;
  bool prefer_higways = true;
  float prefer_higways_over = 7000;
  float factor3 = 1.0f, factor2 = 1.0f, factor1 = 1.0f;
  float fact1 = 1.5f;
  int32_t ffac = 3;
  float factor4 = 1.0f;
  int32_t type = 0;
  // Expansions made since the last reset (for measurements).
  int64_t expansions = 0;
  // How the crossing table read: Read, Missing (no file, or "*"), Bad (data error).
  BinaryIBase::ReadResult crossResult = BinaryIBase::ReadResult::Missing;

  void SetMyBase(BinaryIBase& parser) override;
  void ResetRoute() override;
  bool CalcRoute(int start, int dest, int type) override;
  using routeBase::CalcRoute;
  float getDistance() override { return distance; }
  void createRoute() override;
  int TraceRoute() override;
  void StepCreateRoute() override;
  void StepCalcRoute(int start, int dest, int counter_thres) override;
  void CustomInitialization(const std::string& Filename) override;
  // The two halves of CustomInitialization (a load runs them side by side: the
  // table only reads the store's node and way counts, the pass only the ways and
  // the node records). readCrossingTable reads the crossing table into
  // m_csnodes and sets and returns crossResult; a missing file leaves the table
  // empty, a data error (Bad) leaves it as it was.
  BinaryIBase::ReadResult readCrossingTable(const std::string& Filename);
  // Fills in every node's way membership and access, and the connection list.
  void membershipPass();
  int findnextcros(int nodeId, bool lr) override;

  void CreateRouteCore(int nodeid);
  void CreateRouteCore2(int nodeid);
  void addNextNodes(int start, int stop, int wayid);
  void addNextNodes(int start, int stop);

  // The crossing table.
  bool isCrossing(int32_t id) const { return crossing(id) != nullptr; }
  const CrossNode* crossing(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= crossSlot_.size() || crossSlot_[static_cast<size_t>(id)] < 0) return nullptr;
    return &m_csnodes[static_cast<size_t>(crossSlot_[static_cast<size_t>(id)])];
  }
  size_t crossingCount() const { return m_csnodes.size(); }
  // The search records and sets of the current search.
  bool hasRecord(int32_t id) const {
    return id >= 0 && static_cast<size_t>(id) < stamp_.size() && stamp_[static_cast<size_t>(id)] == gen_;
  }
  const AstarNode* record(int32_t id) const { return hasRecord(id) ? &m_asnodes[static_cast<size_t>(id)] : nullptr; }
  bool isOpen(int32_t id) const { return hasRecord(id) && mark_[static_cast<size_t>(id)] == kOpen; }
  bool isClosed(int32_t id) const { return hasRecord(id) && mark_[static_cast<size_t>(id)] == kClosed; }
  size_t openCount() const { return openLive_; }
  // The cost multiplier of road class `d` under the current factors.
  float multiplier(uint8_t d) const;
  // Applies the parameters of route type `rt` (any other value changes nothing).
  void applyRouteType(int rt);

  // One step of the road trace, as the decision whether to announce it sees it.
  struct TraceStep {
    bool roundabout = false;     // the arriving or the leaving way is a roundabout
    bool smallCrossing = false;  // a crossing with at most 2 neighbour entries
    bool important = false;
    bool wayChange = false;
    int steps = 0;               // steps traced before this one, from the destination
    bool previousStraight = true;   // the last announced instruction goes straight on
    bool candidateStraight = true;  // this step's turn is Straight
  };
  struct TraceCounters {
    int straightFollow = 0;  // important turns after a straight announcement
    int straightSelf = 0;    // important straight candidates
  };
  enum class TraceDecision { Announce, Silent, Drop };  // Drop: also leaves route3
  // Whether a step is announced; counts into `c` on the far steps.
  static TraceDecision decideStep(const TraceStep& s, TraceCounters& c);

  // The turn between arriving from `from` at `k` and leaving towards `to`, with
  // the road (walking false) or walking thresholds; writes the angle in degrees.
  Directions::direction classifyTurn(int32_t from, int32_t k, int32_t to, bool walking, float* angle) const;

 private:
  static constexpr uint8_t kNone = 0, kOpen = 1, kClosed = 2;
  struct HeapEntry {
    float f;
    uint64_t seq;
    int32_t node;
  };

  bool validId(int32_t id) const { return rc && rc->validNode(id); }
  // Sizes the search records and marks to the graph before the first search (a
  // load does not make them: most graphs loaded are never searched before the
  // next load replaces them, and a search needs them only once it starts).
  void prepareSearchArrays();
  // The first way, in way order, whose node list holds `id` (after the membership
  // pass: the node's own way, or the second entry of its connection list); -1
  // when none.
  int32_t firstWayOf(int32_t id) const;
  AstarNode& makeRecord(int32_t id);  // the record of `id`, created zeroed if absent
  void openNode(int32_t id);
  void closeNode(int32_t id);
  // Drops stale heap entries; the best open crossing, or -1.
  int32_t bestOpen();
  bool goalReached(int32_t key, int dest);
  void expandOnce(int dest);
  void initialise(int start, int dest);
  float h(int32_t n, int dest) const;
  float nodeDistance(int32_t a, int32_t b) const;
  // Metres of the shortest entry of crossing `k` towards `child` that the route
  // type admits (of any entry when none does); -0.01 when there is none.
  float edgeLength(int32_t k, int32_t child) const;
  // The way of the last entry of `k` leading to `n` (entry 0 when none).
  int32_t wayTowards(const CrossNode& k, int32_t n, int* entry) const;
  // Appends the nodes strictly between start and stop along way w; true when found.
  bool scanWay(int32_t start, int32_t stop, int32_t w, bool crossingsStop);
  void nodeListFrom(const std::vector<int32_t>& chain);
  int32_t traceBound() const { return rc ? static_cast<int32_t>(rc->onode_array.size()) + 2 : 2; }

  std::vector<CrossNode> m_csnodes;  // by slot; crossSlot_ maps node id -> slot
  // The entries of every crossing, crossing after crossing in file order, in
  // five lists that the crossings' runs point into.
  struct EntryLists {
    std::unique_ptr<int32_t[]> neighbour, way;
    std::unique_ptr<uint8_t[]> valid, cls;
    std::unique_ptr<float[]> metres;
  };
  EntryLists entries_;
  std::vector<int32_t> crossSlot_;       // by node id; empty without a crossing table
  std::vector<int32_t> connectionWays_;  // the entries of ConnectionList, entry after entry
  // By node id once a search has started (empty before), valid where stamp_ == gen_.
  std::vector<AstarNode> m_asnodes;
  std::vector<uint32_t> stamp_;
  std::vector<uint8_t> mark_;
  uint32_t gen_ = 1;
  std::vector<HeapEntry> openSet_;
  size_t openLive_ = 0;
  uint64_t seq_ = 0;
};
