/*
 * Finds routes over a graph of crossings with an A* search and turns the result into a node list
 * and turn directions. SetMyBase attaches the parsed map, then CustomInitialization reads the
 * crossing table and marks which ways each node lies on; a search needs both. StepCalcRoute opens
 * and closes crossings in per-node records that hold parent, way and cost, and ends when it
 * reaches a crossing next to the destination. createRoute then follows the parents back from the
 * destination, collects directions and fills in the way nodes between crossings. Records belong to
 * a search through a generation number, so a new search needs no clearing.
 */
#include "routing/graph/astar2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include "routing/graph/large_array.h"
#include "state/binary_reader.h"

namespace {

// Used as the comparison of a standard heap, this puts the smallest f at the front. Equal f values
// are ordered by sequence number, earlier pushes first, so the order of expansion does not depend
// on the heap's internals.
bool heapAfter(float fa, uint64_t sa, float fb, uint64_t sb) { return fa > fb || (fa == fb && sa > sb); }

void removeFirst(std::vector<int32_t>& list, int32_t v) {
  // Erases one occurrence at most; a value that is not listed changes nothing.
  auto it = std::find(list.begin(), list.end(), v);
  if (it != list.end()) list.erase(it);
}

}  // namespace

Astar2::Astar2() { rtype = Any; }

void Astar2::SetMyBase(BinaryIBase& parser) {
  // Records and crossing slots are indexed by node id, so they are worthless for another map. The
  // emptied stamps make prepareSearchArrays size the arrays anew at the next search.
  rc = &parser;
  m_asnodes.clear();
  stamp_.clear();
  mark_.clear();
  crossSlot_.clear();
  m_csnodes.clear();
  gen_ = 1;
}

// ---- the crossing table and the membership pass ------------------------------

void Astar2::CustomInitialization(const std::string& Filename) {
  if (Filename == "*") {
    LOG("Custom falls to Default");
    Initialize();
    crossResult = BinaryIBase::ReadResult::Missing;
    return;
  }
  if (!rc) {
    crossResult = BinaryIBase::ReadResult::Bad;
    return;
  }
  // A missing table does not stop the setup: the membership pass still runs, and crossResult tells
  // the caller that there are no crossings from this file. A bad table stops here.
  if (readCrossingTable(Filename) == BinaryIBase::ReadResult::Bad) return;
  membershipPass();
}

BinaryIBase::ReadResult Astar2::readCrossingTable(const std::string& Filename) {
  // The whole file is read into local lists and handed to the members at the very end, so a table
  // that turns out bad halfway leaves the earlier one in place.
  crossResult = rc ? BinaryIBase::ReadResult::Missing : BinaryIBase::ReadResult::Bad;
  BinaryReader r;
  if (!rc || !r.open(Filename)) return crossResult;
  const size_t nodeCount = rc->onode_array.size();
  const uint32_t wayCount = static_cast<uint32_t>(rc->oway.size());
  std::vector<int32_t> slot;
  reserveLarge(slot, nodeCount);
  // A slot is the position of a node's crossing in the table, -1 for a node that is no crossing.
  slot.assign(nodeCount, -1);
  std::vector<CrossNode> table;
  EntryLists lists;
  const int32_t c = r.readInt32();
  // The count comes from the file, so it has to pass this test before storage is reserved for it.
  if (r.expectItems(c, 8)) {
    reserveLarge(table, static_cast<size_t>(c));
    // The entries are what the crossing headers leave of the bytes; the lists
    // are sized for them once (raw storage: every entry a run covers is written),
    // so the runs made on the way stay valid.
    const size_t most = static_cast<size_t>((r.bytesLeft() - 8 * int64_t{c}) / 14);
    // Example: 2 crossings with 3 entries each take 2 * 8 + 6 * 14 = 100 bytes after the count,
    // and (100 - 16) / 14 gives room for 6 entries.
    lists.neighbour = makeLarge<int32_t>(most);
    lists.way = makeLarge<int32_t>(most);
    lists.valid = makeLarge<uint8_t>(most);
    lists.cls = makeLarge<uint8_t>(most);
    lists.metres = makeLarge<float>(most);
    int32_t* neighbour = lists.neighbour.get();
    int32_t* way = lists.way.get();
    uint8_t* valid = lists.valid.get();
    uint8_t* cls = lists.cls.get();
    float* metres = lists.metres.get();
    size_t used = 0;
    // Every neighbour and way as unsigned (so a negative one is larger than any
    // count), and every length's exponent bits: checked once at the end.
    uint32_t largestNode = 0, largestWay = 0, special = 0;
    constexpr uint32_t kExponent = 0x7f800000u;
    for (int32_t i = 0; i < c; ++i) {
      // int32 id, int32 k; then k entries of int32 neighbour, uint8 valid,
      // float32 metres, uint8 road class, int32 way.
      const uint8_t* head = r.readView(8);
      if (!head) break;
      const int32_t id = BinaryReader::int32At(head), k = BinaryReader::int32At(head + 4);
      // This keeps the writes below inside the lists. `used` stays at or below `most`, so the
      // unsigned subtraction cannot wrap.
      const bool fits = k >= 0 && static_cast<size_t>(k) <= most - used;
      // The order of the tests matters: the id is checked before it indexes `slot`, and the entry
      // bytes are asked for last. A slot that is already taken means the crossing is listed twice,
      // which fails the file like a bad id or count.
      const uint8_t* p =
          fits && rc->validNode(id) && slot[static_cast<size_t>(id)] < 0 ? r.readView(int64_t{k} * 14) : nullptr;
      if (!p) {
        r.fail();
        break;
      }
      for (size_t j = used, end = used + static_cast<size_t>(k); j < end; ++j, p += 14) {
        const int32_t nb = BinaryReader::int32At(p);
        const int32_t d = BinaryReader::int32At(p + 5);
        const int32_t w = BinaryReader::int32At(p + 10);
        // Tracking the largest value replaces a branch per entry. A neighbour of -1 becomes
        // 4294967295 and so fails the comparison with the node count.
        largestNode = std::max(largestNode, static_cast<uint32_t>(nb));
        largestWay = std::max(largestWay, static_cast<uint32_t>(w));
        // An exponent with all bits set means infinity or NaN; neither can be added up as a
        // length.
        special |= static_cast<uint32_t>((static_cast<uint32_t>(d) & kExponent) == kExponent);
        neighbour[j] = nb;
        valid[j] = p[4];
        // The bits are copied because the value lies unaligned in the record and was read as an
        // integer.
        std::memcpy(&metres[j], &d, 4);
        cls[j] = p[9];
        way[j] = w;
      }
      const size_t count = static_cast<size_t>(k);
      // The slot is taken before the push, while table.size() is still the index of the new
      // crossing.
      slot[static_cast<size_t>(id)] = static_cast<int32_t>(table.size());
      table.push_back(CrossNode{{neighbour + used, count},
                                {way + used, count},
                                {valid + used, count},
                                {metres + used, count},
                                {cls + used, count}});
      used += count;
    }
    // Without entries there is nothing to check, and the zero start values would wrongly fail a
    // graph that has no ways.
    if (used > 0 && (largestNode >= nodeCount || largestWay >= wayCount || special != 0)) r.fail();
  }
  if (!r.ok()) {
    crossResult = BinaryIBase::ReadResult::Bad;
    return crossResult;
  }
  // Moving the lists keeps their storage, so the runs still point into it.
  entries_ = std::move(lists);
  m_csnodes = std::move(table);
  crossSlot_ = std::move(slot);
  crossResult = BinaryIBase::ReadResult::Read;
  return crossResult;
}

void Astar2::membershipPass() {
  // The pass meets the entries as they grow: a new entry with the way that
  // revealed the sharing and the node's first way, a later way of an entry. Both
  // are noted in order and laid out in one flat list at the end.
  const int32_t firstNew = nextwayid;
  std::vector<std::pair<int32_t, int32_t>> heads;  // by new entry: (revealing way, first way)
  std::vector<std::pair<int32_t, int32_t>> later;  // (entry, way)
  BinaryIBase::o_nodes* nodes = rc->onode_array.data();
  // The records are met at random. In a graph larger than the cache the record a
  // few nodes ahead is asked for early, so that the pass does not wait for one
  // at a time; a smaller graph's records are in the cache already.
  const FlatRun<int32_t> all = rc->allWayNodes();
  constexpr size_t kAhead = 16, kCached = 4u << 20;  // bytes of records that stay cached
  // The flag is a type, not a value, so the loop for small graphs is compiled without the
  // prefetch.
  auto pass = [&](auto ahead) {
    size_t next = 0;  // the position of the node in hand in `all`
    for (size_t wi = 0; wi < rc->oway.size(); ++wi) {
      const BinaryIBase::o_way& w = rc->oway[wi];
      const int32_t i = static_cast<int32_t>(wi);
      // Bit 1 admits cars, bits 2 and 4 admit walkers. The flags below gather over all ways of a
      // node, so one car way is enough to mark it.
      const bool car = (w.type & 1) != 0, foot = (w.type & 6) != 0;
      for (int32_t id : w.refr) {
        if constexpr (decltype(ahead)::value) {
          if (next + kAhead < all.size()) __builtin_prefetch(nodes + all[next + kAhead], 1);
          ++next;
        }
        BinaryIBase::o_nodes& n = nodes[static_cast<size_t>(id)];
        n.go_by_car |= car;
        n.go_on_foot |= foot;
        // A way that meets its own node again, as a closed loop does, is no sharing and creates no
        // entry.
        if (n.way_id == BinaryIBase::kNoWay || n.way_id == i) {
          n.way_id = i;
        } else if (n.way_id < 0) {
          later.emplace_back(-n.way_id, i);
        } else {
          heads.emplace_back(i, n.way_id);
          // Entry numbers have to be positive here, because the sign alone tells an entry from a
          // way index.
          n.way_id = -nextwayid;
          ++nextwayid;
        }
      }
    }
  };
  if (rc->onode_array.size() * sizeof(BinaryIBase::o_nodes) > kCached)
    pass(std::true_type{});
  else
    pass(std::false_type{});
  // No sharing was found, so the existing connection list stays valid as it is.
  if (heads.empty() && later.empty()) return;
  // Entry 0 is the placeholder; entries before firstNew are those of an earlier pass.
  const size_t entries = ConnectionList.empty() && heads.empty() ? 0 : static_cast<size_t>(nextwayid);
  // A counting layout: sizes go in one place to the right, then the running sum turns them into
  // offsets. Entry sizes 0, 2 and 3 give the starts 0, 0, 2 and 5, and entry k covers start[k] up
  // to start[k + 1].
  std::vector<size_t> start(entries + 1, 0);
  for (size_t k = 0; k < ConnectionList.size() && k < entries; ++k) start[k + 1] += ConnectionList[k].way_id.size();
  for (size_t h = 0; h < heads.size(); ++h) start[static_cast<size_t>(firstNew) + h + 1] += 2;
  for (const auto& [k, way] : later)
    if (static_cast<size_t>(k) < entries) ++start[static_cast<size_t>(k) + 1];
  for (size_t k = 0; k < entries; ++k) start[k + 1] += start[k];
  std::vector<int32_t> flat(start.back());
  // `at` is the write position of each entry; `start` stays unchanged for the runs built at the
  // end.
  std::vector<size_t> at(start.begin(), start.end() - 1);
  // Ways of earlier entries are copied while the old storage still exists, since their runs point
  // into connectionWays_, which is replaced below.
  for (size_t k = 0; k < ConnectionList.size() && k < entries; ++k)
    for (int32_t way : ConnectionList[k].way_id) flat[at[k]++] = way;
  for (size_t h = 0; h < heads.size(); ++h) {
    const size_t k = static_cast<size_t>(firstNew) + h;
    // The revealing way comes first and the node's first way second. firstWayOf reads position 1
    // and depends on this order.
    flat[at[k]++] = heads[h].first;
    flat[at[k]++] = heads[h].second;
  }
  for (const auto& [k, way] : later)
    if (static_cast<size_t>(k) < entries) flat[at[static_cast<size_t>(k)]++] = way;
  connectionWays_ = std::move(flat);
  ConnectionList.resize(entries);
  // The runs point into connectionWays_, so that vector must not grow or be replaced without
  // rebuilding them.
  for (size_t k = 0; k < entries; ++k)
    ConnectionList[k].way_id = FlatRun<int32_t>(connectionWays_.data() + start[k], start[k + 1] - start[k]);
}

int32_t Astar2::firstWayOf(int32_t id) const {
  if (!rc || !rc->validNode(id)) return -1;
  const int32_t w = rc->onode_array[static_cast<size_t>(id)].way_id;
  if (w == BinaryIBase::kNoWay) return -1;
  if (w >= 0) return w;
  // Negated in 64 bits, because the smallest 32-bit integer has no positive counterpart.
  const size_t k = static_cast<size_t>(-static_cast<int64_t>(w));
  return k < ConnectionList.size() && ConnectionList[k].way_id.size() >= 2 ? ConnectionList[k].way_id[1] : -1;
}

// ---- search state ---------------------------------------------------------------

void Astar2::ResetRoute() {
  routeBase::ResetRoute();
  route2.clear();
  route2P.clear();
  route3.clear();
  // Raising the generation makes every record stale at once, at no cost per node. When the counter
  // wraps to 0 the stamps are cleared, as an old stamp could otherwise match a later generation
  // and bring a dead record back.
  if (++gen_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    gen_ = 1;
  }
  routecounter = 0;
  openSet_.clear();
  openLive_ = 0;
  distance = 0;
  destination = 0;
  expansions = 0;
}

Astar2::AstarNode& Astar2::makeRecord(int32_t id) {
  const size_t i = static_cast<size_t>(id);
  // The first touch in this search gives a blank, unmarked record; later calls return the record
  // as it stands. The id must be in range and the arrays already sized.
  if (stamp_[i] != gen_) {
    stamp_[i] = gen_;
    m_asnodes[i] = AstarNode{};
    mark_[i] = kNone;
  }
  return m_asnodes[i];
}

void Astar2::openNode(int32_t id) {
  uint8_t& m = mark_[static_cast<size_t>(id)];
  // Counted on the change to open, so a node pushed again after an improvement still counts once.
  if (m != kOpen) ++openLive_;
  m = kOpen;
  // The entry copies the record's f, so the record must be filled in before this call. An improved
  // node is pushed a second time instead of being moved: opened at 900 and improved to 850, it has
  // two entries, and bestOpen discards the one at 900 when it surfaces.
  openSet_.push_back(HeapEntry{m_asnodes[static_cast<size_t>(id)].distance_to_target, seq_++, id});
  std::push_heap(openSet_.begin(), openSet_.end(),
                 [](const HeapEntry& a, const HeapEntry& b) { return heapAfter(a.f, a.seq, b.f, b.seq); });
}

void Astar2::closeNode(int32_t id) {
  uint8_t& m = mark_[static_cast<size_t>(id)];
  // Heap entries of the closed node stay behind; bestOpen drops them when they reach the front.
  if (m == kOpen) --openLive_;
  m = kClosed;
}

int32_t Astar2::bestOpen() {
  auto after = [](const HeapEntry& a, const HeapEntry& b) { return heapAfter(a.f, a.seq, b.f, b.seq); };
  while (!openSet_.empty()) {
    const HeapEntry& top = openSet_.front();
    // An exact comparison of floats is right here, because the entry holds a copy of the record's
    // value. The entry is left in the heap, so repeated calls return the same node until it is
    // closed or a better one is opened.
    if (isOpen(top.node) && m_asnodes[static_cast<size_t>(top.node)].distance_to_target == top.f) return top.node;
    std::pop_heap(openSet_.begin(), openSet_.end(), after);
    openSet_.pop_back();
  }
  return -1;
}

float Astar2::nodeDistance(int32_t a, int32_t b) const {
  const BinaryIBase::o_nodes& p = rc->onode_array[static_cast<size_t>(a)];
  const BinaryIBase::o_nodes& q = rc->onode_array[static_cast<size_t>(b)];
  return CalcDistance(p.lat, p.lon, q.lat, q.lon);
}

// The estimate is the straight-line distance in metres times h_factor. A larger factor pulls the
// search more strongly towards the destination, at the risk of a route that is not the cheapest.
float Astar2::h(int32_t n, int dest) const { return h_factor * nodeDistance(n, dest); }

float Astar2::multiplier(uint8_t d) const {
  // Later tests override earlier ones, so their order is part of the result. With the CarShortest
  // factors 1, 1, 1.4 and 3, class 9 costs 1.4 times its length, class 10 costs 3 times and class
  // 12 costs 4.5 times.
  float m = 1.0f;
  if (d >= 2) m = factor1;
  if (d > ffac) m = factor2;
  if (d >= 8) m = factor3;
  if (d >= 10) m = factor4;
  if (d >= 12) m = 1.5f * factor4;
  return m;
}

void Astar2::applyRouteType(int rt) {
  // The mask is compared with the valid bits of each crossing entry: 1 is the car bit, 6 the two
  // foot bits, and 15 lets either through.
  auto set = [this](int32_t mask, float f1, float f2, float f3, float f4) {
    type = mask;
    factor1 = f1;
    factor2 = f2;
    factor3 = f3;
    factor4 = f4;
  };
  switch (rt) {
    case Any: set(15, 1, 1, 1, 1); prefer_higways = false; break;
    case Walk: set(6, 1, 1, 1, 1); prefer_higways = false; break;
    case CarShortest: set(1, 1, 1, 1.4f, 3); prefer_higways = false; break;
    case CarFastest: set(1, fact1, 3, 6, 18); prefer_higways = true; prefer_higways_over = 2500; break;
    case CarHWay: set(1, 1.4f, 1.4f, 1.4f, 1.4f); prefer_higways = true; prefer_higways_over = 20000; break;
    case CarHHWay: set(1, 1.4f, 1.4f, 1.4f, 1.4f); prefer_higways = true; prefer_higways_over = 15000; break;
    // An unknown type keeps the mask and factors set before.
    default: break;
  }
}

// ---- the walk to the next crossing -------------------------------------------------

int Astar2::findnextcros(int nodeId, bool lr) {
  // A crossing is its own answer, and crossdist and oneway keep their old values. Callers that
  // need them test isCrossing first.
  if (isCrossing(nodeId)) return nodeId;
  oneway = false;
  const int32_t w = firstWayOf(nodeId);
  if (w < 0) {
    // The huge length goes with the result -1 and cannot be mistaken for a real stretch.
    crossdist = 1e12f;
    return -1;
  }
  const BinaryIBase::o_way& way = rc->oway[static_cast<size_t>(w)];
  const FlatRun<int32_t>& refr = way.refr;
  const long size = static_cast<long>(refr.size());
  // In a way that passes the node twice, the walk starts at its first occurrence.
  const long p = std::find(refr.begin(), refr.end(), nodeId) - refr.begin();
  const long stepBy = lr ? 1 : -1;
  crossdist = 0;
  // Walks the way's node list, forward for lr and backward otherwise, adding each segment until a
  // crossing appears. It does not wrap round at the ends, so a dead end returns -1.
  for (long q = p + stepBy;; q += stepBy) {
    if (q < 0 || q >= size) {
      crossdist = 1e12f;
      return -1;
    }
    crossdist += nodeDistance(refr[static_cast<size_t>(q - stepBy)], refr[static_cast<size_t>(q)]);
    if (isCrossing(refr[static_cast<size_t>(q)])) {
      // Set on success alone; after a failed walk oneway is false.
      oneway = way.oneway;
      return refr[static_cast<size_t>(q)];
    }
  }
}

// ---- the search -----------------------------------------------------------------------

void Astar2::prepareSearchArrays() {
  const size_t n = rc ? rc->onode_array.size() : 0;
  // With the same node count the arrays are kept, since ResetRoute has already made their records
  // stale. New arrays carry stamp 0 and generation 1, so none of their records counts as made.
  if (stamp_.size() == n) return;
  m_asnodes.assign(n, AstarNode{});
  stamp_.assign(n, 0);
  mark_.assign(n, kNone);
  gen_ = 1;
}

void Astar2::initialise(int start, int dest) {
  // The reset must come before the arrays are prepared, as preparing them may set the generation
  // back to 1.
  ResetRoute();
  prepareSearchArrays();
  mStepRunning = true;
  mStepResult = false;
  m_min = 1e11f;
  m_n = 0;
  m_key = -1;
  destination = dest;
  applyRouteType(rtype);
  if (!rc || !validId(start) || !validId(dest)) {
    mStepRunning = false;
    return;
  }
  if (start == dest) {
    // The one-node route: a record without a parent, traced as the start alone.
    makeRecord(start) = AstarNode{};
    mStepRunning = false;
    mStepResult = true;
    return;
  }
  makeRecord(start);
  makeRecord(dest);
  AstarNode& s = m_asnodes[static_cast<size_t>(start)];
  // Parent -1 marks the root; the tracing loops stop at it.
  s = AstarNode{-1, -1, 0, h(start, dest)};
  m_go_bycar1 = m_go_bycar2 = true;
  // The search runs between crossings, so a destination in the middle of a way is reached through
  // the crossing on either side. The lengths of these last stretches are kept for goalReached.
  if (isCrossing(dest)) {
    m_dest1 = m_dest2 = dest;
    m_distance1 = m_distance2 = 0;
  } else {
    m_dest1 = findnextcros(dest, true);
    m_distance1 = crossdist;
    // The forward crossing lies beyond the destination in the way's order. Coming from there, a
    // car would have to drive a one-way way backwards.
    if (oneway) m_go_bycar1 = false;
    m_dest2 = findnextcros(dest, false);
    m_distance2 = crossdist;
  }
  const bool walking = rtype == Any || rtype == Walk;
  // This is the raw membership code and may be negative for a node on several ways; nodeListFrom
  // resolves it.
  const int32_t startWay = rc->onode_array[static_cast<size_t>(start)].way_id;
  if (isCrossing(start)) {
    openNode(start);
  } else {
    // Without a crossing in either direction nothing is opened, and the first step ends the search
    // without a result.
    const int32_t k1 = findnextcros(start, true);
    if (k1 != -1) {
      const float g = crossdist;
      makeRecord(k1);
      m_asnodes[static_cast<size_t>(k1)] = AstarNode{start, startWay, g, h(k1, dest)};
      mark_[static_cast<size_t>(k1)] = kNone;
      openNode(k1);
    }
    // The backward crossing is seeded unless it is the forward one. The
    // destination's own record, made above, does not count: a destination at the
    // backward crossing is reached from the start directly, not round by the
    // forward crossing and back past the start.
    const int32_t k2 = findnextcros(start, false);
    // `oneway` now describes the backward walk from the start: a car may not leave that way on a
    // one-way way, while the types Any and Walk may.
    if (k2 != -1 && k2 != k1 && (k2 == dest || !hasRecord(k2)) && (!oneway || walking)) {
      makeRecord(k2) = AstarNode{start, startWay, crossdist, h(k2, dest)};
      openNode(k2);
    }
  }
  m_minDistNode = 0;
}

bool Astar2::goalReached(int32_t key, int dest) {
  const bool walking = rtype == Any || rtype == Walk;
  // Reaching the crossing is not enough for a car: the stretch from it to the destination must be
  // drivable in that direction too.
  const bool first = key == m_dest1 && (m_go_bycar1 || walking);
  const bool second = key == m_dest2 && (m_go_bycar2 || walking);
  if (!first && !second) return false;
  // This is the weighted cost of the search. The tracing methods reset it and add up plain lengths
  // instead.
  distance = m_asnodes[static_cast<size_t>(key)].distance;
  if (dest != key) {
    distance += key == m_dest1 ? m_distance1 : m_distance2;
    AstarNode& d = makeRecord(dest);
    // The destination is hooked behind the crossing, so that tracing can start from it like from
    // any other node.
    d.parent = key;
    d.way_id = rc->onode_array[static_cast<size_t>(dest)].way_id;
  }
  mStepResult = true;
  mStepRunning = false;
  return true;
}

void Astar2::expandOnce(int dest) {
  const int32_t key = m_key;
  // Closing first also skips an entry that leads from the crossing back to itself.
  closeNode(key);
  ++expansions;
  if (const CrossNode* cn = crossing(key)) {
    const float g = m_asnodes[static_cast<size_t>(key)].distance;
    for (size_t j = 0; j < cn->neighbours_cross.size(); ++j) {
      const int32_t n = cn->neighbours_cross[j];
      // Closed nodes are not opened again, and entries the route type does not admit are passed
      // over.
      if (isClosed(n) || (cn->valid[j] & type) == 0) continue;
      // Under CarShortest a 200 m edge of class 8 adds 1.4 * 200 = 280 to the cost.
      const float g2 = g + multiplier(cn->distanceFactors[j]) * cn->distances[j];
      const float f2 = g2 + h(n, dest);
      if (!isOpen(n)) {
        makeRecord(n) = AstarNode{key, cn->way_id[j], g2, f2};
        // Record first, then openNode, as the heap entry takes its f from the record.
        openNode(n);
      } else if (f2 < m_asnodes[static_cast<size_t>(n)].distance_to_target) {
        m_asnodes[static_cast<size_t>(n)] = AstarNode{key, cn->way_id[j], g2, f2};
        openNode(n);
      }
      currdest = n;
    }
  }
  mStepResult = false;
  mStepRunning = true;
}

void Astar2::StepCalcRoute(int start, int dest, int counter_thres) {
  // The first call just sets the search up and returns; later calls expand. Once a search has
  // ended, the next call starts a new one.
  if (!mStepRunning) {
    initialise(start, dest);
    return;
  }
  if (!validId(dest)) {
    mStepRunning = mStepResult = false;
    return;
  }
  int made = 0;
  // A negative threshold means no limit. Otherwise at most that many crossings are expanded, and
  // the next call goes on from the same open set.
  for (int32_t key = bestOpen(); key != -1 && (counter_thres < 0 || made < counter_thres); key = bestOpen()) {
    m_key = m_minDistNode = m_n = key;
    m_min = m_asnodes[static_cast<size_t>(key)].distance_to_target;
    // The goal is tested when a crossing is the best open one, before it is expanded, not when it
    // is first seen.
    if (goalReached(key, dest)) return;
    expandOnce(dest);
    ++made;
  }
  mStepResult = false;
  // Nothing left to open means there is no route; if nodes remain, the search stays running for
  // the next call.
  if (bestOpen() == -1) mStepRunning = false;
}

bool Astar2::CalcRoute(int start, int dest, int routeTypeValue) {
  // A whole search in one call: a fresh start, the initialisation, then every
  // expansion it needs.
  ResetRoute();
  // Set before the first step, because initialise takes the mask and factors from rtype.
  rtype = static_cast<routeType>(routeTypeValue);
  StepCalcRoute(start, dest, -1);
  // An invalid id or equal start and destination are settled by the first call and need no second
  // one.
  if (mStepRunning) StepCalcRoute(start, dest, -1);
  return getStepResult();
}

// ---- tracing ----------------------------------------------------------------------------

Astar2::Directions::direction Astar2::classifyTurn(int32_t from, int32_t k, int32_t to, bool walking,
                                                    float* angle) const {
  const BinaryIBase::o_nodes& f = rc->onode_array[static_cast<size_t>(from)];
  const BinaryIBase::o_nodes& c = rc->onode_array[static_cast<size_t>(k)];
  const BinaryIBase::o_nodes& t = rc->onode_array[static_cast<size_t>(to)];
  auto unit = [](float x, float y, float* ox, float* oy) {
    const float len = std::sqrt(x * x + y * y);
    *ox = len > 0 ? x / len : 0;
    *oy = len > 0 ? y / len : 0;
  };
  float ax, ay, bx, by;
  unit(c.lon - f.lon, c.lat - f.lat, &ax, &ay);
  unit(t.lon - c.lon, t.lat - c.lat, &bx, &by);
  // The sign gives the side, with x to the east and y to the north. Going north (0, 1) and then
  // east (1, 0) gives z = -1, a right turn of 90 degrees.
  const float z = ax * by - ay * bx;
  // Rounding can push the product of two unit vectors slightly past 1, where the arc cosine is
  // NaN.
  const float dot = std::clamp(ax * bx + ay * by, -1.0f, 1.0f);
  const float a = std::acos(dot) * 180.0f / 3.1415927f;
  *angle = a;
  // The limits depend on the mode: 55 degrees to the right is Right for a car and SmallRight for a
  // walker. They are tested from the largest down.
  const float sharp = 130, normal = walking ? 60 : 50, small = walking ? 10 : 12;
  if (!walking && z == 0) return Directions::Straight;
  const bool right = z < 0;
  if (a > sharp) return right ? Directions::SharpRight : Directions::SharpLeft;
  if (a > normal) return right ? Directions::Right : Directions::Left;
  if (a > small) return right ? Directions::SmallRight : Directions::SmallLeft;
  return Directions::Straight;
}

float Astar2::edgeLength(int32_t k, int32_t child) const {
  const CrossNode* cn = crossing(k);
  // The small negative value stands for "no such entry", also when k lists other neighbours but
  // not this child.
  if (!cn) return -0.01f;
  // The shortest entry the route type admits: where one one-way way joins two
  // crossings twice, a car drives only the stretch in the way's order (the one the
  // search relaxed and the node list follows), however short the other. The
  // shortest of all when the type admits none.
  const float inf = std::numeric_limits<float>::infinity();
  float best = inf, admitted = inf;
  for (size_t j = 0; j < cn->neighbours_cross.size(); ++j)
    if (cn->neighbours_cross[j] == child) {
      best = std::min(best, cn->distances[j]);
      if (cn->valid[j] & type) admitted = std::min(admitted, cn->distances[j]);
    }
  if (!std::isinf(admitted)) return admitted;
  return std::isinf(best) ? -0.01f : best;
}

int32_t Astar2::wayTowards(const CrossNode& k, int32_t n, int* entry) const {
  int e = 0;
  for (size_t j = 0; j < k.neighbours_cross.size(); ++j)
    if (k.neighbours_cross[j] == n) e = static_cast<int>(j);
  // If n appears more than once the last entry wins; if it is not listed, entry 0 is used. The
  // entry number lets the caller leave this way out when it looks at the others.
  if (entry) *entry = e;
  return k.way_id.empty() ? -1 : k.way_id[static_cast<size_t>(e)];
}

Astar2::TraceDecision Astar2::decideStep(const TraceStep& s, TraceCounters& c) {
  // Announce emits a direction, Silent passes on without one, and Drop also takes the crossing out
  // of route3. At a roundabout the way change alone decides, ahead of the filters below.
  if (s.roundabout) return s.wayChange ? TraceDecision::Announce : TraceDecision::Silent;
  if (s.smallCrossing && s.important && s.wayChange) return TraceDecision::Drop;
  if (s.steps >= 4 && !s.important && s.wayChange) return TraceDecision::Drop;
  // The first four steps from the destination skip the straight-on filters.
  if (s.steps < 4 || !s.wayChange) return s.wayChange ? TraceDecision::Announce : TraceDecision::Silent;
  if (s.previousStraight) ++c.straightFollow;
  // Every third step that follows a straight announcement is dropped. The counter runs on across
  // other steps and goes back to 0 with the drop.
  if (c.straightFollow >= 3) {
    c.straightFollow = 0;
    return TraceDecision::Drop;
  }
  if (s.candidateStraight) ++c.straightSelf;
  // The same idea for crossings that are straight themselves, with every second one dropped. A
  // step dropped above does not reach this counter.
  if (c.straightSelf >= 2) {
    c.straightSelf = 0;
    return TraceDecision::Drop;
  }
  return TraceDecision::Announce;
}

void Astar2::CreateRouteCore(int nodeid) {
  distance = 0;
  if (!route2.empty()) {
    route2.clear();
    route3.clear();
    DirList.clear();
    DirList3.clear();
  }
  route.clear();
  if (!hasRecord(nodeid)) return;
  const int32_t dest = nodeid;
  route2.push_back(dest);
  route3.push_back(dest);
  // The first entry stands for the destination and keeps its default values.
  DirList3.push_back(Directions{});
  // Collects the nodes passed since the last announcement; the next one takes them over as its rid
  // list.
  std::vector<int32_t> pending{dest};
  Directions previous;
  int steps = 0;
  TraceCounters counters;
  int32_t lastWay = -1;
  float running = 0;
  int32_t child = dest;
  const bool destCrossing = isCrossing(dest);
  // Parents are followed until the root. The guard bounds the walk should the parents ever form a
  // loop.
  for (int guard = 0; guard < traceBound() && hasRecord(child) && record(child)->parent != -1; ++guard) {
    const int32_t k = record(child)->parent;
    if (!hasRecord(k)) break;
    route2.push_back(k);
    pending.push_back(k);
    bool wayChange = false;
    // The way in a record is the one that led to that node, so a change between neighbours in the
    // chain means the route switched ways there.
    if (record(k)->way_id != lastWay) {
      lastWay = record(k)->way_id;
      route3.push_back(k);
      wayChange = true;
    }
    const float s = edgeLength(k, child);
    distance += s;
    Directions cand;
    cand.distanceToNextCross = s;
    cand.distanceToTarget = distance;
    bool important = false;
    int32_t wayFrom = -1, wayTo = -1;
    const int32_t from = record(k)->parent;
    const CrossNode* cn = crossing(k);
    // The start, and a node without crossing data, have no turn to classify and count as
    // important.
    if (from == -1 || !cn) {
      important = true;
    } else {
      int32_t to = child;
      // A destination in the middle of a way is not among the neighbours of k. The crossing beyond
      // it stands in: with the destination between A and B and the route arriving at A, the turn
      // is measured towards B. If the forward walk leads back to k, the backward one is taken.
      if (steps == 0 && !destCrossing) {
        to = findnextcros(dest, true);
        if (to == k || to == -1) to = findnextcros(dest, false);
        if (to == -1) to = dest;
      }
      int iFrom = 0, iTo = 0;
      wayFrom = wayTowards(*cn, from, &iFrom);
      wayTo = wayTowards(*cn, to, &iTo);
      // The same way on both sides means the route passes straight through, so the change noted
      // above is taken back, in route3 as well.
      if (wayFrom == wayTo) {
        if (wayChange) removeFirst(route3, k);
        wayChange = false;
        important = true;
      } else {
        cand.fromRoundAbout = rc->isRoundabout(wayFrom);
        cand.toRoundAbout = rc->isRoundabout(wayTo);
        cand.wayToGo = classifyTurn(from, k, to, false, &cand.angle);
        if (cand.wayToGo != Directions::Straight) {
          const uint8_t pf = rc->validWay(wayFrom) ? rc->oway[static_cast<size_t>(wayFrom)].type_priority : 0;
          const uint8_t pt = rc->validWay(wayTo) ? rc->oway[static_cast<size_t>(wayTo)].type_priority : 0;
          // A turn matters if the road priority changes or if another way of the same priority
          // meets here and could be confused with it. Otherwise the turn is just the road bending,
          // and it is demoted to straight.
          important = pf != pt;
          for (size_t e = 0; !important && e < cn->way_id.size(); ++e) {
            if (static_cast<int>(e) == iFrom || static_cast<int>(e) == iTo) continue;
            const int32_t w = cn->way_id[e];
            if (rc->validWay(w) && rc->oway[static_cast<size_t>(w)].type_priority == pf) important = true;
          }
          if (!important) {
            cand.wayToGo = Directions::Straight;
            if (wayChange) removeFirst(route3, k);
            wayChange = false;
          }
        }
      }
    }
    // Metres since the last announcement, in contrast to `distance`, which runs from the
    // destination.
    running += s;
    TraceStep step;
    step.roundabout = cand.fromRoundAbout || cand.toRoundAbout;
    step.smallCrossing = cn && cn->neighbours_cross.size() <= 2;
    step.important = important;
    step.wayChange = wayChange;
    step.steps = steps;
    step.previousStraight = previous.wayToGo == Directions::Straight;
    step.candidateStraight = cand.wayToGo == Directions::Straight;
    const TraceDecision decision = decideStep(step, counters);
    // A crossing already removed above is simply not found again.
    if (decision == TraceDecision::Drop) removeFirst(route3, k);
    const bool emit = decision == TraceDecision::Announce;
    if (emit) {
      Directions d;
      d.distanceToNextCross = running;
      d.angle = cand.angle;
      d.distanceToTarget = cand.distanceToTarget;
      d.wayToGo = cand.wayToGo;
      d.id = k;
      d.roundExit = cand.fromRoundAbout;
      d.roundEnter = cand.toRoundAbout;
      d.fromRoundAbout = cand.fromRoundAbout;
      d.toRoundAbout = cand.toRoundAbout;
      d.rid = std::move(pending);
      // A moved-from vector has no promised content, so it is cleared before reuse.
      pending.clear();
      running = 0;
      DirList3.push_back(d);
      previous = d;
    }
    // Raised after the decision, so the crossing nearest the destination is step 0.
    ++steps;
    child = k;
  }
  // The node list follows the full chain in route2, so dropped announcements do not shorten the
  // drawn route.
  nodeListFrom(route2);
}

void Astar2::CreateRouteCore2(int nodeid) {
  distance = 0;
  if (!route2P.empty()) {
    route2P.clear();
    DirList.clear();
  }
  route.clear();
  if (!hasRecord(nodeid)) return;
  route2P.push_back(nodeid);
  // Unlike CreateRouteCore this keeps one direction per crossing, without any filter, and starts
  // with the destination's default entry.
  DirList.push_back(Directions{});
  int32_t child = nodeid;
  for (int guard = 0; guard < traceBound() && hasRecord(child) && record(child)->parent != -1; ++guard) {
    const int32_t k = record(child)->parent;
    if (!hasRecord(k)) break;
    route2P.push_back(k);
    const float s = edgeLength(k, child);
    distance += s;
    Directions d;
    d.distanceToNextCross = s;
    d.distanceToTarget = distance;
    d.id = k;
    const int32_t from = record(k)->parent;
    const CrossNode* cn = crossing(k);
    if (from != -1 && cn) {
      const int32_t wayFrom = wayTowards(*cn, from, nullptr);
      const int32_t wayTo = wayTowards(*cn, child, nullptr);
      // Turns use the walking limits. Staying on the same way keeps the default direction.
      if (wayFrom != wayTo) d.wayToGo = classifyTurn(from, k, child, true, &d.angle);
    }
    DirList.push_back(d);
    child = k;
  }
  nodeListFrom(route2P);
}

void Astar2::nodeListFrom(const std::vector<int32_t>& chain) {
  route.clear();
  if (chain.empty()) return;
  // The chain runs from destination to start. The pair a, b is child and parent, and a's record
  // names the way between them; the final reversal gives travel order.
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const int32_t a = chain[i], b = chain[i + 1];
    route.push_back(a);
    const int32_t w = hasRecord(a) ? record(a)->way_id : -1;
    if (rc->validWay(w)) {
      addNextNodes(a, b, w);
    } else if (w < 0 && static_cast<size_t>(-static_cast<int64_t>(w)) < ConnectionList.size()) {
      // A record way of a node on several ways (a has a parent, so -1 here is entry
      // 1, not "none"): a start or destination that is no crossing, whose walk to
      // its crossing went along the first of its ways in way order. That way
      // first, then the others, until one joins a and b.
      const FlatRun<int32_t>& listed = ConnectionList[static_cast<size_t>(-w)].way_id;
      // A copy is sorted, because the order inside ConnectionList is fixed: firstWayOf expects the
      // first way at position 1.
      std::vector<int32_t> ways(listed.begin(), listed.end());
      std::sort(ways.begin(), ways.end());
      for (int32_t cw : ways)
        if (rc->validWay(cw) && scanWay(a, b, cw, true)) break;
    }
  }
  route.push_back(chain.back());
  std::reverse(route.begin(), route.end());
}

bool Astar2::scanWay(int32_t start, int32_t stop, int32_t w, bool crossingsStop) {
  const BinaryIBase::o_way& way = rc->oway[static_cast<size_t>(w)];
  const FlatRun<int32_t>& refr = way.refr;
  const long size = static_cast<long>(refr.size());
  // The starting node may be a crossing itself. `stop` is compared before this test, so it may be
  // one as well.
  auto blocks = [&](int32_t id) { return crossingsStop && id != start && isCrossing(id); };
  // Every stretch of the way from `start` to `stop` without another crossing: its
  // first node and its direction, in the order of the plain scan.
  struct Stretch {
    long p, q;
    float metres;
    bool inOrder;  // travelling stop -> start runs in the way's order
  };
  std::vector<Stretch> found;
  auto length = [&](long from, long to) {
    float m = 0;
    for (long x = std::min(from, to); x < std::max(from, to); ++x)
      m += nodeDistance(refr[static_cast<size_t>(x)], refr[static_cast<size_t>(x + 1)]);
    return m;
  };
  // A way can pass `start` more than once, so each occurrence is tried in both directions.
  for (long p = 0; p < size; ++p) {
    if (refr[static_cast<size_t>(p)] != start) continue;
    for (long q = p + 1; q < size; ++q) {
      const int32_t id = refr[static_cast<size_t>(q)];
      if (id == stop) {
        found.push_back({p, q, length(p, q), false});
        break;
      }
      if (blocks(id)) break;
    }
    for (long q = p - 1; q >= 0; --q) {
      const int32_t id = refr[static_cast<size_t>(q)];
      if (id == stop) {
        found.push_back({p, q, length(p, q), true});
        break;
      }
      if (blocks(id)) break;
    }
    // Without the crossing rule the first hit is enough, and later occurrences are not compared.
    if (!crossingsStop && !found.empty()) break;
  }
  if (found.empty()) return false;
  // Between two crossings joined twice by one way (a roundabout with two
  // crossings) the stretch the route took: on a one-way way for a car the one
  // driven in the way's order, otherwise the shorter; ties keep the scan's order.
  const bool carOnOneWay = crossingsStop && way.oneway && (type & 1) && (type & 6) == 0;
  const Stretch* pick = crossingsStop ? nullptr : &found.front();
  for (const Stretch& s : found) {
    if (!crossingsStop) break;
    if (carOnOneWay && !s.inOrder) continue;
    if (!pick || s.metres < pick->metres) pick = &s;
  }
  // If no stretch runs in the way's order, the first one found is used, so that the ends still get
  // joined.
  if (!pick) pick = &found.front();
  // Adds the nodes strictly between the two ends, which the caller puts in itself. Positions 4 and
  // 7 add nodes 5 and 6; neighbouring positions add none.
  if (pick->q > pick->p)
    for (long x = pick->p + 1; x < pick->q; ++x) route.push_back(refr[static_cast<size_t>(x)]);
  else
    for (long x = pick->p - 1; x > pick->q; --x) route.push_back(refr[static_cast<size_t>(x)]);
  return true;
}

void Astar2::addNextNodes(int start, int stop, int wayid) {
  // With a known way, the stretch may not run through another crossing.
  if (rc && rc->validWay(wayid)) scanWay(start, stop, wayid, true);
}

void Astar2::addNextNodes(int start, int stop) {
  if (!rc || !rc->validNode(start)) return;
  // Without a given way, the ways of `start` are tried in their listed order, crossings may be
  // passed, and the first way that contains both nodes wins.
  const int32_t w = rc->onode_array[static_cast<size_t>(start)].way_id;
  if (rc->validWay(w)) {
    scanWay(start, stop, w, false);
  } else if (w < 0 && static_cast<size_t>(-static_cast<int64_t>(w)) < ConnectionList.size()) {
    for (int32_t cw : ConnectionList[static_cast<size_t>(-w)].way_id)
      if (rc->validWay(cw) && scanWay(start, stop, cw, false)) return;
  }
}

void Astar2::createRoute() {
  if (skip)
    CreateRouteCore2(destination);
  else
    CreateRouteCore(destination);
}

// Traces from the neighbour looked at last, so the partial path of a search that is still running
// can be shown.
void Astar2::StepCreateRoute() { CreateRouteCore(currdest); }

int Astar2::TraceRoute() {
  // Raised before use, so after a reset the first call returns the second node. For a route of
  // three nodes the calls give nodes 1 and 2, then node 0 from there on.
  ++routecounter;
  if (route.empty()) return -1;
  if (static_cast<size_t>(routecounter) < route.size()) return route[static_cast<size_t>(routecounter)];
  return route.front();
}
